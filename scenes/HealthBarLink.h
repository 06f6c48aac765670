// Health bar link: shows the followed creature's health every frame.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class DamageReceiver;
class Slider;

/// On the health bar: shows the followed creature's health (0..1 of its maximum) every frame.
class HealthBarLink : public Component {
 public:
  /// Whose health is shown.
  Ref<DamageReceiver> health;
  /// The bar; left empty, the Slider on this object.
  Ref<Slider> bar;

  /// Takes the slider on this object when none was set.
  void Awake() override;
  /// Copies the normalised health into the bar.
  void Update() override;
};

}  // namespace dc
