// The SDL audio device that pulls the engine's software mixer.
#include "app/platform/AudioDevice.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/audio/SoftwareMixer.h"
#include "engine/services/Log.h"

namespace dc {

// Opens an SDL output device and fills it from the software mixer. Open stores the channel count
// and creates the mixer while the device is still paused, then starts it; from there SDL calls
// Callback on its own thread, with this object as user data. The destructor closes the device,
// which ends the callbacks, before quitting the audio subsystem.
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
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioDevice::Callback;
  want.userdata = this;
  // Rate and channels may differ on this machine; the format stays floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (!device_) {
    LogInfo(std::string("no audio device (playing silence): ") + SDL_GetError());
    return false;
  }
  channels_ = have.channels;
  // Uses the rate SDL granted, which may differ from the 48000 requested.
  mixer_ = std::make_shared<SoftwareMixer>(have.freq);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
  auto* d = static_cast<AudioDevice*>(self);
  // For example, 8192 bytes are 2048 floats, or 1024 stereo frames.
  const int frames = bytes / static_cast<int>(sizeof(float)) / d->channels_;
  d->mixer_->MixBuffer(reinterpret_cast<float*>(stream), frames, d->channels_);
}

}  // namespace dc
