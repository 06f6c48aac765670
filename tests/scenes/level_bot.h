#pragma once

// A good player for the Career levels: steers the crocodile with the stick the way a player
// does (the creature controller's movement input), bites with the bite button, breathes fire
// with the fire button and never touches creature state. Used to check that each level can be
// won within its clock.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/Creatures.h"
#include "core/Tags.h"
#include "creatures/EnemyController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/creature/CreatureController.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "play/GameManager.h"
#include "play/LevelManager.h"
#include "play/PlayerController.h"
#include "scenes/Terrain.h"

namespace dc::test {

class LevelBot {
 public:
  LevelBot(World& world, GameManager& gm) : world_(world), gm_(gm) {}

  /// One frame of play: choose a goal, steer to it, bite or breathe when it is in reach.
  void Think() {
    LevelManager* level = gm_.CurrentLvlMnger.Get();
    Object* croc = gm_.CurrentPlayer.Get();
    if (!level || !croc || !croc->ActiveInHierarchy()) return;
    auto* controller = croc->GetComponent<CreatureController>();
    Object* goal = Goal(*level, *croc);
    if (!goal) {
      controller->SetMovement(Vec3{});
      return;
    }
    Vec3 to = goal->Position() - croc->Position();
    to.y = 0;
    const float distance = to.Length();
    const bool beast = goal->CompareTag(tags::Enemy);
    const bool fire = level->enemychck == EnemyCheck::Chickenduck;
    const Vec3 toward = distance > 0.01f ? to / distance : croc->Forward();
    const bool mouthOpen =
        gm_.PC->SmallEnemyDetectorColider->GetComponent<BoxCollider>()->Enabled();
    const bool prey = goal->CompareTag(tags::SmallEnemy) || goal->CompareTag(tags::Jetski);
    // Close in on a beast but stay in bite reach; wait for the mouth before closing on prey, and
    // back off prey that has slipped under the body; drive through checkpoints.
    if (beast && distance < 2.0f)
      controller->SetMovement(Vec3{});
    else if (prey && !mouthOpen && distance < 5.0f)
      controller->SetMovement(Vec3{});
    else if (prey && distance < 2.2f)
      controller->SetMovement(toward * -1.0f);
    else
      controller->SetMovement(toward);
    if (beast && distance < 3.2f && Ready()) Tap(gm_.AttackBttn->GameObject());
    if (fire) Breathe(distance);
  }

 private:
  // What to go for: the active checkpoint, else the nearest creature the level counts.
  Object* Goal(LevelManager& level, Object& croc) {
    if (Object* chain = level.CheckPoint.Get())
      for (Object* gate : chain->Children())
        if (gate->ActiveSelf()) return gate;
    Object* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    auto consider = [&](Object* o) {
      const float d = Distance(o->Position(), croc.Position());
      if (d < bestDistance) {
        bestDistance = d;
        best = o;
      }
    };
    for (EnemyController* ec : world_.FindAll<EnemyController>()) {
      Object& o = ec->GameObject();
      if (!ec->isalive || !ec->Enabled() || !o.IsChildOf(&level.GameObject())) continue;
      if (Counts(level, ec->EnemyName, o)) consider(&o);
    }
    if (level.enemychck == EnemyCheck::jetski)
      for (Object* ski : world_.FindAllWithTag(tags::Jetski))
        if (ski->IsChildOf(&level.GameObject()) && ski->Child(0)->ActiveSelf() &&
            ski->GetComponent<BoxCollider>()->Enabled())
          consider(ski);
    return best;
  }

  static bool Counts(const LevelManager& level, std::string_view name, const Object& o) {
    namespace cn = creature_names;
    const bool person = name == cn::Character1 || name == cn::Character2 || name == cn::Character3;
    if (o.CompareTag(tags::Enemy)) return true;  // every Career kill counts
    if (!o.CompareTag(tags::SmallEnemy)) return false;
    switch (level.enemychck) {
      case EnemyCheck::Chicken:
        return name == cn::Chicken;
      case EnemyCheck::duck:
        return name == cn::duck;
      case EnemyCheck::zebra:
        return name == cn::Zebra;
      case EnemyCheck::Human:
      case EnemyCheck::jetski:
        return person;
      case EnemyCheck::Chickenduck:
        return name == cn::Chicken || name == cn::duck || name == cn::Rabbit;
      default:
        if (level.IsTwoEnemiesEat)
          return (name == cn::Chicken && level.currentCareerTarget < level.LevelCareerTarget) ||
                 (name == cn::duck && level.currentCareerTarget1 < level.LevelCareerTarget1);
        return false;
    }
  }

  bool Ready() const {
    return gm_.AttackBttn->Enabled() && !gm_.FirebuttonBlocker->ActiveSelf() && !gm_.PC->IsOneRun;
  }

  // The fire level: hold the flame while prey is ahead, let go when the ration is spent.
  void Breathe(float distance) {
    UiSystem& ui = world_.GetSystem<UiSystem>();
    Object& fire = gm_.FireBttn->GameObject();
    const bool locked = fire.Child(1)->ActiveSelf();
    if (!holding_ && distance < 6 && !locked && Ready()) {
      ui.PointerDown(Centre(fire), kFinger);
      holding_ = true;
      heldSince_ = world_.GetTime().gameTime;
    } else if (holding_ && (distance > 12 || world_.GetTime().gameTime - heldSince_ > 14)) {
      ui.PointerUp(Centre(fire), kFinger);
      holding_ = false;
    }
  }

  static Vec2 Centre(Object& o) { return o.GetComponent<RectTransform>()->ScreenRect().Center(); }
  void Tap(Object& o) { world_.GetSystem<UiSystem>().TapCentre(o); }

  static constexpr int kFinger = 11;
  World& world_;
  GameManager& gm_;
  bool holding_ = false;
  double heldSince_ = 0;
};

}  // namespace dc::test
