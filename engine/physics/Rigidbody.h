// The rigid body component: mass, drag, kinematic, forces and moves.
#pragma once

#include <cstdint>

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

namespace dc {

/// Axes a rigid body may not move along or turn about (world axes), combined with |.
enum class RigidbodyConstraints : uint8_t {
  None = 0,
  FreezePositionX = 1 << 0,
  FreezePositionY = 1 << 1,
  FreezePositionZ = 1 << 2,
  FreezeRotationX = 1 << 3,
  FreezeRotationY = 1 << 4,
  FreezeRotationZ = 1 << 5,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
/// True when every axis of `flag` is frozen in `set`.
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (set & flag) == flag;
}

/// A rigid body, dynamic or kinematic. A dynamic body is moved by the simulation and writes
/// its pose back to its object after every physics step; a kinematic body follows its
/// object's transform (creatures and the crocodile are kinematic bodies moved by their agent
/// or controller). The fields may be changed at any time; the change takes effect at the next
/// physics step. Disabling the component takes the body out of the world.
class Rigidbody : public Component {
 public:
  /// Mass of a dynamic body (kilograms); values of 0 or less are taken as 0.001 with a log line.
  float mass = 1;
  /// Follows the object's transform instead of being simulated.
  bool isKinematic = false;
  /// Falls under the world's gravity (dynamic bodies).
  bool useGravity = true;
  /// World velocity in units per second; written after every step for dynamic bodies, and a
  /// value set by the game replaces the body's velocity at the next step.
  Vec3 velocity;
  /// World angular velocity in degrees per second, kept like `velocity`.
  Vec3 angularVelocity;
  /// Linear damping: the velocity decays by exp(-drag) per second.
  float drag = 0;
  /// Angular damping, like `drag`.
  float angularDrag = 0.05f;
  /// Frozen world axes of motion and rotation.
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  /// Pushes a dynamic body with a world-space force over the next step (ignored if kinematic).
  void AddForce(Vec3 force);
  /// Like AddForce with the force given in the body's own axes (its rotation at the call).
  void AddRelativeForce(Vec3 force);
  /// Turns a dynamic body with a world-space torque over the next step (ignored if kinematic).
  void AddTorque(Vec3 torque);
  /// Like AddTorque with the torque given in the body's own axes.
  void AddRelativeTorque(Vec3 torque);
  /// Puts a dynamic body to sleep until something touches or pushes it.
  void Sleep();
  /// Wakes a sleeping dynamic body.
  void WakeUp();
  /// A dynamic body at rest that the simulation skips; kinematic bodies never sleep.
  bool IsSleeping() const;
  /// Moves the object to a world position at the next physics step (a kinematic body sweeps
  /// there and pushes what it meets; a dynamic body is placed there).
  void MovePosition(Vec3 position);
  /// Turns the object to a world rotation at the next physics step, like MovePosition.
  void MoveRotation(Quat rotation);

  /// Enters the physics world (taken into account before the next step or query).
  void OnEnable() override;
  /// Leaves the physics world at once.
  void OnDisable() override;

 private:
  friend struct detail::PhysicsAccess;
  detail::PhysicsLink<detail::BodyRec> link_;
  Vec3 pendingForce_;
  Vec3 pendingTorque_;
  Vec3 movePosition_;
  Quat moveRotation_;
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
};

}  // namespace dc
