#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace dc {

class Rigidbody;

/// Base of the colliders. A trigger collider reports enter and leave instead of colliding.
class Collider : public Component {
 public:
  /// Reports OnTriggerEnter/OnTriggerExit to both objects instead of colliding.
  bool isTrigger = false;
  /// Centre of the shape in the object's own axes.
  Vec3 center;
  /// The rigid body on this object or the nearest ancestor, or nullptr.
  Rigidbody* AttachedRigidbody() const;
};

/// An axis-aligned box in the object's own axes, scaled by the object's scale.
class BoxCollider : public Collider {
 public:
  Vec3 size = Vec3::One();
};

/// What a collision-enter handler receives: the other collider and the contact.
struct Collision {
  Collider* collider = nullptr;  ///< the other object's collider
  Object* gameObject = nullptr;  ///< the other object
  Vec3 point;                    ///< a contact point in world space
  Vec3 relativeVelocity;
};

}  // namespace dc
