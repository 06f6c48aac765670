// The in-play interface of the Career and Quest scene: panels, buttons, counters and popups.
#include "scenes/PlayInterface.h"

#include <algorithm>
#include <functional>

#include "core/CreatureCatalogue.h"
#include "creatures/AnimaDisable.h"
#include "engine/anim/Animator.h"
#include "engine/camera/Minimap.h"
#include "engine/creature/CreatureController.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "play/PlayButtons.h"
#include "play/PlayCues.h"
#include "play/Quest.h"
#include "scenes/Crocodile.h"
#include "scenes/HealthBarLink.h"
#include "scenes/HudLook.h"
#include "scenes/SceneKit.h"
#include "scenes/TimedAction.h"

namespace dc::ui {
namespace {

using namespace kit;
namespace a = kit::anchor;

const Color kPanelDark{0.08f, 0.12f, 0.16f, 0.78f};
const Color kPanelLight{0.95f, 0.93f, 0.86f, 0.95f};
const Color kAccent{0.98f, 0.76f, 0.16f, 1};
const Color kGreen{0.25f, 0.72f, 0.3f, 1};
const Color kRed{0.86f, 0.22f, 0.18f, 1};
const Color kBlue{0.2f, 0.5f, 0.9f, 1};
const Color kInk{0.12f, 0.12f, 0.14f, 1};

// The HUD skin: rounded panels with a soft shadow, labels with a dark rim.
constexpr float kRound = 14;

// Returns its argument so that it can wrap the call that creates the panel. Where a disc or a pill
// is wanted the caller passes half the height as the radius: 62 for the 124-unit fire cover, 9 for
// an 18-unit bar track.
Panel* Skin(Panel* p, float radius = kRound, bool shadow = true) {
  p->cornerRadius = radius;
  p->shadow = shadow;
  return p;
}

// Sets only the outline, a black at 70 percent, and hands the label back so the call can be nested
// in an assignment. Large captions pass a wider rim, 2.5 or 3, because the default 1.5 is meant
// for small text.
Text* Rim(Text* t, float width = 1.5f) {
  t->outlineWidth = width;
  t->outlineColor = {0, 0, 0, 0.7f};
  return t;
}

// The picture has no texture, only the vector icon. It is taken out of raycasts so that a press on
// it reaches the button it decorates.
Image* Icon(Object* parent, std::string name, UiIcon icon, Vec2 anchorPoint, Vec2 pos, Vec2 size) {
  Image* i = UiImage(parent, std::move(name), nullptr, anchorPoint, pos, size);
  i->icon = icon;
  i->raycastTarget = false;
  return i;
}

// Every picture the game may put on a counter, with the vector icon and the name shown for it.
std::shared_ptr<const std::vector<IconName>> IconTable() {
  const Textures& t = SharedTextures();
  std::vector<IconName> table;
  for (int k = 0; k < catalogue::QuestKindCount(); ++k)
    if (const CreatureRow* row = catalogue::FirstOf(static_cast<QuestEnemy>(k)))
      table.push_back({KindIcon(row->quest), UiIcon::None, row->icon.glyph(),
                       std::string(row->icon.caption)});
  table.push_back({t.flame, UiIcon::Fire, nullptr, "BURNT"});
  table.push_back({t.coin, UiIcon::Coin, nullptr, "CASH"});
  return std::make_shared<const std::vector<IconName>>(std::move(table));
}

// A play-interface button: rounded, with a soft shadow.
Button* SkinnedButton(Object* parent, std::string name, std::string label, Vec2 anchorPoint,
                      Vec2 pos, Vec2 size, Color face, std::function<void()> onClick = {}) {
  // The button is made first because its Panel is then looked up on the same object to be skinned.
  Button* b = UiButton(parent, std::move(name), std::move(label), anchorPoint, pos, size, face,
                       std::move(onClick));
  // The radius follows the shorter side, so wide and square buttons look related: the 280 by 64
  // resume button gets 64 * 0.24 = 15.36, the 150 by 150 bite button gets 36.
  Skin(b->GameObject().GetComponent<Panel>(), std::min(size.x, size.y) * 0.24f);
  return b;
}

// The order decides which canvas lies on top: play 0, minimap 1, scope 4, celebration 6, pause 10,
// fader 20, loading 30. A new canvas has to pick its number with these in mind, or it may end up
// under the pause menu or over the loading screen.
Object* CanvasRoot(World& w, std::string name, int order) {
  Object* o = w.CreateObject(std::move(name));
  o->AddComponent<Canvas>()->sortingOrder = order;
  return o;
}

// A counter "icon  n / m" with the name of what it counts under the figures: returns the
// current and total labels. The icon follows the sprite the game puts on it.
std::pair<Text*, Text*> Counter(Object* parent, std::string name, Vec2 pos,
                                std::shared_ptr<Texture> icon,
                                const std::shared_ptr<const std::vector<IconName>>& table) {
  // The figures are laid out around the slash: the current label is right-aligned and ends at 52 +
  // 70 = 122, the slash takes 124 to 144, and the total starts at 146 and is left-aligned. Numbers
  // of any length therefore grow away from the slash.
  Panel* box = Skin(UiPanel(parent, std::move(name), a::TopLeft, pos, {220, 50}, kPanelDark));
  // Build looks this child up by the name "Icon" to fill ui.targetIcon, so the name must stay.
  Image* picture = UiImage(&box->GameObject(), "Icon", std::move(icon), a::Left, {6, 0}, {42, 42});
  Text* current = UiText(&box->GameObject(), "Current", "0", a::Left, {52, -6}, {70, 32}, 26,
                         Color::White(), TextAnchor::MiddleRight);
  UiText(&box->GameObject(), "Slash", "/", a::Left, {124, -6}, {20, 32}, 26);
  Text* total = UiText(&box->GameObject(), "Total", "0", a::Left, {146, -6}, {66, 32}, 26,
                       Color::White(), TextAnchor::MiddleLeft);
  Text* what = UiText(&box->GameObject(), "Kind", "", a::Left, {52, 15}, {160, 18}, 16, kAccent);
  // The caption starts empty and is handed to SpriteIcon together with the table, which holds the
  // name for each texture.
  auto* follow = picture->GameObject().AddComponent<SpriteIcon>();
  follow->caption = what;
  follow->table = table;
  // Current comes first, total second; callers unpack the pair in that order.
  return {current, total};
}

// The scale jumps from 0.4 to 1.3 in the first quarter second, settles to 1 at 0.45 and then holds
// until 1.6. The long hold is the time the player has to read the caption, and the event that
// hides it is set inside that hold.
std::shared_ptr<const AnimatorController> CaptionPop() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Pop";
  clip->length = 1.6f;
  clip->AddTrack("", AnimatedProperty::LocalScale,
                 {{0, Vec3::One() * 0.4f},
                  {0.25f, Vec3::One() * 1.3f},
                  {0.45f, Vec3::One()},
                  {1.6f, Vec3::One()}});
  auto c = std::make_shared<AnimatorController>();
  // The state name is also the key under which Build registers the hiding event, so the two
  // strings must stay equal.
  c->states.push_back({"Pop", clip, false, 1});
  return c;
}

// Pins the crocodile's fire or bite move, so the press that follows starts that move.
void Pin(const Ref<Object>& crocodile, int mode) {
  if (Object* c = crocodile.Get())
    if (auto* controller = c->GetComponent<CreatureController>()) controller->SetPinnedMode(mode);
}

}  // namespace

std::shared_ptr<const VectorGlyph> GlyphOf(QuestEnemy kind) {
  const CreatureRow* row = catalogue::FirstOf(kind);
  return row ? row->icon.glyph() : nullptr;
}

std::shared_ptr<Texture> IconOf(QuestEnemy kind) { return KindIcon(kind); }

PlayInterface Build(World& w, Ref<PlayButtons> buttons, Ref<Object> crocodile,
                    Ref<DamageReceiver> health) {
  PlayButtons* gm = buttons.Get();
  const Textures& tx = SharedTextures();
  const auto icons = IconTable();
  PlayInterface ui;

  // ---- The play canvas.
  Object* canvas = CanvasRoot(w, "GameCanvas", 0);
  ui.gameCanvas = canvas;
  // On a narrow (portrait) screen the top-centre pieces shrink or move down out of the way.
  auto* layout = canvas->AddComponent<HudLayout>();
  layout->canvas = canvas->GetComponent<Canvas>();
  // A portrait canvas is drawn at about 0.6 of its size: labels get a floor of 13 screen pixels
  // at 480 pixels across (the quest lines, in narrow boxes, a little less), and the objective
  // line more.
  layout->narrowMinFont = 22;
  auto rt = [](auto* thing) { return thing->GameObject().template GetComponent<RectTransform>(); };
  // The feedback the game hands the screen: gains at their spot, the targets, the fight.
  canvas->AddComponent<PlayCues>()->player = crocodile;

  // Health bar: child 0 the track with the fill, child 1 the frame whose child 0 is the warning.
  {
    Object* barObj = UiNode(canvas, "HealthSystem", a::TopLeft, {62, 26}, {200, 30});
    auto* slider = barObj->AddComponent<Slider>();
    Panel* track = Skin(
        UiPanel(barObj, "Track", a::TopLeft, {}, {200, 30}, {0.12f, 0.05f, 0.05f, 0.85f}), 15);
    track->outlineWidth = 2;
    track->outlineColor = {1, 1, 1, 0.8f};
    Object* fill = UiFill(&track->GameObject(), "Fill");
    Image* fillImage = fill->AddComponent<Image>(nullptr, kGreen);
    fillImage->cornerRadius = 15;
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->SetValue(1);
    Object* frame = UiFill(barObj, "Frame");
    Text* warning = Rim(UiText(frame, "LowHealth", "LOW HEALTH!", a::Top, {0, 34}, {200, 24}, 18,
                               kRed, TextAnchor::MiddleCenter));
    warning->GameObject().SetActive(false);
    Text* value = Rim(UiText(frame, "Caption", "100", a::Center, {}, {200, 30}, 20));
    value->bold = true;
    Image* heart = Icon(canvas, "HealthHeart", UiIcon::Heart, a::TopLeft, {14, 16}, {50, 50});
    auto* link = barObj->AddComponent<HealthBarLink>();
    link->health = health;
    link->bar = slider;
    auto* readout = barObj->AddComponent<HealthReadout>();
    readout->bar = slider;
    readout->fill = fillImage;
    readout->value = value;
    readout->heart = &heart->GameObject();
    ui.health = slider;
    layout->Add(barObj->GetComponent<RectTransform>(), {62, 26}, {176, 30});
    layout->Add(rt(track), {}, {176, 30});
    layout->Add(rt(value), {}, {176, 30});
    layout->Add(rt(warning), {0, 34}, {176, 24});
  }
  // Refill health by watching an ad: a small green "+" by the bar.
  layout->Add(rt(SkinnedButton(canvas, "HealthRefill", "+", a::TopLeft, {270, 22}, {38, 38}, kGreen,
                          [buttons] { buttons->WatchAdFullHealth(); })),
              {246, 22});

  // Cash and pause, top right.
  {
    Panel* cashBox =
        Skin(UiPanel(canvas, "CashPanel", a::TopRight, {-96, 20}, {150, 50}, kPanelDark));
    Image* coin = UiImage(&cashBox->GameObject(), "Coin", tx.coin, a::Left, {6, 0}, {40, 40});
    coin->icon = UiIcon::Coin;
    ui.cash = UiText(&cashBox->GameObject(), "CashTxt", "0", a::Left, {50, 0}, {94, 40}, 26,
                     kAccent, TextAnchor::MiddleLeft);
    layout->Add(rt(cashBox), {-90, 20}, {128, 50});
    layout->Add(rt(ui.cash), {50, 0}, {74, 40});
    Button* pause =
        SkinnedButton(canvas, "PauseButton", "", a::TopRight, {-20, 16}, {62, 58}, kPanelDark);
    Icon(&pause->GameObject(), "Icon", UiIcon::Pause, a::Center, {}, {34, 34});
    pause->onClick.AddListener(gm, &PlayButtons::Paused);
    ui.pauseButton = &pause->GameObject();
  }

  // The play controls keep clear of a banner ad and inside the screen: 0 the stick and its
  // hint, 1 fire, bite, their cover and hints, 2 zoom, 3 the skin offer.
  auto* clearance = canvas->AddComponent<ControlsClearance>();
  clearance->canvas = canvas->GetComponent<Canvas>();

  // Zoom, fire and bite buttons, bottom right; the blocker covers fire and bite.
  {
    Button* zoom =
        SkinnedButton(canvas, "ZoomButton", "", a::Right, {-24, 40}, {76, 70}, kPanelDark);
    Icon(&zoom->GameObject(), "Icon", UiIcon::Zoom, a::Center, {0, -8}, {40, 40});
    Rim(UiText(&zoom->GameObject(), "Caption", "ZOOM", a::Bottom, {0, -2}, {76, 20}, 14));
    zoom->onClick.AddListener(gm, &PlayButtons::ZoomSystem);
    ui.zoomButton = &zoom->GameObject();

    Button* fire = SkinnedButton(canvas, "FireBttn", "", a::BottomRight, {-214, -56}, {124, 124},
                            {0.95f, 0.45f, 0.12f, 1});
    UiImage(&fire->GameObject(), "Icon", tx.flame, a::Center, {0, -10}, {72, 72})->icon =
        UiIcon::Fire;
    Panel* lock = Skin(UiPanel(&fire->GameObject(), "Lock", a::Center, {}, {124, 124},
                               {0.2f, 0.2f, 0.24f, 0.92f}),
                       62, false);
    auto* unlock = lock->GameObject().AddComponent<Button>();
    unlock->onClick.AddListener(gm, &PlayButtons::watchVideoFire);
    // The padlock and the offer keep above the button's "FIRE", which stays drawn over the lock.
    UiImage(&lock->GameObject(), "Padlock", tx.lockIcon, a::Center, {0, -32}, {36, 36})->icon =
        UiIcon::Lock;
    UiText(&lock->GameObject(), "Offer", "WATCH AD\nTO REFILL", a::Center, {0, 6}, {116, 40}, 15);
    lock->GameObject().AddComponent<ButtonShine>();
    lock->GameObject().SetActive(false);
    Rim(UiText(&fire->GameObject(), "Caption", "FIRE", a::Bottom, {0, -8}, {120, 26}, 18));
    // The move is pinned on the crocodile before the manager's press.
    fire->onPress.AddListener([crocodile] { Pin(crocodile, croc::kFireMode); });
    fire->onPress.AddListener(gm, &PlayButtons::FireBttonOn);
    fire->onRelease.AddListener(gm, &PlayButtons::FireBttonoff);
    ui.fireButton = fire;

    Button* bite = SkinnedButton(canvas, "AttackBttn", "", a::BottomRight, {-40, -40}, {150, 150},
                            {0.8f, 0.15f, 0.15f, 1});
    Icon(&bite->GameObject(), "Icon", UiIcon::Bite, a::Center, {0, -12}, {84, 84});
    Rim(UiText(&bite->GameObject(), "Caption", "BITE", a::Bottom, {0, -10}, {140, 30}, 24));
    bite->onPress.AddListener([crocodile] { Pin(crocodile, croc::kBiteMode); });
    bite->onPress.AddListener(gm, &PlayButtons::AttackBtton);
    ui.attackButton = bite;

    // Stops taps on fire and bite while the flame runs; clear, the buttons' own look says it.
    Panel* blocker = UiPanel(canvas, "FirebuttonBlocker", a::BottomRight, {-24, -24}, {340, 186},
                             {0, 0, 0, 0});
    blocker->GameObject().SetActive(false);
    ui.blocker = &blocker->GameObject();

    // The move stick's ring (drawn only; the drag itself is read by CrocInput).
    Image* ring = UiImage(canvas, "MoveStick", nullptr, a::BottomLeft, {60, -60}, {160, 160},
                          {0.05f, 0.1f, 0.12f, 0.35f});
    ring->raycastTarget = false;
    ring->cornerRadius = 80;
    ring->outlineWidth = 4;
    ring->outlineColor = {1, 1, 1, 0.85f};
    Image* knob = UiImage(&ring->GameObject(), "Knob", nullptr, a::Center, {}, {70, 70},
                          {0.96f, 0.96f, 0.92f, 0.9f});
    knob->raycastTarget = false;
    knob->cornerRadius = 35;
    knob->shadow = true;
    knob->outlineWidth = 2;
    auto* thumb = ring->GameObject().AddComponent<StickThumb>();
    thumb->ring = ring->GameObject().GetComponent<RectTransform>();
    thumb->knob = knob->GameObject().GetComponent<RectTransform>();
    clearance->Add(thumb->ring.Get(), 0, thumb);
    clearance->Add(rt(zoom), 2);
    clearance->Add(rt(fire), 1);
    clearance->Add(rt(bite), 1);
    clearance->Add(rt(blocker), 1);
  }

  ui.points =
      Rim(UiText(canvas, "PointTxt", "+50", a::Center, {0, -140}, {200, 60}, 40, kAccent), 2.5f);
  ui.points->GameObject().SetActive(false);

  // Objective panel: shown at the start of play.
  {
    Panel* panel = Skin(UiPanel(canvas, "ObjectivePanel", a::Center, {}, {640, 300}, kPanelLight), 24);
    Object* p = &panel->GameObject();
    UiText(p, "Title", "OBJECTIVE", a::Top, {0, 20}, {600, 50}, 36, kInk);
    ui.objectiveText = UiText(p, "ObjectiveCareerTxt",
                              "Hunt freely: finish your three quests and claim their cash.",
                              a::Center, {0, -10}, {580, 110}, 24, kInk);
    Button* close = SkinnedButton(p, "Close", "GO!", a::Bottom, {0, -20}, {200, 64}, kGreen);
    close->onClick.AddListener(gm, &PlayButtons::ObjectiveClose);
    Ref<Object> shown = p;
    close->onClick.AddListener([shown] { shown->SetActive(false); });
    p->SetActive(false);
    ui.objectivePanel = panel;
  }

  // Career panels: 0 target counter (hidden in races), 1 timer, 2 hint, 3-4 two-kind counters.
  {
    Object* career = UiFill(canvas, "CareerModePanels");
    auto [current, total] =
        Counter(career, "TargetPanel", {20, 76}, KindIcon(QuestEnemy::Chicken), icons);
    ui.targetIcon = career->Child(0)->Find("Icon")->GetComponent<Image>();
    ui.currentTarget = current;
    ui.totalTarget = total;
    current->GameObject().SetName("CurrentTargetTxt");
    total->GameObject().SetName("TotalTargetTxt");
    Panel* timer = Skin(UiPanel(career, "TimerPanel", a::Top, {0, 14}, {190, 56}, kPanelDark));
    Icon(&timer->GameObject(), "Clock", UiIcon::Clock, a::Left, {10, 0}, {36, 36});
    ui.timeText = UiText(&timer->GameObject(), "CurrentTimeTxt", "00:00", a::Center, {20, 0},
                         {140, 50}, 34, Color::White());
    // The level's objective line, on its own dark backing.
    ui.hintText = UiText(career, "HintTxt", "", a::Top, {0, 82}, {640, 34}, 20, Color::White());
    ui.hintText->backdrop = {0.05f, 0.08f, 0.1f, 0.72f};
    layout->Add(rt(ui.hintText), {0, 292}, {700, 60});
    layout->AddFont(ui.hintText, 26);
    // The two-kind counters: the chickens' sits exactly over the level's own counter (the same
    // count), so a two-kind level shows one counter per kind, each named.
    auto [cc, ct] = Counter(career, "ChickenProgressContainer", {20, 76},
                            KindIcon(QuestEnemy::Chicken), icons);
    ui.chickenCurrent = cc;
    ui.chickenTarget = ct;
    ui.chickenContainer = career->Child(3);
    auto [dc, dt] = Counter(career, "DuckProgressContainer", {20, 132},
                            KindIcon(QuestEnemy::duck), icons);
    ui.duckCurrent = dc;
    ui.duckTarget = dt;
    ui.duckContainer = career->Child(4);
    ui.chickenContainer->SetActive(false);
    ui.duckContainer->SetActive(false);
    career->SetActive(false);
    ui.careerPanels = career;
  }

  // Quest panels: slots, bell, remaining-target popup, claim caption, crocodile level bar,
  // level-up panel.
  {
    Object* quest = UiFill(canvas, "QuestModePanels");
    for (int i = 0; i < 3; ++i)
      ui.questSlots[static_cast<size_t>(i)] =
          UiNode(quest, "QuestSlot" + std::to_string(i + 1), a::TopLeft,
                 {20, 76 + 92 * static_cast<float>(i)}, {340, 84});
    Panel* bell = Skin(UiPanel(quest, "BellIcon", a::TopLeft, {366, 76}, {46, 46}, kAccent), 23);
    UiText(&bell->GameObject(), "Mark", "!", a::Center, {}, {46, 46}, 30, kInk);
    bell->GameObject().AddComponent<ButtonShine>();
    bell->GameObject().SetActive(false);
    ui.bell = &bell->GameObject();

    Panel* popup =
        Skin(UiPanel(quest, "RemainingTarget", a::Top, {0, 84}, {440, 92}, kPanelDark));
    Object* pp = &popup->GameObject();
    ui.remainingImage =
        UiImage(pp, "TargetImage", KindIcon(QuestEnemy::Chicken), a::Left, {10, 0}, {64, 64});
    ui.remainingImage->GameObject().AddComponent<SpriteIcon>()->table = icons;
    layout->Add(rt(popup), {0, 372});
    ui.remainingDescription = UiText(pp, "TargetDiscription", "", a::TopLeft, {86, 8}, {340, 34},
                                     20, Color::White(), TextAnchor::MiddleLeft);
    ui.remainingCurrent = UiText(pp, "CurrentRemainTargetTxt", "0", a::TopLeft, {86, 44}, {60, 34},
                                 22, kAccent, TextAnchor::MiddleRight);
    ui.remainingTotal = UiText(pp, "TotalRemainTargetTxt", "/ 0", a::TopLeft, {150, 44}, {70, 34},
                               22, Color::White(), TextAnchor::MiddleLeft);
    Panel* track =
        Skin(UiPanel(pp, "BarTrack", a::TopLeft, {226, 52}, {200, 18}, {0, 0, 0, 0.5f}), 9, false);
    ui.remainingBar = UiFill(&track->GameObject(), "CurrentRemainTargetBar")
                          ->AddComponent<Image>(nullptr, kAccent);
    ui.remainingBar->cornerRadius = 9;
    ui.remainingBar->SetFillAmount(0);
    pp->SetActive(false);
    ui.remainingTarget = pp;

    ui.claimCaption =
        Rim(UiText(quest, "QuestObjectClaimTxt", "+0", a::Center, {0, -60}, {320, 80}, 48, kAccent),
            2.5f);
    Object* caption = &ui.claimCaption->GameObject();
    auto* pop = caption->AddComponent<Animator>();
    pop->controller = CaptionPop();
    auto* hide = caption->AddComponent<AnimaDisable>();
    Ref<AnimaDisable> hideRef = hide;
    pop->AddEvent("Pop", {1.55f, [hideRef] { hideRef->Animadisable(); }});
    caption->SetActive(false);

    // The crocodile's level: a round badge and the points toward the next level.
    Panel* level = Skin(UiPanel(quest, "LevelBar", a::Top, {0, 14}, {340, 56}, kPanelDark));
    Object* lp = &level->GameObject();
    Panel* badge = Skin(UiPanel(lp, "Badge", a::Left, {4, 0}, {48, 48}, kBlue), 24, false);
    badge->outlineWidth = 2;
    badge->outlineColor = {1, 1, 1, 0.9f};
    ui.crocLevel = UiText(&badge->GameObject(), "CrocLevlTxt", "1", a::Center, {}, {48, 48}, 26);
    Panel* barTrack =
        Skin(UiPanel(lp, "BarTrack", a::Left, {60, 10}, {266, 16}, {0, 0, 0, 0.5f}), 8, false);
    ui.levelBar =
        UiFill(&barTrack->GameObject(), "LvlProgressBar")->AddComponent<Image>(nullptr, kBlue);
    ui.levelBar->cornerRadius = 8;
    ui.levelBar->SetFillAmount(0);
    ui.currentPoints = UiText(lp, "CurrentLevelProgressTxt", "0", a::Left, {60, -12}, {120, 24}, 16,
                              Color::White(), TextAnchor::MiddleRight);
    ui.targetPoints = UiText(lp, "TargetLevelProgressTxt", "300", a::Left, {196, -12}, {120, 24},
                             16, Color::White(), TextAnchor::MiddleLeft);
    Text* slash = UiText(lp, "Slash", "/", a::Left, {182, -12}, {12, 24}, 16);
    layout->Add(rt(level), {30, 14}, {236, 56});
    layout->Add(rt(barTrack), {58, 10}, {166, 16});
    layout->Add(rt(ui.currentPoints), {58, -12}, {74, 24});
    layout->Add(rt(slash), {134, -12});
    layout->Add(rt(ui.targetPoints), {148, -12}, {74, 24});

    Panel* levelup =
        Skin(UiPanel(quest, "LevelupContainer", a::Center, {}, {460, 260}, kPanelLight), 24);
    Object* lu = &levelup->GameObject();
    UiText(lu, "Title", "LEVEL UP!", a::Top, {0, 18}, {420, 50}, 40, kInk);
    UiText(lu, "Caption", "CROCODILE LEVEL", a::Center, {0, -30}, {420, 30}, 20, kInk);
    ui.levelupNumber =
        UiText(lu, "CrocLevlNumberTxt", "2", a::Center, {0, 16}, {200, 60}, 48, kBlue);
    Ref<Object> luRef = lu;
    SkinnedButton(lu, "Continue", "CONTINUE", a::Bottom, {0, -18}, {220, 56}, kGreen,
             [luRef] { luRef->SetActive(false); });
    lu->SetActive(false);
    ui.levelupPanel = lu;

    quest->SetActive(false);
    ui.questPanels = quest;
  }

  // Skin offer, shown inside a skin-changer zone.
  {
    Button* reward = SkinnedButton(canvas, "RewardBttn", "TRY THIS SKIN  (WATCH AD)", a::Bottom,
                              {0, -30}, {360, 64}, {0.6f, 0.3f, 0.95f, 1});
    reward->onClick.AddListener(gm, &PlayButtons::WatchVideoskinChnged);
    reward->GameObject().AddComponent<ButtonShine>();
    reward->GameObject().SetActive(false);
    ui.rewardButton = &reward->GameObject();
    clearance->Add(rt(reward), 3);
    Button* task = SkinnedButton(canvas, "TaskBttnTutorial", "TASK", a::Top, {0, 140}, {180, 56}, kBlue);
    task->onClick.AddListener(gm, &PlayButtons::GameObjectiveOn);
    task->GameObject().SetActive(false);
    ui.taskButton = &task->GameObject();
  }

  // First-play tutorial: 0 the control hints (they fade out of the way 8 s into play), 1 the
  // panel whose button starts play.
  {
    Object* hints = UiFill(canvas, "TutorialHints");
    // Light text on a dark backing: they sit over sand, grass and water alike.
    const Color hintBack{0.05f, 0.08f, 0.1f, 0.78f};
    Text* move = UiText(hints, "MoveHint", "DRAG HERE TO SWIM  (WASD)", a::BottomLeft,
                        {30, -236}, {340, 30}, 20, kAccent, TextAnchor::MiddleLeft);
    move->backdrop = hintBack;
    Text* biteHint = UiText(hints, "BiteHint", "BITE BEASTS  (J)", a::BottomRight, {-30, -206},
                            {220, 30}, 20, kAccent, TextAnchor::MiddleRight);
    biteHint->backdrop = hintBack;
    Text* fireHint = UiText(hints, "FireHint", "FIRE: 2 FREE BREATHS  (K)", a::BottomRight,
                            {-350, -62}, {320, 30}, 20, kAccent, TextAnchor::MiddleRight);
    fireHint->backdrop = hintBack;
    // The hints sit in a full-canvas node, so their anchors read against the canvas too.
    clearance->Add(rt(move), 0);
    clearance->Add(rt(biteHint), 1);
    // A portrait screen has no room beside the fire button: its hint goes above it.
    clearance->AddWithNarrow(rt(fireHint), 1, {-214, -250});
    auto* fade = hints->AddComponent<TimedAction>();
    fade->delay = 8;
    Ref<Object> hintsRef = hints;
    fade->action = [hintsRef] { hintsRef->SetActive(false); };
    hints->SetActive(false);

    // Above the control hints, which point at the buttons below it.
    Panel* panel =
        Skin(UiPanel(canvas, "TutorialPanel", a::Center, {0, -40}, {700, 330}, kPanelLight), 24);
    Object* p = &panel->GameObject();
    UiText(p, "Title", "HOW TO HUNT", a::Top, {0, 18}, {640, 50}, 36, kInk);
    UiText(p, "Body",
           "Swim up to prey and snap it with your jaws.\n"
           "Bite big beasts with BITE, burn anything with FIRE.\n"
           "Beat the clock: the timer starts when you do.",
           a::Center, {0, -10}, {640, 150}, 22, kInk);
    Button* go = SkinnedButton(p, "GotIt", "GOT IT", a::Bottom, {0, -22}, {220, 64}, kGreen);
    go->onClick.AddListener(gm, &PlayButtons::GameObjectiveOn);
    p->SetActive(false);
    ui.tutorial = {hints, p};
  }

  // ---- Minimap, its own canvas so a level can switch it off.
  {
    Object* mapCanvas = CanvasRoot(w, "Minimap", 1);
    // A round map: a dark green disc in a light frame, the markers drawn over it by app/.
    Image* map = UiImage(mapCanvas, "Map", nullptr, a::TopRight, {-20, 86}, {190, 190},
                         {0.16f, 0.36f, 0.26f, 0.82f});
    map->cornerRadius = 95;
    map->shadow = true;
    map->outlineWidth = 5;
    map->outlineColor = {0.96f, 0.93f, 0.82f, 1};
    auto* minimap = map->GameObject().AddComponent<Minimap>();
    minimap->target = crocodile;
    minimap->range = 55;
    minimap->pinToEdge = true;
    minimap->rotateWithCamera = true;  // up on the map is up on the stick and W
    ui.minimap = mapCanvas;
  }

  // ---- Celebration caption.
  {
    Object* top = CanvasRoot(w, "CelebrationCanvas", 6);
    ui.awesome =
        Rim(UiText(top, "AwesomeTxt", "AWESOME!", a::Center, {0, -150}, {800, 100}, 64, kAccent),
            3);
    ui.awesome->GameObject().SetActive(false);
  }

  // ---- Kill-cam scope.
  {
    Object* scope = CanvasRoot(w, "Scope", 4);
    UiImage(scope, "CrossH", nullptr, a::Center, {}, {120, 4}, kRed)->raycastTarget = false;
    UiImage(scope, "CrossV", nullptr, a::Center, {}, {4, 120}, kRed)->raycastTarget = false;
    ui.shootButton =
        SkinnedButton(scope, "Shoot", "SHOOT", a::BottomRight, {-40, -40}, {150, 150}, kRed);
    scope->SetActive(false);
    ui.scope = scope;
  }

  // ---- Pause menu.
  {
    Object* top = CanvasRoot(w, "PauseCanvas", 10);
    Panel* dim = UiPanel(top, "PausePanel", a::Center, {}, {1280, 720}, {0, 0, 0, 0.6f});
    dim->GameObject().GetComponent<RectTransform>()->StretchToParent();
    Object* d = &dim->GameObject();
    Panel* box = Skin(UiPanel(d, "Box", a::Center, {}, {420, 380}, kPanelLight), 24);
    Object* b = &box->GameObject();
    UiText(b, "Title", "PAUSED", a::Top, {0, 20}, {380, 50}, 40, kInk);
    Button* resume = SkinnedButton(b, "Resume", "RESUME", a::Top, {0, 96}, {280, 64}, kGreen);
    resume->onClick.AddListener(gm, &PlayButtons::Resume);
    Button* replay = SkinnedButton(b, "Replay", "REPLAY", a::Top, {0, 180}, {280, 64}, kBlue);
    replay->onClick.AddListener(gm, &PlayButtons::Replay);
    Button* menu = SkinnedButton(b, "Menu", "MAIN MENU", a::Top, {0, 264}, {280, 64}, kRed);
    menu->onClick.AddListener(gm, &PlayButtons::GoToMenu);
    d->SetActive(false);
    ui.pausePanel = dim;
    ui.resumeButton = &resume->GameObject();
  }

  // ---- Fader and loading screen, above everything.
  {
    Object* fadeCanvas = CanvasRoot(w, "FaderCanvas", 20);
    Object* fader = UiFill(fadeCanvas, "Fader");
    fader->AddComponent<Panel>(Color::Black());
    fader->SetActive(false);
    ui.fader = fader;

    Object* loadCanvas = CanvasRoot(w, "LoadingCanvas", 30);
    Object* loading = UiFill(loadCanvas, "SceneLoading");
    loading->AddComponent<Panel>(Color{0.06f, 0.22f, 0.3f, 1});
    UiText(loading, "Title", "DELTA CROC", a::Center, {0, -60}, {800, 100}, 72, kAccent);
    UiText(loading, "Caption", "LOADING...", a::Center, {0, 40}, {400, 50}, 28);
    loading->SetActive(false);
    ui.loading = loading;
  }
  return ui;
}

Object* BuildQuestEntry(const PlayInterface& ui, Ref<PlayButtons> buttons, int slot, int index,
                        const QuestEntry& entry) {
  slot = std::clamp(slot, 1, 3);
  Object* parent = ui.questSlots[static_cast<size_t>(slot - 1)];
  Panel* panel = Skin(UiPanel(parent, "Objective" + std::to_string(index), anchor::TopLeft, {},
                              {340, 84}, kPanelDark));
  Object* p = &panel->GameObject();
  auto* quest = p->AddComponent<Quest>();
  quest->enemyType = entry.kind;
  quest->TotalTarget = entry.count;
  quest->Target = 0;
  quest->ClaimCash = entry.cash;
  quest->Description = entry.description;
  quest->TargetImage = IconOf(entry.kind);
  UiImage(p, "Icon", quest->TargetImage, anchor::Left, {8, -6}, {46, 46})->glyph =
      GlyphOf(entry.kind);
  quest->DescriptionTxt = UiText(p, "DescriptionTxt", entry.description, anchor::TopLeft, {60, 6},
                                 {200, 30}, 18, Color::White(), TextAnchor::MiddleLeft);
  quest->TargetTxt = UiText(p, "TargetTxt", "0", anchor::TopLeft, {60, 36}, {40, 24}, 18, kAccent,
                            TextAnchor::MiddleRight);
  quest->TotalTargetTxt = UiText(p, "TotalTargetTxt", "/ 0", anchor::TopLeft, {104, 36}, {60, 24},
                                 18, Color::White(), TextAnchor::MiddleLeft);
  Panel* track = Skin(
      UiPanel(p, "BarTrack", anchor::BottomLeft, {60, -8}, {190, 10}, {0, 0, 0, 0.5f}), 5, false);
  quest->ProgressBar =
      UiFill(&track->GameObject(), "ProgressBar")->AddComponent<Image>(nullptr, kGreen);
  quest->ProgressBar->cornerRadius = 5;
  Button* claim = SkinnedButton(p, "ClaimButton", "", anchor::Right, {-8, 0}, {74, 66}, kAccent);
  claim->interactable = false;
  // Grey and faint until the quest is done, so an unclaimable button does not look live.
  claim->disabledColor = {0.42f, 0.42f, 0.44f, 0.55f};
  claim->tintChildren = true;
  quest->CashTxt = UiText(&claim->GameObject(), "CashTxt", std::to_string(entry.cash),
                          anchor::Center, {0, -10}, {70, 28}, 18, kInk);
  Text* claimCaption =
      UiText(&claim->GameObject(), "Caption", "CLAIM", anchor::Center, {0, 14}, {70, 22}, 14, kInk);
  // Narrow boxes: on a portrait screen these grow less than the other labels.
  if (auto* layout = ui.gameCanvas ? ui.gameCanvas->GetComponent<HudLayout>() : nullptr) {
    layout->AddFont(quest->DescriptionTxt.Get(), 20);
    layout->AddFont(claimCaption, 19);
  }
  claim->onClick.AddListener(buttons.Get(), &PlayButtons::ClaimQuest, slot);
  quest->ClaimButton = &claim->GameObject();
  p->SetActive(false);
  return p;
}

}  // namespace dc::ui
