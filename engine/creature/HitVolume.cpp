// A volume that deals damage to the damage receivers it touches.
#include "engine/creature/HitVolume.h"

#include <algorithm>
#include <cmath>

#include "engine/creature/DamageReceiver.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"

namespace dc {

// Turns trigger enters, and with hurtWhileInside also each Update, into damage on a
// DamageReceiver. Both routes end in TryHurt, which finds the receiver and applies the cooldown.
// inside_ tracks colliders while lastHit_ tracks receivers, so a body with several colliders still
// takes one hit per cooldown.
void HitVolume::Start() {
  Collider* c = GameObject().GetComponent<Collider>();
  if (!c || !c->isTrigger)
    LogWarning("HitVolume on '" + GameObject().Name() +
               "' has no trigger collider on its object; nothing will enter it");
}

void HitVolume::OnTriggerEnter(Collider& other) {
  if (!Enabled()) return;
  if (hurtWhileInside && std::none_of(inside_.begin(), inside_.end(),
                                      [&](const Ref<Collider>& r) { return r == &other; }))
    inside_.emplace_back(&other);
  TryHurt(other);
}

void HitVolume::OnTriggerExit(Collider& other) {
  std::erase_if(inside_, [&](const Ref<Collider>& r) { return !r || r == &other; });
}

void HitVolume::Update() {
  if (inside_.empty()) return;
  std::erase_if(inside_, [](const Ref<Collider>& r) { return !r; });
  // A copy: damage may run scene code that ends up here again.
  std::vector<Ref<Collider>> inside = inside_;
  // A disabled collider is skipped but stays listed, so it can be hurt again once re-enabled.
  for (const Ref<Collider>& r : inside)
    if (Collider* c = r.Get(); c && c->IsActiveAndEnabled()) TryHurt(*c);
}

void HitVolume::OnDisable() {
  // Leaves are not delivered while disabled, so who is inside is unknown after re-enabling.
  inside_.clear();
}

bool HitVolume::TryHurt(Collider& other) {
  if (!Enabled()) return false;
  DamageReceiver* target = other.GameObject().GetComponentInParent<DamageReceiver>();
  if (!target) return false;
  Object* targetObject = target->GetObjectPtr();
  if (targetObject == &GameObject() || GameObject().IsChildOf(targetObject)) return false;

  const double now = Now();
  // A negative or non-finite cooldown counts as 0.
  const double wait = std::isfinite(cooldown) ? std::max(0.0, static_cast<double>(cooldown)) : 0.0;
  // Expired entries go first, so any entry left for this receiver means it must still wait. A hit
  // at 10 s with cooldown 1 blocks until 11 s.
  std::erase_if(lastHit_, [&](const auto& e) { return e.second + wait <= now; });
  const Handle h = target->GetHandle();
  if (std::any_of(lastHit_.begin(), lastHit_.end(), [&](const auto& e) { return e.first == h; }))
    return false;
  // A refused hit is not recorded, so a target that was invulnerable can be hurt on the next try
  // without waiting.
  if (!target->ReceiveDamage(damage, &GameObject())) return false;
  lastHit_.emplace_back(h, now);
  return true;
}

double HitVolume::Now() const {
  World* w = GameObject().GetWorld();
  return w ? w->GetTime().gameTime : 0.0;
}

}  // namespace dc
