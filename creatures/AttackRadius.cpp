// The crocodile's bite: picks its victim, the nearest beast in reach.
#include "creatures/AttackRadius.h"

#include <limits>

#include "core/Tags.h"
#include "creatures/EnemyController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/services/Log.h"

namespace dc {

namespace {

// Reach of a bite around the crocodile.
constexpr float kBiteRadius = 3.0f;
// Pivot distance under which a collected beast can be picked as the nearest.
constexpr float kNearestLimit = 5.0f;

void Hurt(const Ref<Object>& beast) {
  Object* o = beast.Get();
  if (!o) return;
  // The "Enemy" collider may sit on a body part; the controller is on the creature.
  if (auto* ec = o->GetComponentInParent<EnemyController>()) {
    ec->OnHurt();
  } else {
    LogWarning("AttackRadius: '" + o->Name() + "' is tagged Enemy but has no EnemyController");
  }
}

}  // namespace

void AttackRadius::FindEnemies() {
  for (Collider* c : Physics::OverlapSphere(GameObject().Position(), kBiteRadius))
    if (c->GameObject().CompareTag(tags::Enemy)) collidedObjects.emplace_back(&c->GameObject());
  if (collidedObjects.size() == 1)
    Hurt(collidedObjects.front());
  else if (collidedObjects.size() > 1)
    CheckNearestEnemy();
  collidedObjects.clear();
}

void AttackRadius::CheckNearestEnemy() {
  const Vec3 croc = GameObject().Position();
  const int count = static_cast<int>(collidedObjects.size());
  float best = kNearestLimit;
  bool found = false;
  for (int i = 0; i < count; ++i) {
    const Object* o = collidedObjects[i].Get();
    if (!o) continue;
    const float d = Distance(croc, o->Position());
    if (d < best) {
      currentEnemyIndex = i;
      best = d;
      found = true;
    }
  }
  if (!found) {
    // Big beasts can reach into the bite with their pivots 5 or more away; the index of an
    // earlier search may not even name one of them, so the nearest of them is bitten.
    best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < count; ++i) {
      const Object* o = collidedObjects[i].Get();
      if (!o) continue;
      const float d = Distance(croc, o->Position());
      if (d < best) {
        currentEnemyIndex = i;
        best = d;
        found = true;
      }
    }
  }
  if (found) Hurt(collidedObjects[currentEnemyIndex]);
}

}  // namespace dc
