// Steps animators, legacy clips, particles, tweens and path followers after the update.
#pragma once

#include <vector>

#include "engine/anim/ClipPlayback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"

namespace dc {

/// What a tween or a path follower does when it reaches its end.
enum class LoopType { None, Loop, PingPong };

/// Base of the components the animation system steps: animators, legacy clips, particle
/// effects, tweens and path followers. Registers itself while it is enabled on an active
/// object; derived classes that override OnEnable/OnDisable call these first.
class AnimatedComponent : public Component {
 public:
  /// Not registered until enabled on an active object.
  AnimatedComponent() = default;
  /// Copies the designer state; the copy registers on its own when it is enabled.
  AnimatedComponent(const AnimatedComponent& o)
      : Component(o), ignoreTimeScale(o.ignoreTimeScale) {}

  /// Advance by real time instead of game time (menus animate while the game is paused).
  bool ignoreTimeScale = false;

  /// Registers with the world's AnimationSystem.
  void OnEnable() override;
  /// Unregisters; a disabled component is neither stepped nor fires events.
  void OnDisable() override;

  /// One step of `dt` seconds (game or real time, see ignoreTimeScale); called by the system.
  virtual void AnimationStep(float dt) = 0;

 protected:
  /// The system lets this step skip writing the pose: the model is far from the main camera or
  /// out of its view, and only components that opt in (PosesLessWhenUnseen) are asked. Time,
  /// transitions and events advance whatever it says.
  bool PoseDue() const { return poseDue_; }
  /// Opts in to fewer poses far away and none out of view; the component itself still poses
  /// whenever a pose could matter to the game (see Animator).
  virtual bool PosesLessWhenUnseen() const { return false; }

  /// The world's shared clip samples while registered, else nullptr.
  detail::ClipSampleCache* SampleCache() const { return sampleCache_; }

 private:
  friend class AnimationSystem;
  int slot_ = -1;
  bool poseDue_ = true;
  detail::ClipSampleCache* sampleCache_ = nullptr;
};

/// Steps every enabled AnimatedComponent once a frame, in the AfterUpdate phase: after the
/// every-frame hooks and the due sequences (so parameters, triggers and starts set there take
/// effect in the same frame) and after navigation agents; before LateUpdate (cameras).
/// Components are stepped in the order they were enabled. Real time is capped like game time.
/// Models that opt in are posed at a lower rate by their distance from the main camera (as it
/// stood after the last frame) and not at all out of its view; see PoseRate.
class AnimationSystem : public WorldSystem {
 public:
  /// Created by World::GetSystem on first use.
  explicit AnimationSystem(World&) {}
  /// After systems of the default order (navigation), before anything ordered later.
  int Order() const override { return 50; }
  /// Steps each registered component with game time, or capped real time.
  void AfterUpdate(World& world, float dt) override;
  /// Drops entries of the gone scene.
  void SceneUnloaded(World& world) override;

  /// Adds a component to the stepped set (idempotent).
  void Register(AnimatedComponent& c);
  /// Removes it; safe while the system is stepping.
  void Unregister(AnimatedComponent& c);
  /// Number of components currently stepped (for tests and the inspector).
  int Count() const;
  /// Full posing for every component, whatever the camera sees (tests, screenshots).
  void SetPoseEveryFrame(bool on) { poseEveryFrame_ = on; }
  /// Poses skipped in the last step (for benchmarks and the inspector).
  int SkippedPoses() const { return skipped_; }
  /// Frames between two poses of a model at `distance` from the camera, visible or not: 1 up
  /// close, 2 and 4 further out, 0 (never) out of view.
  static int PoseRate(float distance, bool inView);

 private:
  void Compact(World& world);
  detail::ClipSampleCache samples_;
  std::vector<Handle> entries_;
  int live_ = 0;
  bool dirty_ = false;
  bool poseEveryFrame_ = false;
  int skipped_ = 0;
};

}  // namespace dc
