#include "play/PlayerController.h"

namespace dc {

void PlayerController::playParticlefire() {}
void PlayerController::FireParticleStop() {}
void PlayerController::LevlComp() {}
void PlayerController::OnTriggerEnter(Collider& /*other*/) {}
void PlayerController::OnTriggerExit(Collider& /*other*/) {}
Routine PlayerController::ChestOff(Ref<Object> /*chest*/) { co_return; }

}  // namespace dc
