// The SDL audio device that pulls the engine's software mixer.
#pragma once

#include <cstdint>
#include <memory>

namespace dc {

class SoftwareMixer;

/// The SDL audio output: stereo floats pulled by the device's thread straight from the engine's
/// SoftwareMixer (which is made for that thread). Without an audio device (CI, Xvfb) it plays
/// nothing and everything else carries on.
class AudioDevice {
 public:
  AudioDevice() = default;
  /// Closes the device before the mixer can go.
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  /// Opens the default output and a mixer at its rate; false (and silence) when there is none.
  bool Open();
  /// A device is playing.
  bool IsOpen() const { return device_ != 0; }
  /// The mixer the game's sound goes to (null without a device).
  const std::shared_ptr<SoftwareMixer>& Mixer() const { return mixer_; }

 private:
  static void Callback(void* self, uint8_t* stream, int bytes);

  uint32_t device_ = 0;
  int channels_ = 2;
  std::shared_ptr<SoftwareMixer> mixer_;
};

}  // namespace dc
