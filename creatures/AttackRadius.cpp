#include "creatures/AttackRadius.h"

namespace dc {

void AttackRadius::FindEnemies() {}
void AttackRadius::CheckNearestEnemy() {}

}  // namespace dc
