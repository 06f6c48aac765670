// Every scene played by the bot writes nothing into the detached stand-ins that absorb calls
// through empty references, and never reaches for a play manager the scene does not have.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/runner/Options.h"
#include "app/runner/Runner.h"
#include "engine/scene/StandIns.h"
#include "engine/scene/StandInsMade.h"
#include "scenes/CareerLevels.h"
#include "scenes/GameScenes.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

struct Played {
  std::string name;
  std::string scene;  // "" for a plain start through the menus
  std::vector<std::pair<std::string, std::string>> sets;
  double seconds;
};

// A run names itself in the test's output.
void PrintTo(const Played& p, std::ostream* os) { *os << p.name; }

std::vector<std::pair<std::string, std::string>> Career(int level, bool firstPlay = false) {
  return {{"CurrentMode", "2"},
          {"CareerLevelSelct", std::to_string(level)},
          {"SecondTimeRun", firstPlay ? "0" : "1"},
          {"FirstTimeRun", "1"}};
}

std::vector<Played> Runs() {
  const std::vector<std::pair<std::string, std::string>> seen = {{"SecondTimeRun", "1"},
                                                                 {"FirstTimeRun", "1"}};
  std::vector<Played> runs = {
      {"PlainStart", "", {}, 300},
      {"Quest", "CareerAndQuestMode", {{"CurrentMode", "1"}, seen[0], seen[1]}, 120},
      {"CareerFirstPlay", "CareerAndQuestMode", Career(0, true), 60},
      {"CareerModeFirstPlay", "CareerMode", Career(0, true), 60},
      {"LvlFailScene", "LvlFailScene", seen, 10},
      {"QuitScene", "QuitScene", seen, 10},
  };
  // Every Career level in both of its scenes: races, one and two kinds, beasts, jet-skis.
  for (int level = 0; level < career_levels::kCount; ++level) {
    runs.push_back({"Career" + std::to_string(level), "CareerAndQuestMode", Career(level), 300});
    runs.push_back({"CareerMode" + std::to_string(level), "CareerMode", Career(level), 300});
  }
  for (const char* level : {"0", "5", "9"}) {
    auto sets = seen;
    sets.emplace_back("DestructionLevelSelct", level);
    runs.push_back({std::string("Destruction") + level, "DestructionMode", sets, 200});
  }
  return runs;
}

class StandIns : public testing::TestWithParam<Played> {};

TEST_P(StandIns, StayAsMadeWhileTheBotPlays) {
  const Played& p = GetParam();
  test::TempFolder data;
  RunOptions o;
  o.headless = o.autoplay = true;
  o.scene = p.scene;
  o.seconds = p.seconds;
  o.dataDir = data.Path().string();
  o.sets = p.sets;
  if (o.scene.empty()) o.autoplayCareer = 0;
  detail::KeepStandInsAsTheyAre();  // whatever ran earlier in this process is not this run's
  std::ostringstream trace, messages;
  RunHeadless(o, trace, messages, RegisterGameScenes);
  std::string written;
  for (const std::string& type : detail::WrittenStandIns()) written += " " + type;
  EXPECT_EQ(written, "") << "written through an empty reference or a missing manager";
  // Play code asks the scene's hosts; a manager's stand-in means it assumed one that is not there.
  for (const std::string& type : detail::MadeStandIns())
    for (const char* manager : {"dc::GameManager", "dc::CareerGameMnger", "dc::DestructionGameMnger"})
      EXPECT_NE(type, manager) << "a call went through the missing " << manager;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, StandIns, testing::ValuesIn(Runs()),
                         [](const testing::TestParamInfo<Played>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace dc
