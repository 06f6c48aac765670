// An animator's states and transitions as data.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace dc {

/// Kinds of animator parameters.
enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// A parameter the controller declares, with its starting value.
struct AnimatorParameter {
  std::string name;                                         ///< as the game code writes it
  AnimatorParameterType type = AnimatorParameterType::Int;  ///< its kind
  /// Starting value (int and bool parameters: 0/1; triggers start unset).
  float defaultValue = 0;
};

/// A state: a clip played at `speed`, wrapping when `loop`, holding its last pose otherwise.
struct AnimatorState {
  std::string name;                           ///< what Play and CrossFade name
  std::shared_ptr<const AnimationClip> clip;  ///< may be empty (a state that poses nothing)
  bool loop = true;                           ///< wrap around at the clip's end
  float speed = 1;                            ///< playback rate (negative counts as 0)
};

/// How a condition tests its parameter.
enum class AnimatorConditionMode {
  Trigger,   ///< the trigger is set (it is consumed when the transition fires)
  True,      ///< bool is true
  False,     ///< bool is false
  Equals,    ///< int or float equals threshold
  NotEqual,  ///< int or float differs from threshold
  Greater,   ///< int or float is greater than threshold
  Less,      ///< int or float is less than threshold
};

/// One test on a parameter; a parameter never written reads as its default (0, false, unset).
struct AnimatorCondition {
  std::string parameter;                                        ///< parameter name
  AnimatorConditionMode mode = AnimatorConditionMode::Trigger;  ///< the test
  float threshold = 0;  ///< compared value for Equals, NotEqual, Greater, Less
};

/// A move from a state (or from any state) to a state when every condition holds, cross-faded
/// over `duration` seconds. Any-state transitions are tested first, then the current state's,
/// each in declaration order; one transition fires per step at most.
struct AnimatorTransition {
  /// Source state name; empty means any state.
  std::string from;
  std::string to;                             ///< destination state name
  std::vector<AnimatorCondition> conditions;  ///< all must hold (none: fires at once)
  /// Cross-fade length in seconds (0: switch at once).
  float duration = 0;
  /// Only from a named state: the state's normalized time must have reached this (negative:
  /// no exit time).
  float exitTime = -1;
  /// Any-state transitions only: may restart the state that is already playing.
  bool canTransitionToSelf = false;
};

/// A state machine description, built once by a scene or template builder and shared, never
/// modified, by every animator that uses it (std::shared_ptr<const AnimatorController>).
struct AnimatorController {
  std::vector<AnimatorParameter> parameters;    ///< declared parameters with their defaults
  std::vector<AnimatorState> states;            ///< at least one for the animator to run
  std::vector<AnimatorTransition> transitions;  ///< tested every step
  /// State entered on enable; empty means the first state.
  std::string defaultState;

  /// Index of the named state, or -1.
  int StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
      if (states[i].name == name) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace dc
