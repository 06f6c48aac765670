// The physics world's interface: fixed step, events, queries and gravity.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/WorldSystem.h"

namespace dc {

class Collider;
class Rigidbody;
class Object;

/// The nearest solid (or, when asked, trigger) collider a ray met.
struct RaycastHit {
  Collider* collider = nullptr;    ///< the collider hit; valid until it is destroyed
  Rigidbody* rigidbody = nullptr;  ///< its attached body, or nullptr
  Vec3 point;                      ///< where the ray met the collider's surface
  Vec3 normal;                     ///< the surface normal there
  float distance = 0;              ///< from the ray's origin to `point`
};

/// The physics world of one game world: rigid bodies and box colliders, stepped once per fixed
/// step (0.02 s of game time), after the every-physics-step hooks. Reach it with
/// world.GetSystem<PhysicsWorld>(). Each step:
///   1. every collider and body whose object moved (kinematic bodies, static colliders,
///      triggers) is brought into line with its transform; objects with a destroy request leave;
///   2. the simulation advances (gravity (0, -9.81, 0));
///   3. dynamic bodies write their pose and velocities back to their objects;
///   4. trigger and collision events are gathered as one list and then delivered: first every
///      trigger leave, then every trigger enter and collision enter, each list in the creation
///      order of the pair's first collider, then of its second; within a pair the collider
///      created first hears first.
/// Event rules: one entry per pair of colliders per step. Trigger enter/leave between a
/// trigger and any other collider when at least one side has an attached body (kinematic
/// counts); collision enter between two solid colliders when at least one attached body is
/// dynamic, once when their contact begins. Colliders of the same body never pair. A collider
/// that leaves the world (disabled, deactivated, destroyed) drops its pairs without a leave
/// event; a pair whose side left while events are delivered is skipped.
class PhysicsWorld : public WorldSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// After other systems' fixed steps, so what they move this step is seen.
  int Order() const override { return 100; }
  /// One physics step of `dt` seconds with its transform sync and event delivery.
  void FixedStep(World& world, float dt) override;
  /// Drops what the old scene left (its colliders have already left the world).
  void SceneUnloaded(World& world) override;

  /// Brings the physics world into line with every object's transform now (steps and queries
  /// do it themselves).
  void SyncTransforms();
  /// Every enabled collider (triggers included) touching the sphere, in collider creation
  /// order; a collider appears once even if it touches in several places.
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius);
  /// The nearest collider along the ray within maxDistance; triggers only when hitTriggers.
  /// A collider that contains the origin is not hit. Returns false and leaves `hit` unchanged
  /// when nothing is met.
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
               bool hitTriggers = false);

  Vec3 Gravity() const;
  /// Changes the gravity of every body that uses gravity.
  void SetGravity(Vec3 gravity);
  /// Lets a moving kinematic box's broadphase volume reach ahead along its motion, so a crowd of
  /// walkers is re-filed in the broadphase every few steps instead of every step. Pairs are then
  /// found at other moments and the contact solver meets them in another order: only for a scene
  /// whose free bodies never touch two things at once. Never while a free body is in the step;
  /// off again at a scene change.
  void SetKinematicLead(bool on);
  /// Keeps colliders of layers a and b (0..31; a may equal b) apart, or lets them meet again:
  /// from the next step their pairs give no events and no contacts and are not even looked for
  /// (a pair touching then leaves, with its leave event). Meant for a scene's set-up: a change
  /// files every collider again. Every layer meets every other again at a scene change.
  void KeepLayersApart(int a, int b, bool apart = true);
  /// Colliders and bodies now in the world (tests and the inspector).
  int ColliderCount() const;
  int BodyCount() const;

  // Internal, used by Collider and Rigidbody.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void SleepBody(Rigidbody& body);
  void WakeBody(Rigidbody& body);
  bool IsBodySleeping(const Rigidbody& body) const;
  Rigidbody* AttachedBody(const Collider& collider) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

/// Physics queries on the current world (World::Current()).
class Physics {
 public:
  /// Every enabled collider (trigger volumes included, all layers) touching the sphere, in
  /// collider creation order. Empty without a world.
  static std::vector<Collider*> OverlapSphere(Vec3 center, float radius);
  /// The nearest collider on the ray (triggers ignored unless hitTriggers), as
  /// PhysicsWorld::Raycast.
  static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                      bool hitTriggers = false);
  /// The nearest collider on the ray up to any distance.
  static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit);
};

}  // namespace dc
