// Every Career level can be won within its clock by an expert who only uses the stick and the
// buttons, and a good player (taking 1.4 times as long) still has a fifth to a third of the
// clock to spare, as each level's designer row says.

#include <cstdio>
#include <string>

#include "level_bot.h"
#include "scene_play_fixture.h"
#include "scenes/CareerAndQuestMode.h"

namespace dc {
namespace {

using LevelsWinnable = test::ScenePlay;

// How much longer a good player takes than the bot, which never hesitates.
constexpr float kGoodPlayer = 1.4f;

TEST_F(LevelsWinnable, AGoodPlayerWinsEveryLevelWithTimeToSpare) {
  for (int index = 0; index < career_levels::kCount; ++index) {
    const career_levels::LevelInfo& row = career_levels::Level(index);
    SCOPED_TRACE("level " + std::to_string(index) + " " + row.title);
    FreshStore();
    Load(2, index);
    test::LevelBot bot(world(), *gm);
    float left = row.timeLimit;
    RunUntil(
        [&] {
          if (gm->IsTimeRun) left = Level()->CurrentTime;  // the clock when the level was won
          bot.Think();
          return false;
        },
        row.timeLimit + 20);  // ends at the result scene
    ASSERT_EQ(Loaded(), scene_names::LvlCompScene) << "the bot did not win";
    const float used = row.timeLimit - left;
    const float spare = 1 - kGoodPlayer * used / row.timeLimit;
    std::printf("level %2d %-15s expert %5.1f s, good player %5.1f s of %3.0f s (spare %2.0f%%)\n",
                index, row.title, used, kGoodPlayer * used, row.timeLimit, 100 * spare);
    EXPECT_GE(spare, 0.2f);
    EXPECT_LE(spare, 1.0f / 3.0f);
  }
}

}  // namespace
}  // namespace dc
