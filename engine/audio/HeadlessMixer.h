// A mixer that records what plays, for tests and headless runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoftwareMixer.h"

namespace dc {

/// One thing the engine told the mixer, with the clocks of the moment.
struct MixerEvent {
  enum class Kind : uint8_t { Start, Change, Stop };
  Kind kind = Kind::Start;
  VoiceId voice = 0;
  std::string clip;  ///< the voice's clip name (kept for Change and Stop too)
  VoiceParams params;
  double gameTime = 0;
  double realTime = 0;
};

/// The mixer of headless runs and tests: records every start, change and stop with the game and
/// real time of the current world, and can still render like the reference mixer. Main thread.
class HeadlessMixer : public SoftwareMixer {
 public:
  /// Same output rate argument as the reference mixer.
  using SoftwareMixer::SoftwareMixer;

  /// Records, then mixes like the reference mixer.
  void Start(VoiceId voice, const AudioClipPtr& clip, const VoiceParams& params) override;
  /// Records the new parameters of a voice it knows.
  void Change(VoiceId voice, const VoiceParams& params) override;
  /// Records the stop of a voice it knows.
  void Stop(VoiceId voice) override;

  /// Everything recorded, in order.
  const std::vector<MixerEvent>& Events() const { return events_; }
  void ClearEvents() { events_.clear(); }
  /// Starts of voices playing the clip named `clip`.
  int StartCount(std::string_view clip) const;
  /// A voice of `clip` is started and not stopped (muted or not).
  bool IsPlaying(std::string_view clip) const;
  /// A voice of `clip` is playing, unmuted and above zero volume.
  bool IsAudible(std::string_view clip) const;
  /// The current parameters of the newest playing voice of `clip`, or nullptr.
  const VoiceParams* Current(std::string_view clip) const;

 private:
  struct Live {
    VoiceId voice;
    std::string clip;
    VoiceParams params;
  };
  void Record(MixerEvent::Kind kind, VoiceId voice, std::string clip, const VoiceParams& params);

  std::vector<MixerEvent> events_;
  std::vector<Live> live_;
};

}  // namespace dc
