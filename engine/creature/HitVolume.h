// A volume that deals damage to the damage receivers it touches.
#pragma once

#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class Collider;
class DamageReceiver;

/// A trigger volume (its object carries a trigger collider) that hurts the DamageReceiver of
/// whatever enters it, found on the entering collider's object or its nearest ancestor. Each
/// target is hurt at most once per `cooldown` seconds of game time; the volume never hurts the
/// receiver of its own object or ancestors (a creature's own attack volume).
class HitVolume : public Component {
 public:
  /// Health taken per hit.
  float damage = 10;
  /// Game seconds before the same target can be hurt again by this volume.
  float cooldown = 1;
  /// Hurt targets again each time the cooldown passes while they stay inside.
  bool hurtWhileInside = false;

  /// Warns when the object has no trigger collider to be entered.
  void Start() override;
  /// With hurtWhileInside: hurts those still inside whose cooldown has passed.
  void Update() override;
  /// Forgets who is inside: leaves are not reported while disabled.
  void OnDisable() override;
  /// Hurts the entering body's receiver (see TryHurt).
  void OnTriggerEnter(Collider& other) override;
  /// The body is no longer hurt while inside.
  void OnTriggerExit(Collider& other) override;

  /// Hurts the receiver of `other` if the cooldown allows; true when damage landed.
  bool TryHurt(Collider& other);

 private:
  double Now() const;

  std::vector<std::pair<Handle, double>> lastHit_;  // receiver, game time of the hit
  std::vector<Ref<Collider>> inside_;
};

}  // namespace dc
