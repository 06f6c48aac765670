#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/frontend/AudioRing.h"

namespace dc {

/// The SDL audio output: 48 kHz stereo floats. The main thread mixes the game's sound once a
/// frame into a ring a little ahead of the device, and the device thread plays from it, so the
/// game's mixer never runs off the main thread. Without an audio device it stays silent and
/// every call still works.
class AudioDevice {
 public:
  /// Fills `frames` stereo frames (2 * frames floats, interleaved) of game sound.
  using Mixer = std::function<void(float* out, int frames)>;

  static constexpr int kRate = 48000;
  static constexpr int kChannels = 2;

  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  /// Opens the default output; false (and silence from then on) when there is none.
  bool Open();
  bool IsOpen() const { return device_ != 0; }
  /// Where the sound comes from; empty plays silence.
  void SetMixer(Mixer mixer) { mixer_ = std::move(mixer); }
  /// Main thread, once a frame: tops the ring up to about `aheadSeconds` of sound.
  void Pump(double aheadSeconds = 0.06);

 private:
  static void Callback(void* self, uint8_t* stream, int bytes);

  uint32_t device_ = 0;
  Mixer mixer_;
  std::unique_ptr<AudioRing> ring_;
  std::vector<float> scratch_;
};

}  // namespace dc
