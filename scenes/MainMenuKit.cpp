// The main menu's widgets (buttons, popup sheets, the wallet box, screens, titles) and its small
// animations.
#include "scenes/MainMenuBuild.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Anim.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "menu/MenuMngerScpt.h"
#include "scenes/MenuArt.h"

namespace dc {
namespace menu_build {

Vec2 MapSpot(int i, int count, Vec2 map, int perRow) {
  perRow = std::max(1, perRow);
  const int rows = std::max(1, (count + perRow - 1) / perRow);
  const int row = i / perRow, col = row % 2 == 0 ? i % perRow : perRow - 1 - i % perRow;
  if (perRow == 5 && rows <= 3 && map.x >= 1100 && map.y >= 500) {
    // The wide map's own path, as its designer set it: 200 across, 150 down, every other
    // button a little lower, a short map lower down.
    const float top = rows > 2 ? 60 : 110;
    return {110 + 200 * static_cast<float>(col) + (row % 2 == 0 ? 0 : 20),
            top + 150 * static_cast<float>(row) + (col % 2 == 0 ? 0 : 30)};
  }
  // Any other map or count shares the room evenly, with room for the caption above and for each
  // button's tick above it and its ad badge below it.
  const float top = 60, cellW = (map.x - 40) / static_cast<float>(perRow);
  const float cellH = (map.y - top - 20) / static_cast<float>(rows);
  const float wiggle = std::clamp(cellH - kMapButton - 40, 0.0f, 30.0f);
  return {20 + cellW * (static_cast<float>(col) + 0.5f) - kMapButton / 2,
          top + 14 + cellH * static_cast<float>(row) + (col % 2 == 0 ? 0 : wiggle)};
}

void Portrait(Object* o, Vec2 anchorPoint, Vec2 pos, Vec2 size, float scale) {
  SafeFrame::PortraitOf(o, anchorPoint, pos, size, scale);
}

void SheetPortrait(Object* dimmer, Vec2 size) {
  Object* s = SheetOf(dimmer);
  s->GetComponent<SafeFrame>()->SetPortraitSize(size);
  Object* head = s->Find("Title");
  Portrait(head, a::Top, {0, 0}, {size.x, 70});
  Portrait(head->Child(0), a::Center, {0, -3}, {size.x - 40, 60});
}

// A raised button: the rounded face tinted `face`, a bold caption, press feedback from the tint.
Button* Btn(Object* parent, std::string name, std::string label, Vec2 anchorPoint, Vec2 pos,
            Vec2 size, Color face, int fontSize) {
  const menu_art::Art& art = menu_art::Shared();
  Object* o = UiNode(parent, std::move(name), anchorPoint, pos, size);
  o->AddComponent<Image>(size.x > 0 && size.x == size.y ? art.round : art.face, face);
  auto* b = o->AddComponent<Button>();
  b->pressedColor = {0.75f, 0.75f, 0.75f, 1};
  if (!label.empty()) {
    const int px = fontSize ? fontSize : size.y >= 70 ? 30 : 22;
    Text* t = UiText(o, "Label", std::move(label), a::Center, {0, -3}, size, px);
    t->bold = true;
    // The caption covers its button whatever size the button takes (a portrait place).
    auto* rt = t->GameObject().GetComponent<RectTransform>();
    rt->StretchToParent();
    rt->anchoredPosition = {0, -3};
  }
  return b;
}

// A popup over a dimmed screen: returns the dimmer (the object to show and hide); its child 0
// is the sheet (SheetOf).
Object* Sheet(Object* canvas, std::string name, Vec2 size, std::string title, Color band) {
  Panel* dim = UiPanel(canvas, std::move(name), a::Center, {}, {4000, 4000}, {0, 0, 0, 0.55f});
  Object* d = &dim->GameObject();
  Object* s = UiNode(d, "Sheet", a::Center, {}, size);
  s->AddComponent<Image>(menu_art::Shared().card, kSheet);
  Object* head = UiNode(s, "Title", a::Top, {0, 0}, {size.x, 70});
  head->AddComponent<Image>(menu_art::Shared().face, band);
  UiText(head, "Text", std::move(title), a::Center, {0, -3}, {size.x - 40, 60}, 32)->bold = true;
  s->AddComponent<SafeFrame>()->fit = SafeFrame::Fit::Centre;
  return d;
}

Object* SheetOf(Object* dimmer) { return dimmer->Child(0); }

// The wallet box: a coin and the amount, registered as one of the menu's cash labels.
void CashBox(Object* parent, MenuMngerScpt* menu, Vec2 anchorPoint, Vec2 pos) {
  Object* box = UiNode(parent, "CashBox", anchorPoint, pos, {210, 58});
  box->AddComponent<Image>(menu_art::Shared().face, kShade);
  UiImage(box, "Coin", menu_art::Shared().coin, a::Left, {12, -2}, {36, 36});
  Text* t = UiText(box, "CashTxt", "0", a::Left, {58, -3}, {140, 50}, 28, kGold,
                   TextAnchor::MiddleLeft);
  menu->CashTxt.push_back(t);
  // "+100" under the box for a moment after a rewarded ad pays.
  Text* pop = UiText(box, "CashPop", "+100", a::Bottom, {0, 40}, {210, 40}, 30, kGold);
  pop->bold = true;
  pop->GameObject().SetActive(false);
  menu->CashPops.push_back(&pop->GameObject());
}

Object* Screen(Object* canvas, std::string name) {
  Object* o = UiFill(canvas, std::move(name));
  o->AddComponent<SafeFrame>();
  o->SetActive(false);
  return o;
}

Text* Title(Object* screen, std::string text) {
  Object* band = UiNode(screen, "Title", a::Top, {0, 18}, {620, 70});
  band->AddComponent<Image>(menu_art::Shared().face, kShade);
  Text* t = UiText(band, "Text", std::move(text), a::Center, {0, -3}, {600, 60}, 36, Color::White());
  t->bold = true;
  Portrait(band, a::Top, {0, 100}, {600, 64});
  Portrait(&t->GameObject(), a::Center, {0, -3}, {580, 56});
  return t;
}

// ---- Animations -------------------------------------------------------------------------------

AnimationKey K(float t, Vec3 v) { return {t, v}; }

// Idle clips of the crocodile on show, chosen by "IdleAnimation" 1..3: breathing with a tail sway,
// a jaw-open roar pose, and a look around.
std::shared_ptr<const AnimatorController> ShowCrocodileAnimator() {
  const Vec3 body{0, 0.42f, -0.2f}, head{0, 0.45f, 1.6f};
  auto clip = [&](std::string name, float len, std::vector<AnimationKey> headEuler,
                  std::vector<AnimationKey> jaw, std::vector<AnimationKey> tail, float bob) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = len;
    c->loop = true;
    c->AddTrack("Head", AnimatedProperty::LocalEulerAngles, std::move(headEuler));
    c->AddTrack("Head/Jaw", AnimatedProperty::LocalEulerAngles, std::move(jaw));
    c->AddTrack("Body/Tail", AnimatedProperty::LocalEulerAngles, std::move(tail));
    c->AddTrack("Body", AnimatedProperty::LocalPosition,
                {K(0, body), K(len / 2, body + Vec3{0, bob, 0}), K(len, body)});
    c->AddTrack("Head", AnimatedProperty::LocalPosition,
                {K(0, head), K(len / 2, head + Vec3{0, bob, 0}), K(len, head)});
    return c;
  };
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{std::string(anim_names::IdleAnimation), AnimatorParameterType::Int, 1}};
  c->states.push_back({"Idle1", clip("Idle1", 2.4f, {K(0, {}), K(1.2f, {-4, 0, 0}), K(2.4f, {})},
                                     {K(0, {}), K(1.2f, {6, 0, 0}), K(2.4f, {})},
                                     {K(0, {0, -10, 0}), K(1.2f, {0, 10, 0}), K(2.4f, {0, -10, 0})},
                                     0.03f),
                       true, 1});
  c->states.push_back(
      {"Idle2",
       clip("Idle2", 2.0f, {K(0, {}), K(0.5f, {-20, 0, 0}), K(1.4f, {-20, 0, 0}), K(2.0f, {})},
            {K(0, {}), K(0.5f, {34, 0, 0}), K(1.4f, {34, 0, 0}), K(2.0f, {})},
            {K(0, {}), K(0.6f, {0, 16, 0}), K(1.4f, {0, -16, 0}), K(2.0f, {})}, 0.06f),
       true, 1});
  c->states.push_back(
      {"Idle3",
       clip("Idle3", 3.0f, {K(0, {}), K(0.8f, {0, -26, 0}), K(1.6f, {0, 24, 0}), K(3.0f, {})},
            {K(0, {}), K(3.0f, {})}, {K(0, {0, 6, 0}), K(1.5f, {0, -6, 0}), K(3.0f, {0, 6, 0})},
            0.02f),
       true, 1});
  c->defaultState = "Idle1";
  for (int n = 1; n <= 3; ++n) {
    AnimatorTransition t;
    t.to = "Idle" + std::to_string(n);
    t.conditions.push_back({std::string(anim_names::IdleAnimation), AnimatorConditionMode::Equals,
                            static_cast<float>(n)});
    t.duration = 0.25f;
    c->transitions.push_back(std::move(t));
  }
  return c;
}

// A lock's opening: it swells, then shrinks away.
std::shared_ptr<const AnimatorController> LockOpening() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Open";
  clip->length = 1.0f;
  clip->AddTrack("", AnimatedProperty::LocalScale,
                 {K(0, Vec3::One()), K(0.35f, Vec3::One() * 1.15f), K(1.0f, Vec3{0.001f, 0.001f, 1})});
  auto c = std::make_shared<AnimatorController>();
  c->states.push_back({"Open", clip, false, 1});
  return c;
}

// The achievement popup: pops up, holds, sinks away.
std::shared_ptr<const AnimatorController> RewardPop() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Pop";
  clip->length = 1.8f;
  clip->AddTrack("", AnimatedProperty::LocalScale,
                 {K(0, Vec3::One() * 0.3f), K(0.25f, Vec3::One() * 1.25f), K(0.45f, Vec3::One()),
                  K(1.5f, Vec3::One()), K(1.8f, Vec3{0.001f, 0.001f, 1})});
  auto c = std::make_shared<AnimatorController>();
  c->states.push_back({"Pop", clip, false, 1});
  return c;
}

// The rating stars' attract animation: the whole row breathes.
std::shared_ptr<const AnimatorController> StarPulse() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Pulse";
  clip->length = 1.2f;
  clip->AddTrack("", AnimatedProperty::LocalScale,
                 {K(0, Vec3::One()), K(0.6f, Vec3::One() * 1.06f), K(1.2f, Vec3::One())});
  auto c = std::make_shared<AnimatorController>();
  c->states.push_back({"Pulse", clip, true, 1});
  return c;
}

}  // namespace menu_build
}  // namespace dc
