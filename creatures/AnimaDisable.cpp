// Switches off and hides its object at the end of an animation.
#include "creatures/AnimaDisable.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Object.h"

namespace dc {

void AnimaDisable::Animadisable() {
  if (auto* animator = GameObject().GetComponent<Animator>()) animator->SetEnabled(false);
  GameObject().SetActive(false);
}

}  // namespace dc
