// Every Career level can be won within its clock by the autoplayer, a good player who only uses
// the stick and the buttons, with at least the fifth of the clock to spare a good player is given.

#include <string>

#include "app/runner/Autoplayer.h"
#include "scene_play_fixture.h"
#include "scenes/CareerAndQuestMode.h"

namespace dc {
namespace {

class LevelsWinnable : public test::ScenePlay, public testing::WithParamInterface<int> {};

TEST_P(LevelsWinnable, AnExpertWinsWithTimeToSpare) {
  const int index = GetParam();
  const career_levels::LevelInfo& row = career_levels::Level(index);
  SCOPED_TRACE("level " + std::to_string(index) + " " + row.title);
  Load(2, index);
  Autoplayer bot;
  bot.Attach(world());
  float left = row.timeLimit;
  RunUntil(
      [&] {
        if (gm->IsTimeRun) left = Level()->CurrentTime;  // the clock when the level was won
        bot.AfterFrame();
        return false;
      },
      row.timeLimit + 20);  // ends at the result scene
  ASSERT_EQ(Loaded(), scene_names::LvlCompScene) << "the bot did not win";
  const float used = row.timeLimit - left;
  const float spare = 1 - used / row.timeLimit;
  const std::string report =
      "the expert took " + std::to_string(used) + " s of " + std::to_string(row.timeLimit) + " s";
  EXPECT_GE(spare, 0.2f) << report;
}

INSTANTIATE_TEST_SUITE_P(EveryCareerLevel, LevelsWinnable,
                         testing::Range(0, career_levels::kCount));

}  // namespace
}  // namespace dc
