// The crocodile's bite: picks its victim, the nearest beast in reach.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class Object;

/// On the crocodile: picks the victim of a bite, the nearest "Enemy" within 3 units.
class AttackRadius : public Component {
 public:
  /// Beasts collected by the current search (once per "Enemy" collider); empty between searches.
  std::vector<Ref<Object>> collidedObjects;
  /// Index of the nearest collected beast; kept from one search to the next.
  int currentEnemyIndex = 0;

  /// One bite: hurts the single beast in range or the nearest of several; none if none.
  void FindEnemies();
  /// Hurts the collected beast nearest to the crocodile.
  void CheckNearestEnemy();
};

}  // namespace dc
