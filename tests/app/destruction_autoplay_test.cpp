// The bot plays every Destruction level of the real scene from the command line's presets.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/Autoplayer.h"
#include "app/runner/Options.h"
#include "app/runner/Runner.h"
#include "scenes/DestructionMode.h"
#include "scenes/GameScenes.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

struct LevelRun {
  int level;
  int framesPerSecond;  // the headless loop's frame step is 1 / this
  bool firstPlay;       // no SecondTimeRun: the tutorial freezes play until the bot taps it away
};

// Phones refresh from 30 to 144 frames a second; every level is won at the slowest, the usual
// and the fastest of them within the share of its clock the level gives a good player.
class DestructionLevel : public testing::TestWithParam<LevelRun> {};

AutoplayReport Play(const LevelRun& run, int& status, std::string& trace) {
  test::TempFolder data;
  const std::string select = "DestructionLevelSelct=" + std::to_string(run.level);
  const std::string step = std::to_string(1.0 / run.framesPerSecond);
  std::vector<const char*> argv = {"deltacroc", "--autoplay",    "--scene", "DestructionMode",
                                   "--seconds", "400",           "--frame-step", step.c_str(),
                                   "--set",     "CurrentMode=1", "--set",   select.c_str()};
  if (!run.firstPlay) {
    argv.push_back("--set");
    argv.push_back("SecondTimeRun=1");
  }
  std::string message;
  int exitCode = 0;
  std::optional<RunOptions> o =
      ParseOptions(static_cast<int>(argv.size()), argv.data(), message, exitCode);
  EXPECT_TRUE(o) << message;
  AutoplayReport r;
  if (!o) return r;
  EXPECT_TRUE(o->headless) << "the bot plays headless";
  o->dataDir = data.Path().string();
  std::ostringstream out, messages;
  status = RunHeadless(*o, out, messages, RegisterGameScenes, &r);
  trace = out.str();
  return r;
}

TEST_P(DestructionLevel, IsWonByTheBotWithinItsShareOfTheClockAtThisFrameRate) {
  const LevelRun run = GetParam();
  int status = -1;
  std::string trace;
  const AutoplayReport r = Play(run, status, trace);
  const std::string line = r.Line();
  EXPECT_NE(trace.find(line), std::string::npos) << "the outcome is printed untraced";
  ASSERT_EQ(r.outcome, AutoplayReport::Outcome::Won) << line;
  EXPECT_EQ(status, 0);
  EXPECT_EQ(r.level, run.level);
  EXPECT_FLOAT_EQ(r.timeLimit, destruction_levels::Level(run.level).timeLimit);
  EXPECT_GT(r.bites + r.breaths, 0) << "the bot bites and breathes fire as well as charging";
  EXPECT_LE(r.ShareAfterOpening(), destruction_levels::ParShare(run.level))
      << line << ", " << r.openingUsed << " s of it before the bot could steer";
  std::printf("[ destruction level %d at %3d fps ] %s, %.0f%% of the clock\n", run.level,
              run.framesPerSecond, line.c_str(), r.ShareAfterOpening() * 100);
}

std::vector<LevelRun> EveryLevel() {
  std::vector<LevelRun> runs;
  for (int fps : {30, 60, 144})
    for (int level = 0; level < destruction_levels::kCount; ++level)
      runs.push_back({level, fps, false});
  runs.push_back({0, 60, true});
  return runs;
}

INSTANTIATE_TEST_SUITE_P(Autoplay, DestructionLevel, testing::ValuesIn(EveryLevel()),
                         [](const testing::TestParamInfo<LevelRun>& info) {
                           return "Level" + std::to_string(info.param.level) + "At" +
                                  std::to_string(info.param.framesPerSecond) + "Fps" +
                                  (info.param.firstPlay ? "FirstPlay" : "");
                         });

}  // namespace
}  // namespace dc
