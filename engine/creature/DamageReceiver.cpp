// A creature's health and what hurts it; reports death once.
#include "engine/creature/DamageReceiver.h"

#include <cmath>
#include <string>

#include "engine/scene/Object.h"
#include "engine/services/Log.h"

namespace dc {

// Health changes go through the stat and then AfterChange, which reports death once at zero and
// re-arms when health is positive again. ReceiveDamage alone adds the enabled, dead and
// invulnerable checks and the onDamaged listeners.
void DamageReceiver::SetMaxHealth(float max) {
  if (!(max > 0) || !std::isfinite(max)) {
    LogWarning("DamageReceiver on '" + GameObject().Name() + "': maximum health " +
               std::to_string(max) + " is not a positive number; unchanged");
    return;
  }
  health_.SetMax(max, true);
  AfterChange();
}

bool DamageReceiver::ReceiveDamage(float amount, Object* source) {
  if (!(amount > 0) || !std::isfinite(amount)) {
    LogWarning("DamageReceiver on '" + GameObject().Name() + "': damage " + std::to_string(amount) +
               " is not a positive number; ignored");
    return false;
  }
  if (dead_ || !IsActiveAndEnabled() || (isInvulnerable && isInvulnerable())) return false;
  health_.Add(-amount);
  // Copies: a listener may add listeners.
  auto damaged = onDamaged;
  for (auto& f : damaged)
    if (f) f(amount, source);
  // Runs after the listeners, so they hear of a killing hit before onDeath does, and one that
  // heals above zero prevents the death.
  AfterChange();
  return true;
}

void DamageReceiver::SetHealth(float value) {
  health_.Set(value);
  AfterChange();
}

void DamageReceiver::ChangeHealth(float delta) {
  health_.Add(delta);
  AfterChange();
}

void DamageReceiver::FillHealth() {
  health_.Fill();
  AfterChange();
}

void DamageReceiver::AfterChange() {
  if (!health_.IsEmpty()) {
    dead_ = false;
    return;
  }
  if (dead_) return;
  // Set before the listeners run, so one that changes health again at zero cannot report a second
  // death.
  dead_ = true;
  auto death = onDeath;
  for (auto& f : death)
    if (f) f();
}

}  // namespace dc
