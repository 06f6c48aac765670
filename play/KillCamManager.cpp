#include "play/KillCamManager.h"

namespace dc {

void KillCamManager::Awake() {}
void KillCamManager::Update() {}
Routine KillCamManager::bulletDelay() { co_return; }
void KillCamManager::StartBlletSpeed() {}
void KillCamManager::MidBulletSpeed() {}
void KillCamManager::FinalBulletSpeed() {}

}  // namespace dc
