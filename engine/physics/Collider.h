// Colliders: the box shape, trigger flag, and the physics world they join.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace dc {

class Rigidbody;

namespace detail {
struct ColliderRec;
struct BodyRec;
struct PhysicsAccess;

/// The physics world's record of a component. It stays with the component it was made for:
/// a copy of the component starts without one.
template <class R>
struct PhysicsLink {
  R* rec = nullptr;
  PhysicsLink() = default;
  PhysicsLink(const PhysicsLink&) {}
  PhysicsLink& operator=(const PhysicsLink&) { return *this; }
};
}  // namespace detail

/// Base of the colliders. An enabled collider on an active object is in the physics world; it
/// leaves at once when disabled, deactivated or destroyed (a destroy request is enough), and
/// the other side of its pairs gets no leave event for that. A trigger collider reports enter
/// and leave instead of colliding.
class Collider : public Component {
 public:
  /// Reports OnTriggerEnter/OnTriggerExit to both objects instead of colliding.
  bool isTrigger = false;
  /// Collision layer, 0..31 (others count as 0, with a log line): colliders of two layers the
  /// world keeps apart (PhysicsWorld::KeepLayersApart) never touch, report nothing and are
  /// never tested against each other. Queries see every layer. Read at each step.
  int layer = 0;
  /// Centre of the shape in the object's own axes.
  Vec3 center;
  /// The rigid body on this object or the nearest ancestor, or nullptr. A collider on a
  /// descendant of a body counts as the body's for the event rules and follows its own
  /// transform; only colliders on the body's own object shape a dynamic body.
  Rigidbody* AttachedRigidbody() const;

  /// Enters the physics world (taken into account before the next step or query).
  void OnEnable() override;
  /// Leaves the physics world at once.
  void OnDisable() override;

 private:
  friend struct detail::PhysicsAccess;
  detail::PhysicsLink<detail::ColliderRec> link_;
};

/// A box in the object's own axes (rotated with it), scaled by the object's scale.
class BoxCollider : public Collider {
 public:
  Vec3 size = Vec3::One();
};

/// What a collision-enter handler receives: the other collider and the contact. The pointers
/// are valid during the handler only.
struct Collision {
  Collider* collider = nullptr;    ///< the other object's collider
  Object* gameObject = nullptr;    ///< the object that carries the other collider
  Rigidbody* rigidbody = nullptr;  ///< the other collider's attached body, or nullptr
  Vec3 point;                      ///< a contact point in world space
  Vec3 relativeVelocity;           ///< the other side's velocity minus this side's, before contact
};

}  // namespace dc
