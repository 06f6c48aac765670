/*
 * Walks agents over small box and triangle grounds, frame by frame, and checks where they end up,
 * what they report and when the mesh is baked. Sources and obstacles added to a world mark the
 * mesh for baking, and the next step or a direct Bake builds it. Agents then take a destination
 * and steer until they arrive, are stopped or are switched off. Most tests share one fixture,
 * whose helpers place the objects and whose Run drives the world. The last tests compare whole
 * meshes by sampling nearest points, once for a rebuilt scene and once for a bake done ahead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/scene/World.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class NavAgentTest : public ::testing::Test {
 protected:
  // A walkable box whose top face is at y = 0, centred on `center` in x and z.
  Object* Ground(Vec3 center = {}, Vec3 size = {40, 1, 40}) {
    Object* g = world.CreateObject("ground");
    // Lowering the centre by half the height puts the top face level with the given centre: a box
    // 1 high is placed at y = -0.5.
    g->SetPosition(center + Vec3(0, -size.y * 0.5f, 0));
    g->AddComponent<NavMeshSource>()->size = size;
    return g;
  }
  // Unlike Ground, this takes the true centre of the box, so a rock 3 high standing on the ground
  // is placed at y = 1.5.
  Object* Rock(Vec3 center, Vec3 size) {
    Object* o = world.CreateObject("rock");
    o->SetPosition(center);
    o->AddComponent<NavMeshObstacle>()->size = size;
    return o;
  }
  NavMeshAgent* Agent(Vec3 pos, float stop = 0) {
    Object* o = world.CreateObject("agent");
    o->SetPosition(pos);
    NavMeshAgent* a = o->AddComponent<NavMeshAgent>();
    a->stoppingDistance = stop;
    return a;
  }
  // Steps frames until `done` holds or `seconds` pass; `each` runs after every frame.
  void Run(double seconds, const std::function<void()>& each = {},
           const std::function<bool()>& done = {}) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      world.Step(kFrame);
      // Runs before the stop check, so the frame on which the condition comes true is still
      // recorded.
      if (each) each();
      if (done && done()) return;
    }
  }
  // Leaves height out, because a body on the mesh need not have exactly the y of the goal it is
  // compared with.
  static float Flat(Vec3 a, Vec3 b) { return Vec3(a.x - b.x, 0, a.z - b.z).Length(); }

  World world;
  // Taken from world, so it must stay declared after it.
  NavMeshSystem& nav = world.GetSystem<NavMeshSystem>();
};

TEST_F(NavAgentTest, ReachesDestinationAroundObstacleWithRemainingDistanceShrinking) {
  Ground();
  Rock({0, 1.5f, 0}, {6, 3, 6});
  NavMeshAgent* agent = Agent({0, 0, -10}, 1.5f);
  // The ground and the rock have only asked for a bake so far; this first frame carries it out.
  world.Step(kFrame);
  ASSERT_TRUE(nav.HasMesh());
  EXPECT_TRUE(std::isinf(agent->RemainingDistance())) << "no path yet";
  EXPECT_FALSE(agent->HasPath());

  const Vec3 goal{0, 0, 10};
  ASSERT_TRUE(agent->SetDestination(goal));
  std::vector<float> remaining;
  bool entered = false;
  // Zero velocity also holds before the agent sets off, so the stop condition asks for a path as
  // well.
  Run(
      20,
      [&] {
        Vec3 p = agent->GameObject().Position();
        // The rock is 6 wide and centred on the origin, so its footprint reaches 3 to each side.
        entered |= std::fabs(p.x) < 3.0f && std::fabs(p.z) < 3.0f;
        float r = agent->RemainingDistance();
        // The distance is infinite until a path is known; such frames are left out so that the
        // list holds real lengths.
        if (std::isfinite(r)) remaining.push_back(r);
      },
      [&] { return agent->Velocity() == Vec3() && agent->HasPath(); });

  EXPECT_FALSE(entered) << "the agent walked through the obstacle";
  // More than a second of samples is needed, or the check for shrinking below would pass on next
  // to nothing.
  ASSERT_GT(remaining.size(), 60u);
  // Even a path that touches the rock's corners is longer than this: 7.62 to (3, -3), 6 along the
  // side and 7.62 to the goal make 21.23.
  EXPECT_GT(remaining.front(), 21.0f) << "the path goes around the rock, longer than 20 m";
  for (size_t i = 1; i < remaining.size(); ++i)
    ASSERT_LE(remaining[i], remaining[i - 1] + 0.05f) << "remaining distance grew at frame " << i;
  EXPECT_LE(agent->RemainingDistance(), 1.5f);
  // The agent has to stop within its stopping distance of 1.5 but not run on far past that point.
  EXPECT_GT(agent->RemainingDistance(), 1.2f);
  EXPECT_NEAR(Flat(agent->GameObject().Position(), goal), 1.5f, 0.3f);
  EXPECT_EQ(agent->PathStatus(), NavPathStatus::Complete);
  EXPECT_EQ(nav.SteeringAgentCount(), 0u) << "an arrived agent leaves the crowd";

  // Standing costs nothing and moves nothing.
  Vec3 rest = agent->GameObject().Position();
  Run(1);
  EXPECT_EQ(agent->GameObject().Position(), rest);
}

TEST_F(NavAgentTest, DestinationOffTheMeshGoesToItsNearestPoint) {
  Ground();
  Rock({8, 1.5f, 8}, {4, 3, 4});
  struct Case {
    const char* name;
    Vec3 destination;
  } cases[] = {
      {"beyond the east edge", {100, 0, 0}},
      {"high above the ground", {-5, 30, 5}},
      {"inside the rock", {8, 0, 8}},
  };
  world.Step(kFrame);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshAgent* agent = Agent({-5, 0, -5});
    // The infinite radius lifts the search limit; the first destination lies 80 m past the edge at
    // x = 20.
    std::optional<Vec3> nearest = nav.NearestPoint(c.destination, INFINITY);
    ASSERT_TRUE(nearest.has_value());
    ASSERT_TRUE(agent->SetDestination(c.destination));
    Run(20, {}, [&] { return agent->Velocity() == Vec3() && agent->HasPath(); });
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Complete);
    // The agent reports the point on the mesh it was given in place of the one asked for.
    EXPECT_LT(Distance(agent->Destination(), *nearest), 0.01f);
    EXPECT_LT(Flat(agent->GameObject().Position(), *nearest), 0.15f);
    Vec3 p = agent->GameObject().Position();
    EXPECT_FALSE(std::fabs(p.x - 8) < 2 && std::fabs(p.z - 8) < 2) << "ended inside the rock";
    // The cases all start from the same spot, so the agent is removed before the next one is
    // placed there.
    world.Destroy(&agent->GameObject());
  }
}

TEST_F(NavAgentTest, UnreachableDestinationStopsWithoutError) {
  // The two grounds leave a gap from x = -5 to x = 10 that no path can cross.
  Ground({-15, 0, 0}, {20, 1, 20});  // x from -25 to -5
  Ground({15, 0, 0}, {10, 1, 10});   // an island, x from 10 to 20
  NavMeshAgent* walker = Agent({-15, 0, 0});
  Object* hovering = world.CreateObject("hovering");
  hovering->SetPosition({-15, 40, 5});
  NavMeshAgent* flier = hovering->AddComponent<NavMeshAgent>();
  world.Step(kFrame);
  test::LogCapture log;

  // Told every frame, as a chasing creature is.
  Run(10, [&] {
    // Repeating the same order for 600 frames must neither keep the walker from arriving nor add a
    // warning per frame for the flier.
    walker->SetDestination({15, 0, 0});
    flier->SetDestination({-20, 0, 0});
  });
  EXPECT_EQ(walker->PathStatus(), NavPathStatus::Partial);
  EXPECT_TRUE(walker->HasPath());
  // The ground ends at x = -5; the allowed range from -6 to -5 leaves room for the margin kept
  // from the edge.
  EXPECT_NEAR(walker->GameObject().Position().x, -5.5f, 0.5f) << "waits at the shore nearest";
  EXPECT_EQ(walker->Velocity(), Vec3());
  // The distance is measured to the end of the partial path, not to the goal, which is still about
  // 20 m away.
  EXPECT_LT(walker->RemainingDistance(), 0.5f);

  EXPECT_EQ(flier->PathStatus(), NavPathStatus::Invalid);
  EXPECT_FALSE(flier->HasPath());
  EXPECT_TRUE(std::isinf(flier->RemainingDistance()));
  EXPECT_EQ(hovering->Position(), Vec3(-15, 40, 5)) << "an agent off the mesh stands";
  EXPECT_EQ(nav.SteeringAgentCount(), 0u);
  ASSERT_EQ(log.All().size(), 1u) << "one line for the agent off the mesh, no flood";
  EXPECT_TRUE(log.Contains("hovering"));
}

TEST_F(NavAgentTest, DisablingDeactivatingOrDestroyingStopsTheAgent) {
  Ground();
  struct Case {
    const char* name;
    std::function<void(NavMeshAgent*)> stop;
    bool gone;
  } cases[] = {
      {"disabled", [](NavMeshAgent* a) { a->SetEnabled(false); }, false},
      {"deactivated", [](NavMeshAgent* a) { a->GameObject().SetActive(false); }, false},
      {"destroyed", [this](NavMeshAgent* a) { world.Destroy(&a->GameObject()); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshAgent* agent = Agent({-15, 0, 0});
    // Becomes empty when the object is destroyed, so it can still be asked afterwards, unlike the
    // plain agent pointer.
    Ref<Object> body(&agent->GameObject());
    agent->SetDestination({15, 0, 0});
    Run(1);
    // The agent has to be steering first, otherwise the zero after the stop would prove nothing.
    ASSERT_EQ(nav.SteeringAgentCount(), 1u);
    c.stop(agent);
    world.Step(kFrame);
    EXPECT_EQ(nav.SteeringAgentCount(), 0u);
    // The agent pointer is dangling in this case, so the checks that use it are skipped.
    if (c.gone) {
      EXPECT_FALSE(body);
      continue;
    }
    Vec3 at = body->Position();
    Run(1);
    EXPECT_EQ(body->Position(), at);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_TRUE(std::isinf(agent->RemainingDistance()));
    EXPECT_EQ(agent->Velocity(), Vec3());
    EXPECT_FALSE(agent->IsActiveAndEnabled());
    {
      test::LogCapture log;
      EXPECT_FALSE(agent->SetDestination({15, 0, 5}));
      // The repeated order is refused as well but adds no second line to the log.
      EXPECT_FALSE(agent->SetDestination({15, 0, 5}));
      EXPECT_EQ(log.All().size(), 1u);
    }
    // Back on, it has forgotten its old destination.
    agent->SetEnabled(true);
    // Both switches are turned on because the case decides which of them was off; the other call
    // changes nothing.
    body->SetActive(true);
    Run(1);
    EXPECT_EQ(body->Position(), at);
    world.Destroy(body.Get());
  }
  // A call through a reference to a gone agent does nothing.
  Ref<NavMeshAgent> none;
  EXPECT_FALSE(none->SetDestination({1, 0, 1}));
}

TEST_F(NavAgentTest, CopyOfAWalkingCreatureStartsWithoutAPath) {
  Ground();
  NavMeshAgent* original = Agent({-10, 0, -10});
  original->speed = 2;
  original->SetDestination({10, 0, 10});
  // Gets the original under way, so that it has a path and a speed at the moment it is copied.
  Run(0.5);
  Object* copy = world.Instantiate(original->GameObject(), {-10, 0, 10}, Quat());
  NavMeshAgent* twin = copy->GetComponent<NavMeshAgent>();
  ASSERT_NE(twin, nullptr);
  // The configured speed is copied, while the path of the walk in progress is not.
  EXPECT_EQ(twin->speed, 2.0f);
  EXPECT_FALSE(twin->HasPath());
  Run(1);
  EXPECT_EQ(copy->Position(), Vec3(-10, 0, 10)) << "the copy stands until sent";
  twin->SetDestination({10, 0, -10});
  Run(20, {}, [&] {
    return original->Velocity() == Vec3() && twin->Velocity() == Vec3() && twin->HasPath();
  });
  EXPECT_LT(Flat(original->GameObject().Position(), {10, 0, 10}), 0.1f);
  EXPECT_LT(Flat(copy->Position(), {10, 0, -10}), 0.1f);
}

TEST_F(NavAgentTest, AngularSpeedLimitsTurning) {
  Ground();
  for (float rate : {90.0f, 360.0f}) {
    SCOPED_TRACE(rate);
    NavMeshAgent* agent = Agent({0, 0, 5});
    agent->angularSpeed = rate;
    Object& body = agent->GameObject();
    ASSERT_TRUE(agent->SetDestination({0, 0, -15}));  // straight behind it
    Quat last = body.Rotation();
    float maxStep = 0;
    bool movedFirst = false;
    Run(3, [&] {
      // Keeps the largest turn made in one frame. At 60 frames a second, 90 degrees per second
      // allows 1.5 degrees and 360 allows 6.
      maxStep = std::max(maxStep, Angle(last, body.Rotation()));
      last = body.Rotation();
      // Notes a frame on which the body has already moved towards the goal while still facing less
      // than 60 degrees from its first direction, as cos 60 is 0.5.
      movedFirst |= body.Position().z < 5 && Dot(body.Forward(), Vec3::Forward()) > 0.5f;
    });
    EXPECT_LE(maxStep, rate * kFrame + 0.01f);
    EXPECT_GT(maxStep, rate * kFrame * 0.9f) << "turns at its full rate";
    EXPECT_TRUE(movedFirst) << "walks off before it has turned round";
    EXPECT_GT(Dot(body.Forward(), Vec3(0, 0, -1)), 0.99f) << "faces its motion in the end";
    world.Destroy(&body);
  }
}

TEST_F(NavAgentTest, BaseOffsetRaisesTheBodyWhileWalkingAndStanding) {
  Ground();
  NavMeshAgent* agent;
  {
    // The offset is set in the same build scope that creates the agent, so it is in place before
    // the first frame.
    World::BuildScope build(world);
    agent = Agent({0, 0, 0});
    agent->baseOffset = 0.5f;
  }
  Object& body = agent->GameObject();
  agent->SetDestination({10, 0, 0});
  float lowest = INFINITY, highest = -INFINITY;
  Run(6, [&] {
    lowest = std::min(lowest, body.Position().y);
    highest = std::max(highest, body.Position().y);
  });
  EXPECT_NEAR(lowest, 0.5f, 0.15f);
  EXPECT_NEAR(highest, 0.5f, 0.15f);
  // The agent must have arrived, because the steps below are about a standing body that is no
  // longer in the crowd.
  ASSERT_EQ(nav.SteeringAgentCount(), 0u);

  // Sinking while standing: each change moves the body at the next frame.
  float stand = body.Position().y;
  agent->baseOffset = -0.05f;
  world.Step(kFrame);
  // Going from 0.5 to -0.05 lowers the body by 0.55; the next change to -1 makes it 1.5 below the
  // same starting height.
  EXPECT_NEAR(body.Position().y, stand - 0.55f, 1e-4f);
  agent->baseOffset = -1.0f;
  world.Step(kFrame);
  EXPECT_NEAR(body.Position().y, stand - 1.5f, 1e-4f);
  EXPECT_EQ(agent->baseOffset, -1.0f) << "the designer value is kept exactly";
}

TEST_F(NavAgentTest, ChasingAMovingTargetKeepsAKnownRemainingDistance) {
  Ground();
  Rock({0, 1.5f, 0}, {4, 3, 4});
  NavMeshAgent* hunter = Agent({-12, 0, -12}, 2.0f);
  hunter->speed = 5;
  Object* prey = world.CreateObject("prey");
  prey->SetPosition({10, 0, -10});
  int unknown = 0, frames = 0;
  Run(12, [&] {
    // The prey walks along z, then stops; the hunter re-aims every frame while not close.
    if (frames < 360) prey->SetPosition(prey->Position() + Vec3(0, 0, 2.0f * kFrame));
    if (Distance(hunter->GameObject().Position(), prey->Position()) > hunter->stoppingDistance)
      hunter->SetDestination(prey->Position());
    // The first ten frames are excused while the first path is being found. After that the
    // re-aiming must not make the distance infinite even once. The prey walks for 360 frames, 12 m
    // in all, from z = -10 to z = 2.
    if (++frames > 10 && !std::isfinite(hunter->RemainingDistance())) ++unknown;
  });
  EXPECT_EQ(unknown, 0) << "the remaining distance went unknown while chasing";
  EXPECT_LE(Distance(hunter->GameObject().Position(), prey->Position()), 2.3f);
  EXPECT_LE(hunter->RemainingDistance(), 2.0f);
  EXPECT_EQ(nav.SteeringAgentCount(), 0u);
}

TEST_F(NavAgentTest, StoppedAgentKeepsItsPathAndWarpDropsIt) {
  Ground();
  NavMeshAgent* agent = Agent({-10, 0, 0});
  Object& body = agent->GameObject();
  agent->SetDestination({10, 0, 0});
  Run(1);
  agent->isStopped = true;
  // Gives the agent time to come to a halt; the position is read only after that.
  Run(1);
  Vec3 held = body.Position();
  Run(1);
  EXPECT_LT(Distance(body.Position(), held), 0.01f);
  EXPECT_TRUE(agent->HasPath());
  // Nothing stands in the way, so the path is straight and its length equals the plain distance to
  // the goal.
  EXPECT_NEAR(agent->RemainingDistance(), Distance(held, {10, 0, 0}), 0.1f);
  agent->isStopped = false;
  Run(10, {}, [&] { return agent->Velocity() == Vec3(); });
  EXPECT_LT(Flat(body.Position(), {10, 0, 0}), 0.1f);

  // The point lies 3 m above the ground, and the body is set down on the mesh beneath it.
  ASSERT_TRUE(agent->Warp({5, 3, 5}));
  EXPECT_LT(Distance(body.Position(), {5, 0, 5}), 0.15f);
  EXPECT_FALSE(agent->HasPath());
  test::LogCapture log;
  EXPECT_FALSE(agent->Warp({100, 0, 100}));
  EXPECT_TRUE(log.Contains("Warp"));
  // The refused warp must leave the body where the first one put it.
  EXPECT_LT(Distance(body.Position(), {5, 0, 5}), 0.15f);
}

TEST_F(NavAgentTest, TriangleSourceIsWalkedOnInEitherWinding) {
  // A ramp from y = 0 at x = -10 up to y = 2 at x = 10, 20 m wide.
  for (bool flipped : {false, true}) {
    SCOPED_TRACE(flipped ? "clockwise" : "counter-clockwise");
    World w;
    Object* ramp = w.CreateObject("ramp");
    auto* src = ramp->AddComponent<NavMeshSource>();
    src->shape = NavMeshSource::Shape::Triangles;
    src->vertices = {{-10, 0, -10}, {10, 2, -10}, {10, 2, 10}, {-10, 0, 10}};
    // Both lists cover the same two triangles with the corner order reversed, so neither winding
    // may turn the ramp into an underside that cannot be walked on.
    src->triangles =
        flipped ? std::vector<int>{0, 1, 2, 0, 2, 3} : std::vector<int>{0, 2, 1, 0, 3, 2};
    Object* o = w.CreateObject("walker");
    o->SetPosition({-8, 0.2f, 0});
    NavMeshAgent* agent = o->AddComponent<NavMeshAgent>();
    w.Step(kFrame);
    // The ramp rises 0.1 per metre from x = -10, so its surface is at 1.8 where x = 8 and at 0.2
    // where the walker starts.
    ASSERT_TRUE(agent->SetDestination({8, 1.8f, 0}));
    for (int i = 0; i < 600 && !(agent->Velocity() == Vec3() && agent->HasPath()); ++i)
      w.Step(kFrame);
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Complete);
    EXPECT_LT(Distance(o->Position(), {8, 1.8f, 0}), 0.25f);
  }
}

TEST_F(NavAgentTest, MeshBakesOnTheFirstFrameAfterChangesAndGoesWithItsScene) {
  world.RegisterScene("Field", [](World& w) {
    Object* g = w.CreateObject("ground");
    g->SetPosition({0, -0.5f, 0});
    g->AddComponent<NavMeshSource>()->size = {40, 1, 40};
  });
  world.RegisterScene("Baked", [](World& w) {
    Object* g = w.CreateObject("ground");
    g->SetPosition({0, -0.5f, 0});
    g->AddComponent<NavMeshSource>()->size = {40, 1, 40};
    // Baking here also settles the pending request, so the step after loading must leave the count
    // as it is.
    w.GetSystem<NavMeshSystem>().Bake();  // the builder bakes itself: no second bake later
  });
  world.RegisterScene("Menu", [](World&) {});

  ASSERT_TRUE(world.LoadSceneNow("Field"));
  EXPECT_TRUE(nav.BakePending());
  world.Step(kFrame);
  EXPECT_TRUE(nav.HasMesh());
  int bakes = nav.BakeCount();
  world.Step(kFrame);
  EXPECT_EQ(nav.BakeCount(), bakes) << "nothing changed, nothing baked";

  // A hut put down later cuts its hole on the next frame.
  ASSERT_TRUE(nav.NearestPoint({5, 0, 5}, 0.5f).has_value());
  Object* hut = Rock({5, 1, 5}, {4, 2, 4});
  EXPECT_TRUE(nav.BakePending());
  world.Step(kFrame);
  EXPECT_EQ(nav.BakeCount(), bakes + 1);
  // The hut is 4 wide, so its nearest edge is 2 m from the centre and a search of 1.5 m finds no
  // ground.
  EXPECT_FALSE(nav.NearestPoint({5, 0, 5}, 1.5f).has_value()) << "the hut's footprint is a hole";
  hut->SetActive(false);
  world.Step(kFrame);
  EXPECT_TRUE(nav.NearestPoint({5, 0, 5}, 0.5f).has_value()) << "and it closes when the hut goes";

  ASSERT_TRUE(world.LoadSceneNow("Menu"));
  EXPECT_FALSE(nav.HasMesh()) << "the old scene's mesh went with it";
  world.Step(kFrame);
  EXPECT_FALSE(nav.HasMesh());

  ASSERT_TRUE(world.LoadSceneNow("Baked"));
  // Checked before any step: the mesh comes from the scene's own Bake and not from the first
  // frame.
  EXPECT_TRUE(nav.HasMesh());
  bakes = nav.BakeCount();
  world.Step(kFrame);
  EXPECT_EQ(nav.BakeCount(), bakes);
}

TEST_F(NavAgentTest, ObstaclePutInTheWayMidWalkIsWalkedAround) {
  Ground();
  NavMeshAgent* agent = Agent({0, 0, -15});
  agent->SetDestination({0, 0, 15});
  // The agent is already on a straight path along x = 0 when the rock lands across it, so the old
  // path has to be replaced.
  Run(1);
  Rock({0, 1.5f, 0}, {8, 3, 2});
  bool entered = false;
  Run(
      20,
      [&] {
        Vec3 p = agent->GameObject().Position();
        entered |= std::fabs(p.x) < 4 && std::fabs(p.z) < 1;
      },
      [&] { return agent->Velocity() == Vec3() && agent->HasPath(); });
  EXPECT_FALSE(entered);
  EXPECT_LT(Flat(agent->GameObject().Position(), {0, 0, 15}), 0.1f);
}

}  // namespace
}  // namespace dc

namespace dc {
namespace {

// A scene built again from the same ground must get the very mesh it had, now from the kept
// bake; a changed ground must not.
TEST_F(NavAgentTest, ASceneBuiltAgainGetsTheSameMeshAndAChangedOneItsOwn) {
  const auto build = [this](float rockX) {
    Ground();
    Rock({rockX, 1.5f, 0}, {6, 3, 6});
    EXPECT_TRUE(nav.Bake());
  };
  // Samples a grid of 13 by 13 points, 3 m apart. A point with no mesh within 2 m becomes (99, 99,
  // 99), so holes are compared as well as ground.
  const auto probe = [this] {
    std::vector<Vec3> points;
    for (float x = -18; x <= 18; x += 3)
      for (float z = -18; z <= 18; z += 3)
        points.push_back(nav.NearestPoint({x, 0.5f, z}, 2).value_or(Vec3(99, 99, 99)));
    return points;
  };
  world.RegisterScene("Lake", [](World&) {});
  build(0);
  const std::vector<Vec3> first = probe();
  // Loading an empty scene removes the ground, the rock and the mesh, so the next build starts
  // from nothing.
  ASSERT_TRUE(world.LoadSceneNow("Lake"));
  build(0);
  const std::vector<Vec3> again = probe();
  ASSERT_EQ(first.size(), again.size());
  for (size_t i = 0; i < first.size(); ++i) {
    // Compared exactly and without a tolerance, because the rebuilt mesh has to be the very same
    // one.
    EXPECT_EQ(first[i].x, again[i].x) << i;
    EXPECT_EQ(first[i].z, again[i].z) << i;
  }
  ASSERT_TRUE(world.LoadSceneNow("Lake"));
  build(9);
  const std::vector<Vec3> moved = probe();
  bool differs = false;
  // Comparing x is enough: the sample at x = 9, z = 0 was open ground, and now lies 3 m inside the
  // moved rock, past the 2 m search, so its x becomes 99.
  for (size_t i = 0; i < first.size(); ++i) differs = differs || first[i].x != moved[i].x;
  EXPECT_TRUE(differs) << "the moved rock must cut a different hole";
}

}  // namespace
}  // namespace dc

namespace dc {
namespace {

// A bake left to a worker while the scene goes on loading must give the very mesh Bake gives,
// be there for the first agent that needs it, and still report a scene with nothing to walk.
TEST(NavBakeAheadTest, GivesTheMeshBakeGivesAtFirstNeedAndReportsNoMesh) {
  const auto build = [](World& w) {
    Object* g = w.CreateObject("ground");
    g->SetPosition({0, -0.5f, 0});
    g->AddComponent<NavMeshSource>()->size = {40, 1, 40};
    Object* rock = w.CreateObject("rock");
    rock->SetPosition({0, 1.5f, 0});
    rock->AddComponent<NavMeshObstacle>()->size = {6, 3, 6};
  };
  const auto probe = [](NavMeshSystem& nav) {
    std::vector<Vec3> points;
    for (float x = -18; x <= 18; x += 3)
      for (float z = -18; z <= 18; z += 3)
        points.push_back(nav.NearestPoint({x, 0.5f, z}, 2).value_or(Vec3(99, 99, 99)));
    return points;
  };
  // Declared outside the blocks because it has to outlive the world it was sampled from.
  std::vector<Vec3> baked;
  {
    World w;
    build(w);
    ASSERT_TRUE(w.GetSystem<NavMeshSystem>().Bake());
    baked = probe(w.GetSystem<NavMeshSystem>());
  }
  {
    World w;  // its own, empty bake cache: the worker really bakes
    build(w);
    NavMeshSystem& nav = w.GetSystem<NavMeshSystem>();
    nav.BakeAhead("no mesh");
    Object* o = w.CreateObject("walker");
    NavMeshAgent* agent = o->AddComponent<NavMeshAgent>();
    // No frame has been stepped since BakeAhead, so the warp can succeed only if the mesh is there
    // by the time the agent asks for it.
    EXPECT_TRUE(agent->Warp({10, 0, 10})) << "the first agent waits for the mesh";
    const std::vector<Vec3> ahead = probe(nav);
    ASSERT_EQ(baked.size(), ahead.size());
    for (size_t i = 0; i < baked.size(); ++i) {
      EXPECT_EQ(baked[i].x, ahead[i].x) << i;
      EXPECT_EQ(baked[i].y, ahead[i].y) << i;
      EXPECT_EQ(baked[i].z, ahead[i].z) << i;
    }
  }
  {
    test::LogCapture log;
    World w;
    NavMeshSystem& nav = w.GetSystem<NavMeshSystem>();
    nav.BakeAhead("CareerAndQuestMode: no mesh");
    // This world has no ground, so there is nothing to walk on. Asking for the mesh must give
    // false, and the text passed to BakeAhead must be in the log by then.
    EXPECT_FALSE(nav.HasMesh());
    EXPECT_TRUE(log.Contains("CareerAndQuestMode: no mesh"));
    // Asks a second time, so that the count below would catch the warning being repeated.
    nav.HasMesh();
    size_t lines = 0;
    for (const std::string& line : log.Warnings()) lines += line == "CareerAndQuestMode: no mesh";
    EXPECT_EQ(lines, 1u) << "said once";
  }
}

}  // namespace
}  // namespace dc
