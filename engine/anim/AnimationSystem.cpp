// Steps animators, legacy clips, particles, tweens and path followers after the update.
#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/camera/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace dc {

namespace {
constexpr size_t kEntriesRoom = 1024;
}  // namespace

void AnimatedComponent::OnEnable() {
  if (World* w = GameObject().GetWorld()) w->GetSystem<AnimationSystem>().Register(*this);
}

void AnimatedComponent::OnDisable() {
  if (World* w = GameObject().GetWorld())
    if (auto* s = w->FindSystem<AnimationSystem>()) s->Unregister(*this);
}

void AnimationSystem::Register(AnimatedComponent& c) {
  if (c.slot_ >= 0) return;
  // Room for a busy scene's worth from the first one, so an effect switched on in play (the
  // fire's particles) does not grow the list.
  if (entries_.capacity() == 0) entries_.reserve(kEntriesRoom);
  c.sampleCache_ = &samples_;
  c.slot_ = static_cast<int>(entries_.size());
  entries_.push_back(c.GetHandle());
  ++live_;
}

void AnimationSystem::Unregister(AnimatedComponent& c) {
  if (c.slot_ < 0 || c.slot_ >= static_cast<int>(entries_.size())) {
    c.slot_ = -1;
    return;
  }
  // Only null the entry: the list may be in the middle of a step; Compact renumbers later.
  entries_[static_cast<size_t>(c.slot_)] = Handle{};
  c.slot_ = -1;
  c.sampleCache_ = nullptr;
  --live_;
  dirty_ = true;
}

int AnimationSystem::Count() const { return live_; }

namespace {

// Models nearer than this are posed every frame, then every second frame to kFar, then every
// fourth. A model counts as in view while a ball of kReach around its origin touches the view.
constexpr float kNear = 30, kFar = 60, kReach = 4;

// The main camera's view as it stood at the start of the step.
struct View {
  bool known = false;
  Vec3 eye, forward, right, up;
  float tanHalfY = 0, tanHalfX = 0;

  explicit View(const Camera* cam) {
    if (!cam) return;
    const Object& o = cam->GameObject();
    eye = o.Position();
    forward = o.Forward();
    right = o.Right();
    up = o.Up();
    const float fov = std::clamp(cam->fieldOfView, 1.0f, 179.0f);
    tanHalfY = std::tan(fov * 0.5f * kDeg2Rad);
    tanHalfX = tanHalfY * cam->Aspect();
    known = std::isfinite(tanHalfX) && tanHalfX > 0;
  }
  // Distance to `p` and whether a ball of kReach there touches the view pyramid.
  bool Sees(Vec3 p, float& distance) const {
    const Vec3 v = p - eye;
    distance = v.Length();
    const float z = Dot(v, forward);
    if (z < -kReach) return false;
    const float depth = std::max(z, 0.0f);
    // The pyramid's sides widened by the reach (a conservative test of the ball).
    const float slackX = kReach * std::sqrt(1 + tanHalfX * tanHalfX);
    const float slackY = kReach * std::sqrt(1 + tanHalfY * tanHalfY);
    return std::abs(Dot(v, right)) <= depth * tanHalfX + slackX &&
           std::abs(Dot(v, up)) <= depth * tanHalfY + slackY;
  }
};

}  // namespace

int AnimationSystem::PoseRate(float distance, bool inView) {
  if (!inView) return 0;
  if (!(distance >= kNear)) return 1;  // NaN poses too
  return distance < kFar ? 2 : 4;
}

void AnimationSystem::AfterUpdate(World& world, float dt) {
  if (dirty_) Compact(world);
  const TimeState& t = world.GetTime();
  const float real = std::min(t.unscaledDeltaTime, t.maximumDeltaTime);
  const View view(poseEveryFrame_ ? nullptr : Camera::Main());
  const uint64_t frame = t.frameCount;
  skipped_ = 0;
  // Components enabled during this pass (by an event) are stepped from the next frame.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Handle h = entries_[i];
    if (h.IsNull()) continue;
    auto* c = static_cast<AnimatedComponent*>(world.ComponentAt(h));
    if (!c || !c->IsActiveAndEnabled()) continue;
    c->poseDue_ = true;
    if (view.known && c->PosesLessWhenUnseen()) {
      float distance = 0;
      const bool seen = view.Sees(c->GameObject().Position(), distance);
      const int rate = PoseRate(distance, seen);
      // Staggered by slot, so the models of one rate share the frames out evenly.
      c->poseDue_ = rate == 1 || (rate > 1 && (frame + i) % static_cast<uint64_t>(rate) == 0);
      if (!c->poseDue_) ++skipped_;
    }
    c->AnimationStep(c->ignoreTimeScale ? real : dt);
  }
  if (dirty_) Compact(world);
}

void AnimationSystem::SceneUnloaded(World& world) {
  Compact(world);
  samples_.Clear();
}

void AnimationSystem::Compact(World& world) {
  size_t out = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Handle h = entries_[i];
    if (h.IsNull()) continue;
    auto* c = static_cast<AnimatedComponent*>(world.ComponentAt(h));
    if (!c || c->slot_ != static_cast<int>(i)) continue;
    c->slot_ = static_cast<int>(out);
    entries_[out++] = h;
  }
  entries_.resize(out);
  live_ = static_cast<int>(out);
  dirty_ = false;
}

}  // namespace dc
