/*
 * Checks how a PlayerController reacts to its flame controls and to trigger volumes, told apart by
 * tag: checkpoints, chests and skin-changer zones. The base fixture builds the crocodile with its
 * child volumes beside a disabled GameManager, and derived fixtures add a checkpoint chain or an
 * animated chest. Most tests hand a collider straight to SendTriggerEnter or SendTriggerExit,
 * which leaves physics out, and one chest test moves the crocodile so that physics reports the
 * contact. Delayed effects are then reached by stepping the world with Run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/Anim.h"
#include "core/Keys.h"
#include "core/Scenes.h"
#include "core/Tags.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/services/Prefs.h"
#include "engine/services/Store.h"
#include "play/GameManager.h"
#include "play/PlayerController.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The crocodile with its PlayerController, flame, mouth trigger and damage receiver, and a
// disabled GameManager holding the reward button (its own start-up is not under test here).
class PlayerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::Use(std::make_shared<MemoryStore>());
    world.RegisterScene(std::string(scene_names::LvlCompScene), [](World&) {});
    // Keeps the time of the first level-complete load; Run stops stepping as soon as it is set.
    world.SetSceneLoadObserver([this](const std::string& name) {
      if (name == scene_names::LvlCompScene && !compLoadedAt)
        compLoadedAt = world.GetTime().gameTime;
    });

    World::BuildScope build(world);
    gm = world.CreateObject("GameManager")->AddComponent<GameManager>();
    gm->SetEnabled(false);
    GameManager::instance.Set(gm);
    rewardBttn = world.CreateObject("RewardBttn");
    rewardBttn->SetActive(false);
    gm->RewardBttn = rewardBttn;

    Object* croc = world.CreateObject("Crocodile");
    pc = croc->AddComponent<PlayerController>();
    Object* flame = world.CreateObject("Flame", croc);
    flameFx = flame->AddComponent<ParticleSystem>();
    // The flame and its volume both start off, so the flame test can credit their switching on to
    // playParticlefire.
    flameFx->playOnAwake = false;
    flameVolume = world.CreateObject("FlameVolume", flame)->AddComponent<BoxCollider>();
    flameVolume->isTrigger = true;
    flameVolume->SetEnabled(false);
    // The controller gets the particle system but no direct reference to the volume, which sits
    // below it as a child and is expected to switch along with it.
    pc->FireParticle = flameFx;
    Object* mouth = world.CreateObject("Mouth", croc);
    mouthVolume = mouth->AddComponent<BoxCollider>();
    mouthVolume->isTrigger = true;
    pc->SmallEnemyDetectorColider = mouth;
    damage = croc->AddComponent<DamageReceiver>();
    pc->DamegableObject = damage;
  }

  void TearDown() override { GameManager::instance.Reset(); }

  // Builds a trigger box whose tag decides how the controller treats it; `parent` matters for
  // checkpoints, which are siblings in one chain.
  BoxCollider* Zone(const std::string& name, std::string_view tag, Object* parent = nullptr) {
    Object* o = world.CreateObject(name, parent);
    o->SetTag(std::string(tag));
    auto* box = o->AddComponent<BoxCollider>();
    box->isTrigger = true;
    return box;
  }

  void Run(double seconds) {
    int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames && !compLoadedAt; ++i) world.Step(kFrame);
  }

  World world;
  GameManager* gm = nullptr;
  Object* rewardBttn = nullptr;
  PlayerController* pc = nullptr;
  ParticleSystem* flameFx = nullptr;
  BoxCollider* flameVolume = nullptr;
  BoxCollider* mouthVolume = nullptr;
  DamageReceiver* damage = nullptr;
  std::optional<double> compLoadedAt;
};

// The two calls are not mirror images: starting sets IsOneRun and shuts off the mouth and the
// damage receiver, while stopping ends the effect and its volume but leaves IsOneRun set.
TEST_F(PlayerFixture, FlameMakesTheCrocodileBusyAndStopTurnsItsVolumeOff) {
  pc->playParticlefire();
  EXPECT_TRUE(pc->IsOneRun);
  EXPECT_TRUE(flameFx->IsPlaying());
  EXPECT_TRUE(flameVolume->Enabled());
  EXPECT_FALSE(mouthVolume->Enabled()) << "no catching while breathing fire";
  EXPECT_FALSE(damage->Enabled()) << "no damage while breathing fire";

  pc->FireParticleStop();
  EXPECT_FALSE(flameFx->IsPlaying());
  EXPECT_FALSE(flameVolume->Enabled());
  EXPECT_TRUE(pc->IsOneRun) << "the fire button's release frees the crocodile, not the flame";
}

class CheckpointChain : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    World::BuildScope build(world);
    chain = world.CreateObject("CheckPoints");
    for (int i = 0; i < 6; ++i) {
      BoxCollider* cp = Zone("CheckPoint" + std::to_string(i), tags::checkpoint, chain);
      // Only the first checkpoint starts visible; the others have to be revealed one by one.
      cp->GameObject().SetActive(i == 0);
      points.push_back(cp);
    }
  }
  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (BoxCollider* cp : points) shown.push_back(cp->GameObject().ActiveSelf());
    return shown;
  }
  Object* chain = nullptr;
  std::vector<BoxCollider*> points;
};

// Entering checkpoint i must hide it and show i + 1 alone, so after checkpoint 2 only index 3 is
// active. The sixth, index 5, reveals nothing and schedules LevlComp instead.
TEST_F(CheckpointChain, EachCheckpointShowsTheNextOneAndTheLastEndsTheLevel) {
  for (int i = 0; i < 5; ++i) {
    pc->GameObject().SendTriggerEnter(*points[i]);
    std::vector<bool> expected(6, false);
    expected[i + 1] = true;
    EXPECT_EQ(Shown(), expected) << "after checkpoint " << i;
    // Longer than the 1 s delay of LevlComp, so a completion scheduled too early would have loaded
    // the scene by now.
    Run(1.5);
    EXPECT_FALSE(compLoadedAt) << "checkpoint " << i << " is not the last";
  }
  double reached = world.GetTime().gameTime;
  pc->GameObject().SendTriggerEnter(*points[5]);
  EXPECT_EQ(Shown(), std::vector<bool>(6, false)) << "no checkpoint follows the last";
  EXPECT_TRUE(pc->IsInvoking(&PlayerController::LevlComp));
  Run(2);
  ASSERT_TRUE(compLoadedAt) << "the race ends at checkpoint 5";
  EXPECT_NEAR(*compLoadedAt - reached, 1.0, 2 * kFrame);
}

// Three checkpoints remain, so index 2 has no next sibling. Being last in the chain is not enough
// to finish the race: the controller logs and schedules no LevlComp.
TEST_F(CheckpointChain, ShortChainLogsInsteadOfShowingANonexistentCheckpoint) {
  {
    World::BuildScope build(world);
    for (int i = 5; i >= 3; --i) world.Destroy(&points[i]->GameObject());
  }
  world.Step(kFrame);
  // Drops the pointers to the destroyed checkpoints so that none can be used by mistake.
  points.resize(3);
  test::LogCapture log;
  pc->GameObject().SendTriggerEnter(*points[2]);
  EXPECT_TRUE(log.Contains("no next sibling"));
  EXPECT_FALSE(pc->IsInvoking(&PlayerController::LevlComp));
}

class ChestFixture : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    // A minimal lid: two states and one transition from Closed to Open, taken when the trigger
    // parameter fires. The chest test can then read the current state to see whether the
    // controller fired it.
    auto controller = std::make_shared<AnimatorController>();
    AnimatorParameter anima;
    anima.name = anim_names::Anima;
    anima.type = AnimatorParameterType::Trigger;
    controller->parameters.push_back(anima);
    for (const char* name : {"Closed", "Open"}) {
      AnimatorState state;
      state.name = name;
      controller->states.push_back(state);
    }
    AnimatorTransition open;
    open.from = "Closed";
    open.to = "Open";
    AnimatorCondition byTrigger;
    byTrigger.parameter = anim_names::Anima;
    open.conditions.push_back(byTrigger);
    controller->transitions.push_back(open);
    World::BuildScope build(world);
    chest = Zone("Chest", tags::chest);
    lid = chest->GameObject().AddComponent<Animator>();
    lid->controller = controller;
    for (int i = 0; i < 2; ++i) {
      auto* ps = world.CreateObject("Sparkle" + std::to_string(i), &chest->GameObject())
                     ->AddComponent<ParticleSystem>();
      // Sparkles seen playing after the contact were therefore started by it.
      ps->playOnAwake = false;
      sparkles.push_back(ps);
    }
    // A starting balance other than 0 shows that the payment is added, 250 + 100 = 350, and does
    // not replace what was there.
    Prefs::SetInt(keys::Questcash, 250);
  }
  BoxCollider* chest = nullptr;
  Animator* lid = nullptr;
  std::vector<ParticleSystem*> sparkles;
};

TEST_F(ChestFixture, ChestPaysOnceOpensAndDisappears) {
  world.Step(kFrame);
  pc->GameObject().SendTriggerEnter(*chest);
  EXPECT_EQ(Prefs::GetInt(keys::Questcash), 350);
  EXPECT_FALSE(chest->Enabled());
  for (ParticleSystem* ps : sparkles) EXPECT_TRUE(ps->IsPlaying());
  // The trigger only takes effect when the animator is updated, so the state is read after one
  // more step.
  world.Step(kFrame);
  EXPECT_TRUE(lid->GetCurrentAnimatorStateInfo().IsName("Open")) << "\"Anima\" opens the chest";

  // A second volume of the crocodile touching the chest in the same step.
  pc->GameObject().SendTriggerEnter(*chest);
  // SendTriggerEnter delivers the event although the chest's collider is already disabled, so the
  // handler itself has to refuse a second payment.
  EXPECT_EQ(Prefs::GetInt(keys::Questcash), 350) << "a chest pays once";

  // With the single step above this is about 1.42 s after opening, still short of 1.5 s; the next
  // 0.2 s goes past it.
  Run(1.4);
  EXPECT_TRUE(chest->GameObject().ActiveSelf());
  Run(0.2);
  EXPECT_FALSE(chest->GameObject().ActiveSelf()) << "gone 1.5 s after opening";
}

// The crocodile overlaps the chest for several frames and carries its mouth volume along, yet the
// cash must rise by 100 just once.
TEST_F(ChestFixture, CrocodileSwimmingIntoAChestIsPaidOnceThroughPhysics) {
  Object& croc = pc->GameObject();
  croc.AddComponent<Rigidbody>()->isKinematic = true;
  croc.AddComponent<BoxCollider>()->size = {1, 1, 3};
  chest->GameObject().SetPosition({0, 0, 6});
  // One frame with the two apart confirms that nothing is paid before contact.
  world.Step(kFrame);
  EXPECT_EQ(Prefs::GetInt(keys::Questcash), 250);
  for (int i = 0; i < 30; ++i) {
    // Moves 0.2 per frame from z = 0 to 5.8. The body is 3 long, so at the end it spans 4.3 to 7.3
    // and covers the chest's centre at 6.
    croc.SetPosition({0, 0, 0.2f * static_cast<float>(i)});
    world.Step(kFrame);
  }
  EXPECT_EQ(Prefs::GetInt(keys::Questcash), 350);
}

// Entering sets both the button and SkinStore, but leaving resets just the button, so SkinStore
// keeps the last zone until another one is entered.
TEST_F(PlayerFixture, RewardButtonShowsExactlyWhileInsideASkinChangerZone) {
  BoxCollider* first = Zone("SkinZoneA", tags::skinchanger);
  BoxCollider* second = Zone("SkinZoneB", tags::skinchanger);
  Object& croc = pc->GameObject();

  croc.SendTriggerEnter(*first);
  EXPECT_TRUE(rewardBttn->ActiveSelf());
  EXPECT_EQ(pc->SkinStore, &first->GameObject());
  croc.SendTriggerExit(*first);
  EXPECT_FALSE(rewardBttn->ActiveSelf());
  EXPECT_EQ(pc->SkinStore, &first->GameObject()) << "a reward earned after leaving still applies";

  croc.SendTriggerEnter(*second);
  EXPECT_EQ(pc->SkinStore, &second->GameObject());
  EXPECT_TRUE(rewardBttn->ActiveSelf());

  // An exit event from an untagged volume must not be taken for leaving the zone, so the handler
  // has to look at the tag on exit too.
  BoxCollider* plain = Zone("Rock", tags::Untagged);
  croc.SendTriggerExit(*plain);
  EXPECT_TRUE(rewardBttn->ActiveSelf()) << "leaving anything else keeps the offer";
  EXPECT_EQ(pc->SkinStore, &second->GameObject());
}

}  // namespace
}  // namespace dc
