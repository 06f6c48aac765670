// A mixer that records what plays, for tests and headless runs.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/LevelMeter.h"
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
/// real time of the current world, and can still render like the reference mixer. Once metering,
/// it renders what plays in step with the world's real clock (as a device would have pulled it)
/// into level meters: the mix as heard, after the limiter, and each kind of sound alone, before
/// it. Main thread.
class HeadlessMixer : public SoftwareMixer {
 public:
  /// Names the kind a clip's sound belongs to (music, effects, ...); the game decides.
  using KindOf = std::function<std::string(std::string_view clip)>;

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

  /// Starts metering from the current real time: voices started from now on are also mixed
  /// by the kind `kindOf` gives their clip. Voices already playing count in the mix only.
  void StartMetering(KindOf kindOf);
  /// Renders the mix and every kind up to the current world's real time (a call before any
  /// event still to come; each start, change and stop catches up by itself).
  void RenderToNow();
  /// The mix as heard, after the limiter.
  const LevelMeter& MixLevels() const { return mixMeter_; }
  /// One kind's voices alone, before the limiter; nullptr for a kind that never played.
  const LevelMeter* KindLevels(std::string_view kind) const;
  /// The kinds that played, in name order.
  std::vector<std::string> Kinds() const;

 private:
  struct Live {
    VoiceId voice;
    std::string clip;
    VoiceParams params;
    std::string kind;  // empty when not metered
  };
  struct KindMix {
    SoftwareMixer mixer;
    LevelMeter meter;
    explicit KindMix(int rate) : mixer(rate), meter(rate) {}
  };
  void Record(MixerEvent::Kind kind, VoiceId voice, std::string clip, const VoiceParams& params);
  void RenderTo(double realTime);

  std::vector<MixerEvent> events_;
  std::vector<Live> live_;
  KindOf kindOf_;
  bool metering_ = false;
  double renderedTo_ = 0;  // real time the meters have heard up to
  double sampleDebt_ = 0;  // fraction of a sample carried to the next render
  LevelMeter mixMeter_;
  std::map<std::string, std::unique_ptr<KindMix>, std::less<>> kinds_;
  std::vector<float> buffer_;
};

}  // namespace dc
