// The "MainMenu" scene and its designer tables: skins, the daily-reward ladder's settings and
// the achievements' texts.
#pragma once

#include <array>

#include "menu/DailyReward.h"

namespace dc {

class World;

/// Builds the "MainMenu" scene into `world`: the backdrop templates (lake environment, skin
/// stage with the crocodile on show, menu stage), the camera, the menu controller with every
/// screen (main, skins, modes, levels) and popup (settings, quit, achievements, daily reward,
/// rating, the skin screen's cash and unlock panels) and the loading cover. Registered by
/// RegisterGameScenes.
void BuildMainMenu(World& world);

namespace main_menu {

/// Number of crocodile skins on the skin screen.
inline constexpr int kSkinCount = 8;

/// One skin as the designer writes it: its name, price in cash (0: owned from the start) and
/// stats in percent.
struct SkinRow {
  const char* name;
  int price;
  int attack;
  int speed;
  int power;
};

/// The skins in skin order.
extern const std::array<SkinRow, kSkinCount> kSkins;
/// The row of skin `index` (clamped to 0..7).
const SkinRow& Skin(int index);

/// The daily-reward ladder's designer settings.
struct DailyRewardSettings {
  DailyReward::TimeFrame frame;
  int time;
  DailyReward::IndicatorType indicator;
  bool autoOpen;
  bool shine;
};
/// The ladder's waiting period and look.
extern const DailyRewardSettings kDailyReward;

/// What each achievement asks for, by index.
extern const std::array<const char*, 7> kAchievementTexts;

}  // namespace main_menu
}  // namespace dc
