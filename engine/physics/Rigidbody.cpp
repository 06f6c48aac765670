// The rigid body component: mass, drag, kinematic, forces and moves.
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace dc {

namespace {
// Gives null both when the object has no world and when the lookup finds no physics system, so
// callers must test the result.
PhysicsWorld* SystemOf(const Component& c) {
  World* w = c.GameObject().GetWorld();
  return w ? w->FindSystem<PhysicsWorld>() : nullptr;
}
}  // namespace

void Rigidbody::AddForce(Vec3 force) { pendingForce_ += force; }

// Turned into world axes at once so that it can share one sum with AddForce; turning the object
// later does not redirect it.
void Rigidbody::AddRelativeForce(Vec3 force) { pendingForce_ += GameObject().Rotation() * force; }

void Rigidbody::AddTorque(Vec3 torque) { pendingTorque_ += torque; }

void Rigidbody::AddRelativeTorque(Vec3 torque) {
  pendingTorque_ += GameObject().Rotation() * torque;
}

void Rigidbody::Sleep() {
  if (PhysicsWorld* pw = SystemOf(*this)) pw->SleepBody(*this);
}

void Rigidbody::WakeUp() {
  if (PhysicsWorld* pw = SystemOf(*this)) pw->WakeBody(*this);
}

// Without a world or physics system the answer is false.
bool Rigidbody::IsSleeping() const {
  PhysicsWorld* pw = SystemOf(*this);
  return pw && pw->IsBodySleeping(*this);
}

// A second call before the target is used replaces the first, whereas forces add up: two pushes of
// (1, 0, 0) leave (2, 0, 0) pending.
void Rigidbody::MovePosition(Vec3 position) {
  movePosition_ = position;
  hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(Quat rotation) {
  moveRotation_ = rotation.Normalized();
  hasMoveRotation_ = true;
}

void Rigidbody::OnEnable() {
  if (World* w = GameObject().GetWorld()) w->GetSystem<PhysicsWorld>().Add(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* pw = SystemOf(*this)) pw->Remove(*this);
}

}  // namespace dc
