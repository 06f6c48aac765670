// The animator: parameters, states, transitions, cross-fades and clip events.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayback.h"

namespace dc {

/// What an animator is playing.
struct AnimatorStateInfo {
  /// The state entered last (the destination while a cross-fade runs); empty with no state.
  std::string name;
  /// Seconds of clip time divided by the clip's length; grows past 1 (a looping state counts
  /// passes in the whole part). 0 for a clip of no length.
  float normalizedTime = 0;
  float length = 0;   ///< the clip's length in seconds
  bool loop = false;  ///< the state wraps around
  /// True when this is the named state.
  bool IsName(std::string_view n) const { return name == n; }
};

/// An animation state machine on a compound model: int, bool, float and trigger parameters,
/// states playing clips on the model's child objects, transitions with cross-fades, and clip
/// events. Stepped by the AnimationSystem after the every-frame hooks; a disabled animator
/// neither advances nor fires events and keeps its pose. Enabling it again restarts the
/// default state, unless keepStateOnDisable (parameters always keep their values).
class Animator : public AnimatedComponent {
 public:
  /// The state machine; shared by every copy of a template.
  std::shared_ptr<const AnimatorController> controller;
  /// Playback rate of the whole machine (negative counts as 0).
  float speed = 1;
  /// Resume where it stopped when enabled again instead of restarting the default state.
  bool keepStateOnDisable = false;

  // Parameters. Unknown names are created on write and read as 0 / false; writing a parameter
  // of another kind converts the value (one log line per parameter).
  /// Sets an int parameter.
  void SetInteger(std::string_view name, int value);
  /// An int parameter's value (0 when unknown).
  int GetInteger(std::string_view name) const;
  /// Sets a bool parameter.
  void SetBool(std::string_view name, bool value);
  /// A bool parameter's value (false when unknown).
  bool GetBool(std::string_view name) const;
  /// Sets a float parameter.
  void SetFloat(std::string_view name, float value);
  /// A float parameter's value (0 when unknown).
  float GetFloat(std::string_view name) const;
  /// Sets a trigger; it stays set until a transition that tests it fires, or ResetTrigger.
  void SetTrigger(std::string_view name);
  /// Clears a trigger.
  void ResetTrigger(std::string_view name);

  // States.
  /// Jumps to the state at `normalizedTime` (restarting it if it is playing); false (and a log
  /// line) for an unknown state.
  bool Play(std::string_view stateName, float normalizedTime = 0);
  /// Cross-fades to the state over `seconds` (fixed time) from the current pose; the state
  /// being faded into already is left alone. False (and a log line) for an unknown state.
  bool CrossFade(std::string_view stateName, float seconds);
  /// The state playing (the destination during a cross-fade) and its time.
  AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
  /// A cross-fade is running.
  bool IsInTransition() const { return fading_; }

  /// Binds an event to a moment of a state's clip for this animator only; functions that
  /// capture Ref<...> to parts of the model are redirected when the model is copied.
  void AddEvent(std::string_view stateName, AnimationEvent event);

  /// Takes up the controller: declared parameters, the default state.
  void Awake() override;
  /// Registers; restarts the default state after a disable unless keepStateOnDisable.
  void OnEnable() override;
  /// Unregisters; the pose stays as it is.
  void OnDisable() override;
  /// Transitions, then time, then the pose, then the events passed. The pose is left as it was
  /// when the system allows it, unless an event runs this step or the clips move colliders.
  void AnimationStep(float dt) override;
  /// Yes: far away or out of view the model keeps its pose between fewer writes.
  bool PosesLessWhenUnseen() const override { return true; }

 private:
  struct Param {
    std::string name;
    AnimatorParameterType type;
    double value;
  };
  struct Playing {
    int state = -1;
    double time = 0;    // clip seconds since the state was entered
    bool fresh = true;  // no step yet: an event at the current time still fires
  };
  struct Resolved {
    int from, to;  // -1 from: any state; -1 to: unknown target (never fires)
    // Each condition's parameter index in params_ (which only grows), -1 until it exists, so a
    // step tests conditions without looking names up.
    std::vector<int> params;
  };
  // Transition indices from any state, and from each state, in declaration order.
  std::vector<int> anyStateTransitions_;
  std::vector<std::vector<int>> stateTransitions_;
  // Per state: one of its own transitions waits for an exit time.
  std::vector<uint8_t> exitTimed_;
  // Bumped whenever a parameter is created or changes value (or the controller changes).
  uint32_t paramWrites_ = 0;
  // What the last evaluation that fired nothing saw; the same again fires nothing again.
  struct Quiet {
    uint32_t writes = 0, generation = 0;
    bool fading = false;
    bool timed = false;  // the state waits for an exit time, which moves without a write
    bool valid = false;
  } quiet_;
  /// The parameter at `index`, resolving `index` from `name` the first time it exists.
  Param* ParamAt(int& index, std::string_view name);

  bool EnsureResolved();
  // Room in the poses and the event hits for everything the bound clips can hold.
  void MakeRoom();
  void EnterDefault();
  void Write(std::string_view name, AnimatorParameterType type, double value);
  const Param* FindParam(std::string_view name) const;
  Param* FindParam(std::string_view name);
  static bool Holds(const AnimatorCondition& c, const Param* p);
  void EvaluateTransitions();
  void StartFade(int state, float seconds);
  float LengthOf(int state) const;
  void Advance(Playing& p, float step, std::vector<detail::EventHit>& hits);

  std::vector<Param> params_;
  std::vector<std::string> warned_;
  // A deque: binding an event from inside an event keeps the running hits' targets in place.
  std::deque<std::pair<std::string, AnimationEvent>> events_;
  const AnimatorController* resolvedFor_ = nullptr;
  std::vector<Resolved> transitions_;
  Playing current_, source_;
  bool fading_ = false;
  bool sourceIsPose_ = false;  // fading from a frozen pose (a fade was interrupted)
  float fadeElapsed_ = 0, fadeDuration_ = 0;
  bool restartOnEnable_ = false;
  uint32_t generation_ = 0;  // bumped by every state change, so stale events stop firing
  detail::PoseBinder binder_;
  detail::Pose applied_, poseA_, poseB_, blended_, frozen_;
  std::vector<detail::EventHit> hits_;
};

}  // namespace dc
