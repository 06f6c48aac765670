// Health bar link: shows the followed creature's health every frame.
#include "scenes/HealthBarLink.h"

#include "engine/creature/DamageReceiver.h"
#include "engine/scene/Object.h"
#include "engine/ui/Slider.h"

namespace dc {

void HealthBarLink::Awake() {
  if (!bar) bar = GameObject().GetComponent<Slider>();
}

void HealthBarLink::Update() {
  Slider* s = bar.Get();
  DamageReceiver* d = health.Get();
  if (s && d) s->SetValue(s->minValue + (s->maxValue - s->minValue) * d->Health().Normalized());
}

}  // namespace dc
