// The main menu's level screen: the Career and Destruction maps and the legend of their looks.
#include "scenes/MainMenuBuild.h"

#include <memory>
#include <string>
#include <vector>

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

Object* MenuBuilder::LevelList(std::string name, std::vector<Ref<Object>>& buttons, int count,
                               std::string title) {
  // Child 0 of child 0 carries the tween that slides the map in when the list is shown.
  const menu_art::Art& art = menu_art::Shared();
  Object* list = UiFill(canvas->Find("LevelSelectionPanel"), std::move(name));
  Object* frame = UiNode(list, "Frame", a::Center, {0, 40}, {1100, 500});
  Object* map = UiNode(frame, "Map", a::TopLeft, {0, 0}, {1100, 500});
  auto* tween = map->AddComponent<Tween>();
  tween->type = TweenType::Move;
  tween->startFromCurrent = false;
  tween->from = {0, 500, 0};
  tween->to = {0, 0, 0};
  tween->duration = 0.45f;
  tween->ease = TweenEase::OutBack;
  tween->playOnEnable = false;
  map->AddComponent<Image>(art.card, Color{0.2f, 0.42f, 0.24f, 0.8f});
  UiText(map, "Caption", std::move(title), a::Top, {0, 10}, {600, 40}, 28, kGold)->bold = true;
  const float top = count > 10 ? 60 : 110;
  for (int i = 0; i + 1 < count; ++i) {
    // Dots along the path between neighbours.
    const Vec2 p = MapSpot(i, top), q = MapSpot(i + 1, top);
    for (int k = 1; k < 4; ++k) {
      const float t = static_cast<float>(k) / 4;
      UiPanel(map, "Dot", a::TopLeft, {p.x + (q.x - p.x) * t + 39, p.y + (q.y - p.y) * t + 39},
              {12, 12}, {1, 1, 1, 0.5f})
          ->raycastTarget = false;
    }
  }
  for (int i = 0; i < count; ++i) {
    Object* b = UiNode(map, "Level" + std::to_string(i), a::TopLeft, MapSpot(i, top), {90, 90});
    b->AddComponent<Image>(art.levelCurrent, Color::White());
    b->AddComponent<Button>()->onClick.AddListener(menu, &MenuMngerScpt::LevelSelected, i);
    Image* mark = UiImage(b, "Passed", art.tick, a::TopRight, {14, -14}, {38, 38});
    mark->raycastTarget = false;
    mark->GameObject().SetActive(false);
    // Child 1: the watch-ad-to-play badge, its own button (plays a far level once).
    Image* badge = UiImage(b, "PlayByAd", art.adBadge, a::Bottom, {0, 22}, {70, 34});
    badge->GameObject().AddComponent<Button>()->onClick.AddListener(menu, &MenuMngerScpt::CenterLvlPlay, i);
    UiText(&badge->GameObject(), "Text", "AD", a::Center, {}, {70, 34}, 18)->bold = true;
    badge->GameObject().SetActive(false);
    UiText(b, "Number", std::to_string(i + 1), a::Center, {0, -4}, {90, 70}, 36)->bold = true;
    buttons.push_back(b);
  }
  list->SetActive(false);
  return list;
}

void MenuBuilder::LevelScreen() {
  Object* s = Screen(canvas, "LevelSelectionPanel");
  menu->levelSelectionPanel = s;
  Title(s, "SELECT LEVEL");
  Btn(s, "BackBttn", "BACK", a::TopLeft, {36, 24}, {170, 64}, kGrey)
      ->onClick.AddListener(menu, &MenuMngerScpt::BackFromLevelSelection);
  menu->CareerLevelsGO = LevelList("CareerLevels", menu->Careerlevels, 15, "CAREER");
  menu->DestructionLevelsGO =
      LevelList("DestructionLevels", menu->Destructionlevels, 10, "DESTRUCTION");
  // Legend of the three looks.
  const menu_art::Art& art = menu_art::Shared();
  Object* legend = UiNode(s, "Legend", a::Bottom, {0, -14}, {900, 44});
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
    const float x = 20 + 220.0f * static_cast<float>(i);
    UiImage(legend, "Look", keysShown[i].look, a::Left, {x, -2}, {30, 30});
    UiText(legend, "Text", keysShown[i].text, a::Left, {x + 38, -3}, {180, 34}, 18, Color::White(),
           TextAnchor::MiddleLeft);
  }
  menu->WatchAdToUnlock = art.levelAdUnlock;
  menu->LevelUnLockSprite = art.levelPassed;
  menu->WatchAdToPlay = art.adBadge;
}

}  // namespace menu_build
}  // namespace dc
