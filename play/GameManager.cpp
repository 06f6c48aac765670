#include "play/GameManager.h"

namespace dc {

void GameManager::Start() {}
void GameManager::Update() {}

void GameManager::GameObjectiveOn() {}
Routine GameManager::IsObjectiveOn() { co_return; }
void GameManager::ObjectiveClose() {}
void GameManager::UpdateCash() {}
void GameManager::Paused() {}
void GameManager::Resume() {}
void GameManager::GoToMenu() {}
void GameManager::Replay() {}
void GameManager::LevelComp() {}
void GameManager::LevelFail() {}
void GameManager::WatchVideoskinChnged() {}
void GameManager::skinChnged() {}
void GameManager::EatSoundPlay() {}
void GameManager::EatSoundStop() {}
void GameManager::SceneSoundStop() {}

void GameManager::CrocLvlUpdate() {}
void GameManager::CrocLevelCheck() {}
void GameManager::LevlUpParticle() {}

void GameManager::OnCheck() {}
void GameManager::giveObjective1() {}
void GameManager::giveObjective2() {}
void GameManager::giveObjective3() {}
void GameManager::EnemiesChck1() {}
void GameManager::EnemiesChck2() {}
void GameManager::EnemiesChck3() {}
void GameManager::chk() {}
void GameManager::RemainingTargetGOOff() {}

void GameManager::FireBttonOn() {}
void GameManager::FireCount() {}
void GameManager::FireBttonoff() {}
void GameManager::fireLimitCheck() {}
void GameManager::watchVideoFire() {}
void GameManager::FireLoad() {}
void GameManager::AttackBtton() {}
void GameManager::EnemyAttack() {}
void GameManager::EenmyAttackStop() {}
void GameManager::DeclearallBools() {}
void GameManager::WatchAdFullHealth() {}
void GameManager::HealthFullSystem() {}
void GameManager::ZoomSystem() {}

Routine GameManager::FunctionLoad() { co_return; }
Routine GameManager::BarBoolFalse() { co_return; }
Routine GameManager::DelayBAr() { co_return; }
Routine GameManager::FillBarTime() { co_return; }
Routine GameManager::TargetImgOff() { co_return; }
Routine GameManager::BoolOnOff() { co_return; }
Routine GameManager::BoolFalse() { co_return; }

}  // namespace dc
