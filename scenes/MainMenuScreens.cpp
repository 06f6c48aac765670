// The main menu's main screen, mode screen and loading cover.
#include "scenes/MainMenuBuild.h"

#include <string>

#include "core/Ladder.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "menu/DailyReward.h"
#include "menu/MenuMngerScpt.h"
#include "scenes/MenuArt.h"
#include "scenes/MenuPreviews.h"

namespace dc {
namespace menu_build {

// Builds the main screen, the mode screen and the loading cover as object trees, and stores their
// roots in fields of the menu component so it can switch between them. Clicks are bound here to
// MenuMngerScpt methods, apart from the daily reward, which calls DailyReward directly. Each
// widget gets its wide-screen place when created, and a Portrait call adds the upright one. Some
// steps find earlier objects by name or child position, so the order of creation matters.
void MenuBuilder::MainScreen() {
  Object* s = Screen(canvas, "MenuPanel");
  menu->menuPanel = s;
  const menu_art::Art& art = menu_art::Shared();

  Object* logo = UiNode(s, "Logo", a::TopLeft, {36, 24}, {460, 120});
  logo->AddComponent<Image>(art.face, kShade);
  UiText(logo, "Name", "DELTA CROC", a::Top, {0, 8}, {440, 70}, 56, kGold)->bold = true;
  UiText(logo, "Tagline", "RULE THE LAKE", a::Bottom, {0, -10}, {440, 30}, 20, Color::White());
  CashBox(s, menu, a::TopRight, {-36, 30});
  // Portrait: the name and the wallet on top, the side buttons two by two, PLAY at the bottom.
  Portrait(logo, a::Top, {0, 20});
  // The box is found by name, so CashBox must have run on this screen first. At 156 it clears the
  // logo, which starts at 20 and is 120 high, by 16 units.
  Portrait(s->Find("CashBox"), a::Top, {0, 156});

  struct Entry {
    const char* name;
    const char* label;
    Color face;
    // Null marks the entry whose click doesn't go to the menu component; the loop gives it the
    // daily reward call instead.
    void (MenuMngerScpt::*op)();
  };
  const Entry side[] = {
      {"SettingsBttn", "SETTINGS", kGrey, &MenuMngerScpt::GotoSettingPanel},
      {"AchievementsBttn", "ACHIEVEMENTS", kPurple, &MenuMngerScpt::AchievementPanelOn},
      {"DailyRewardBttn", "DAILY REWARD", kOrange, nullptr},
      {"RateBttn", "RATE US", kGold, &MenuMngerScpt::ShowRateUs},
      {"MoreGamesBttn", "MORE GAMES", kTeal, &MenuMngerScpt::MoreButton},
      {"PrivacyBttn", "PRIVACY", kGrey, &MenuMngerScpt::PrivacyButton},
      {"QuitBttn", "QUIT", kRed, &MenuMngerScpt::ShowQuitPanel},
  };
  // The count is written out, so it must change with the table. On a wide screen the buttons step
  // by 70 and are 60 high: the first starts at 166, the last at 586.
  for (int i = 0; i < 7; ++i) {
    const Entry& e = side[i];
    Button* b = Btn(s, e.name, e.label, a::TopLeft, {36, 166 + 70.0f * static_cast<float>(i)},
                    {270, 60}, e.face, 22);
    // Even entries go left, odd ones right, and the seventh is centred in a row of its own.
    // Centres at -145 and 145 with a width of 270 leave 20 units between the columns. Entry 5, for
    // example, lands at 145 in row 5 / 2 = 2, at y 232 + 148 = 380.
    const float col = i == 6 ? 0 : i % 2 == 0 ? -145 : 145;
    Portrait(&b->GameObject(), a::Top, {col, 232 + 74.0f * static_cast<float>(i / 2)});
    if (e.op)
      b->onClick.AddListener(menu, e.op);
    else
      b->onClick.AddListener([] { DailyReward::ShowDailyRewardPanel(); });
  }
  Button* play = Btn(s, "PlayBttn", "PLAY", a::BottomRight, {-60, -54}, {320, 110}, kGreen, 52);
  Portrait(&play->GameObject(), a::Bottom, {0, -40});
  play->onClick.AddListener(menu, &MenuMngerScpt::PlayBttn);
  play->GameObject().AddComponent<ButtonShine>();
}

// Makes one card per table row. Within a card the lock comes first, then the picture, title and
// words, because other code looks for the lock as child 0 and later children draw over earlier
// ones.
void MenuBuilder::ModeScreen() {
  Object* s = Screen(canvas, "ModeSelectionPanel");
  menu->ModeSelectionPanel = s;
  const menu_art::Art& art = menu_art::Shared();
  Title(s, "SELECT MODE");
  Button* back = Btn(s, "BackBttn", "BACK", a::TopLeft, {36, 24}, {170, 64}, kGrey);
  back->onClick.AddListener(menu, &MenuMngerScpt::BackFromModeSelection);
  Portrait(&back->GameObject(), a::TopLeft, {20, 20}, {150, 64});

  struct Card {
    const char* name;
    const char* title;
    std::string about;
    std::string lock;  // empty: never locked
    Color face;
    // Passed to ModeSelect on a click. It differs from the card's position: the cards run 2, 1, 0
    // from left to right.
    int mode;
  };
  // The counts come from the ladders, so a new level changes the cards' words too.
  const auto n = [](int v) { return std::to_string(v); };
  // The row order sets both the place on screen and the entry used in kPictures below, so the two
  // tables must be reordered together. Each lock text takes its number from the mode before it:
  // Destruction waits on Career wins, Quest on Destruction wins.
  const Card cards[3] = {
      {"CareerMode", "CAREER", n(ladders::Career.count) + " levels against the clock", "", kGreen,
       2},
      {"DestructionMode", "DESTRUCTION", n(ladders::Destruction.count) + " fields to smash for points",
       "Win " + n(ladders::Career.opensNextModeAt) + " Career levels", kOrange, 1},
      {"QuestMode", "QUEST", "Hunt freely, finish quests",
       "Win " + n(ladders::Destruction.opensNextModeAt) + " Destruction levels", kBlue, 0},
  };
  for (int i = 0; i < 3; ++i) {
    const Card& c = cards[i];
    // Side by side on a wide screen; one above the other, wide and low, in portrait.
    Object* o = UiNode(s, c.name, a::Center, {-360 + 360.0f * static_cast<float>(i), 30}, {320, 380});
    // Steps of 300 for cards 290 high leave 10 units between them: the tops are at 176, 476 and
    // 776.
    Portrait(o, a::Top, {0, 176 + 300.0f * static_cast<float>(i)}, {560, 290});
    o->AddComponent<Image>(art.card, c.face);
    auto* b = o->AddComponent<Button>();
    b->onClick.AddListener(menu, &MenuMngerScpt::ModeSelect, c.mode);
    // Career has an empty lock text, so it gets no overlay and its button is left as created.
    if (!c.lock.empty()) {
      // Child 0: the lock overlay, opened by its animator the first time the mode is open.
      b->interactable = false;
      // HideBehindLock in the previews tests for exactly this name on child 0. Renaming the
      // overlay, or adding a child before it, would leave the picture showing over the padlock.
      Object* lock = UiNode(o, "Lock", a::Center, {}, {320, 380});
      lock->AddComponent<Image>(art.card, Color{0.08f, 0.09f, 0.12f, 0.82f});
      Portrait(lock, a::Center, {}, {560, 290});
      // The picture is built later and covers this spot: it spans -92 to 88 vertically and the
      // padlock -100 to 0. That is why the picture must stay hidden while the lock stands.
      Image* padlock = UiImage(lock, "Padlock", art.padlock, a::Center, {0, -50}, {100, 100});
      padlock->raycastTarget = false;
      Portrait(&padlock->GameObject(), a::Center, {-200, 0}, {90, 90});
      Text* why = UiText(lock, "Text", std::string("LOCKED\n") + c.lock, a::Center, {0, 45},
                         {290, 70}, 22, Color::White());
      why->bold = true;
      Portrait(&why->GameObject(), a::Center, {40, 0}, {380, 70});
      auto* anim = lock->AddComponent<Animator>();
      anim->controller = LockOpening();
      // Switched off so that the opening doesn't play as soon as the screen is built; the overlay
      // stands until the animator is enabled.
      anim->SetEnabled(false);
    }
    {
      // The mode's rendered scene; a darker card face until it is drawn. In portrait it sits
      // at the card's left, between the title and the words.
      Image* picture = UiImage(o, "Picture", art.card, a::Center, {0, -2}, {280, 180},
                               c.face * Color{0.8f, 0.8f, 0.8f, 1});
      Portrait(&picture->GameObject(), a::Left, {16, 0}, {210, 140});
      constexpr void (*kPictures[3])(const cast::Cast&, Image&) = {
          menu_previews::CareerPicture, menu_previews::DestructionPicture,
          menu_previews::QuestPicture};
      // Must come after the lock is built, since the check for child 0 happens during this call.
      // On the Career card child 0 is the picture itself, so no hiding component is added.
      kPictures[i](cast, *picture);
    }
    Text* title = UiText(o, "Title", c.title, a::Top, {0, 30}, {300, 50}, 36, Color::White());
    title->bold = true;
    Portrait(&title->GameObject(), a::Top, {0, 20});
    Text* about = UiText(o, "About", c.about, a::Bottom, {0, -30}, {280, 70}, 22, Color::White());
    Portrait(&about->GameObject(), a::Bottom, {0, -20}, {500, 50});
  }
  // These names must match the first column of the card table, which is where the objects got
  // them.
  menu->CareerMode = s->Find("CareerMode");
  menu->DestructionMode = s->Find("DestructionMode");
  menu->QuestMode = s->Find("QuestMode");
}

// Uses a canvas of its own instead of the menu's, so the cover has its own sorting order and
// scaling.
void MenuBuilder::Loading() {
  Object* c = w.CreateObject("LoadingCanvas");
  auto* cover = c->AddComponent<Canvas>();
  // A high order puts the cover in front of canvases with lower ones.
  cover->sortingOrder = 100;
  cover->matchWidthOrHeight = 1;
  // A fixed size far larger than the content, so the colour runs past the edges at wide and tall
  // screen shapes alike.
  Panel* panel = UiPanel(c, "LoadingPanel", a::Center, {}, {4000, 4000}, {0.09f, 0.2f, 0.14f, 1});
  Object* p = &panel->GameObject();
  Object* mid = UiNode(p, "Middle", a::Center, {}, {900, 400});
  auto* fit = mid->AddComponent<SafeFrame>();
  fit->fit = SafeFrame::Fit::Centre;
  // The frame narrows from 900 to 600 in portrait, so the wide children below, such as the
  // 800-wide name, get narrower portrait sizes of their own.
  fit->SetPortraitSize({600, 400});
  Text* name = UiText(mid, "Name", "DELTA CROC", a::Center, {0, -70}, {800, 110}, 84, kGold);
  name->bold = true;
  Portrait(&name->GameObject(), a::Center, {0, -70}, {580, 110});
  Text* loading = UiText(mid, "Loading", "LOADING...", a::Center, {0, 40}, {600, 50}, 30,
                         Color::White());
  auto* pulse = loading->GameObject().AddComponent<Tween>();
  pulse->type = TweenType::Scale;
  pulse->to = {1.12f, 1.12f, 1};
  pulse->duration = 0.6f;
  pulse->ease = TweenEase::InOutQuad;
  // Runs to 1.12 and back instead of jumping to the start, so one full pulse takes 0.6 + 0.6 = 1.2
  // seconds.
  pulse->loopType = LoopType::PingPong;
  Text* tip = UiText(mid, "Tip", "Tip: bite beasts, burn the crowd, and never stop moving.",
                     a::Center, {0, 100}, {800, 40}, 22, {0.8f, 0.9f, 0.82f, 1});
  Portrait(&tip->GameObject(), a::Center, {0, 116}, {560, 70});
  // The menu is given the panel, not the canvas above it, so deactivating this object leaves the
  // canvas object active.
  menu->loadingPanel = p;
}

}  // namespace menu_build
}  // namespace dc
