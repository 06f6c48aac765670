// The autoplayer from the main menu: the pilot walks the screens to the chosen Career level and
// the bot plays it; a locked level stops the run with a message; scripted taps reach the interface.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/runner/Autoplayer.h"
#include "app/runner/Options.h"
#include "app/runner/Runner.h"
#include "scenes/GameScenes.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

TEST(MenuPilot, WalksTheMenuToTheChosenLevelAndTheBotPlaysIt) {
  test::TempFolder data;
  RunOptions o;
  o.scene = "MainMenu";
  o.autoplay = true;
  o.autoplayCareer = 1;
  o.seconds = 300;
  o.trace = true;
  o.dataDir = data.Path().string();
  o.sets = {{"CareerLevelLocked", "1"}, {"SecondTimeRun", "1"}};
  std::ostringstream trace, messages;
  AutoplayReport report;
  RunHeadless(o, trace, messages, RegisterGameScenes, &report);
  // Winning is the level bot's business (tests/app/autoplay_test.cpp); here the level is reached
  // through the map and played to a result.
  EXPECT_NE(report.outcome, AutoplayReport::Outcome::None) << trace.str();
  EXPECT_EQ(report.level, 1);
  EXPECT_NE(trace.str().find("store set CurrentMode=2"), std::string::npos);
  EXPECT_NE(trace.str().find("scene CareerAndQuestMode"), std::string::npos);
}

TEST(MenuPilot, ALockedLevelStopsTheRunInTheMenu) {
  test::TempFolder data;
  RunOptions o;
  o.scene = "MainMenu";
  o.autoplay = true;
  o.autoplayCareer = 5;
  o.seconds = 60;
  o.dataDir = data.Path().string();
  std::ostringstream trace, messages;
  EXPECT_EQ(RunHeadless(o, trace, messages, RegisterGameScenes), 1);
  EXPECT_NE(messages.str().find("Career level 5 is locked (the highest unlocked is 0)"),
            std::string::npos)
      << messages.str();
}

TEST(ScriptedTaps, ReachTheNamedButtonsAtTheirTimesAndParseFromTheCommandLine) {
  const char* argv[] = {"deltacroc", "--tap", "SettingsBttn@3.5", "--tap", "PlayBttn@3",
                        "--tap", "Nowhere@4"};
  std::string message;
  int code = 0;
  auto parsed = ParseOptions(7, argv, message, code);
  ASSERT_TRUE(parsed) << message;
  ASSERT_EQ(parsed->taps.size(), 3u);
  EXPECT_EQ(parsed->taps[0].name, "PlayBttn");  // in time order
  const char* bad[] = {"deltacroc", "--tap", "PlayBttn"};
  EXPECT_FALSE(ParseOptions(3, bad, message, code));
  EXPECT_EQ(code, 64);

  test::TempFolder data;
  RunOptions o = *parsed;
  o.scene = "MainMenu";
  o.seconds = 5;
  o.trace = true;
  o.dataDir = data.Path().string();
  o.sets = {{"RewardDay", "7"}};
  std::ostringstream trace, messages;
  EXPECT_EQ(RunHeadless(o, trace, messages, RegisterGameScenes), 0);
  const std::string t = trace.str();
  EXPECT_NE(t.find("tap PlayBttn\n"), std::string::npos) << t;
  // Play put the loading cover up: the settings button under it no longer takes a tap.
  EXPECT_NE(t.find("tap SettingsBttn: no active object"), std::string::npos) << t;
  EXPECT_NE(t.find("tap Nowhere: no active object"), std::string::npos) << t;
}

// The tutorial card and the pause panel stop game time; a script must still get past them.
TEST(ScriptedTaps, PressButtonsWhileGameTimeIsFrozenAndListWhatCanBeTapped) {
  test::TempFolder data;
  RunOptions o;
  o.scene = "CareerAndQuestMode";
  o.seconds = 14;
  o.trace = true;
  o.listTaps = true;
  o.dataDir = data.Path().string();
  o.sets = {{"CurrentMode", "2"}, {"CareerLevelSelct", "0"}, {"FirstTimeRun", "1"}};
  o.taps = {{"GotIt", 9}, {"PauseButton", 10}, {"Resume", 11}};
  std::ostringstream trace, messages;
  EXPECT_EQ(RunHeadless(o, trace, messages, RegisterGameScenes), 0);
  const std::string t = trace.str();
  for (const char* made : {"tap GotIt\n", "tap PauseButton\n", "tap Resume\n"})
    EXPECT_NE(t.find(made), std::string::npos) << made << t;
  // Play runs again: the listing at the stop has the play buttons and no tutorial or pause panel.
  EXPECT_NE(t.find("tap targets in scene CareerAndQuestMode:\n"), std::string::npos) << t;
  EXPECT_NE(t.find("tap target AttackBttn \"BITE\"\n"), std::string::npos) << t;
  EXPECT_EQ(t.find("tap target GotIt"), std::string::npos) << t;
  EXPECT_EQ(t.find("tap target Resume"), std::string::npos) << t;
}

}  // namespace
}  // namespace dc
