// The flame and the bite break the props they reach.
#include "destruction/PropSmasher.h"

#include <limits>

#include "destruction/destruction.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"

namespace dc {
namespace {

// Turns contacts into Crushing() calls: OnTriggerEnter() breaks the intact prop whose collider
// enters the volume, while Bite() searches a sphere and breaks one prop. Both go through this
// filter, which looks on the collider's own object and returns null for a broken prop.
destruction* IntactProp(Collider& c) {
  destruction* prop = c.GameObject().GetComponent<destruction>();
  return prop && !prop->IsBroken() ? prop : nullptr;
}

}  // namespace

void PropSmasher::OnTriggerEnter(Collider& other) {
  if (destruction* prop = IntactProp(other)) prop->Crushing();
}

bool PropSmasher::Bite() {
  const Vec3 centre = GameObject().TransformPoint(biteOffset);
  destruction* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (Collider* c : Physics::OverlapSphere(centre, biteRadius)) {
    destruction* prop = IntactProp(*c);
    if (!prop) continue;
    const float d = Distance(centre, c->GameObject().Position());
    // The distance runs to the object's position, not to its collider's surface; on a tie the prop
    // found first stays.
    if (d < best) {
      best = d;
      nearest = prop;
    }
  }
  if (!nearest) return false;
  nearest->Crushing();
  return true;
}

}  // namespace dc
