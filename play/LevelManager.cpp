#include "play/LevelManager.h"

namespace dc {

void LevelManager::OnEnable() {}
void LevelManager::Start() {}
void LevelManager::StartCutSceneRun() {}
Routine LevelManager::EndCutScnestart() { co_return; }
void LevelManager::CareerTargetUpdate() {}
void LevelManager::DoubleTargetUpdate() {}
void LevelManager::AutoCome() {}
void LevelManager::GoEnableOff() {}
Routine LevelManager::StartCutScneOff() { co_return; }

}  // namespace dc
