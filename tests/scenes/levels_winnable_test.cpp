// Every Career level can be won within its clock by the autoplayer, a good player who only uses
// the stick and the buttons, using no more of the clock left after the opening than the level's
// share for a good player allows (a person is given the rest).

#include <string>

#include "app/runner/Autoplayer.h"
#include "scene_play_fixture.h"
#include "scenes/CareerAndQuestMode.h"

namespace dc {
namespace {

class LevelsWinnable : public test::ScenePlay, public testing::WithParamInterface<int> {};

TEST_P(LevelsWinnable, AnExpertWinsWithinItsShareOfTheClock) {
  const int index = GetParam();
  const career_levels::LevelInfo& row = career_levels::Level(index);
  SCOPED_TRACE("level " + std::to_string(index) + " " + row.title);
  Load(2, index);
  Autoplayer bot;
  bot.Attach(world());
  RunUntil(
      [&] {
        bot.AfterFrame();
        return false;
      },
      row.timeLimit + 20);  // ends at the result scene
  bot.AfterFrame();         // sees the result scene
  ASSERT_EQ(Loaded(), scene_names::LvlCompScene) << "the bot did not win";
  const AutoplayReport& r = bot.Report();
  EXPECT_EQ(r.outcome, AutoplayReport::Outcome::Won);
  EXPECT_NEAR(r.openingUsed, career_levels::kOpeningClock, 0.1f)
      << "the clock runs this long in the opening";
  EXPECT_LE(r.ShareAfterOpening(), career_levels::ParShare(index)) << r.Line();
}

INSTANTIATE_TEST_SUITE_P(EveryCareerLevel, LevelsWinnable,
                         testing::Range(0, career_levels::kCount));

}  // namespace
}  // namespace dc
