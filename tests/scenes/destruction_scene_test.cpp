// The real "DestructionMode" scene: its wiring, and the crocodile's flame and bite breaking props.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Keys.h"
#include "core/Scenes.h"
#include "core/Tags.h"
#include "destruction/DestructionGameMnger.h"
#include "destruction/destruction.h"
#include "destruction/destruction_fixture.h"
#include "engine/creature/CreatureController.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/ui/Slider.h"
#include "play/PlayerController.h"
#include "scenes/Crocodile.h"
#include "scenes/DestructionMode.h"
#include "scenes/DestructionProps.h"
#include "scenes/GameScenes.h"

namespace dc {
namespace {

class DestructionScenePlay : public test::DestructionTest {
 protected:
  void Load(int level) {
    Prefs::SetInt(keys::CurrentMode, 1);
    Prefs::SetInt(keys::DestructionLevelSelct, level);
    Prefs::SetInt(keys::SecondTimeRun, 1);
    RegisterGameScenes(world);
    world.RegisterScene(std::string(scene_names::LvlFailScene),
                        [this](World& w) {
                          ++failLoads;
                          w.CreateObject("FailScreen");
                        });
    ASSERT_TRUE(world.LoadSceneNow(scene_names::DestructionMode));
    Run(2.2);
    gm = DestructionGameMnger::instance.Get();
    ASSERT_NE(gm, nullptr);
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.Step(1.0 / 60);
  }
  // A crate of our own on open land, `ahead` metres in front of the crocodile placed there.
  destruction* CrateAhead(float ahead) {
    Object* croc = gm->CurrentPlayer.Get();
    croc->SetPosition({60, 0, -70});
    croc->SetEulerAngles({0, 0, 0});
    const kit::Palette pal = kit::MakePalette(world);
    World::BuildScope build(world);
    return breakables::Build(pal, gm->DestructionObjects.Get(), breakables::Kind::Crate,
                             {60, 0, -70 + ahead}, 0);
  }

  World world;
  DestructionGameMnger* gm = nullptr;
  int failLoads = 0;
};

TEST_F(DestructionScenePlay, TheLevelIsBuiltWithItsPropsAndTheCrocodileThatBreaksThem) {
  Load(4);
  EXPECT_EQ(gm->LevelIndex, 4);
  EXPECT_EQ(gm->CurrentLevel().DestructionTarget, destruction_levels::Level(4).target);
  EXPECT_TRUE(gm->IsTimeRun);
  ASSERT_TRUE(gm->DestructionObjects->ActiveSelf());
  EXPECT_FALSE(gm->LoadingImg->ActiveSelf());
  const auto props = gm->DestructionObjects->GetComponentsInChildren<destruction>();
  EXPECT_EQ(props.size(), destruction_levels::Props(4).size());
  int points = 0;
  for (const destruction* p : props) {
    EXPECT_FALSE(p->AutoDestroy);
    points += p->IsLargeProp ? 100 : 50;
  }
  EXPECT_EQ(points, destruction_levels::PointsOnOffer(4));
  EXPECT_TRUE(gm->CurrentPlayer->CompareTag(tags::Animal));
  EXPECT_EQ(gm->CurrentPlayer->Position(), gm->PlayerSpwanPos->Position());
  Run(3);
  for (const destruction* p : props) EXPECT_FALSE(p->IsBroken()) << "nothing breaks on its own";
}

// Each level builds its own field where its table puts it, and the crocodile starts at that
// field's edge with the camera behind it.
TEST_F(DestructionScenePlay, EachLevelBuildsItsOwnFieldAndStart) {
  for (const int level : {0, 5, 9}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Load(level);
    const std::vector<destruction_levels::PropSpot> table = destruction_levels::Props(level);
    const auto props = gm->DestructionObjects->GetComponentsInChildren<destruction>();
    ASSERT_EQ(props.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
      // The collider's centre stands over the prop's ground point (the pivot sits on its core).
      const Object& o = props[i]->GameObject();
      const Vec3 at = o.TransformPoint(o.GetComponent<BoxCollider>()->center);
      EXPECT_NEAR(at.x, table[i].at.x, 0.1f) << i;
      EXPECT_NEAR(at.z, table[i].at.y, 0.1f) << i;
    }
    const Vec2 spawn = destruction_levels::Spawn(level);
    const Vec3 croc = gm->CurrentPlayer->Position();
    EXPECT_NEAR(croc.x, spawn.x, 0.5f);
    EXPECT_NEAR(croc.z, spawn.y, 0.5f);
  }
}

TEST_F(DestructionScenePlay, TheFlameBreaksThePropItTouches) {
  Load(0);
  destruction* crate = CrateAhead(5);
  Run(0.2);
  ASSERT_FALSE(crate->IsBroken());
  gm->PC->playParticlefire();
  Run(0.1);
  EXPECT_TRUE(crate->IsBroken());
  EXPECT_EQ(gm->CurrentLevel().CurrentTarget, 50);
}

TEST_F(DestructionScenePlay, TheBiteBreaksThePropBeforeTheJawsAndNoneBehind) {
  Load(0);
  destruction* front = CrateAhead(3.3f);
  destruction* behind = nullptr;
  {
    const kit::Palette pal = kit::MakePalette(world);
    World::BuildScope build(world);
    behind = breakables::Build(pal, gm->DestructionObjects.Get(), breakables::Kind::Barrel,
                               {60, 0, -74}, 0);
  }
  Run(0.2);
  ASSERT_FALSE(front->IsBroken()) << "not touching yet";
  gm->animal->SetPinnedMode(croc::kBiteMode);
  gm->AttackBtton();
  Run(0.4);  // past the bite's landing at 0.30 s
  EXPECT_TRUE(front->IsBroken());
  Run(0.3);  // past its end at 0.55 s
  EXPECT_FALSE(behind->IsBroken());
  EXPECT_FALSE(gm->Attacking) << "the bite ended";
}

TEST_F(DestructionScenePlay, TheCrocodilesDeathFailsTheLevel) {
  Load(0);
  gm->CurrentPlayer->GetComponent<DamageReceiver>()->ReceiveDamage(1000);
  Run(0.1);
  EXPECT_EQ(failLoads, 1);
}

// The low-health offer by the bar shows once health is down to a fifth, and stays up after a
// refill; above a fifth it stays hidden.
TEST_F(DestructionScenePlay, TheFullHealthOfferShowsAtAFifthOfHealth) {
  Load(0);
  // Child 1 of the bar's child 1, as the manager finds it.
  Object* offer = gm->HealthSystem->GameObject().Child(1)->Child(1);
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->Name(), "FullHealthOffer");
  DamageReceiver* health = gm->CurrentPlayer->GetComponent<DamageReceiver>();
  struct Step {
    float share;
    bool shown;
  };
  // Health only falls here, as in a fight: each step is seen within a second.
  for (const Step step : {Step{1.0f, false}, Step{0.3f, false}, Step{0.21f, false},
                          Step{0.2f, true}, Step{0.05f, true}}) {
    SCOPED_TRACE("health share " + std::to_string(step.share));
    health->SetHealth(health->Health().Max() * step.share);
    Run(1.0);
    EXPECT_EQ(offer->ActiveInHierarchy(), step.shown);
  }
  health->FillHealth();
  Run(0.5);
  EXPECT_TRUE(offer->ActiveSelf()) << "nothing hides the offer again";
}

}  // namespace
}  // namespace dc
