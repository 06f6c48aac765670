// The physics world's private records of colliders and bodies, shared by its step and queries.
#pragma once

// Internal to engine/physics: sees Bullet. Nothing outside this folder includes it.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"

namespace dc {
namespace detail {

inline btVector3 B(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 V(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion BQ(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat Q(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
inline bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool Finite(Quat q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;
// A kinematic body that jumps farther than this in one step was placed, not moved: it gets no
// velocity from the jump, so it does not fling what it lands on.
constexpr float kTeleportDistance = 2.0f;
// Solid contacts within this gap count as touching, so resting contact does not flicker.
constexpr float kContactSlop = 0.01f;
constexpr float kPlaceholderRadius = 0.05f;
constexpr float kMinHalfExtent = 1e-4f;
constexpr float kMinMass = 0.001f;
constexpr float kFarRay = 1e5f;

struct Pose {
  Vec3 pos;
  Quat rot;
  Vec3 scale = Vec3::One();
  bool operator==(const Pose&) const = default;
};

enum class Kind : uint8_t { Static, Kinematic, Dynamic };

/// The Bullet object and world transform a kinematic thing's broadphase box was last worked out
/// from: while both are the same, the box is too, and the step does not work it out again.
struct BoundsMark {
  const btCollisionObject* obj = nullptr;
  btTransform at = btTransform::getIdentity();
};

struct ColliderRec {
  Collider* collider = nullptr;
  const BoxCollider* box = nullptr;
  Object* object = nullptr;
  uint32_t order = 0;           // the component's creation serial
  BodyRec* attached = nullptr;  // nearest body in the world on this object or an ancestor
  bool member = false;          // shapes `attached` (a solid collider on the body's own object)
  btCollisionObject* obj = nullptr;  // own Bullet object when not a member
  btBoxShape* shape = nullptr;
  Pose pose;  // of the object (members: the body's)
  Vec3 center, size;
  bool trigger = false;
  bool dirty = true;
  bool retired = false;
  bool warnedShape = false, warnedPose = false, warnedLayer = false;
  int layer = 0;          // the collider's layer field when the record was built
  uint32_t layerBit = 1;  // the layer it counts as, one bit
  BoundsMark bounds;
};

struct BodyRec {
  Rigidbody* rb = nullptr;
  Object* object = nullptr;
  btRigidBody* body = nullptr;
  btCollisionShape* shape = nullptr;               // one of the two below
  std::unique_ptr<btCollisionShape> ownShape;      // compound or placeholder
  std::vector<std::unique_ptr<btBoxShape>> boxes;  // the members' boxes
  std::vector<ColliderRec*> members;               // creation order
  std::vector<ColliderRec*> attached;              // members and the colliders of descendants
  Vec3 offset;  // the single member's centre, scaled, in the object's axes
  Pose pose;
  // The field values the Bullet body was last given.
  bool kinematic = false, gravity = true;
  float mass = 1, drag = 0, angularDrag = 0;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  Vec3 vel, angVel, preVel;
  // A kinematic body's velocity comes from its last two poses; once it has been worked out
  // from a pose that stood still, it stays the same until the body moves or the step changes.
  bool moved = true;        // the Bullet pose was set since the last velocity update
  bool stillSaved = false;  // the last update was from a pose that had not moved
  float savedStep = 0;      // the step of that update
  bool dirty = true;
  bool retired = false;
  bool warnedMass = false, warnedPose = false;
  uint32_t layerBits = 0;  // its members' layers
  BoundsMark bounds;
};

/// Reaches the private physics state of the components.
struct PhysicsAccess {
  static ColliderRec*& Rec(Collider& c) { return c.link_.rec; }
  static ColliderRec* Rec(const Collider& c) { return c.link_.rec; }
  static BodyRec*& Rec(Rigidbody& r) { return r.link_.rec; }
  static BodyRec* Rec(const Rigidbody& r) { return r.link_.rec; }
  static Vec3& Force(Rigidbody& r) { return r.pendingForce_; }
  static Vec3& Torque(Rigidbody& r) { return r.pendingTorque_; }
  static void ApplyMoves(Rigidbody& r, Object& o) {
    if (r.hasMovePosition_) o.SetPosition(r.movePosition_);
    if (r.hasMoveRotation_) o.SetRotation(r.moveRotation_);
    r.hasMovePosition_ = r.hasMoveRotation_ = false;
  }
  static void ClearPending(Rigidbody& r) {
    r.pendingForce_ = r.pendingTorque_ = Vec3{};
    r.hasMovePosition_ = r.hasMoveRotation_ = false;
  }
};

inline Kind KindOf(const BodyRec* b) {
  if (!b) return Kind::Static;
  return b->kinematic ? Kind::Kinematic : Kind::Dynamic;
}

inline Vec3 HalfExtents(const ColliderRec& r, Vec3 scale) {
  Vec3 h = Abs(Scale(r.size, scale)) * 0.5f;
  return {std::max(h.x, kMinHalfExtent), std::max(h.y, kMinHalfExtent),
          std::max(h.z, kMinHalfExtent)};
}

/// World-space box of a collider: centre, rotation, half extents.
struct Box {
  Vec3 c;
  Quat r;
  Vec3 h;
};

inline Box BoxOf(const ColliderRec& rec) {
  const Pose& p = rec.member ? rec.attached->pose : rec.pose;
  return {p.pos + p.rot * Scale(p.scale, rec.center), p.rot, HalfExtents(rec, p.scale)};
}

/// The colliders whose boxes touch the sphere, triggers included, in creation order; the
/// broadphase must be in sync with the world.
std::vector<Collider*> OverlapSphereIn(btBroadphaseInterface& broadphase, Vec3 center,
                                       float radius);
/// The nearest collider along the ray from `origin` in the unit direction `dir` within
/// `reach`, ties to the older one; triggers only when `triggers`. False when none is hit.
bool RaycastIn(btBroadphaseInterface& broadphase, Vec3 origin, Vec3 dir, float reach,
               RaycastHit& hit, bool triggers);

}  // namespace detail
}  // namespace dc
