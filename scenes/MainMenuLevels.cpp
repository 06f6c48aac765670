// The main menu's level screen: the Career and Destruction maps and the legend of their looks.
#include "scenes/MainMenuBuild.h"

#include <memory>
#include <string>
#include <vector>

#include "core/Ladder.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "menu/MenuMngerScpt.h"
#include "scenes/MenuArt.h"

namespace dc {
namespace menu_build {

// Builds the level-select screen: a winding map of numbered buttons for each of the two ladders, a
// back button and a legend of button looks. LevelScreen runs first and makes the panel, then calls
// LevelList twice; each call looks that panel up by name, lays out one map and appends its buttons
// to a vector owned by the menu. Buttons carry their 0-based level index to the menu's handlers.
// The menu must already exist, since clicks, lists and textures are all bound to it here.
Object* MenuBuilder::LevelList(std::string name, std::vector<Ref<Object>>& buttons, int count,
                               std::string title) {
  // Child 0 of child 0 carries the tween that slides the map in when the list is shown.
  const menu_art::Art& art = menu_art::Shared();
  // The panel is already hidden by Screen, so this lookup has to reach inactive objects.
  Object* list = UiFill(canvas->Find("LevelSelectionPanel"), std::move(name));
  // Five to a row on a wide screen, three on a tall one.
  const Vec2 wide{1100, 500}, tall{600, 820};
  // The frame holds the map's place in both layouts, so the map itself rests at 0,0 inside it, the
  // same point where its slide ends.
  Object* frame = UiNode(list, "Frame", a::Center, {0, 40}, wide);
  Portrait(frame, a::Top, {0, 170}, tall);
  Object* map = UiNode(frame, "Map", a::TopLeft, {0, 0}, wide);
  Portrait(map, a::TopLeft, {0, 0}, tall);
  auto* tween = map->AddComponent<Tween>();
  tween->type = TweenType::Move;
  tween->startFromCurrent = false;
  tween->from = {0, 500, 0};
  tween->to = {0, 0, 0};
  tween->duration = 0.45f;
  tween->ease = TweenEase::OutBack;
  // Enabling the list does not start the slide; whoever shows the list has to play the tween.
  tween->playOnEnable = false;
  map->AddComponent<Image>(art.card, Color{0.2f, 0.42f, 0.24f, 0.8f});
  Text* caption = UiText(map, "Caption", std::move(title), a::Top, {0, 10}, {600, 40}, 28, kGold);
  caption->bold = true;
  Portrait(&caption->GameObject(), a::Top, {0, 10}, {560, 40});
  auto spot = [&](int i, bool portrait) {
    return portrait ? MapSpot(i, count, tall, 3) : MapSpot(i, count, wide, 5);
  };
  for (int i = 0; i + 1 < count; ++i) {
    // Dots along the path between neighbours.
    for (int k = 1; k < 4; ++k) {
      const float t = static_cast<float>(k) / 4;
      // The 39 centres a 12 px dot on a 90 px button: 45 - 6. On a wide map of one or two rows,
      // buttons 0 and 1 lie at (110,110) and (310,140), so the middle dot (t = 0.5) goes to
      // (249,164).
      auto dot = [&](bool portrait) {
        const Vec2 p = spot(i, portrait), q = spot(i + 1, portrait);
        return Vec2{p.x + (q.x - p.x) * t + 39, p.y + (q.y - p.y) * t + 39};
      };
      Panel* d = UiPanel(map, "Dot", a::TopLeft, dot(false), {12, 12}, {1, 1, 1, 0.5f});
      d->raycastTarget = false;
      Portrait(&d->GameObject(), a::TopLeft, dot(true));
    }
  }
  for (int i = 0; i < count; ++i) {
    Object* b = UiNode(map, "Level" + std::to_string(i), a::TopLeft, spot(i, false),
                       {kMapButton, kMapButton});
    Portrait(b, a::TopLeft, spot(i, true));
    b->AddComponent<Image>(art.levelCurrent, Color::White());
    b->AddComponent<Button>()->onClick.AddListener(menu, &MenuMngerScpt::LevelSelected, i);
    Image* mark = UiImage(b, "Passed", art.tick, a::TopRight, {14, -14}, {38, 38});
    // The tick overlaps the button's corner and must let taps through to it.
    mark->raycastTarget = false;
    mark->GameObject().SetActive(false);
    // Child 1: the watch-ad-to-play badge, its own button (plays a far level once).
    Image* badge = UiImage(b, "PlayByAd", art.adBadge, a::Bottom, {0, 22}, {70, 34});
    // The badge passes the same index as the button under it but to another handler, so the two
    // clicks stay distinct.
    badge->GameObject().AddComponent<Button>()->onClick.AddListener(menu, &MenuMngerScpt::CenterLvlPlay, i);
    UiText(&badge->GameObject(), "Text", "AD", a::Center, {}, {70, 34}, 18)->bold = true;
    badge->GameObject().SetActive(false);
    UiText(b, "Number", std::to_string(i + 1), a::Center, {0, -4}, {90, 70}, 36)->bold = true;
    // A button's place in the vector is its level index, which holds only if the vector was empty
    // before the call.
    buttons.push_back(b);
  }
  list->SetActive(false);
  return list;
}

void MenuBuilder::LevelScreen() {
  Object* s = Screen(canvas, "LevelSelectionPanel");
  menu->levelSelectionPanel = s;
  Title(s, "SELECT LEVEL");
  Button* back = Btn(s, "BackBttn", "BACK", a::TopLeft, {36, 24}, {170, 64}, kGrey);
  back->onClick.AddListener(menu, &MenuMngerScpt::BackFromLevelSelection);
  Portrait(&back->GameObject(), a::TopLeft, {20, 20}, {150, 64});
  menu->CareerLevelsGO =
      LevelList("CareerLevels", menu->Careerlevels, ladders::Career.count, "CAREER");
  menu->DestructionLevelsGO = LevelList("DestructionLevels", menu->Destructionlevels,
                                        ladders::Destruction.count, "DESTRUCTION");
  // Legend of the three looks.
  const menu_art::Art& art = menu_art::Shared();
  Object* legend = UiNode(s, "Legend", a::Bottom, {0, -14}, {900, 44});
  Portrait(legend, a::Bottom, {0, -14}, {600, 76});
  legend->AddComponent<Image>(art.face, kShade);
  struct Key {
    std::shared_ptr<Texture> look;
    const char* text;
  };
  const Key keysShown[4] = {{art.levelPassed, "PASSED"},
                            {art.levelCurrent, "PLAY"},
                            {art.levelAdUnlock, "UNLOCK BY AD"},
                            {art.adBadge, "PLAY ONCE BY AD"}};
  for (int i = 0; i < 4; ++i) {
    // Four keys 220 apart fill the 900 px band: the last starts at 680 and its text ends at 898.
    const float x = 20 + 220.0f * static_cast<float>(i);
    Image* look = UiImage(legend, "Look", keysShown[i].look, a::Left, {x, -2}, {30, 30});
    Text* text = UiText(legend, "Text", keysShown[i].text, a::Left, {x + 38, -3}, {180, 34}, 18,
                        Color::White(), TextAnchor::MiddleLeft);
    // Two by two in portrait.
    const float px = 20 + 290.0f * static_cast<float>(i % 2), py = 4 + 36.0f * static_cast<float>(i / 2);
    Portrait(&look->GameObject(), a::TopLeft, {px, py + 2});
    Portrait(&text->GameObject(), a::TopLeft, {px + 38, py}, {240, 34});
  }
  // The menu gets the same textures the legend shows, so replacing one here without the other
  // would make the legend misleading.
  menu->WatchAdToUnlock = art.levelAdUnlock;
  menu->LevelUnLockSprite = art.levelPassed;
  menu->WatchAdToPlay = art.adBadge;
}

}  // namespace menu_build
}  // namespace dc
