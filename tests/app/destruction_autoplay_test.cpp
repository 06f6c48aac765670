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

// Plays the Destruction scene headless once per LevelRun and checks that the bot wins inside the
// clock. EveryLevel builds the parameters, and Play turns each into a command line, parses it,
// runs it and hands back the bot's report with the exit status and printed output. A separate
// plain test checks the level table without running the scene.
struct LevelRun {
  int level;
  bool firstPlay;  // no SecondTimeRun: the tutorial freezes play until the bot taps it away
};

class DestructionLevel : public testing::TestWithParam<LevelRun> {};

// Fills status and trace only when the options parse; otherwise the caller keeps its own starting
// values and gets a default report.
AutoplayReport Play(const LevelRun& run, int& status, std::string& trace) {
  test::TempFolder data;
  // A named string, because argv keeps only its c_str() pointer, which must stay valid through
  // ParseOptions.
  const std::string select = "DestructionLevelSelct=" + std::to_string(run.level);
  std::vector<const char*> argv = {"deltacroc", "--autoplay", "--scene", "DestructionMode",
                                   "--seconds", "400",        "--set",   "CurrentMode=1",
                                   "--set",     select.c_str()};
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
  // EXPECT_TRUE records a failure but carries on, and ASSERT_TRUE cannot be used in a function
  // that returns a value, so this return keeps the empty optional from being dereferenced.
  if (!o) return r;
  EXPECT_TRUE(o->headless) << "the bot plays headless";
  o->dataDir = data.Path().string();
  std::ostringstream out, messages;
  status = RunHeadless(*o, out, messages, RegisterGameScenes, &r);
  trace = out.str();
  return r;
}

TEST_P(DestructionLevel, IsWonByTheBotWithinItsTimeLimit) {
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
  EXPECT_LE(r.timeUsed, r.timeLimit);
  EXPECT_GT(r.bites + r.breaths, 0) << "the bot bites and breathes fire as well as charging";

  // A good player should have a fifth to a third of the clock to spare; outside that band the
  // level designer hears of it, the test does not fail for it.
  const float spare = r.TimeToSpare() / r.timeLimit;
  // The 1e-4 slack absorbs float rounding at both edges. With a 100 s limit, 20 s to spare gives
  // 0.2 and is in the band; 35 s gives 0.35 and is printed as more than a third.
  const bool inBand = spare >= 0.2f - 1e-4f && spare <= 1.0f / 3 + 1e-4f;
  std::printf("[ destruction level %d ] %s, %.1f s to spare (%.0f%%), %d bites, %d breaths%s\n",
              run.level, line.c_str(), r.TimeToSpare(), spare * 100, r.bites, r.breaths,
              inBand         ? ""
              : spare < 0.2f ? " - less than a fifth to spare"
                             : " - more than a third to spare");
}

TEST(DestructionLevels, TargetsAndLimitsRiseAndTheSceneOffersEnoughPoints) {
  for (int i = 1; i < destruction_levels::kCount; ++i) {
    EXPECT_GT(destruction_levels::Level(i).target, destruction_levels::Level(i - 1).target) << i;
    EXPECT_GT(destruction_levels::Level(i).timeLimit, destruction_levels::Level(i - 1).timeLimit)
        << i;
  }
  // The loop has shown that targets rise, so beating the last one covers every level.
  EXPECT_GT(destruction_levels::PointsOnOffer(),
            destruction_levels::Level(destruction_levels::kCount - 1).target);
}

std::vector<LevelRun> EveryLevel() {
  std::vector<LevelRun> runs;
  for (int level = 0; level < destruction_levels::kCount; ++level) runs.push_back({level, false});
  runs.push_back({0, true});
  return runs;
}

INSTANTIATE_TEST_SUITE_P(Autoplay, DestructionLevel, testing::ValuesIn(EveryLevel()),
                         [](const testing::TestParamInfo<LevelRun>& info) {
                           // Test names must be unique within the suite, and level 0 runs twice:
                           // the suffix gives Level0 and Level0FirstPlay.
                           return "Level" + std::to_string(info.param.level) +
                                  (info.param.firstPlay ? "FirstPlay" : "");
                         });

}  // namespace
}  // namespace dc
