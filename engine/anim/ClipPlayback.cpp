// One clip's playback: time, looping, sampling and the events it passes.
#include "engine/anim/ClipPlayback.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/services/Log.h"

namespace dc::detail {

namespace {
// Bounds the calls of one step when a tiny looping clip is played fast.
constexpr size_t kMaxHitsPerStep = 64;
}  // namespace

// Bindings are only appended, so an index stays valid for good, and clips that name the same path
// share one index. That is what lets Blend pair poses sampled from different clips entry by entry.
int PoseBinder::Bind(Object& root, const std::string& path) {
  for (size_t i = 0; i < bindings_.size(); ++i)
    if (bindings_[i].path == path) return static_cast<int>(i);
  Object* target = path.empty() ? &root : root.Find(path);
  Binding b;
  b.path = path;
  if (target) {
    b.target = target;
    if (target == &root || target->GetComponentInChildren<Collider>(true))
      movesColliders_ = true;
    // The rest transform is whatever the child holds when its path is first bound. Blend falls
    // back to it for a channel that only one pose animates.
    b.restPosition = target->LocalPosition();
    b.restRotation = target->LocalRotation();
    b.restScale = target->LocalScale();
  } else {
    // Kept as an empty binding so the line is written once, not every frame.
    LogWarning("animation on '" + root.Name() + "': no child at path '" + path +
               "'; its track is skipped");
  }
  bindings_.push_back(std::move(b));
  return static_cast<int>(bindings_.size() - 1);
}

// Entry t of the result is the binding index of the clip's track t. Clips are matched by pointer
// and mapped once, so a clip's tracks must not change afterwards.
const std::vector<int>& PoseBinder::TracksOf(Object& root,
                                             const std::shared_ptr<const AnimationClip>& clip) {
  if (lastMap_ < maps_.size() && maps_[lastMap_].clip == clip) return maps_[lastMap_].binding;
  for (size_t i = 0; i < maps_.size(); ++i)
    if (maps_[i].clip == clip) {
      lastMap_ = i;
      return maps_[i].binding;
    }
  ClipMap m{clip, {}};
  m.binding.reserve(clip->tracks.size());
  for (const AnimationTrack& track : clip->tracks) m.binding.push_back(Bind(root, track.path));
  maps_.push_back(std::move(m));
  lastMap_ = maps_.size() - 1;
  return maps_.back().binding;
}

// Each clip and time pair hashes to one slot, and a collision overwrites it, so use the returned
// pointer before the next call. Times match by exact bits. The entry shares ownership of its clip,
// so a new clip cannot reuse the address and match stale values.
const TrackSample* ClipSampleCache::At(const std::shared_ptr<const AnimationClip>& clip,
                                       float time) {
  uint32_t bits;
  std::memcpy(&bits, &time, sizeof bits);
  const uint64_t address = reinterpret_cast<uintptr_t>(clip.get());
  const uint64_t hash =
      ((address >> 4) ^ (static_cast<uint64_t>(bits) << 7)) * 0x9E3779B97F4A7C15ull;
  Entry& e = entries_[(hash >> 58) % kEntries];
  if (e.clip == clip && e.timeBits == bits) return e.values.data();
  e.clip = clip;
  e.timeBits = bits;
  e.values.resize(clip->tracks.size());
  for (size_t t = 0; t < clip->tracks.size(); ++t) {
    const AnimationTrack& track = clip->tracks[t];
    TrackSample& v = e.values[t];
    v.value = track.Evaluate(time);
    // Other track kinds may keep a rotation left by the slot's previous clip; Sample reads it only
    // for Euler tracks.
    if (track.property == AnimatedProperty::LocalEulerAngles) v.rotation = Quat::Euler(v.value);
  }
  return e.values.data();
}

ClipSampleCache::ClipSampleCache() {
  for (Entry& e : entries_) e.values.reserve(kReservedTracks);
}

void ClipSampleCache::Clear() {
  // The value buffers keep their capacity for reuse.
  for (Entry& e : entries_) e.clip.reset();
}

void PoseBinder::Sample(Object& root, const std::shared_ptr<const AnimationClip>& clip, float time,
                        Pose& out, ClipSampleCache* cache) {
  const std::vector<int>& binding = TracksOf(root, clip);
  // Sized after TracksOf, which may have added bindings.
  out.assign(bindings_.size(), PoseSample{});
  const TrackSample* values = cache ? cache->At(clip, time) : nullptr;
  for (size_t t = 0; t < clip->tracks.size(); ++t) {
    const AnimationTrack& track = clip->tracks[t];
    // With its mask bit unset, the channel is left alone by Apply.
    if (track.keys.empty()) continue;
    const int i = binding[t];
    PoseSample& s = out[static_cast<size_t>(i)];
    const Vec3 v = values ? values[t].value : track.Evaluate(time);
    switch (track.property) {
      case AnimatedProperty::LocalPosition:
        s.position = v;
        // Mask bits are 1 for position, 2 for rotation and 4 for scale; a child with position and
        // rotation tracks ends up with 3.
        s.mask |= 1;
        break;
      case AnimatedProperty::LocalEulerAngles:
        s.rotation = values ? values[t].rotation : Quat::Euler(v);
        s.mask |= 2;
        break;
      case AnimatedProperty::LocalScale:
        s.scale = v;
        s.mask |= 4;
        break;
    }
  }
}

// A weight of 0 gives a and 1 gives b. Either pose may be shorter than the binding list, since
// later clips can add bindings; missing entries count as animating nothing.
void PoseBinder::Blend(const Pose& a, const Pose& b, float w, Pose& out) const {
  const size_t n = bindings_.size();
  out.assign(n, PoseSample{});
  static const PoseSample kNone{};
  for (size_t i = 0; i < n; ++i) {
    const PoseSample& sa = i < a.size() ? a[i] : kNone;
    const PoseSample& sb = i < b.size() ? b[i] : kNone;
    const Binding& bind = bindings_[i];
    PoseSample& s = out[i];
    s.mask = sa.mask | sb.mask;
    if (s.mask & 1)
      s.position = Lerp(sa.mask & 1 ? sa.position : bind.restPosition,
                        sb.mask & 1 ? sb.position : bind.restPosition, w);
    // Rotations blend on the sphere, so keys near 0/360 degrees do not swing the long way.
    if (s.mask & 2)
      s.rotation = Slerp(sa.mask & 2 ? sa.rotation : bind.restRotation,
                         sb.mask & 2 ? sb.rotation : bind.restRotation, w);
    if (s.mask & 4)
      s.scale =
          Lerp(sa.mask & 4 ? sa.scale : bind.restScale, sb.mask & 4 ? sb.scale : bind.restScale, w);
  }
}

void PoseBinder::Apply(const Pose& pose) const {
  const size_t n = std::min(pose.size(), bindings_.size());
  for (size_t i = 0; i < n; ++i) {
    const PoseSample& s = pose[i];
    if (!s.mask) continue;
    Object* o = bindings_[i].target.Get();
    // Empty for a path that was not found.
    if (!o) continue;
    if (s.mask & 1) o->SetLocalPosition(s.position);
    if (s.mask & 2) o->SetLocalRotation(s.rotation);
    if (s.mask & 4) o->SetLocalScale(s.scale);
  }
}

// Times are unwrapped clip seconds, and the step covers from (exclusive unless inclusive) up to
// and including to. Hits point at the event's function, so the event must stay in place until
// RunEvents has finished.
void CollectEvent(const AnimationEvent& event, double from, double to, float length, bool loop,
                  bool inclusive, std::vector<EventHit>& out) {
  if (to < from || out.size() >= kMaxHitsPerStep) return;
  const double len = std::max(0.0f, length);
  const double t = std::clamp(static_cast<double>(event.time), 0.0, len);
  if (!loop || len <= 0) {
    // One pass: the timeline holds at the end, so an event at the end fires exactly once.
    const double a = std::min(from, len), b = std::min(to, len);
    // Once playback holds at the end, a and b both equal len, so the strict test stops a repeat.
    if ((inclusive ? t >= a : t > a) && t <= b) out.push_back({t, 0, &event.function});
    return;
  }
  // Passes at t + k * len for k >= 0 that fall inside the step.
  double kLo = inclusive ? std::ceil((from - t) / len) : std::floor((from - t) / len) + 1;
  const double kHi = std::floor((to - t) / len);
  // Without this, an event at the clip's end would also fire at time 0 on an inclusive first step,
  // as pass -1.
  kLo = std::max(kLo, 0.0);
  for (double k = kLo; k <= kHi && out.size() < kMaxHitsPerStep; k += 1)
    out.push_back({t + k * len, k, &event.function});
}

void RunEvents(std::vector<EventHit>& hits, const std::function<bool()>& alive) {
  if (hits.empty()) return;
  // A step holds a handful of hits: a stable insertion sort needs no scratch buffer.
  const auto before = [](const EventHit& a, const EventHit& b) {
    // On a shared loop boundary, the end event of the earlier pass runs before the start event of
    // the next.
    return a.time < b.time || (a.time == b.time && a.pass < b.pass);
  };
  for (size_t i = 1; i < hits.size(); ++i) {
    const EventHit h = hits[i];
    size_t j = i;
    for (; j > 0 && before(h, hits[j - 1]); --j) hits[j] = hits[j - 1];
    hits[j] = h;
  }
  if (hits.size() > kMaxHitsPerStep) hits.resize(kMaxHitsPerStep);
  for (const EventHit& h : hits) {
    // Asked again before each call, because an event may itself change the state and make the
    // remaining hits stale.
    if (!alive()) break;
    SafeCall(*h.function, "an animation event");
  }
  hits.clear();
}

// Exceptions stop here, so one failing callback does not keep later hits from running.
void SafeCall(const std::function<void()>& fn, const char* what) {
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& e) {
    LogError(std::string(what) + " failed: " + e.what());
  } catch (...) {
    LogError(std::string(what) + " failed with an unknown error");
  }
}

// Folds unwrapped time into the clip: 5 seconds on a looping clip of length 2 gives 1, otherwise
// 2. A looping clip at exactly its length reads as 0.
float ClipTime(double t, float length, bool loop) {
  if (length <= 0) return 0;
  if (!loop) return static_cast<float>(std::min(t, static_cast<double>(length)));
  return static_cast<float>(std::fmod(t, static_cast<double>(length)));
}

}  // namespace dc::detail
