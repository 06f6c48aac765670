// Tells a creature's controller whether it is in water.
#include "scenes/WaterSense.h"

#include "core/Tags.h"
#include "engine/creature/CreatureController.h"
#include "engine/scene/Object.h"

namespace dc {

// Keeps a count rather than a flag: entering two overlapping volumes and leaving one goes 2 to 1,
// still in water.
void WaterSense::Awake() {
  if (!controller) controller = GameObject().GetComponent<CreatureController>();
}

void WaterSense::OnTriggerEnter(Collider& other) {
  if (!other.GameObject().CompareTag(tags::Water)) return;
  ++inside_;
  Apply();
}

void WaterSense::OnTriggerExit(Collider& other) {
  // An exit without a counted enter is ignored, so the count stays at 0 or above.
  if (!other.GameObject().CompareTag(tags::Water) || inside_ == 0) return;
  --inside_;
  Apply();
}

void WaterSense::Apply() {
  if (CreatureController* c = controller.Get()) c->SetInWater(inside_ > 0);
}

}  // namespace dc
