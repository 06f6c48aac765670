#pragma once

// A small Career/Quest stage for creature tests: a GameManager (its own hooks switched off so
// only the creatures act), the crocodile with its mouth trigger, ordinary and danger waypoints,
// and creatures built on demand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "creatures/EnemyController.h"
#include "creatures/SmallEnemyDetector.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/MinimapMarker.h"
#include "engine/creature/CreatureController.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/creature/HitVolume.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/services/Prefs.h"
#include "engine/services/Store.h"
#include "engine/time/Time.h"
#include "play/GameManager.h"
#include "play/PlayerController.h"

namespace dc::enemy_test {

// 1/64 s frames are exact in binary, so waits land on predictable frames.
inline constexpr double kDt = 1.0 / 64;

inline void Frames(World& w, int frames) {
  for (int i = 0; i < frames; ++i) w.Step(kDt);
}

// Steps frames until `seconds` more of game time have passed.
inline void Advance(World& w, double seconds) {
  const double until = w.GetTime().gameTime + seconds - 1e-9;
  while (w.GetTime().gameTime < until) w.Step(kDt);
}

// The states and the pose parameter every creature's animator knows.
inline std::shared_ptr<const AnimatorController> CreatureAnimator() {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"animState", AnimatorParameterType::Int, 0}};
  c->states = {{"Idle", nullptr, true, 1}, {"Attack", nullptr, true, 1}, {"Run", nullptr, true, 1}};
  return c;
}

struct Stage {
  World world;
  GameManager* gm = nullptr;
  Object* croc = nullptr;
  PlayerController* pc = nullptr;
  CreatureController* crocBody = nullptr;
  DamageReceiver* crocHealth = nullptr;
  BoxCollider* crocCollider = nullptr;
  Animator* crocAnim = nullptr;
  Object* mouth = nullptr;
  BoxCollider* mouthBox = nullptr;
  SmallEnemyDetector* sed = nullptr;
  ParticleSystem* blood = nullptr;
  Object* waypoints = nullptr;
  Object* danger = nullptr;
  Object* water = nullptr;
  BoxCollider* waterVolume = nullptr;

  Stage() {
    Prefs::Use(std::make_shared<MemoryStore>());
    World::BuildScope build(world);
    Object* manager = world.CreateObject("GameManager");
    gm = manager->AddComponent<GameManager>();
    gm->SetEnabled(false);

    croc = world.CreateObject("Crocodile");
    croc->SetTag("Animal");
    crocCollider = croc->AddComponent<BoxCollider>();
    crocBody = croc->AddComponent<CreatureController>();
    crocHealth = croc->AddComponent<DamageReceiver>();
    crocAnim = croc->AddComponent<Animator>();
    pc = croc->AddComponent<PlayerController>();
    pc->DamegableObject = crocHealth;

    mouth = world.CreateObject("Mouth", croc);
    mouthBox = mouth->AddComponent<BoxCollider>();
    mouthBox->isTrigger = true;
    sed = mouth->AddComponent<SmallEnemyDetector>();
    sed->PC = pc;
    sed->animal = crocBody;
    sed->PlayerAnimaController = crocAnim;
    for (int i = 0; i < 9; ++i) {
      Object* prop = world.CreateObject("Prop" + std::to_string(i), mouth);
      prop->SetActive(false);
      sed->ColideObject.emplace_back(prop);
    }
    Object* bloodObject = world.CreateObject("Blood", mouth);
    blood = bloodObject->AddComponent<ParticleSystem>();
    blood->playOnAwake = false;
    sed->BloodParticle = blood;
    pc->SmallEnemyDetectorColider = mouth;

    waypoints = world.CreateObject("AIWayPoints");
    danger = world.CreateObject("DangerEnemyAIWaypoint");
    water = world.CreateObject("Lake");
    water->SetPosition({0, -100, 0});  // out of the way unless a test places it
    water->SetTag("Water");
    waterVolume = water->AddComponent<BoxCollider>();
    waterVolume->isTrigger = true;

    gm->CurrentPlayer = croc;
    gm->AIWayPoints = waypoints;
    gm->DangerEnemyAIWaypoint = danger;
    gm->SED = sed;
    gm->PC = pc;
    gm->animal = crocBody;
    GameManager::instance.Set(gm);
  }
  ~Stage() { GameManager::instance.Reset(); }
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  // A waypoint (a trigger tagged "Waypoint") under `group`.
  Object* AddWaypoint(Object* group, Vec3 position) {
    Object* w = world.CreateObject("Waypoint" + std::to_string(group->ChildCount()), group);
    w->SetTag("Waypoint");
    w->SetPosition(position);
    auto* volume = w->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = {2, 2, 2};
    return w;
  }

  // Flat walkable ground, top face at y = 0, and a kinematic body on the crocodile so its
  // colliders meet trigger volumes.
  void Ground() {
    World::BuildScope build(world);
    Object* g = world.CreateObject("Ground");
    g->SetPosition({0, -0.5f, 0});
    g->AddComponent<NavMeshSource>()->size = {120, 1, 120};
    croc->AddComponent<Rigidbody>()->isKinematic = true;
  }

  // Gives a creature (inside its setup) a navigation agent and a kinematic body.
  static void Walks(EnemyController& e, float speed, float stoppingDistance) {
    e.speed = speed;
    e.angularSpeed = 720;
    e.stoppingDistance = stoppingDistance;
    e.GameObject().AddComponent<NavMeshAgent>();
    e.GameObject().AddComponent<Rigidbody>()->isKinematic = true;
  }

  // A creature with two body parts, a minimap marker, an animator, an audio source and one
  // attack volume. `setup` fills in its designer values before it wakes.
  template <class Setup>
  EnemyController* AddCreature(const std::string& name, Vec3 position, Setup setup) {
    World::BuildScope build(world);
    Object* o = world.CreateObject(name);
    o->SetPosition(position);
    world.CreateObject("Body", o);
    world.CreateObject("Head", o);
    Object* jaws = world.CreateObject("Jaws", o);
    jaws->SetLocalPosition({0, 0, 0.8f});  // in front of the creature
    jaws->AddComponent<BoxCollider>()->isTrigger = true;
    jaws->AddComponent<HitVolume>()->damage = 10;
    jaws->SetActive(false);
    o->AddComponent<MinimapMarker>();
    o->AddComponent<Animator>()->controller = CreatureAnimator();
    o->AddComponent<AudioSource>();
    o->AddComponent<BoxCollider>();
    auto* e = o->AddComponent<EnemyController>();
    e->EnemyName = name;
    e->AttackTriggers.emplace_back(jaws);
    setup(*e);
    return e;
  }
  EnemyController* AddCreature(const std::string& name, Vec3 position) {
    return AddCreature(name, position, [](EnemyController&) {});
  }

  static int AnimState(const EnemyController& e) {
    return e.GameObject().GetComponent<Animator>()->GetInteger("animState");
  }
  static Object* Jaws(const EnemyController& e) { return e.AttackTriggers.front().Get(); }
};

}  // namespace dc::enemy_test
