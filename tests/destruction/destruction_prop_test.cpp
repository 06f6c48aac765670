// Breakable props: points and popup, the win and its guards, one break per prop, flying pieces,
// removal, and the self-break.
#include "destruction/destruction.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Keys.h"
#include "destruction/destruction_fixture.h"
#include "engine/services/Prefs.h"

namespace dc {
namespace {

using test::DestructionScene;

class DestructionPropTest : public test::DestructionTest {};

// A returning player's level, loaded and running, with the props' parent active.
void StartLevel(DestructionScene& s) {
  // Both keys are stored before Load, so whatever reads them while the level starts finds mode 1
  // and the second-run flag already in place.
  Prefs::SetInt(keys::CurrentMode, 1);
  Prefs::SetInt(keys::SecondTimeRun, 1);
  s.Load();
}

// Builds a contact by hand so that a test can call OnCollisionEnter directly, with no physics
// step. Only the object and its collider are set; the other fields keep their defaults.
Collision ContactWith(Object& other) {
  Collision c;
  c.gameObject = &other;
  c.collider = other.GetComponent<Collider>();
  return c;
}

TEST_F(DestructionPropTest, PointsForSmallLargeBothAndNeither) {
  struct Case {
    bool small, large;
    int points;
    const char* popup;  // nullptr: no popup
  };
  // With both flags the points add up, 50 + 100 = 150, yet the popup ends up with the small text
  // "+50". With neither, nothing is paid and the popup stays hidden.
  const Case cases[] = {{true, false, 50, "+50"},
                        {false, true, 100, "+100"},
                        {true, true, 150, "+50"},
                        {false, false, 0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.points));
    // A new scene for each case starts the total from zero again. The second list is the target:
    // 1000 is out of reach here, so no win gets in the way of the popup checks.
    DestructionScene s({100}, {1000});
    StartLevel(s);
    destruction* prop = s.Prop({0, 0.5f, 0}, c.small, c.large);
    // One step lets the new prop go through its start before it is broken.
    s.world.Step(1.0 / 60);
    prop->Crushing();
    EXPECT_EQ(s.Level().CurrentTarget, c.points);
    EXPECT_EQ(s.Str(s.gm->CurrentTargetTxt), std::to_string(c.points));
    EXPECT_EQ(s.popup->ActiveSelf(), c.popup != nullptr);
    if (c.popup) {
      EXPECT_EQ(s.Str(s.gm->PointsAddText), c.popup);
    }
  }
}

TEST_F(DestructionPropTest, APropBreaksAndPaysOnlyOnce) {
  enum class Second { ContactAfterSelfBreak, TwoContactsInOneStep, TapAfterContact };
  for (Second second :
       {Second::ContactAfterSelfBreak, Second::TwoContactsInOneStep, Second::TapAfterContact}) {
    SCOPED_TRACE(static_cast<int>(second));
    DestructionScene s({100}, {1000});
    StartLevel(s);
    // The last argument turns on the self-break, which only the first case needs. In the other two
    // the prop has to be broken by the contact.
    destruction* prop = s.Prop({0, 0.5f, 0}, false, true, 4, second == Second::ContactAfterSelfBreak);
    prop->BreakByClick = true;
    // Set before the first step, so the short delay is in force when the prop starts. The 0.6 s
    // run below then passes it.
    prop->AutoDestTime = 0.5f;
    s.world.Step(1.0 / 60);
    switch (second) {
      case Second::ContactAfterSelfBreak:
        s.Run(0.6);
        ASSERT_TRUE(prop->IsBroken());
        prop->OnCollisionEnter(ContactWith(*s.player));
        break;
      // No step runs between the two calls, so the prop has to be marked broken within the first
      // call, not on a later frame.
      case Second::TwoContactsInOneStep:
        prop->OnCollisionEnter(ContactWith(*s.player));
        prop->OnCollisionEnter(ContactWith(*s.player));
        break;
      case Second::TapAfterContact:
        prop->OnCollisionEnter(ContactWith(*s.player));
        prop->OnMouseDown();
        break;
    }
    EXPECT_TRUE(prop->IsBroken());
    // A large prop pays 100, so a second payment would show up here as 200.
    EXPECT_EQ(s.Level().CurrentTarget, 100);
  }
}

TEST_F(DestructionPropTest, OnlyAnAnimalBreaksItByContactAndATapOnlyWhenAllowed) {
  DestructionScene s;
  StartLevel(s);
  destruction* prop = s.Prop({0, 0.5f, 0}, true, false);
  s.world.Step(1.0 / 60);
  // The log has a collider like any solid object but is no animal, so its contact must be ignored.
  // The tap after it is ignored as well, because BreakByClick has not been set yet.
  Object* log = s.world.CreateObject("Log");
  log->AddComponent<BoxCollider>();
  prop->OnCollisionEnter(ContactWith(*log));
  prop->OnMouseDown();
  EXPECT_FALSE(prop->IsBroken());
  prop->BreakByClick = true;
  prop->OnMouseDown();
  EXPECT_TRUE(prop->IsBroken());
  // The break clears the flag, so the broken prop no longer accepts taps.
  EXPECT_FALSE(prop->BreakByClick);
}

TEST_F(DestructionPropTest, TheCrocodileRunningIntoAPropBreaksIt) {
  DestructionScene s;
  StartLevel(s);
  destruction* prop = s.Prop({0, 0.5f, 0}, true, false);
  // The player starts 4 units away along z, and the half second that follows shows that a prop
  // left alone does not break.
  s.player->SetPosition({0, 0.5f, -4});
  s.Run(0.5);
  ASSERT_FALSE(prop->IsBroken()) << "a resting prop stays whole";
  // Here the contact comes from the physics step, not from a hand-made Collision. Sixty steps of
  // 0.1 cover 6 units, more than the gap of 4, and the loop ends at the break so the player is
  // pushed no further.
  for (int i = 0; i < 60 && !prop->IsBroken(); ++i) {
    s.player->SetPosition(s.player->Position() + Vec3{0, 0, 0.1f});
    s.world.Step(1.0 / 60);
  }
  EXPECT_TRUE(prop->IsBroken());
  EXPECT_EQ(s.Level().CurrentTarget, 50);
}

TEST_F(DestructionPropTest, ReachingTheTargetExactlyWinsAndLoadsTheCompleteSceneOneSecondLater) {
  DestructionScene s({100}, {150});
  StartLevel(s);
  destruction* large = s.Prop({0, 0.5f, 0}, false, true);
  destruction* small = s.Prop({4, 0.5f, 0}, true, false);
  s.world.Step(1.0 / 60);
  // 100 of 150 points: the clock must go on. The small prop then adds 50 and lands exactly on 150,
  // so a comparison that needed more than the target would fail this test.
  large->Crushing();
  EXPECT_TRUE(s.gm->IsTimeRun);
  EXPECT_FALSE(s.awesome->ActiveSelf());
  small->Crushing();
  EXPECT_FALSE(s.gm->IsTimeRun) << "the clock stops at the win";
  EXPECT_TRUE(s.awesome->ActiveSelf());
  EXPECT_EQ(s.Str(s.gm->AwesomeTxt), "LEVEL COMPLETE");
  EXPECT_TRUE(s.gm->LevelupParticle->IsPlaying());
  // The checks at 0.9 s and 1.1 s stand on either side of the one-second delay, which leaves room
  // for frame rounding.
  s.Run(0.9);
  EXPECT_EQ(s.compLoads, 0);
  s.Run(0.2);
  EXPECT_EQ(s.compLoads, 1);
}

TEST_F(DestructionPropTest, ABreakAfterTheClockWentBelowZeroDoesNotWin) {
  DestructionScene s({100}, {100});
  StartLevel(s);
  destruction* prop = s.Prop({0, 0.5f, 0}, false, true);
  s.world.Step(1.0 / 60);
  // The clock is stopped by hand so that the steps cannot change the time set next, which is just
  // below zero. The prop's 100 points do reach the target, so only the time can refuse the win.
  s.gm->IsTimeRun = false;
  s.Level().CurrentTime = -0.01f;
  prop->Crushing();
  EXPECT_EQ(s.Level().CurrentTarget, 100) << "the points are still paid";
  EXPECT_FALSE(s.awesome->ActiveSelf());
  // Longer than the one-second delay, so a load wrongly scheduled by the break would have happened
  // by now.
  s.Run(1.5);
  EXPECT_EQ(s.compLoads, 0);
}

TEST_F(DestructionPropTest, ABreakAfterTheWinNeitherCelebratesNorLoadsAgain) {
  DestructionScene s({100}, {100});
  StartLevel(s);
  destruction* first = s.Prop({0, 0.5f, 0}, false, true);
  destruction* second = s.Prop({4, 0.5f, 0}, false, true);
  s.world.Step(1.0 / 60);
  first->Crushing();
  ASSERT_TRUE(s.gm->LevelWon());
  // Hidden by hand, so that a second celebration would show itself by turning the object on again.
  s.awesome->SetActive(false);
  // The second break falls halfway through the first win's one-second wait.
  s.Run(0.5);
  second->Crushing();
  EXPECT_EQ(s.Level().CurrentTarget, 200);
  EXPECT_FALSE(s.awesome->ActiveSelf()) << "no second celebration";
  int loads = 0;
  // Counts loads of any scene. The 1.2 s that follow cover both the 0.5 s left of the first wait
  // and a full second from the later break, so a second load would be counted.
  s.world.SetSceneLoadObserver([&](const std::string&) { ++loads; });
  s.Run(1.2);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(s.compLoads, 1);
}

TEST_F(DestructionPropTest, TheSharedPopupShowsTheLatestTextAndHidesOneSecondAfterTheFirstBreak) {
  DestructionScene s({100}, {1000});
  StartLevel(s);
  destruction* large = s.Prop({0, 0.5f, 0}, false, true);
  destruction* small = s.Prop({4, 0.5f, 0}, true, false);
  s.world.Step(1.0 / 60);
  large->Crushing();
  s.Run(0.5);
  small->Crushing();
  EXPECT_EQ(s.Str(s.gm->PointsAddText), "+50");
  // Now 1.05 s after the first break but only 0.55 s after the second. The later break changes the
  // text without extending the time the popup is shown.
  s.Run(0.55);
  EXPECT_FALSE(s.popup->ActiveSelf()) << "the first break's sequence hides the shared popup";
}

TEST_F(DestructionPropTest, BreakingHidesThePropAndThrowsItsPiecesThenRemovesItAfterItsTime) {
  DestructionScene s({100}, {1000});
  StartLevel(s);
  destruction* prop = s.Prop({0, 0.5f, 0}, true, false, 6);
  prop->time = 3;
  Object* propObject = prop->GetObjectPtr();
  // The Ref turns false once the object is destroyed, so removal can be checked without touching a
  // dangling pointer.
  Ref<Object> propRef = propObject;
  s.world.Step(1.0 / 60);
  EXPECT_TRUE(prop->HidingObjs[0]->ActiveSelf()) << "intact parts are shown at start";
  const float pitch = propObject->GetComponent<AudioSource>()->pitch;
  EXPECT_GE(pitch, 0.7f);
  EXPECT_LE(pitch, 1.1f);

  prop->Crushing();
  EXPECT_FALSE(prop->HidingObjs[0]->ActiveSelf());
  EXPECT_TRUE(prop->FX->ActiveSelf());
  EXPECT_TRUE(propObject->GetComponent<AudioSource>()->IsPlaying());
  // The prop is hidden part by part: renderer and collider off, body kinematic. Deactivating the
  // whole object would stop the sequences that later remove it.
  EXPECT_FALSE(propObject->GetComponent<MeshRenderer>()->Enabled());
  EXPECT_FALSE(propObject->GetComponent<BoxCollider>()->Enabled());
  EXPECT_TRUE(propObject->GetComponent<Rigidbody>()->isKinematic);
  EXPECT_TRUE(propObject->ActiveSelf()) << "the prop stays so its sequences run";

  std::vector<float> startDistance;
  for (const Ref<Object>& piece : prop->Chunks) {
    EXPECT_TRUE(piece->ActiveSelf());
    const Vec3 d = piece->Position() - propObject->Position();
    // Only x and z are measured, so a piece that merely falls does not count as thrown.
    startDistance.push_back(std::sqrt(d.x * d.x + d.z * d.z));
  }
  s.Run(0.3);
  for (size_t i = 0; i < prop->Chunks.size(); ++i) {
    const Vec3 d = prop->Chunks[i]->Position() - propObject->Position();
    EXPECT_GT(std::sqrt(d.x * d.x + d.z * d.z), startDistance[i] + 0.3f) << "piece " << i;
  }
  // With the 0.3 s above this makes 2.8 s, just short of the prop's 3 s; the next run brings it to
  // 3.1 s.
  s.Run(2.5);
  EXPECT_TRUE(propRef) << "still there before its time";
  s.Run(0.3);
  // The message reads prop->time only if the check fails, which is when the prop still exists.
  EXPECT_FALSE(propRef) << "removed with its pieces " << prop->time << " s after breaking";
}

TEST_F(DestructionPropTest, APropSetToBreakByItselfBreaksAfterItsDelay) {
  DestructionScene s({100}, {1000});
  StartLevel(s);
  destruction* prop = s.Prop({0, 0.5f, 0}, false, true, 4, true);
  prop->AutoDestTime = 2;
  prop->DestroyAftertime = false;
  // 1.9 s is short of the 2 s delay and 2.1 s is past it. The long run at the end then shows that
  // nothing removes the prop when DestroyAftertime is off.
  s.Run(1.9);
  EXPECT_FALSE(prop->IsBroken());
  s.Run(0.2);
  EXPECT_TRUE(prop->IsBroken());
  EXPECT_EQ(s.Level().CurrentTarget, 100);
  s.Run(20);
  EXPECT_NE(prop->GetObjectPtr(), nullptr) << "kept without DestroyAftertime";
}

}  // namespace
}  // namespace dc
