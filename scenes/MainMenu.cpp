// The "MainMenu" scene: its designer tables (skins, daily reward, achievements) and the build that
// puts the backdrop, every screen and popup and the loading cover together.
#include "scenes/MainMenu.h"

#include <array>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "menu/MenuMngerScpt.h"
#include "scenes/AdsSetup.h"
#include "scenes/AudioManagers.h"
#include "scenes/CrossPromoIcon.h"
#include "scenes/LakeCountry.h"
#include "scenes/MainMenuBuild.h"
#include "scenes/MenuArt.h"

namespace dc {
namespace main_menu {

// ---- Designer tables ------------------------------------------------------------------------

// The eight crocodile skins, in skin order. Stats are percentages; skin 0 is the starter skin.
const std::array<SkinRow, kSkinCount> kSkins = {{
    {"MARSH", 0, 40, 45, 40},
    {"GOLDEN", 600, 50, 55, 50},
    {"JUNGLE", 1000, 60, 55, 60},
    {"NIGHT", 1500, 65, 70, 60},
    {"DESERT", 2200, 70, 65, 75},
    {"GLACIER", 3000, 75, 85, 70},
    {"LAVA", 4000, 90, 70, 90},
    {"ROYAL", 5500, 95, 90, 95},
}};

// The daily-reward ladder's waiting period and look: one reward a calendar-hour-aligned day, day
// buttons tinted by state (locked grey, claimed green, waiting gold, next blue), the waiting
// button shining.
const DailyRewardSettings kDailyReward = {DailyReward::TimeFrame::Hours, 24,
                                          DailyReward::IndicatorType::Color, true, true};

// What each achievement asks for, by index (the cash is MenuMngerScpt::kAchievementCash).
const std::array<const char*, 7> kAchievementTexts = {
    "Unlock Career level 4",   "Unlock Career level 6",  "Buy 3 crocodiles in one visit",
    "Unlock Career level 8",   "Buy 5 crocodiles in one visit", "Unlock Career level 12",
    "Unlock the last Career level",
};

const SkinRow& Skin(int index) {
  return kSkins[static_cast<size_t>(index < 0 ? 0 : index >= kSkinCount ? kSkinCount - 1 : index)];
}

}  // namespace main_menu


namespace menu_build {

void MenuBuilder::Run() {
  kit::AddAudioManagers(w);
  AddAdsManager(w);
  Camera3D();
  // The lake country's own ground, its lake beyond the stage; the scenery template adds the rest.
  lake::LandOptions land;
  land.navigation = false;
  land.waterVolumes = false;
  lake::BuildLand(w, pal, land)->SetLocalPosition({0, 0, kLakeZ});
  Object* mgr = kit::Node(w, nullptr, "MenuManager");
  menu = mgr->AddComponent<MenuMngerScpt>();
  const menu_art::Art& art = menu_art::Shared();
  for (int i = 0; i < main_menu::kSkinCount; ++i) {
    const main_menu::SkinRow& row = main_menu::Skin(i);
    menu->BodyTxture.push_back(art.skinBody[static_cast<size_t>(i)]);
    menu->EyeTxture.push_back(art.skinEye[static_cast<size_t>(i)]);
    menu->CrocChecklock.push_back({row.price, row.price > 0, row.attack, row.speed, row.power});
  }
  menu->BodyMatt = pal.crocBody;
  menu->EyeMatt = pal.crocEye;
  menu->SceneEnviroment = Environment();
  menu->SkinSelect3DScene = SkinStage();
  menu->Menu3DScene = MenuStage();

  // The menus keep their full height on wide phone screens: the layout scales with the height
  // and the extra width goes to the sides.
  canvas = w.CreateObject("MenuCanvas");
  canvas->AddComponent<Canvas>()->matchWidthOrHeight = 1;
  Object* popupCanvas = w.CreateObject("PopupCanvas");
  auto* pc = popupCanvas->AddComponent<Canvas>();
  pc->sortingOrder = 10;
  pc->matchWidthOrHeight = 1;
  popups = popupCanvas;
  MainScreen();
  SkinScreen();
  ModeScreen();
  LevelScreen();
  Settings();
  Quit();
  Achievements();
  Daily();
  RatingPopup();
  Loading();
}

}  // namespace menu_build

void BuildMainMenu(World& world) {
  World::BuildScope scope(world);
  menu_build::MenuBuilder b(world);
  b.Run();
  BuildCrossPromoIcon(world);
}

}  // namespace dc
