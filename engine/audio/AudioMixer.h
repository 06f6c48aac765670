// The mixer interface audio sources talk to once a frame.
#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace dc {

/// Identity of one playing sound; never reused within a world.
using VoiceId = uint32_t;

/// What a voice sounds like right now. Volume is the source's volume times the one-shot scale,
/// already clamped to 0..1; pitch is a playback speed factor (0..3).
struct VoiceParams {
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  constexpr bool operator==(const VoiceParams&) const = default;
};

/// Where sound goes. The engine calls it on the main thread, once a frame after the late hooks
/// (and at the start of the next frame for sources stopped by end-of-frame destroys), with the
/// final state of that frame. app/ implements it over the audio device; tests record it.
class AudioMixer {
 public:
  /// Outlives no voice: the engine stops its voices before it lets go of a mixer.
  virtual ~AudioMixer() = default;
  /// A new voice plays `clip` from its start.
  virtual void Start(VoiceId voice, const AudioClipPtr& clip, const VoiceParams& params) = 0;
  /// Volume, pitch, loop or mute of a started voice changed.
  virtual void Change(VoiceId voice, const VoiceParams& params) = 0;
  /// The voice is over (stopped, finished or its source went away); unknown ids are ignored.
  virtual void Stop(VoiceId voice) = 0;
};

}  // namespace dc
