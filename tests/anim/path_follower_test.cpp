/*
 * Walks an object along a square path in frames of 1/64 s and checks where it stands and which
 * point it is headed for. A path is an object whose children are the points, and a follower needs
 * SetPath and a start point before StartMove. Each frame then carries the walker 0.125 units, so
 * places along the sides follow from the frame count. The tests cover the three loop types,
 * halting, bad or vanished paths, and copies made from a template.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/PathFollower.h"
#include "engine/scene/World.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

constexpr double kDt = 1.0 / 64;

void Frames(World& w, int frames) {
  for (int i = 0; i < frames; ++i) w.Step(kDt);
}

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// A square path of side 4 with its points numbered 0..3, and a walker standing on point 1.
class PathFollowerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = world.CreateObject("AIWaypointPath");
    // The order of creation gives the points their numbers, so this list must keep going round the
    // square.
    const Vec3 corners[] = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
    for (Vec3 c : corners) world.CreateObject("point", path)->SetPosition(c);
    walker = world.CreateObject("zebra");
    walker->SetPosition({4, 0, 0});
    follower = walker->AddComponent<PathFollower>();
    follower->speed = 8;  // half a side per 1/4 s: 32 frames per side
  }
  // The points in the order they were headed for, one entry per change.
  std::vector<int> Visit(int frames) {
    // The point already headed for opens the list, and looking after every single frame keeps a
    // short-lived change from being missed.
    std::vector<int> seq{follower->CurrentPoint()};
    for (int i = 0; i < frames; ++i) {
      Frames(world, 1);
      if (follower->CurrentPoint() != seq.back()) seq.push_back(follower->CurrentPoint());
    }
    return seq;
  }
  World world;
  Object* path;
  Object* walker;
  PathFollower* follower;
};

TEST_F(PathFollowerTest, VisitsPointsInOrderFromTheStartPointAndLoopsAtTheEnd) {
  struct Case {
    LoopType loop;
    std::vector<int> order;
    bool movingAfter;
    Vec3 restsAt;  // after 6 sides' time
  };
  // Six sides from point 1 by way of 2: Loop passes 2, 3, 0, 1, 2 and ends on 3, headed for 0.
  // PingPong turns at 3 and at 0 and ends on 1, headed for 2. None halts on 3 after two sides.
  const Case cases[] = {
      {LoopType::Loop, {2, 3, 0, 1, 2, 3, 0}, true, {0, 0, 4}},
      {LoopType::PingPong, {2, 3, 2, 1, 0, 1, 2}, true, {4, 0, 0}},
      {LoopType::None, {2, 3}, false, {0, 0, 4}},
  };
  for (const Case& c : cases) {
    // Each case must begin on point 1, one side away from point 2, or the timings below would not
    // hold.
    walker->SetPosition({4, 0, 0});
    follower->loopType = c.loop;
    follower->SetPath(path);
    follower->startPoint = 2;
    follower->StartMove();
    EXPECT_EQ(follower->CurrentPoint(), 2);
    Frames(world, 16);
    ExpectNear(walker->Position(), {4, 0, 2}, "half-way to point 2 after half a side's time");
    ExpectNear(walker->Forward(), {0, 0, 1}, "facing the way it goes");
    // The 16 frames already run count toward the six sides, which leaves 176.
    std::vector<int> order = Visit(6 * 32 - 16);
    EXPECT_EQ(order, c.order) << "loop type " << static_cast<int>(c.loop);
    EXPECT_EQ(follower->IsMoving(), c.movingAfter);
    ExpectNear(walker->Position(), c.restsAt, "position after six sides");
    follower->Stop();
  }
}

TEST_F(PathFollowerTest, StopAndClearPathHaltIt) {
  follower->SetPath(path);
  follower->startPoint = 2;
  follower->StartMove();
  Frames(world, 8);
  follower->Stop();
  Vec3 at = walker->Position();
  Frames(world, 32);
  ExpectNear(walker->Position(), at, "stopped");
  EXPECT_FALSE(follower->IsMoving());

  follower->StartMove();  // starts over toward the start point
  Frames(world, 8);
  EXPECT_TRUE(follower->IsMoving());
  // The walker is not put back by a new start: it stood at z = 1 after the first 8 frames and goes
  // on to about 2.
  EXPECT_GT(walker->Position().z, at.z);

  follower->ClearPath();
  at = walker->Position();
  Frames(world, 32);
  ExpectNear(walker->Position(), at, "cleared");
  EXPECT_EQ(follower->Path(), nullptr);
  EXPECT_EQ(follower->CurrentPoint(), 2) << "the point reached stays readable after a clear";

  test::LogCapture log;
  follower->StartMove();  // no path: stays put without complaint
  Frames(world, 8);
  EXPECT_FALSE(follower->IsMoving());
  ExpectNear(walker->Position(), at, "no path");
  EXPECT_TRUE((log.Count() == 0));
}

TEST_F(PathFollowerTest, OutOfRangeStartIsClampedWithALogLine) {
  test::LogCapture log;
  follower->SetPath(path);
  follower->startPoint = 75;
  follower->StartMove();
  // With four points the last number is 3, and the log line names the value asked for, not the
  // clamped one.
  EXPECT_EQ(follower->CurrentPoint(), 3);
  EXPECT_TRUE(log.Contains("start point 75"));

  // A path object without children has no point to head for, so StartMove must leave the follower
  // at rest.
  Object* empty = world.CreateObject("emptyPath");
  follower->SetPath(empty);
  follower->StartMove();
  EXPECT_FALSE(follower->IsMoving());

  follower->SetPath(path);
  follower->startPoint = 0;
  follower->StartMove();
  world.Destroy(path);
  Frames(world, 4);
  EXPECT_FALSE(follower->IsMoving()) << "a destroyed path stops it";
}

TEST_F(PathFollowerTest, CopiesMoveOnEnableWithPathAndStartSetAfterSpawning) {
  Object* tmpl = world.CreateTemplate("runner");
  auto* pf = tmpl->AddComponent<PathFollower>();
  pf->moveOnEnable = true;
  pf->speed = 8;

  // As a spawner does it: copy first, then give the copy its path and start point.
  Object* copy = world.Instantiate(*tmpl, {0, 0, 0}, {});
  auto* cpf = copy->GetComponent<PathFollower>();
  cpf->SetPath(path);
  cpf->startPoint = 3;
  Frames(world, 16);
  // The copy was already active when it got its path, so the follower must read path and start
  // point later than Instantiate. From the origin, 16 frames cover 2 of the 4 units to point 3.
  EXPECT_EQ(cpf->CurrentPoint(), 3);
  ExpectNear(copy->Position(), {0, 0, 2}, "on its way to point 3");

  // Start moving whenever enabled: re-enabling starts over from the start point.
  cpf->startPoint = 1;
  copy->SetActive(false);
  copy->SetActive(true);
  Frames(world, 1);
  EXPECT_EQ(cpf->CurrentPoint(), 1);
}

}  // namespace
}  // namespace dc
