// Picks a random idle animation for a model.
#include "creatures/CheckScript.h"

#include "core/Anim.h"
#include "engine/anim/Animator.h"
#include "engine/services/Random.h"

namespace dc {

void CheckScript::ChangeAnimation() {
  PlayerAnima->SetInteger(anim_names::IdleAnimation, Random::Range(1, 4));
}

}  // namespace dc
