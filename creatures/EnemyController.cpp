#include "creatures/EnemyController.h"

namespace dc {

void EnemyController::OnEnable() {}
void EnemyController::Start() {}
void EnemyController::Update() {}
void EnemyController::OnDisable() {}
void EnemyController::OnTriggerEnter(Collider& /*other*/) {}

void EnemyController::AlertCheck() {}
float EnemyController::CheckPlayerDistance() { return 0.0f; }
void EnemyController::FollowPlayer() {}
void EnemyController::SearchNextPoint() {}
void EnemyController::SearchNextPointForDangerAI() {}
void EnemyController::CheckForAttack() {}
void EnemyController::Attack() {}
void EnemyController::ControlAttackBehaviour() {}
void EnemyController::ResetAnimAfterAttack() {}
void EnemyController::AfterTrigger() {}
void EnemyController::PlayScreamSound() {}
void EnemyController::SoundStop() {}
void EnemyController::BaseOffsetChange() {}
Routine EnemyController::BaseBooloff() { co_return; }
Routine EnemyController::RunAnima() { co_return; }

void EnemyController::OnHurt() {}
void EnemyController::PlayEnemySound() {}
void EnemyController::OnDeath() {}
Routine EnemyController::BodyEat() { co_return; }
float EnemyController::NormalizedHealth() { return 0.0f; }
void EnemyController::FaderClose() {}
void EnemyController::FaderOpen() {}
void EnemyController::DisappearIcon() {}

}  // namespace dc
