/*
 * Drives coroutines and repeating calls on one Sequencer by stepping a World in 1/60 s frames,
 * then checks how far they have got. The routines append to a shared log at each point they reach,
 * so its size and last entry tell where a routine is suspended. Each test starts a routine or a
 * timed call, advances frames, and changes time scale, activity or lifetime in between. Frame
 * counts sit right at the edges of the waits, so changing a wait means recounting the frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace dc {
namespace {

struct Sequencer : Component {
  std::vector<std::string> log;
  double lastAt = -1;
  Routine GameAndReal() {
    log.push_back("start");
    co_await Wait(1.0);
    log.push_back("after game 1s");
    lastAt = Time::GameTime();
    co_await WaitRealtime(0.5);
    log.push_back("after real 0.5s");
    co_await NextFrame();
    log.push_back("next frame");
  }
  Routine Inner() {
    log.push_back("inner");
    co_await Wait(0.1);
    log.push_back("inner done");
  }
  Routine Outer() {
    co_await Inner();
    log.push_back("outer done");
  }
  int ticks = 0;
  void Tick() { ++ticks; }
};

class RoutineTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
  }
  World world;
  // Declared after world, because members are initialised in order and this initialiser uses it.
  Sequencer* seq = world.CreateObject("seq")->AddComponent<Sequencer>();
};

TEST_F(RoutineTest, GameTimeWaitsFreezeAtScaleZeroRealTimeWaitsDoNot) {
  seq->StartCoroutine(seq->GameAndReal());
  EXPECT_EQ(seq->log, (std::vector<std::string>{"start"})) << "runs at once to its first wait";
  Frames(30);
  world.SetTimeScale(0);
  Frames(300);
  EXPECT_EQ(seq->log.size(), 1u) << "no game time passes while paused";
  world.SetTimeScale(1);
  // 30 frames before the pause and 29 now make 59/60 s of game time; the next frame completes the
  // 1 s wait.
  Frames(29);
  EXPECT_EQ(seq->log.size(), 1u);
  Frames(1);
  ASSERT_EQ(seq->log.size(), 2u);
  EXPECT_NEAR(seq->lastAt, 1.0, 1e-6);
  world.SetTimeScale(0);  // real-time waits run while paused
  // The 0.5 s real-time wait takes 30 frames, so 29 must not end it.
  Frames(29);
  EXPECT_EQ(seq->log.size(), 2u);
  Frames(1);
  EXPECT_EQ(seq->log.size(), 3u);
  Frames(1);
  EXPECT_EQ(seq->log.back(), "next frame");
  EXPECT_EQ(world.GetScheduler().RunningRoutines(), 0u);
}

TEST_F(RoutineTest, DeactivationEndsSequencesDisablingDoesNot) {
  seq->StartCoroutine(seq->GameAndReal());
  seq->SetEnabled(false);
  Frames(61);
  EXPECT_EQ(seq->log.size(), 2u) << "disabling leaves the sequence running";
  seq->GameObject().SetActive(false);
  seq->GameObject().SetActive(true);
  Frames(120);
  EXPECT_EQ(seq->log.size(), 2u) << "deactivation ended it";
  EXPECT_EQ(world.GetScheduler().RunningRoutines(), 0u);
}

TEST_F(RoutineTest, NestedSequenceRunsToItsEndThenTheOuterGoesOn) {
  seq->StartCoroutine(seq->Outer());
  EXPECT_EQ(seq->log, (std::vector<std::string>{"inner"}));
  // Six frames of 1/60 s are the 0.1 s inner wait; the outer routine goes on in the same frame.
  Frames(6);
  EXPECT_EQ(seq->log, (std::vector<std::string>{"inner", "inner done", "outer done"}));
}

TEST_F(RoutineTest, StopCoroutineAndDestroyEndSequences) {
  RoutineId id = seq->StartCoroutine(seq->GameAndReal());
  seq->StopCoroutine(id);
  Frames(100);
  EXPECT_EQ(seq->log.size(), 1u);
  seq->StartCoroutine(seq->GameAndReal());
  world.Destroy(&seq->GameObject());
  Frames(100);
  EXPECT_EQ(world.GetScheduler().RunningRoutines(), 0u);
}

TEST_F(RoutineTest, RepeatedCallsRunWhileDisabledOrInactiveAndEndWithDestroy) {
  seq->InvokeRepeating(&Sequencer::Tick, 0.5f, 0.25f);
  EXPECT_TRUE(seq->IsInvoking(&Sequencer::Tick));
  Frames(30);
  EXPECT_EQ(seq->ticks, 1);
  seq->SetEnabled(false);
  seq->GameObject().SetActive(false);
  // With the first tick at 0.5 s, these 30 frames bring those at 0.75 s and 1.0 s, making three.
  Frames(30);
  EXPECT_EQ(seq->ticks, 3);
  seq->CancelInvoke(&Sequencer::Tick);
  Frames(30);
  EXPECT_EQ(seq->ticks, 3);
  seq->Invoke(&Sequencer::Tick, 0.1f);
  world.Destroy(&seq->GameObject());
  Frames(30);
  EXPECT_EQ(world.GetScheduler().PendingInvokes(), 0u);
}

}  // namespace
}  // namespace dc
