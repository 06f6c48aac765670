// Keyframed clips: curves on an object's position, rotation and scale, with events.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace dc {

/// The local transform channel a track drives on its child object.
enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale };

/// One keyframe: a value at a time (seconds from the clip's start).
struct AnimationKey {
  float time = 0;  ///< seconds from the clip's start
  Vec3 value;      ///< position, Euler degrees or scale
};

/// Keyframes for one channel of the object at `path` below the animated object ("" is the
/// animated object itself, "Body/Jaw" a grandchild by names). Values between keys are linear.
struct AnimationTrack {
  std::string path;  ///< child by names below the animated object; "" is the object itself
  AnimatedProperty property = AnimatedProperty::LocalPosition;  ///< the channel driven
  /// Ascending by time (AnimationClip::AddTrack sorts them).
  std::vector<AnimationKey> keys;
  /// Value at `time`: the first key before it, the last after it, linear between.
  Vec3 Evaluate(float time) const;
};

/// A function the scene binds to a moment of a clip: it runs once each time playback passes
/// `time` (once per pass of a looping clip).
struct AnimationEvent {
  float time = 0;                  ///< seconds from the clip's start (clamped to its length)
  std::function<void()> function;  ///< what the scene bound to that moment
};

/// Procedural motion of a compound model's parts: tracks on child objects, a length and events.
/// Clips are shared (std::shared_ptr<const AnimationClip>) by every object that plays them, so
/// an event bound here reaches the same target for every copy; bind events that must reach the
/// copy's own components on the Animator or Animation instead.
struct AnimationClip {
  std::string name;  ///< the name legacy playback and logs use
  /// Seconds; a clip of length 0 is a still pose.
  float length = 1;
  /// Legacy playback (Animation) wraps around; animator states carry their own loop flag.
  bool loop = false;
  std::vector<AnimationTrack> tracks;  ///< channels driven by the clip
  std::vector<AnimationEvent> events;  ///< moments shared by every player of the clip

  /// Adds a track with its keys sorted by time; returns the clip for chaining.
  AnimationClip& AddTrack(std::string path, AnimatedProperty property,
                          std::vector<AnimationKey> keys);
  /// Adds an event at `time` seconds; returns the clip for chaining.
  AnimationClip& AddEvent(float time, std::function<void()> function);
};

}  // namespace dc
