#include "app/platform/AudioDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/services/Log.h"

namespace dc {

AudioDevice::~AudioDevice() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogInfo(std::string("no audio (playing silence): ") + SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;
  want.callback = &AudioDevice::Callback;
  want.userdata = this;
  // A third of a second of room: a slow frame drains it without a gap.
  ring_ = std::make_unique<AudioRing>(kRate * kChannels / 3);
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    LogInfo(std::string("no audio device (playing silence): ") + SDL_GetError());
    return false;
  }
  scratch_.resize(ring_->Free() + 1);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioDevice::Pump(double aheadSeconds) {
  if (!device_) return;
  const size_t want = static_cast<size_t>(aheadSeconds * kRate) * kChannels;
  const size_t queued = ring_->Queued();
  if (queued >= want) return;
  size_t samples = std::min(want - queued, ring_->Free());
  samples -= samples % kChannels;
  if (!samples) return;
  float* out = scratch_.data();
  if (mixer_)
    mixer_(out, static_cast<int>(samples / kChannels));
  else
    std::fill(out, out + samples, 0.0f);
  ring_->Write(out, samples);
}

void AudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
  auto* d = static_cast<AudioDevice*>(self);
  d->ring_->Read(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float));
}

}  // namespace dc
