// Determinism of the real Career and Quest scene: the bot plays a Career level and a Quest run
// twice each, with physics and navigation, and both runs print the same bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/runner/Autoplayer.h"
#include "app/runner/Options.h"
#include "app/runner/Runner.h"
#include "core/Scenes.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "scenes/GameScenes.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

// Where every body and every agent is, to the last bit (hex floats): the headless trace shows
// store writes and events, this shows the simulation itself.
void AppendPoses(World& world, long long frame, std::string& out) {
  char line[160];
  std::snprintf(line, sizeof line, "frame %lld t=%a\n", frame, world.GetTime().gameTime);
  out += line;
  auto pose = [&](const char* what, const Object& o) {
    const Vec3 p = o.Position();
    std::snprintf(line, sizeof line, " %s %s %a %a %a\n", what, o.Name().c_str(), p.x, p.y, p.z);
    out += line;
  };
  for (Rigidbody* body : world.FindAll<Rigidbody>()) pose("body", body->GameObject());
  for (NavMeshAgent* agent : world.FindAll<NavMeshAgent>()) pose("agent", agent->GameObject());
}

struct Played {
  std::string trace;  // the runner's own --trace output, with the bot's outcome line
  std::string poses;  // every second of game time, every body and agent
  AutoplayReport report;
};

// The autoplayed headless run, as `deltacroc --autoplay --trace` runs it, with the poses taken
// after every 60th frame.
Played Play(const std::vector<std::pair<std::string, std::string>>& sets, double seconds) {
  test::TempFolder data;
  RunOptions o;
  o.headless = o.autoplay = o.trace = true;
  o.scene = std::string(scene_names::CareerAndQuestMode);
  o.seconds = seconds;
  o.seed = 11;
  o.dataDir = data.Path().string();
  o.sets = sets;

  Played played;
  std::ostringstream trace, messages;
  const long long frames = static_cast<long long>(seconds / o.frameStep);
  long long ran = 0;
  std::unique_ptr<Autoplayer> bot;
  FrameDriver driver;
  driver.started = [&](World& world) {
    bot = std::make_unique<Autoplayer>();
    bot->Attach(world);
  };
  driver.frame = [&](World& world) {
    if (ran >= frames || bot->Finished()) return false;
    ++ran;
    world.Step(o.frameStep);
    bot->AfterFrame();
    if (ran % 60 == 0) AppendPoses(world, ran, played.poses);
    return true;
  };
  driver.stopping = [&](World&) {
    played.report = bot->Report();
    bot.reset();
    trace << played.report.Line() << '\n';
  };
  EXPECT_EQ(RunGame(o, trace, messages, RegisterGameScenes, driver), 0) << messages.str();
  played.trace = trace.str();
  return played;
}

// The first line where two texts differ, for a readable failure.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream ia(a), ib(b);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool moreA = static_cast<bool>(std::getline(ia, la));
    const bool moreB = static_cast<bool>(std::getline(ib, lb));
    if (!moreA && !moreB) return "none";
    if (la != lb || moreA != moreB)
      return "line " + std::to_string(n) + ":\n  first:  " + la + "\n  second: " + lb;
  }
}

void ExpectSameTwice(const std::vector<std::pair<std::string, std::string>>& sets,
                     double seconds, bool expectWin) {
  const Played a = Play(sets, seconds);
  const Played b = Play(sets, seconds);
  // DC_POSES_DUMP=prefix keeps the poses, so two builds can be compared bit for bit.
  if (const char* dump = std::getenv("DC_POSES_DUMP")) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::ofstream(std::string(dump) + "_" + info->name() + ".txt") << a.poses;
  }
  EXPECT_EQ(a.trace, b.trace) << FirstDifference(a.trace, b.trace);
  EXPECT_EQ(a.poses, b.poses) << FirstDifference(a.poses, b.poses);
  EXPECT_EQ(a.report.bites, b.report.bites);
  EXPECT_EQ(a.report.breaths, b.report.breaths);
  // The runs must have played, or the comparison shows nothing.
  EXPECT_NE(a.poses.find(" agent "), std::string::npos) << "navigation took part";
  EXPECT_NE(a.poses.find(" body "), std::string::npos) << "physics took part";
  EXPECT_NE(a.trace.find("store set"), std::string::npos);
  if (expectWin) {
    EXPECT_EQ(a.report.outcome, AutoplayReport::Outcome::Won) << a.report.Line();
  }
}

TEST(RealSceneDeterminism, ACareerLevelPlayedTwiceByTheBotGivesTheSameTraceAndPoses) {
  // "WOLF PACK": two wolves on the navigation mesh, bitten through the physics volumes.
  ExpectSameTwice({{"CurrentMode", "2"},
                   {"CareerLevelSelct", "9"},
                   {"SecondTimeRun", "1"},
                   {"FirstTimeRun", "1"}},
                  120, true);
}

TEST(RealSceneDeterminism, AQuestRunPlayedTwiceByTheBotGivesTheSameTraceAndPoses) {
  ExpectSameTwice({{"CurrentMode", "0"}, {"SecondTimeRun", "1"}, {"FirstTimeRun", "1"}}, 45,
                  false);
}

}  // namespace
}  // namespace dc
