// The main menu's popups: settings, quit, achievements, the daily reward and the rating.
#include "scenes/MainMenuBuild.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "menu/DailyReward.h"
#include "menu/MenuMngerScpt.h"
#include "menu/Rating.h"
#include "scenes/MainMenu.h"
#include "scenes/MenuArt.h"

namespace dc {
namespace menu_build {

// Builds five popups, each hidden until its owner shows it: settings, quit, achievements, daily
// reward and rating. Each step makes a dimmed sheet under the shared popups object, binds its
// buttons to a controller and stores the dimmer there, so one switch shows or hides shade and
// sheet together. The first three report to the menu, which must exist beforehand; the daily
// reward and the rating create their own controllers. Lists handed to a controller are filled in
// index order, and that order is how it tells entries apart.
void MenuBuilder::Settings() {
  Object* d = Sheet(popups, "SettingPanel", {560, 380}, "SETTINGS", kGrey);
  Object* s = SheetOf(d);
  // Builds one ON/OFF pair. The tick references are the menu's own fields, so the row fills them
  // directly; pressing a button only calls the handler, and moving the tick is left to the menu.
  auto row = [&](const char* label, float y, void (MenuMngerScpt::*on)(),
                 void (MenuMngerScpt::*off)(), Ref<Object>& onTick, Ref<Object>& offTick) {
    UiText(s, label, label, a::TopLeft, {40, y}, {160, 64}, 28, kInk, TextAnchor::MiddleLeft)->bold =
        true;
    Button* bOn = Btn(s, std::string(label) + "On", "ON", a::TopLeft, {210, y}, {140, 64}, kGreen);
    bOn->onClick.AddListener(menu, on);
    Button* bOff = Btn(s, std::string(label) + "Off", "OFF", a::TopLeft, {370, y}, {140, 64}, kRed);
    bOff->onClick.AddListener(menu, off);
    Image* t1 = UiImage(&bOn->GameObject(), "Tick", menu_art::Shared().tick, a::TopRight, {10, -10},
                        {34, 34});
    // The tick hangs over the button's corner, so it must not catch the tap meant for the button.
    t1->raycastTarget = false;
    Image* t2 = UiImage(&bOff->GameObject(), "Tick", menu_art::Shared().tick, a::TopRight,
                        {10, -10}, {34, 34});
    t2->raycastTarget = false;
    t2->GameObject().SetActive(false);  // designed state: on
    onTick = &t1->GameObject();
    offTick = &t2->GameObject();
  };
  row("MUSIC", 100, &MenuMngerScpt::MusicButtnOn, &MenuMngerScpt::MusicButtnOff, menu->MusicOnTick,
      menu->MusicOffTick);
  row("SOUND", 190, &MenuMngerScpt::SoundBttnOn, &MenuMngerScpt::SoundBttnOff, menu->SoundOnTick,
      menu->SoundOffTick);
  Btn(s, "Close", "CLOSE", a::Bottom, {0, -24}, {220, 64}, kBlue)
      ->onClick.AddListener(menu, &MenuMngerScpt::ReturnFromSettingPanel);
  d->SetActive(false);
  menu->settingPanel = d;
}

void MenuBuilder::Quit() {
  Object* d = Sheet(popups, "QuitPanel", {520, 280}, "LEAVING?", kRed);
  UiText(SheetOf(d), "Text", "Do you really want to quit the game?", a::Center, {0, -10},
         {460, 70}, 26, kInk);
  // Offsets of 120 either side of the centre with 200 px buttons leave a 40 px gap between YES and
  // NO.
  Btn(SheetOf(d), "Yes", "YES", a::Bottom, {-120, -24}, {200, 64}, kRed)
      ->onClick.AddListener(menu, &MenuMngerScpt::YesQuit);
  Btn(SheetOf(d), "No", "NO", a::Bottom, {120, -24}, {200, 64}, kGreen)
      ->onClick.AddListener(menu, &MenuMngerScpt::DonotQuitGame);
  d->SetActive(false);
  menu->quitPanel = d;
}

void MenuBuilder::Achievements() {
  // Child 0 the sheet, child 1 the reward popup (a Text with a disabled Animator).
  Object* d = Sheet(popups, "AchievementPanel", {820, 640}, "ACHIEVEMENTS", kPurple);
  // Seven portrait rows need the taller sheet: the last starts at 84 + 6 * 104 = 708 and ends at
  // 804, above the close button, whose top is at 860.
  SheetPortrait(d, {600, 940});
  Object* s = SheetOf(d);
  const menu_art::Art& art = menu_art::Shared();
  // The index ties together the text, the cash amount, the Claim argument and the two lists below,
  // so a new achievement has to be added to all of them in the same position.
  for (int i = 0; i < 7; ++i) {
    const float y = 84 + 66.0f * static_cast<float>(i);
    Object* row = UiNode(s, "Entry" + std::to_string(i), a::Top, {0, y}, {760, 58});
    row->AddComponent<Image>(art.face, Color{0.85f, 0.82f, 0.74f, 1});
    // Portrait: a taller row, the text on top and the cash and the claim under it.
    Portrait(row, a::Top, {0, 84 + 104.0f * static_cast<float>(i)}, {560, 96});
    Image* medal = UiImage(row, "Medal", art.medal, a::Left, {10, -2}, {44, 44});
    Portrait(&medal->GameObject(), a::Left, {10, 0});
    Text* what = UiText(row, "Text", main_menu::kAchievementTexts[static_cast<size_t>(i)], a::Left,
                        {66, -3}, {380, 50}, 22, kInk, TextAnchor::MiddleLeft);
    Portrait(&what->GameObject(), a::TopLeft, {66, 6}, {480, 44});
    Image* coin = UiImage(row, "Coin", menu_art::Shared().coin, a::Left, {452, -2}, {28, 28});
    Portrait(&coin->GameObject(), a::BottomLeft, {66, -10});
    Text* cash = UiText(row, "Cash", std::to_string(MenuMngerScpt::kAchievementCash[i]), a::Left,
                        {486, -3}, {90, 50}, 22, kInk, TextAnchor::MiddleLeft);
    cash->bold = true;
    Portrait(&cash->GameObject(), a::BottomLeft, {100, -4}, {90, 40});
    // The right end of the row has three states in one place: this caption, the claim button and
    // the DONE plate. The row starts with only the caption showing.
    Text* notYet = UiText(row, "NotYet", "NOT YET", a::Right, {-14, -3}, {160, 50}, 20,
                          {0.45f, 0.45f, 0.5f, 1});
    Portrait(&notYet->GameObject(), a::BottomRight, {-14, -6}, {160, 40});
    Button* claim = Btn(row, "Claim", "CLAIM", a::Right, {-10, -3}, {160, 48}, kGreen, 20);
    claim->onClick.AddListener(menu, &MenuMngerScpt::Claim, i);
    claim->GameObject().AddComponent<ButtonShine>();
    claim->GameObject().SetActive(false);
    Portrait(&claim->GameObject(), a::BottomRight, {-10, -6}, {160, 44});
    Object* tick = UiNode(row, "Claimed", a::Right, {-10, -3}, {160, 48});
    Portrait(tick, a::BottomRight, {-10, -6}, {160, 44});
    // The plate has the row's own colour, so that it blends in while covering the caption beneath
    // it, which is not handed to the menu for hiding.
    tick->AddComponent<Image>(art.face, Color{0.85f, 0.82f, 0.74f, 1});
    UiImage(tick, "Tick", art.tick, a::Left, {14, 0}, {36, 36});
    UiText(tick, "Text", "DONE", a::Left, {58, -2}, {90, 44}, 20, kGreen)->bold = true;
    tick->SetActive(false);
    // Both lists grow by one in each pass, so entry i of either belongs to achievement i.
    menu->AchievementClaimBttn.push_back(&claim->GameObject());
    menu->AchievementTicks.push_back(tick);
  }
  CashBox(s, menu, a::BottomLeft, {28, -22});
  Button* close = Btn(s, "Close", "CLOSE", a::Bottom, {0, -20}, {220, 60}, kBlue);
  close->onClick.AddListener(menu, &MenuMngerScpt::CloseAchievementPanel);
  // CashBox returns nothing, so the box is fetched by name, which works only after it has been
  // built.
  Portrait(s->Find("CashBox"), a::BottomLeft, {28, -22});
  // Portrait moves CLOSE to the right: centred on a 600 px sheet, a 220 px button would start at
  // 190 and run under the wallet box, which ends at 238.
  Portrait(&close->GameObject(), a::BottomRight, {-28, -22}, {200, 58});

  // The parent is the dimmer, not the sheet, which makes this the dimmer's child 1; adding another
  // child before it would shift that index.
  Text* pop = UiText(d, "RewardPopup", "+0", a::Center, {0, -40}, {300, 120}, 80, kGold);
  pop->bold = true;
  auto* anim = pop->GameObject().AddComponent<Animator>();
  anim->controller = RewardPop();
  // The pop clip plays once and ends shrunk almost to nothing, so the animator stays off until the
  // popup is wanted.
  anim->SetEnabled(false);
  pop->GameObject().SetActive(false);
  d->SetActive(false);
  menu->AchievementPanel = d;
}

void MenuBuilder::Daily() {
  // The controller sits on a root object of its own, so hiding the panel does not deactivate it.
  Object* root = kit::Node(w, nullptr, "DailyReward");
  daily = root->AddComponent<DailyReward>();
  const main_menu::DailyRewardSettings& cfg = main_menu::kDailyReward;
  daily->selectTimeFrame = cfg.frame;
  daily->time = cfg.time;
  daily->selectIndicatorType = cfg.indicator;
  daily->autoOpenIfAvailable = cfg.autoOpen;
  daily->shiningSlideOnAvailable = cfg.shine;
  // These colours must be set before the day cards are built, because each card starts with
  // lockedColor.
  daily->lockedColor = {0.62f, 0.64f, 0.7f, 1};
  daily->claimedColor = kGreen;
  daily->activeColor = kGold;
  daily->nextToBeUnlockedColor = kBlue;
  const menu_art::Art& art = menu_art::Shared();
  // All four states share one card image, so only the colours above tell them apart.
  daily->activeSprite = daily->claimedSprite = daily->lockedSprite = daily->nextToBeUnlockedSprite =
      art.card;

  Object* d = Sheet(popups, "DailyRewardPanel", {860, 440}, "DAILY REWARD", kOrange);
  SheetPortrait(d, {600, 620});
  Object* s = SheetOf(d);
  Text* hint = UiText(s, "Hint", "Come back every day for a bigger reward!", a::Top, {0, 80},
                      {760, 36}, 22, kInk);
  Portrait(&hint->GameObject(), a::Top, {0, 80}, {560, 36});
  // These are display texts only. No amounts are passed to the controller here, so whatever it
  // pays has to be kept in step with them.
  const char* amounts[7] = {"100", "200", "300", "500", "800", "1,000", "NEW SKIN"};
  for (int i = 0; i < 7; ++i) {
    Object* day = UiNode(s, "Day" + std::to_string(i), a::TopLeft,
                         {26 + 116.0f * static_cast<float>(i), 130}, {104, 150});
    day->AddComponent<Image>(art.card, daily->lockedColor);
    // Portrait: four days, then three.
    Portrait(day, a::TopLeft,
             {i < 4 ? 26 + 140.0f * static_cast<float>(i) : 96 + 140.0f * static_cast<float>(i - 4),
              i < 4 ? 130.0f : 296.0f});
    auto* b = day->AddComponent<Button>();
    // Every card and the CLAIM button call the same handler without an index, so the controller
    // has to work out which day is due.
    b->onClick.AddListener(daily, &DailyReward::ClaimReward);
    UiText(day, "Day", "DAY " + std::to_string(i + 1), a::Top, {0, 8}, {100, 30}, 20)->bold = true;
    UiImage(day, "Icon", i == 6 ? art.gift : menu_art::Shared().coin, a::Center, {0, 2}, {52, 52})
        ->raycastTarget = false;
    // The last caption is words rather than a number and gets a smaller font to suit the 100 px
    // width.
    UiText(day, "Amount", amounts[i], a::Bottom, {0, -8}, {100, 30}, i == 6 ? 16 : 20)->bold = true;
    auto* shine = day->AddComponent<ButtonShine>();
    shine->SetEnabled(false);
    // The position in this list is the day index, counted from 0.
    daily->rewardButtons.push_back(b);
  }
  Button* claim = Btn(s, "ClaimBttn", "CLAIM", a::Bottom, {-130, -26}, {230, 70}, kGreen);
  claim->onClick.AddListener(daily, &DailyReward::ClaimReward);
  Button* close = Btn(s, "CloseBttn", "LATER", a::Bottom, {130, -26}, {200, 70}, kGrey);
  close->onClick.AddListener(daily, &DailyReward::ClosePanel);
  daily->claimButton = &claim->GameObject();
  daily->closeButton = &close->GameObject();
  d->SetActive(false);
  daily->dailyRewardPanel = d;

  // The reward message has a dimmer of its own, so it can be shown with or without the ladder's
  // panel.
  Object* p = Sheet(popups, "RewardPopup", {560, 300}, "REWARD!", kGreen);
  daily->description = UiText(SheetOf(p), "Description", "", a::Center, {0, -10}, {500, 80}, 28,
                              kInk);
  daily->description->bold = true;
  Btn(SheetOf(p), "Ok", "COLLECT", a::Bottom, {0, -24}, {240, 64}, kGreen)
      ->onClick.AddListener(daily, &DailyReward::RewardPopupPanel);
  p->SetActive(false);
  daily->rewardPopup = p;
}

void MenuBuilder::RatingPopup() {
  // As with the daily reward, the controller lives outside the popup it shows and hides.
  Object* root = kit::Node(w, nullptr, "Rating");
  rating = root->AddComponent<Rating>();
  const menu_art::Art& art = menu_art::Shared();
  rating->filled = art.starFull;
  rating->Empty = art.starEmpty;
  Object* d = Sheet(popups, "RateUs", {620, 380}, "RATE US", kGold);
  Object* s = SheetOf(d);
  UiText(s, "Text", "Enjoying Delta Croc? Tap a star!", a::Top, {0, 86}, {560, 40}, 26, kInk);
  Object* row = UiNode(s, "Stars", a::Center, {0, 10}, {520, 100});
  for (int i = 0; i < 5; ++i) {
    Object* star = UiNode(row, "Star" + std::to_string(i), a::Left,
                          {10 + 102.0f * static_cast<float>(i), 0}, {96, 96});
    // The row opens with two full stars and three empty ones as a sample look, before any star is
    // tapped.
    star->AddComponent<Image>(i < 2 ? art.starFull : art.starEmpty);
    // The handler receives a 0-based index: tapping the third star passes 2.
    star->AddComponent<Button>()->onClick.AddListener(rating, &Rating::StarSelected, i);
    if (i >= 2) {
      Image* glow = UiImage(star, "Sparkle", nullptr, a::TopRight, {-4, 4}, {14, 14}, kGold);
      glow->raycastTarget = false;
    }
    // Stars is written by index rather than appended to, so it must already have room for five.
    rating->Stars[static_cast<size_t>(i)] = star;
  }
  // The clip scales the object that carries the animator, so placing it on the row makes all five
  // stars swell together. Unlike the achievement popup's animator, this one is left enabled.
  auto* pulse = row->AddComponent<Animator>();
  pulse->controller = StarPulse();
  rating->StarAnimation = pulse;
  Button* rate = Btn(s, "RateBttn", "RATE", a::Bottom, {-130, -24}, {220, 64}, kGreen);
  rate->onClick.AddListener(rating, &Rating::RateUs);
  Button* close = Btn(s, "CloseBttn", "CLOSE", a::Bottom, {130, -24}, {200, 64}, kGrey);
  close->onClick.AddListener(rating, &Rating::CloseRateUs);
  rating->rateUsButton = &rate->GameObject();
  rating->CloseButton = &close->GameObject();
  // RATE and CLOSE start hidden, leaving the stars as the only thing to press; the controller
  // keeps both objects so that it can show them later.
  rate->GameObject().SetActive(false);
  close->GameObject().SetActive(false);
  d->SetActive(false);
  rating->rateUs = d;
}

}  // namespace menu_build
}  // namespace dc
