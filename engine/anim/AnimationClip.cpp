// Keyframed clips: curves on an object's position, rotation and scale, with events.
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace dc {

// Reads a track's value at a time and builds clips by chained calls. Evaluate() depends on the
// ascending key order that AddTrack() creates; keys written straight into a track must already be
// sorted.
Vec3 AnimationTrack::Evaluate(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimationKey& k) { return t < k.time; });
  const AnimationKey& b = *next;
  const AnimationKey& a = *(next - 1);
  float span = b.time - a.time;
  // Keys at 1 s and 3 s read at 1.5 s give u = 0.25, so values 0 and 8 blend to 2.
  float u = span > 0 ? (time - a.time) / span : 1.0f;
  return a.value + (b.value - a.value) * u;
}

AnimationClip& AnimationClip::AddTrack(std::string path, AnimatedProperty property,
                                       std::vector<AnimationKey> keys) {
  // Stable, so among keys sharing a time the one passed last sets the value that the following
  // stretch starts from.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
  tracks.push_back(AnimationTrack{std::move(path), property, std::move(keys)});
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::function<void()> function) {
  events.push_back(AnimationEvent{time, std::move(function)});
  return *this;
}

}  // namespace dc
