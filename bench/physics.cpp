// Physics step with N kinematic creatures walking lanes across trigger volumes, among static and
// dynamic props: our layer (transform sync, step, write-back, event delivery, through
// World::Step) beside the bare Bullet step with the same bodies moved by direct Bullet calls.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace {

using dc::Vec3;

constexpr int kTriggerGrid = 10;  // 10 x 10 waypoint-like trigger volumes
constexpr int kStaticProps = 100;
constexpr int kDynamicProps = 50;
// Lanes lie 2 apart in z, from -49 to 49.
constexpr int kLanes = 50;
constexpr float kStep = 0.02f;

/// A small deterministic generator, so both sides place props identically.
struct Lcg {
  uint32_t s = 12345;
  float Next(float lo, float hi) {
    // Unsigned arithmetic wraps at 32 bits, which serves as the generator's modulus.
    s = s * 1664525u + 1013904223u;
    // Drops the low 8 bits, the least random in such a generator. The remaining 24 fit a float
    // exactly, giving a fraction from 0 up to just below 1.
    return lo + (hi - lo) * static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
};

struct Layout {
  std::vector<Vec3> triggers, staticProps, dynamicProps;
  std::vector<float> laneZ, phase;
};

Layout MakeLayout(int creatures) {
  Layout l;
  // Centres run from -45 to 45 in steps of 10 along both x and z.
  for (int i = 0; i < kTriggerGrid; ++i)
    for (int j = 0; j < kTriggerGrid; ++j)
      l.triggers.push_back({-45.0f + 10.0f * i, 1.0f, -45.0f + 10.0f * j});
  // A fresh generator per layout, drawn for props first and phases last, so the props stand in the
  // same places for any number of creatures.
  Lcg rng;
  for (int i = 0; i < kStaticProps; ++i)
    l.staticProps.push_back({rng.Next(-50, 50), 1.0f, rng.Next(-50, 50)});
  for (int i = 0; i < kDynamicProps; ++i)
    l.dynamicProps.push_back({rng.Next(-45, 45), 0.5f, rng.Next(-49, 49)});
  for (int i = 0; i < creatures; ++i) {
    // Lanes are reused after 50 creatures: number 49 walks at z = 49, and number 50 is back at
    // -49, set apart only by its phase.
    l.laneZ.push_back(-49.0f + 2.0f * static_cast<float>(i % kLanes));
    l.phase.push_back(rng.Next(0, 1));
  }
  return l;
}

/// Walks back and forth along its lane at 3 units per second, each creature at its own phase.
Vec3 CreatureAt(const Layout& l, int i, int step) {
  // A round trip is 180 units, so one step adds 0.06 / 180 of a lap and a lap takes 3000 steps.
  // The position depends on the step number alone, so no error builds up between calls.
  float u = l.phase[i] + static_cast<float>(step) * kStep * 3.0f / 180.0f;
  // Folds the lap into there and back: u = 0 gives 0, 0.25 gives 0.5, 0.5 gives 1, then it falls
  // again. In x that is -45, 0, 45 and back.
  float tri = 1.0f - std::fabs(2.0f * (u - std::floor(u)) - 1.0f);
  return {-45.0f + 90.0f * tri, 0.5f, l.laneZ[i]};
}

struct Counter : dc::Component {
  int enters = 0, exits = 0, hits = 0;
  void OnTriggerEnter(dc::Collider&) override { ++enters; }
  void OnTriggerExit(dc::Collider&) override { ++exits; }
  void OnCollisionEnter(const dc::Collision&) override { ++hits; }
};

dc::BoxCollider* Box(dc::World& w, Vec3 pos, Vec3 size, bool trigger = false) {
  dc::Object* o = w.CreateObject("box");
  o->SetPosition(pos);
  auto* b = o->AddComponent<dc::BoxCollider>();
  b->size = size;
  b->isTrigger = trigger;
  return b;
}

void BM_PhysicsStep_OurLayer(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Layout l = MakeLayout(n);
  dc::World world;
  std::vector<Counter*> counters;
  Box(world, {0, -0.5f, 0}, {200, 1, 200});
  for (Vec3 p : l.triggers)
    counters.push_back(Box(world, p, {3, 2, 3}, true)->GameObject().AddComponent<Counter>());
  for (Vec3 p : l.staticProps) Box(world, p, {1, 2, 1});
  for (Vec3 p : l.dynamicProps)
    Box(world, p, {1, 1, 1})->GameObject().AddComponent<dc::Rigidbody>();
  std::vector<dc::Object*> creatures;
  for (int i = 0; i < n; ++i) {
    dc::Object* o = Box(world, CreatureAt(l, i, 0), {1, 1, 1})->GetObjectPtr();
    o->AddComponent<dc::Rigidbody>()->isKinematic = true;
    counters.push_back(o->AddComponent<Counter>());
    creatures.push_back(o);
  }
  int step = 0;
  for (; step < 50; ++step) world.Step(kStep);  // props settle
  for (auto _ : state) {
    ++step;
    for (int i = 0; i < n; ++i) creatures[i]->SetPosition(CreatureAt(l, i, step));
    world.Step(kStep);
  }
  int64_t events = 0;
  // The counters also hold events from the settling steps, and step includes those 50, so the
  // result is an average over the whole run.
  for (Counter* c : counters) events += c->enters + c->exits + c->hits;
  state.counters["events/step"] =
      benchmark::Counter(static_cast<double>(events) / static_cast<double>(step));
}

struct BareWorld {
  // These four are declared before world because its constructor takes their addresses;
  // destruction runs in reverse, so world goes before them.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  // Declared before objects so that the shapes outlive the collision objects using them.
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  // Borrowed pointers; the bodies are owned by objects.
  std::vector<btRigidBody*> creatures;

  // The same filter groups as our layer: static, kinematic and dynamic, solid or trigger.
  enum : int { kStaticSolid = 1, kStaticTrigger = 2, kKinematicSolid = 4, kDynamicSolid = 16 };

  BareWorld() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bullet then refreshes bounds only for active objects, so sleeping static ones cost nothing
    // here.
    world.setForceUpdateAllAabbs(false);
  }
  ~BareWorld() {
    // objects is destroyed before world, so without this world would be left holding pointers to
    // freed objects.
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }
  // Takes full edge lengths and halves them, since btBoxShape expects half extents. The returned
  // shape stays owned by shapes.
  btBoxShape* BoxShape(Vec3 size) {
    auto* s = new btBoxShape(btVector3(size.x, size.y, size.z) * 0.5f);
    s->setMargin(0.04f);
    shapes.emplace_back(s);
    return s;
  }
  // Bullet pairs two objects only if each one's mask contains the other's group. Fixed solids
  // therefore meet dynamic bodies alone, while triggers meet kinematic and dynamic ones.
  void AddFixed(Vec3 pos, Vec3 size, bool trigger) {
    auto* o = new btCollisionObject();
    o->setCollisionShape(BoxShape(size));
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(pos.x, pos.y, pos.z)));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    o->forceActivationState(ISLAND_SLEEPING);
    objects.emplace_back(o);
    if (trigger)
      world.addCollisionObject(o, kStaticTrigger, kKinematicSolid | kDynamicSolid);
    else
      world.addCollisionObject(o, kStaticSolid, kDynamicSolid);
  }
  btRigidBody* AddBody(Vec3 pos, bool kinematic) {
    btBoxShape* shape = BoxShape({1, 1, 1});
    btVector3 inertia(0, 0, 0);
    float mass = kinematic ? 0.0f : 1.0f;
    if (!kinematic) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform =
        btTransform(btQuaternion::getIdentity(), btVector3(pos.x, pos.y, pos.z));
    auto* b = new btRigidBody(info);
    objects.emplace_back(b);
    if (kinematic) {
      // Bullet marks a body of zero mass as static, so that flag is cleared as the kinematic one
      // is set.
      b->setCollisionFlags((b->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
      // Keeps the body active, so its bounds follow each move even though forced updates are off.
      b->forceActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(b, kKinematicSolid, kStaticTrigger | kDynamicSolid);
    } else {
      // Bullet scales spin by (1 - damping) to the power of the time step, so this value yields a
      // decay of exp(-0.05 t).
      b->setDamping(0, 1.0f - std::exp(-0.05f));
      // Continuous collision applies only to a body moving over 0.5 in a step, 25 units per second
      // at kStep. The 0.45 sphere below fits inside the unit box.
      b->setCcdMotionThreshold(0.5f);
      b->setCcdSweptSphereRadius(0.45f);
      world.addRigidBody(b, kDynamicSolid,
                         kStaticSolid | kStaticTrigger | kKinematicSolid | kDynamicSolid);
    }
    return b;
  }
};

void BM_PhysicsStep_BareBullet(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Layout l = MakeLayout(n);
  BareWorld bare;
  bare.AddFixed({0, -0.5f, 0}, {200, 1, 200}, false);
  for (Vec3 p : l.triggers) bare.AddFixed(p, {3, 2, 3}, true);
  for (Vec3 p : l.staticProps) bare.AddFixed(p, {1, 2, 1}, false);
  for (Vec3 p : l.dynamicProps) bare.AddBody(p, false);
  for (int i = 0; i < n; ++i) bare.creatures.push_back(bare.AddBody(CreatureAt(l, i, 0), true));
  auto place = [&](int step) {
    for (int i = 0; i < n; ++i) {
      Vec3 p = CreatureAt(l, i, step);
      bare.creatures[i]->setWorldTransform(
          btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    }
  };
  int step = 0;
  for (; step < 50; ++step) {
    place(step);
    // With 0 as the substep limit, Bullet advances once by exactly kStep instead of accumulating
    // time into its own fixed steps.
    bare.world.stepSimulation(kStep, 0);
  }
  for (auto _ : state) {
    place(++step);
    bare.world.stepSimulation(kStep, 0);
  }
}

BENCHMARK(BM_PhysicsStep_BareBullet)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep_OurLayer)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
