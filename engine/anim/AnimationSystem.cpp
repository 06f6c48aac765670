// Steps animators, legacy clips, particles, tweens and path followers after the update.
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace dc {

void AnimatedComponent::OnEnable() {
  if (World* w = GameObject().GetWorld()) w->GetSystem<AnimationSystem>().Register(*this);
}

void AnimatedComponent::OnDisable() {
  if (World* w = GameObject().GetWorld())
    if (auto* s = w->FindSystem<AnimationSystem>()) s->Unregister(*this);
}

void AnimationSystem::Register(AnimatedComponent& c) {
  if (c.slot_ >= 0) return;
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

void AnimationSystem::AfterUpdate(World& world, float dt) {
  if (dirty_) Compact(world);
  const TimeState& t = world.GetTime();
  const float real = std::min(t.unscaledDeltaTime, t.maximumDeltaTime);
  // Components enabled during this pass (by an event) are stepped from the next frame.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Handle h = entries_[i];
    if (h.IsNull()) continue;
    auto* c = static_cast<AnimatedComponent*>(world.ComponentAt(h));
    if (!c || !c->IsActiveAndEnabled()) continue;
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
