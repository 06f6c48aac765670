#include "creatures/SmallEnemyDetector.h"

namespace dc {

void SmallEnemyDetector::Start() {}
void SmallEnemyDetector::Update() {}
void SmallEnemyDetector::OnTriggerEnter(Collider& /*other*/) {}
void SmallEnemyDetector::JetskiDisappear() {}
void SmallEnemyDetector::JetskiRotationChange() {}
Routine SmallEnemyDetector::RunEatAnimation(Ref<Collider> /*other*/) { co_return; }
Routine SmallEnemyDetector::RunAttackAnimation(Ref<Collider> /*other*/) { co_return; }

}  // namespace dc
