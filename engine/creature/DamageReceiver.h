// A creature's health and what hurts it; reports death once.
#pragma once

#include <functional>
#include <vector>

#include "engine/creature/Stat.h"
#include "engine/scene/Component.h"

namespace dc {

/// The creature's health and what hurts it. Damage lands only while the component is enabled
/// on an active object and the invulnerable hook (if bound) says no; reaching zero health
/// reports death once, until the health is raised above zero again.
class DamageReceiver : public Component {
 public:
  /// Bound by the scene: true while the creature must not be hurt (empty: never).
  std::function<bool()> isInvulnerable;
  /// Called after each hit that landed, with the amount and the hitting object (may be null).
  std::vector<std::function<void(float amount, Object* source)>> onDamaged;
  /// Called once when health reaches zero (for example the level's fail).
  std::vector<std::function<void()>> onDeath;

  /// The health stat; a health bar shows Health().Normalized().
  const HealthStat& Health() const { return health_; }
  /// New maximum health (> 0), and the health filled to it.
  void SetMaxHealth(float max);

  /// Takes `amount` (> 0) off the health; false when refused (disabled, invulnerable, dead, or
  /// a bad amount, which also logs).
  bool ReceiveDamage(float amount, Object* source = nullptr);
  /// Scripted changes (refills, stat modifiers): they ignore the enabled flag and the hook but
  /// report death when they bring the health to zero.
  void SetHealth(float value);
  /// Adds `delta` (negative lowers), clamped to 0..max; a scripted change as above.
  void ChangeHealth(float delta);
  /// Health = max; a scripted change as above.
  void FillHealth();
  /// Death was reported and the health has not risen above zero since.
  bool IsDead() const { return dead_; }

 private:
  void AfterChange();

  HealthStat health_{100};
  bool dead_ = false;
};

}  // namespace dc
