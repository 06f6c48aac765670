// One clip's playback: time, looping, sampling and the events it passes.
#pragma once

// Shared machinery of Animator and Animation: binding clip tracks to child objects, sampling,
// blending and applying poses, and finding the events a step passes. Not for game code.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace dc {
class Object;
}

namespace dc::detail {

/// One bound object's sampled channels; `mask` says which are set (1 position, 2 rotation,
/// 4 scale).
struct PoseSample {
  Vec3 position;
  Quat rotation;
  Vec3 scale = Vec3::One();
  uint8_t mask = 0;
};
using Pose = std::vector<PoseSample>;

/// One track's value at a moment: the keyed value and, for a rotation track, its quaternion.
struct TrackSample {
  Vec3 value;
  Quat rotation;
};

/// Clips' track values at given moments, kept by a world's animation system: copies of a model
/// that play the same clip in step work its keys out once a frame, not once each. The values
/// are the ones the keys give, so a hit and a miss sample alike. A clip must not change once
/// it has been played.
class ClipSampleCache {
 public:
  /// Room for the tracks of the clips a world plays, so steady frames do not allocate.
  ClipSampleCache();
  /// The values of each track of `clip` at `time`, in track order; valid until the next call.
  const TrackSample* At(const std::shared_ptr<const AnimationClip>& clip, float time);
  /// Lets go of the clips held (a scene change).
  void Clear();

 private:
  struct Entry {
    std::shared_ptr<const AnimationClip> clip;  // held, so its address is not another clip's
    uint32_t timeBits = 0;
    std::vector<TrackSample> values;
  };
  static constexpr size_t kEntries = 64;
  static constexpr size_t kReservedTracks = 32;
  Entry entries_[kEntries];
};

/// The child objects a player's clips drive, each with its rest pose (its local transform when
/// first bound), which fills channels one side of a blend does not animate. Copied with its
/// component, so bindings into a copied model point at the copy's parts.
class PoseBinder {
 public:
  /// Samples `clip` at `time` into `out`, one entry per binding; the track values come from
  /// `cache` when one is given.
  void Sample(Object& root, const std::shared_ptr<const AnimationClip>& clip, float time, Pose& out,
              ClipSampleCache* cache = nullptr);
  /// out = a blended toward b by w (0..1); a channel only one side sets blends with rest.
  void Blend(const Pose& a, const Pose& b, float w, Pose& out) const;
  /// Writes the set channels to the bound objects (gone objects are skipped).
  void Apply(const Pose& pose) const;
  /// Binds `clip`'s tracks without sampling, as Sample would on first use.
  void Prepare(Object& root, const std::shared_ptr<const AnimationClip>& clip) {
    TracksOf(root, clip);
  }
  /// Some binding moves the root or a part that carries (or holds below it) a collider, so its
  /// pose reaches the physics and must be written every step.
  bool MovesColliders() const { return movesColliders_; }
  /// Entries of a pose sampled now: one per part the bound clips drive.
  size_t BindingCount() const { return bindings_.size(); }

 private:
  struct Binding {
    std::string path;
    Ref<Object> target;
    Vec3 restPosition;
    Quat restRotation;
    Vec3 restScale = Vec3::One();
  };
  int Bind(Object& root, const std::string& path);
  /// Which binding each track of a clip drives, found once per clip. The clip is held, so its
  /// address cannot come back as another clip's.
  struct ClipMap {
    std::shared_ptr<const AnimationClip> clip;
    std::vector<int> binding;
  };
  const std::vector<int>& TracksOf(Object& root, const std::shared_ptr<const AnimationClip>& clip);
  std::vector<Binding> bindings_;
  bool movesColliders_ = false;
  std::vector<ClipMap> maps_;
  size_t lastMap_ = 0;  // the map found last: a player samples one clip most steps
};

/// An event due in this step, at `time` seconds of the state's unwrapped timeline, in pass
/// `pass` of the clip (so the end of one pass runs before the start of the next).
/// `function` points into the clip or the player's own event list; the player keeps both alive
/// and unmoved while its hits run, so collecting a hit never copies (or allocates) a callback.
struct EventHit {
  double time;
  double pass;
  const std::function<void()>* function;
};

/// Appends the passes of `event` that playback makes going from `from` to `to` (seconds since
/// the state began, unwrapped): times in (from, to], or [from, to] when `inclusive` (the first
/// step after entering, so an event at 0 fires). Looping clips repeat every `length`.
void CollectEvent(const AnimationEvent& event, double from, double to, float length, bool loop,
                  bool inclusive, std::vector<EventHit>& out);

/// Sorts hits by time (then pass) and runs them while `alive()` holds; an exception ends with a log
/// line.
void RunEvents(std::vector<EventHit>& hits, const std::function<bool()>& alive);

/// Runs a designer callback; an exception is logged, never passed on.
void SafeCall(const std::function<void()>& fn, const char* what);

/// Clip time used for sampling: wrapped for a looping clip, held at the end otherwise.
float ClipTime(double t, float length, bool loop);

}  // namespace dc::detail
