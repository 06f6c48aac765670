// Legacy clip playback: a set of named clips on one object, one playing at a time.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipPlayback.h"

namespace dc {

/// Legacy clip playback: a set of named clips, one playing at a time, no state machine.
/// A clip that does not loop stops at its end and holds its last pose.
class Animation : public AnimatedComponent {
 public:
  /// The default clip, played by Play() and on enable when playAutomatically.
  std::string clip;
  /// Play the default clip each time the component is enabled.
  bool playAutomatically = true;

  /// Adds a clip under `name` (the clip's own name when empty); replaces one of the same name.
  void AddClip(std::shared_ptr<const AnimationClip> c, std::string name = {});
  /// The named clip, or nullptr.
  const AnimationClip* GetClip(std::string_view name) const;
  /// Plays the default clip (the first clip when none is named) from its start; false (and a
  /// log line) when there is none.
  bool Play();
  /// Plays the named clip from its start; false (and a log line) for an unknown name.
  bool Play(std::string_view name);
  /// Stops playback; the pose stays where it is.
  void Stop();
  /// A clip is playing.
  bool IsPlaying() const { return playing_ >= 0; }
  /// The named clip is playing.
  bool IsPlaying(std::string_view name) const;
  /// Binds an event to a moment of the named clip for this component only (see Animator).
  void AddEvent(std::string_view clipName, AnimationEvent event);

  /// Registers; plays the default clip when playAutomatically.
  void OnEnable() override;
  /// Advances the playing clip, poses the model, runs the events passed.
  void AnimationStep(float dt) override;

 private:
  std::vector<std::pair<std::string, std::shared_ptr<const AnimationClip>>> clips_;
  // A deque: binding an event from inside an event keeps the running hits' targets in place.
  std::deque<std::pair<std::string, AnimationEvent>> events_;
  int playing_ = -1;
  double time_ = 0;
  bool fresh_ = true;
  uint32_t generation_ = 0;
  detail::PoseBinder binder_;
  detail::Pose pose_;
  std::vector<detail::EventHit> hits_;
};

}  // namespace dc
