#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics/PhysicsFixture.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

using test::AddBody;
using test::AddBox;
using test::EventLog;
using test::Frame;
using Kinds = std::vector<std::string>;

// Which side carries a body decides whether a trigger pair reports at all.
struct PairingCase {
  const char* name;
  bool moverBody;     // kinematic body on the mover
  bool moverTrigger;  // the mover is a trigger itself
  bool volumeBody;    // kinematic body on the volume
  bool moverOnChild;  // the mover's collider sits on a child of the body's object
  bool reports;
};

class TriggerPairing : public ::testing::TestWithParam<PairingCase> {};

TEST_P(TriggerPairing, MoverCrossingVolumeHearsEnterAndLeaveOnceEach) {
  const PairingCase& c = GetParam();
  World world;
  BoxCollider* volume = AddBox(world, "volume", {0, 0, 0}, {2, 2, 2}, true);
  auto* volumeLog = volume->GameObject().AddComponent<EventLog>();
  if (c.volumeBody) AddBody(&volume->GameObject(), true);

  Object* mover = world.CreateObject("mover");
  Object* carrier = mover;
  if (c.moverOnChild) carrier = world.CreateObject("mover", mover);
  auto* moverBox = carrier->AddComponent<BoxCollider>();
  moverBox->isTrigger = c.moverTrigger;
  auto* moverLog = carrier->AddComponent<EventLog>();
  Rigidbody* rb = c.moverBody ? AddBody(mover, true) : nullptr;

  for (int i = 0; i <= 80; ++i) {
    mover->SetPosition({-4 + 0.1f * i, 0, 0});
    Frame(world);
  }

  if (!c.reports) {
    EXPECT_TRUE(volumeLog->entries.empty());
    EXPECT_TRUE(moverLog->entries.empty());
    return;
  }
  EXPECT_EQ(volumeLog->Kinds(), (Kinds{"enter mover", "exit mover"}));
  EXPECT_EQ(moverLog->Kinds(), (Kinds{"enter volume", "exit volume"}));
  ASSERT_EQ(volumeLog->entries.size(), 2u);
  // Boxes of half size 1 and 0.5 touch at |x| = 1.5: enter on the first overlapping step,
  // leave on the first clear one.
  EXPECT_NEAR(volumeLog->entries[0].otherPosition.x, -1.45f, 0.06f);
  EXPECT_NEAR(volumeLog->entries[1].otherPosition.x, 1.55f, 0.06f);
  EXPECT_EQ(volumeLog->entries[0].collider, moverBox);
  EXPECT_EQ(moverBox->AttachedRigidbody(), rb);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, TriggerPairing,
    ::testing::Values(PairingCase{"KinematicMover", true, false, false, false, true},
                      PairingCase{"NoBodyEitherSide", false, false, false, false, false},
                      PairingCase{"BodyOnVolume", false, false, true, false, true},
                      PairingCase{"TriggerMeetsTrigger", true, true, false, false, true},
                      PairingCase{"ColliderOnChildOfBody", true, false, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A kinematic body that stands still keeps the broadphase box it had; standing for long, then
// stepping in and out (and jumping), it is still found at once each time.
TEST(Triggers, AKinematicBodyThatStoodStillIsFoundWhenItMovesAgain) {
  World world;
  BoxCollider* volume = AddBox(world, "volume", {0, 0, 0}, {2, 2, 2}, true);
  auto* log = volume->GameObject().AddComponent<EventLog>();
  Object* mover = world.CreateObject("mover");
  mover->AddComponent<BoxCollider>();
  AddBody(mover, true);
  mover->SetPosition({-4, 0, 0});
  const auto stand = [&](int steps) {
    for (int i = 0; i < steps; ++i) Frame(world);
  };
  stand(40);
  mover->SetPosition({-1.4f, 0, 0});
  stand(1);
  EXPECT_EQ(log->Kinds(), (Kinds{"enter mover"}));
  stand(40);
  mover->SetPosition({-1.6f, 0, 0});
  stand(1);
  EXPECT_EQ(log->Kinds(), (Kinds{"enter mover", "exit mover"}));
  stand(40);
  mover->SetPosition({30, 0, 0});
  stand(5);
  mover->SetPosition({0.5f, 0, 0});
  stand(1);
  EXPECT_EQ(log->Kinds(), (Kinds{"enter mover", "exit mover", "enter mover"}));
}

TEST(Triggers, EachColliderOfABodyPairsOnceAndABodyNeverPairsWithItself) {
  World world;
  BoxCollider* volume = AddBox(world, "volume", {0, 0, 0}, {2, 2, 2}, true);
  auto* log = volume->GameObject().AddComponent<EventLog>();
  Object* mover = world.CreateObject("mover");
  AddBody(mover, true);
  auto* front = mover->AddComponent<BoxCollider>();
  front->center = {0.5f, 0, 0};
  auto* back = mover->AddComponent<BoxCollider>();
  back->center = {-0.5f, 0, 0};
  // A trigger on the mover itself and one on its child: neither pairs with the mover's boxes.
  auto* mouth = mover->AddComponent<BoxCollider>();
  mouth->isTrigger = true;
  auto* moverLog = mover->AddComponent<EventLog>();
  Object* jaw = world.CreateObject("jaw", mover);
  jaw->AddComponent<BoxCollider>()->isTrigger = true;
  auto* jawLog = jaw->AddComponent<EventLog>();

  for (int i = 0; i <= 100; ++i) {
    mover->SetPosition({-5 + 0.1f * i, 0, 0});
    Frame(world);
  }
  std::vector<const Collider*> entered, left;
  for (auto& e : log->entries) (e.kind == "enter" ? entered : left).push_back(e.collider);
  // The front box arrives and leaves first; the mouth and jaw triggers pair with the volume too.
  EXPECT_EQ(entered,
            (std::vector<const Collider*>{front, mouth, jaw->GetComponent<Collider>(), back}));
  EXPECT_EQ(left,
            (std::vector<const Collider*>{front, mouth, jaw->GetComponent<Collider>(), back}));
  EXPECT_EQ(moverLog->entries.size(), 6u);
  for (auto& e : moverLog->entries) EXPECT_EQ(e.other, "volume");
  EXPECT_EQ(jawLog->Kinds(), (Kinds{"enter volume", "exit volume"}));
}

TEST(Triggers, HandlersMayDeactivateEitherSideMidDelivery) {
  World world;
  // Created first, so the volumes hear first.
  BoxCollider* volume = AddBox(world, "volume", {0, 0, 0}, {4, 2, 2}, true);
  auto* volumeLog = volume->GameObject().AddComponent<EventLog>();
  volumeLog->onEnter = [](Collider& other) {
    if (other.GameObject().Name() == "a") other.GameObject().SetActive(false);
  };
  BoxCollider* shy = AddBox(world, "shy", {0, 0, 0}, {4, 2, 2}, true);
  auto* shyLog = shy->GameObject().AddComponent<EventLog>();
  shyLog->onEnter = [shy](Collider&) { shy->GameObject().SetActive(false); };

  Object* a = AddBox(world, "a", {-10, 0, 0})->GetObjectPtr();
  Object* b = AddBox(world, "b", {10, 0, 0})->GetObjectPtr();
  AddBody(a, true);
  AddBody(b, true);
  auto* aLog = a->AddComponent<EventLog>();
  auto* bLog = b->AddComponent<EventLog>();
  Frame(world);
  a->SetPosition({-0.5f, 0, 0});
  b->SetPosition({0.5f, 0, 0});
  Frame(world);

  // The volume switched `a` off before a's own side was told, so the shy volume never met it;
  // the shy volume switched itself off while telling its pair with `b`.
  EXPECT_EQ(volumeLog->Kinds(), (Kinds{"enter a", "enter b"}));
  EXPECT_EQ(shyLog->Kinds(), (Kinds{"enter b"}));
  EXPECT_TRUE(aLog->entries.empty());
  EXPECT_EQ(bLog->Kinds(), (Kinds{"enter volume"}));
  EXPECT_FALSE(a->ActiveSelf());

  // Back inside: a fresh enter, and no leave was ever sent for the switch-off.
  volumeLog->onEnter = nullptr;
  a->SetActive(true);
  Frame(world);
  EXPECT_EQ(volumeLog->Kinds(), (Kinds{"enter a", "enter b", "enter a"}));
  EXPECT_EQ(aLog->Kinds(), (Kinds{"enter volume"}));
  EXPECT_EQ(bLog->Kinds(), (Kinds{"enter volume"}));
}

TEST(Triggers, DisabledColliderLeavesAtOnceWithoutLeaveEvent) {
  World world;
  BoxCollider* volume = AddBox(world, "volume", {0, 0, 0}, {2, 2, 2}, true);
  auto* log = volume->GameObject().AddComponent<EventLog>();
  BoxCollider* mover = AddBox(world, "mover", {0, 0, 0});
  AddBody(mover->GetObjectPtr(), true);
  Frame(world);
  EXPECT_EQ(log->Kinds(), (Kinds{"enter mover"}));

  mover->SetEnabled(false);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 1u) << "only the volume is left";
  Frame(world);
  Frame(world);
  EXPECT_EQ(log->Kinds(), (Kinds{"enter mover"}));
  mover->SetEnabled(true);
  Frame(world);
  EXPECT_EQ(log->Kinds(), (Kinds{"enter mover", "enter mover"}));
}

TEST(Triggers, DestroyRequestTakesTheBodyOutAtOnce) {
  World world;
  BoxCollider* volume = AddBox(world, "volume", {0, 0, 0}, {2, 2, 2}, true);
  auto* log = volume->GameObject().AddComponent<EventLog>();
  auto& physics = world.GetSystem<PhysicsWorld>();

  // A creature whose collider hangs under its root: destroying the root is enough.
  Object* croc = world.CreateObject("croc");
  croc->SetPosition({-10, 0, 0});
  AddBody(croc, true);
  AddBox(world, "crocBody", {-10, 0, 0}, Vec3::One(), false, croc);
  Object* prey = AddBox(world, "prey", {10, 0, 0})->GetObjectPtr();
  AddBody(prey, true);
  Frame(world);
  EXPECT_EQ(physics.ColliderCount(), 3);

  // Moved in and destroyed in the same frame: the step before the end of the frame sees neither.
  croc->SetPosition({0, 0, 0});
  world.Destroy(croc);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.5f).size(), 1u) << "only the volume";
  EXPECT_EQ(physics.ColliderCount(), 2);
  EXPECT_EQ(physics.BodyCount(), 1);

  // Destroyed by a handler while its pair is being delivered: its own side hears nothing.
  int preyHeard = 0;  // kept outside: the prey's own components go with it
  prey->AddComponent<EventLog>()->onEnter = [&preyHeard](Collider&) { ++preyHeard; };
  log->onEnter = [&world](Collider& other) { world.Destroy(other.GetObjectPtr()); };
  prey->SetPosition({0, 0, 0});
  Frame(world);
  EXPECT_EQ(log->Kinds(), (Kinds{"enter prey"}));
  EXPECT_EQ(preyHeard, 0);
  Frame(world);
  EXPECT_EQ(log->Kinds(), (Kinds{"enter prey"})) << "no leave after a destroy";
  EXPECT_EQ(physics.ColliderCount(), 1);
  EXPECT_EQ(physics.BodyCount(), 0);
}

// A pair whose sides both rest is not tested again: it stays as it was, with no leave, until
// one side moves.
TEST(Triggers, BodyAsleepInAVolumeStaysInsideUntilItMovesOut) {
  World world;
  AddBox(world, "ground", {0, -0.5f, 0}, {20, 1, 20});
  BoxCollider* volume = AddBox(world, "volume", {0, 1, 0}, {3, 2, 3}, true);
  auto* log = volume->GameObject().AddComponent<EventLog>();
  Rigidbody* rb = AddBody(AddBox(world, "crate", {0, 1.5f, 0})->GetObjectPtr(), false);
  for (int i = 0; i < 300 && !rb->IsSleeping(); ++i) Frame(world);
  ASSERT_TRUE(rb->IsSleeping());
  for (int i = 0; i < 50; ++i) Frame(world);
  EXPECT_EQ(log->Kinds(), (Kinds{"enter crate"}));

  rb->velocity = {12, 0, 0};
  for (int i = 0; i < 50; ++i) Frame(world);
  EXPECT_GT(rb->GameObject().Position().x, 2.0f);
  EXPECT_EQ(log->Kinds(), (Kinds{"enter crate", "exit crate"}));
}

// With the broadphase lead, walkers are re-filed less often, yet every trigger pair still begins
// and ends on the step it would without it: walkers at several speeds, one turning back, one
// jumping, crossing volumes and each other.
TEST(Triggers, TheKinematicLeadChangesNoEvent) {
  const auto run = [](bool lead) {
    World world;
    world.GetSystem<PhysicsWorld>().SetKinematicLead(lead);
    std::vector<EventLog*> logs;
    for (int v = 0; v < 4; ++v) {
      BoxCollider* volume = AddBox(world, "volume" + std::to_string(v),
                                   {-6.0f + 4.0f * static_cast<float>(v), 0, 0}, {1.5f, 2, 3}, true);
      logs.push_back(volume->GameObject().AddComponent<EventLog>());
    }
    struct Walker {
      Object* o;
      float speed;  // metres a step
    };
    std::vector<Walker> walkers;
    const float speeds[] = {0.01f, 0.04f, 0.09f, 0.3f, -0.06f};
    for (int i = 0; i < 5; ++i) {
      Object* o = world.CreateObject("walker" + std::to_string(i));
      o->AddComponent<BoxCollider>()->size = {0.6f, 1, 0.6f};
      o->AddComponent<BoxCollider>()->isTrigger = true;
      logs.push_back(o->AddComponent<EventLog>());
      AddBody(o, true);
      o->SetPosition({speeds[i] > 0 ? -9.0f : 9.0f, 0, 0.2f * static_cast<float>(i)});
      walkers.push_back({o, speeds[i]});
    }
    std::vector<std::string> heard;
    for (int step = 0; step < 300; ++step) {
      for (size_t i = 0; i < walkers.size(); ++i) {
        Walker& w = walkers[i];
        if (i == 1 && step == 150) w.speed = -w.speed;  // turns back
        Vec3 p = w.o->Position() + Vec3{w.speed, 0, 0};
        if (i == 2 && step == 100) p.x = -p.x;  // jumps across
        w.o->SetPosition(p);
      }
      Frame(world);
      for (EventLog* log : logs) {
        for (const std::string& k : log->Kinds())
          heard.push_back(std::to_string(step) + " " + log->GameObject().Name() + " " + k);
        log->entries.clear();
      }
    }
    return heard;
  };
  const std::vector<std::string> exact = run(false);
  EXPECT_GT(exact.size(), 20u);
  EXPECT_EQ(run(true), exact);
}

// Layers kept apart: a walker of such a layer crosses the volume unheard and a crate of such a
// layer falls through the ground; other layers still meet; a layer outside 0..31 counts as 0.
TEST(Triggers, CollidersOfLayersKeptApartNeitherReportNorCollide) {
  struct Case {
    const char* name;
    int layer;          // the walker's and the crate's; the volume and the ground are on 1
    Kinds heard;        // by the volume
    bool crateStaysUp;  // the crate rests on the ground
    size_t warnings;
  };
  const Kinds crossed{"enter walker", "exit walker"};
  for (const Case& c :
       {Case{"the default layer", 0, crossed, true, 0}, Case{"a layer kept apart", 2, {}, false, 0},
        Case{"a third layer", 3, crossed, true, 0},
        Case{"a layer outside 0..31", 40, crossed, true, 2}}) {
    test::LogCapture logs;
    World world;
    world.GetSystem<PhysicsWorld>().KeepLayersApart(1, 2);
    BoxCollider* volume = AddBox(world, "volume", {0, 0, 0}, {2, 2, 2}, true);
    volume->layer = 1;
    auto* log = volume->GameObject().AddComponent<EventLog>();
    BoxCollider* ground = AddBox(world, "ground", {10, -0.5f, 0}, {4, 1, 4});
    ground->layer = 1;
    BoxCollider* walker = AddBox(world, "walker", {-4, 0, 0});
    walker->layer = c.layer;
    AddBody(walker->GetObjectPtr(), true);
    BoxCollider* crate = AddBox(world, "crate", {10, 1, 0});
    crate->layer = c.layer;
    AddBody(crate->GetObjectPtr(), false);
    for (int i = 0; i <= 80; ++i) {
      walker->GameObject().SetPosition({-4 + 0.1f * static_cast<float>(i), 0, 0});
      Frame(world);
    }
    EXPECT_EQ(log->Kinds(), c.heard) << c.name;
    EXPECT_EQ(crate->GameObject().Position().y > 0, c.crateStaysUp) << c.name;
    EXPECT_EQ(logs.Warnings().size(), c.warnings) << c.name << ": one line per collider";
  }
}

// A change in play takes effect at the next step: a pair touching then leaves, with its leave
// event, and meets again when its layers do; a scene change lets every layer meet again.
TEST(Triggers, LayersKeptApartInPlayLeaveTheirPairsAndMeetAgainAfterASceneChange) {
  World world;
  auto& physics = world.GetSystem<PhysicsWorld>();
  BoxCollider* volume = AddBox(world, "volume", {0, 0, 0}, {2, 2, 2}, true);
  volume->layer = 1;
  auto* log = volume->GameObject().AddComponent<EventLog>();
  BoxCollider* walker = AddBox(world, "walker", {0, 0, 0});
  walker->layer = 2;
  AddBody(walker->GetObjectPtr(), true);
  // The walker has two solid boxes: its pair with the volume follows the one on layer 2 only.
  BoxCollider* second = walker->GameObject().AddComponent<BoxCollider>();
  second->layer = 3;
  second->center = {0, 5, 0};  // far above the volume

  std::vector<std::string> heard;
  const auto frame = [&](const char* what) {
    Frame(world);
    for (const std::string& k : log->Kinds()) heard.push_back(std::string(what) + ": " + k);
    log->entries.clear();
  };
  frame("inside");
  physics.KeepLayersApart(1, 2);
  frame("kept apart");
  frame("still apart");
  walker->layer = 0;
  frame("walker moved to layer 0");
  walker->layer = 2;
  frame("walker back on layer 2");
  {
    test::LogCapture logs;
    physics.KeepLayersApart(1, 32);
    EXPECT_EQ(logs.Warnings().size(), 1u);
  }
  frame("a bad layer changes nothing");
  physics.KeepLayersApart(2, 1, false);
  frame("together again");
  physics.KeepLayersApart(1, 2);
  frame("apart once more");
  physics.SceneUnloaded(world);
  frame("after a scene change");
  EXPECT_EQ(heard, (std::vector<std::string>{
                       "inside: enter walker", "kept apart: exit walker",
                       "walker moved to layer 0: enter walker",
                       "walker back on layer 2: exit walker", "together again: enter walker",
                       "apart once more: exit walker", "after a scene change: enter walker"}));
}

}  // namespace
}  // namespace dc
