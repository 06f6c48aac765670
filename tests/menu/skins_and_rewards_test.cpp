// The skin carousel and purchases, the achievements, the daily-reward ladder against a fake
// clock and the rating popup, in the real menu scene.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/services/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu_fixture.h"
#include "scenes/MenuArt.h"

namespace dc::test {
namespace {

// Plays the menu's skin shop, achievements, daily rewards and rating popup, and checks what the
// player sees against what the prefs hold. The fixtures built on MenuScene mostly open the real
// scene, tap buttons by name and step time until panels appear, calling menu methods directly
// where a tap is not the point. Prefs that decide the opening state are set before the scene
// opens, since it reads them then. Period and DisplayModes instead put a bare DailyReward into a
// World of their own. Tests that depend on time replace the platform clock and give it back
// afterwards.
class Skins : public MenuScene {
 protected:
  void ToSkinScreen() {
    Open();
    Loaded();
    Tap("PlayBttn");
    Step(3.7);
    ASSERT_TRUE(Shown(menu->SkinSelectionPanel));
  }
  // An unset label reads "?", which no test expects, so it fails the comparison instead of
  // dereferencing null.
  std::string TextOf(const Ref<Text>& t) { return t ? t->text : "?"; }
};

TEST_F(Skins, TheArrowsWrapAndPutEachSkinOnTheSharedMaterialsBackRestoresSkinZero) {
  ToSkinScreen();
  const menu_art::Art& art = menu_art::Shared();
  // Skin 0 is on show at first, so one step back must wrap to 7, the last of the eight.
  Tap("PreviousBttn");
  EXPECT_EQ(menu->selectedSkin, 7);
  EXPECT_EQ(menu->BodyMatt->mainTexture, art.skinBody[7]);
  EXPECT_EQ(menu->EyeMatt->mainTexture, art.skinEye[7]);
  // Changing the skin picks one of several idle animations, so only the range 1 to 3 can be
  // checked.
  const int idle = menu->PlayerAnima->GetInteger("IdleAnimation");
  EXPECT_GE(idle, 1);
  EXPECT_LE(idle, 3);
  Tap("NextBttn");
  EXPECT_EQ(menu->selectedSkin, 0);
  Tap("NextBttn");
  EXPECT_EQ(menu->selectedSkin, 1);
  Step(kFrame);  // the ring follows the skin on show
  EXPECT_TRUE(Named("Selected1"));
  EXPECT_FALSE(Named("Selected0"));
  Tap("BackBttn", menu->SkinSelectionPanel.Get());
  EXPECT_EQ(menu->BodyMatt->mainTexture, art.skinBody[0]);
  EXPECT_EQ(menu->selectedSkin, 0);  // the price and buttons match the crocodile on show
  // Skin 0 costs nothing, so the select button has to be back in place of the buy button.
  EXPECT_TRUE(menu->SkinselctBttn->ActiveSelf());
}

TEST_F(Skins, EachSkinShowsItsPriceAndStats) {
  ToSkinScreen();
  for (int i = 0; i < main_menu::kSkinCount; ++i) {
    const main_menu::SkinRow& row = main_menu::Skin(i);
    menu->OnClickSkin(i);
    // Called after the selection, because it fills the labels from the skin selected at that
    // moment.
    menu->StatsUpdate();
    EXPECT_EQ(TextOf(menu->CrocPriceTxt), std::to_string(row.price)) << i;
    EXPECT_EQ(TextOf(menu->AttackTxt), std::to_string(row.attack) + "%") << i;
    EXPECT_EQ(TextOf(menu->SpeedTxt), std::to_string(row.speed) + "%") << i;
    // The table holds whole percents while the bar takes a fraction, so a power of 60 gives a fill
    // of 0.6.
    EXPECT_FLOAT_EQ(menu->PowerImg->FillAmount(), static_cast<float>(row.power) / 100) << i;
    // A price of 0 means there is nothing left to buy, so exactly one of the two buttons shows for
    // each skin.
    EXPECT_EQ(Shown(menu->SkinBuyBttn), row.price > 0) << i;
    EXPECT_EQ(Shown(menu->SkinselctBttn), row.price == 0) << i;
  }
}

TEST_F(Skins, BuyingWithExactlyThePriceOwnsTheSkinAndLeavesZeroShortCashRefuses) {
  const int price = main_menu::Skin(3).price;
  // One short of the price, the closest amount that must still be refused.
  Prefs::SetInt(keys::cash, price - 1);
  ToSkinScreen();
  menu->OnClickSkin(3);
  Tap("SkinBuyBttn");
  EXPECT_TRUE(Shown(menu->NotEnoughCash));
  EXPECT_EQ(Prefs::GetInt(keys::cash), price - 1);
  EXPECT_EQ(Prefs::GetInt(keys::SkinPurchase(3)), 0);
  Tap("Ok", menu->NotEnoughCash->Child(0));

  // Brings the cash to exactly the price, so the purchase passes only if an equal amount is
  // accepted.
  menu->AddingCash(1);
  Tap("SkinBuyBttn");
  EXPECT_EQ(Prefs::GetInt(keys::cash), 0);
  // Asks the store, not Prefs, so the purchase must have been saved and not merely set.
  EXPECT_EQ(store->SavedInt(keys::SkinPurchase(3)), 1);
  EXPECT_TRUE(Shown(menu->SkinUnlockPanel));
  EXPECT_TRUE(Shown(menu->SkinselctBttn));
  EXPECT_FALSE(Shown(menu->SkinBuyBttn));
  // An owned skin is shown at price 0, like a free one, which is also what swaps the buttons.
  EXPECT_EQ(TextOf(menu->CrocPriceTxt), "0");
  EXPECT_FALSE(menu->LockIcon[3]->ActiveSelf());
  EXPECT_EQ(menu->CrocCountAchievement, 1);
}

TEST_F(Skins, AnOwnedSkinStaysOwnedAtTheNextMenuLoadAndTheCashAdPaysOneHundred) {
  Prefs::SetInt(keys::SkinPurchase(5), 1);
  ToSkinScreen();
  // IsUnlock reads the other way round from its name: it is false for a skin the player owns.
  EXPECT_FALSE(menu->CrocChecklock[5].IsUnlock);
  EXPECT_EQ(menu->CrocChecklock[5].CrocPrice, 0);
  Tap("FreeCashBttn");
  ASSERT_TRUE(Shown(menu->RewardedPanel));
  // Pays the ad's reward directly, without playing an ad. The wallet started empty, so every cash
  // label must read 100.
  ASSERT_TRUE(rewards::PayFirst(RewardKind::WatchAd100));
  EXPECT_EQ(Prefs::GetInt(keys::cash), 100);
  for (const Ref<Text>& label : menu->CashTxt) EXPECT_EQ(TextOf(label), "100");
  // The paid offer closes and the skin screen's wallet shows what it paid, for a moment.
  EXPECT_FALSE(Shown(menu->RewardedPanel));
  // Counts the pops of all wallets, so one showing on the wrong screen as well would make it 2.
  const auto popsShown = [&] {
    int n = 0;
    for (const Ref<Object>& pop : menu->CashPops) n += Shown(pop);
    return n;
  };
  EXPECT_EQ(popsShown(), 1);
  Step(MenuMngerScpt::kCashPopSeconds + 0.1);
  EXPECT_EQ(popsShown(), 0);
}

class Achievements : public MenuScene {
 protected:
  // Loads the scene anew on each call, so a second call in one test acts as a later visit.
  void Opened() {
    Open();
    Loaded();
    Tap("AchievementsBttn");
    ASSERT_TRUE(Shown(menu->AchievementPanel));
  }
  // Entries are counted from zero here, while the saved keys are named from the first, so entry 3
  // is FourthAchievement.
  bool Claimable(int i) { return Shown(menu->AchievementClaimBttn[static_cast<size_t>(i)]); }
  bool Ticked(int i) { return Shown(menu->AchievementTicks[static_cast<size_t>(i)]); }
};

TEST_F(Achievements, CareerEntriesOpenAtTheirThresholds) {
  struct Case {
    int lock;
    std::array<bool, 7> claimable;
  };
  // Locks of 3, 7 and 14 open entry 0, then 1 and 3, then 5 and 6. Entries 2 and 4 stay shut at
  // every lock because career progress does not open them.
  for (const Case& c : {Case{2, {0, 0, 0, 0, 0, 0, 0}}, Case{3, {1, 0, 0, 0, 0, 0, 0}},
                        Case{7, {1, 1, 0, 1, 0, 0, 0}}, Case{14, {1, 1, 0, 1, 0, 1, 1}}}) {
    // A new store for each case, so nothing saved during the previous one carries over.
    Prefs::Use(std::make_shared<MemoryStore>());
    Prefs::SetInt(keys::CareerLevelLocked, c.lock);
    Opened();
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Claimable(i), c.claimable[static_cast<size_t>(i)]) << c.lock << " " << i;
  }
}

TEST_F(Achievements, AClaimPaysOnceShowsItsPopupAndStaysTicked) {
  Prefs::SetInt(keys::CareerLevelLocked, 7);
  Opened();
  Tap("Claim", menu->AchievementPanel->Find("Sheet/Entry3"));
  EXPECT_EQ(Prefs::GetInt(keys::cash), 1000);
  EXPECT_EQ(store->SavedInt(keys::FourthAchievement), 1);
  Object* popup = menu->AchievementPanel->Child(1);
  EXPECT_TRUE(popup->ActiveSelf());
  EXPECT_EQ(popup->GetComponent<Text>()->text, "+1000");
  EXPECT_FALSE(Claimable(3));
  EXPECT_TRUE(Ticked(3));
  // A later visit with less progress still shows the tick and offers no second payment.
  Prefs::SetInt(keys::CareerLevelLocked, 0);
  // A lock of 0 would not open entry 3 by itself, so the tick can only come from the saved claim.
  Opened();
  EXPECT_TRUE(Ticked(3));
  EXPECT_FALSE(Claimable(3));
  EXPECT_EQ(Prefs::GetInt(keys::cash), 1000);
  // A claim that reaches a claimed entry anyway (a stale button) pays nothing.
  menu->Claim(3);
  EXPECT_EQ(Prefs::GetInt(keys::cash), 1000);
}

TEST_F(Achievements, ThreeSkinsBoughtInOneVisitOpenTheSkinEntryOnlyForThatVisit) {
  Opened();
  // Sets the visit's purchase count directly instead of buying three skins; reopening the panel
  // then evaluates it again.
  menu->CrocCountAchievement = 3;
  menu->AchievementPanelOn();
  EXPECT_TRUE(Claimable(2));
  // Three skins are enough for entry 2 but not for entry 4.
  EXPECT_FALSE(Claimable(4));
  Opened();  // back from play: the count starts again
  EXPECT_FALSE(Claimable(2));
}

class Daily : public MenuScene {
 protected:
  void TearDown() override {
    // The clock set by At() captures this fixture, so it must be removed before the fixture is
    // destroyed.
    Platform::SetClock({});
    MenuScene::TearDown();
  }
  void At(std::int64_t unix) {
    now_ = unix;
    // Reads now_ on each call, so time stands still until the next At(), however many frames are
    // stepped.
    Platform::SetClock([this] { return now_; });
  }
  DailyReward* Ladder() { return DailyReward::i.Get(); }
  void OpenAt(std::int64_t unix) {
    At(unix);
    Open(false);
    Step(0.1);
    ASSERT_NE(Ladder(), nullptr);
  }
  std::int64_t now_ = 0;
};

// 2026-03-10 12:00:30 UTC.
constexpr std::int64_t kNoon = 1773144030;

TEST_F(Daily, AFirstStartOffersOneHundredAndOpensThePanelTheClaimIsSavedAndNotRepeated) {
  OpenAt(kNoon);
  EXPECT_TRUE(Ladder()->isRewardAvailable);
  EXPECT_TRUE(Shown(Ladder()->dailyRewardPanel));
  Loaded();
  Tap("ClaimBttn");
  EXPECT_EQ(Prefs::GetInt(keys::cash), 100);
  EXPECT_EQ(Ladder()->description->text, "YOU'VE EARNED 100 CASH");
  EXPECT_EQ(store->SavedInt(keys::RewardDay), 1);
  // The claim moment is stored as Unix seconds in decimal text, which is also the form the Period
  // cases feed in.
  EXPECT_EQ(store->SavedString(keys::LastClaim), std::to_string(kNoon));
  EXPECT_EQ(menu->CashTxt[0]->text, "100");
  Tap("ClaimBttn");  // a second tap in the same visit pays nothing
  EXPECT_EQ(Prefs::GetInt(keys::cash), 100);
  // The claimed day shows claimed, the next one next.
  EXPECT_EQ(Ladder()->rewardButtons[0]->GameObject().GetComponent<Image>()->color,
            Ladder()->claimedColor);
  EXPECT_EQ(Ladder()->rewardButtons[1]->GameObject().GetComponent<Image>()->color,
            Ladder()->nextToBeUnlockedColor);
}

TEST_F(Daily, DayFivePaysOneThousandAndDaySixUnlocksASkinThenTheLadderEnds) {
  // Days count from zero: 0 pays 100, 5 pays 1,000 and 6 gives a skin, after which the saved day
  // is 7.
  Prefs::SetInt(keys::RewardDay, 5);
  OpenAt(kNoon);
  Ladder()->ClaimReward();
  EXPECT_EQ(Prefs::GetInt(keys::cash), 1000);
  EXPECT_EQ(Ladder()->description->text, "YOU'VE EARNED 1,000 CASH");
  // 25 hours after the first claim, long enough for the next reward to be due.
  OpenAt(kNoon + 25 * 3600);
  ASSERT_EQ(Ladder()->day, 6);
  Ladder()->ClaimReward();
  EXPECT_EQ(Ladder()->description->text, "YOU'VE UNLOCKED A NEW CROCODILE");
  int owned = 0;
  // Adds up the purchase flags of skins 1 to 7, so the total is 1 only if a single skin was given,
  // whichever it was.
  for (int s = 1; s < 8; ++s) owned += Prefs::GetInt(keys::SkinPurchase(s));
  EXPECT_EQ(owned, 1);
  EXPECT_EQ(Prefs::GetInt(keys::RewardDay), 7);
  // 35 hours after the second claim, so the wait is over and only the end of the ladder can hold a
  // reward back.
  OpenAt(kNoon + 60 * 3600);
  EXPECT_FALSE(Ladder()->isRewardAvailable);
  EXPECT_FALSE(Shown(Ladder()->dailyRewardPanel));
}

// The waiting period against the claim moment: minutes and seconds compare strictly, hours
// count whole hours inclusively; a damaged moment counts as none, and so does one far ahead of
// the clock; a clock set back a little waits.
struct PeriodCase {
  const char* name;
  DailyReward::TimeFrame frame;
  int time;
  // Kept as text so that a case can pass a damaged or empty value.
  const char* lastClaim;
  std::int64_t now;
  bool passed;
};
class Period : public MenuScene, public testing::WithParamInterface<PeriodCase> {};

TEST_P(Period, PassesWhenItShould) {
  const PeriodCase c = GetParam();
  Platform::SetClock([now = c.now] { return now; });
  // The ladder lives in a bare world and no frame is stepped, so only CheckTimeDifference is under
  // test.
  World w;
  auto* ladder = w.CreateObject("Daily")->AddComponent<DailyReward>();
  ladder->selectTimeFrame = c.frame;
  ladder->time = c.time;
  Prefs::SetString(keys::LastClaim, c.lastClaim);
  EXPECT_EQ(ladder->CheckTimeDifference(), c.passed) << c.name;
  Platform::SetClock({});
}
// Minutes and hours go by the clock's own numbers, not by time elapsed. From 12:00:30, 12:05:59 is
// 5 minutes on and 12:06:00 is 6, and only 6 is more than 5. From 12:59:30, 12:00:30 the next day
// is 24 hour numbers on and so due, although barely 23 hours have passed.
INSTANTIATE_TEST_SUITE_P(
    Clock, Period,
    testing::Values(
        PeriodCase{"five minutes: 12:05:59 is too early", DailyReward::TimeFrame::Minutes, 5,
                   "1773144030", kNoon + 329, false},
        PeriodCase{"five minutes: 12:06:00 is due", DailyReward::TimeFrame::Minutes, 5,
                   "1773144030", kNoon + 330, true},
        PeriodCase{"a day of hours: the hour count, not full hours", DailyReward::TimeFrame::Hours,
                   24, "1773147570" /* 12:59:30 */, 1773147570 + 23 * 3600 + 60, true},
        PeriodCase{"a day of hours: an hour short", DailyReward::TimeFrame::Hours, 24, "1773147570",
                   1773147570 + 22 * 3600, false},
        PeriodCase{"seconds compare strictly", DailyReward::TimeFrame::Seconds, 10, "1773144030",
                   kNoon + 10, false},
        PeriodCase{"a clock set back an hour before the claim waits",
                   DailyReward::TimeFrame::Seconds, 10, "1773144030", kNoon - 3600, false},
        PeriodCase{"a claim a month ahead of the clock counts as none",
                   DailyReward::TimeFrame::Hours, 24, "1773144030", kNoon - 86400 * 30, true},
        PeriodCase{"a damaged moment counts as none", DailyReward::TimeFrame::Hours, 24, "12ab",
                   kNoon, true},
        PeriodCase{"an empty moment counts as none", DailyReward::TimeFrame::Hours, 24, "", kNoon,
                   true}),
    [](const auto& info) { return std::to_string(info.index); });

// The display modes right after a claim of day 2: the field still says day 2 while the store
// already holds day 3.
class DisplayModes : public MenuScene {
 protected:
  // Builds a seven-day ladder with a different sprite for each state, so a button's image tells
  // which state it was given.
  DailyReward* Ladder(DailyReward::IndicatorType type) {
    auto* d = w_.CreateObject("Daily")->AddComponent<DailyReward>();
    d->selectIndicatorType = type;
    d->activeSprite = art_.starFull;
    d->claimedSprite = art_.tick;
    d->lockedSprite = art_.padlock;
    d->nextToBeUnlockedSprite = art_.starEmpty;
    for (int k = 0; k < 7; ++k) {
      Object* b = w_.CreateObject("Day" + std::to_string(k));
      b->AddComponent<Image>();
      d->rewardButtons.push_back(b->AddComponent<Button>());
      d->collectedObjects.push_back(w_.CreateObject("Mark" + std::to_string(k)));
    }
    d->day = 2;
    Prefs::SetInt(keys::RewardDay, 3);
    // With no reward on offer no day may be drawn as active, which is the state just after a
    // claim.
    d->isRewardAvailable = false;
    d->GetDisplay();
    return d;
  }
  Image* ImageOf(DailyReward* d, int k) {
    return d->rewardButtons[static_cast<size_t>(k)]->GameObject().GetComponent<Image>();
  }
  World w_;
  const menu_art::Art& art_ = menu_art::Shared();
};

TEST_F(DisplayModes, SpriteMarksTheClaimedDayNextAndEnableObjectShowsTheCollectedDays) {
  DailyReward* sprite = Ladder(DailyReward::IndicatorType::Sprite);
  // The sprites follow the field, which says 2: the day below it is ticked, day 2 itself is drawn
  // as next and day 3 is locked.
  EXPECT_EQ(ImageOf(sprite, 1)->sprite, art_.tick);
  EXPECT_EQ(ImageOf(sprite, 2)->sprite, art_.starEmpty);
  EXPECT_EQ(ImageOf(sprite, 3)->sprite, art_.padlock);

  DailyReward* marks = Ladder(DailyReward::IndicatorType::EnableObject);
  for (int k = 0; k < 7; ++k) {
    // The marks follow the saved day instead, which is 3, so days 0, 1 and 2 are shown as
    // collected.
    EXPECT_EQ(marks->collectedObjects[static_cast<size_t>(k)]->ActiveSelf(), k < 3) << k;
    // No button may be pressed while no reward is available.
    EXPECT_FALSE(marks->rewardButtons[static_cast<size_t>(k)]->interactable) << k;
  }
  marks->day = 7;  // every reward claimed: no button past the last is touched
  marks->GetDisplay();
  marks->ActivateReward();
  EXPECT_FALSE(marks->isRewardAvailable);
}

class Stars : public MenuScene {
 protected:
  Rating* Popup() { return Rating::instance.Get(); }
  bool Filled(int s) {
    // Compares with the popup's own filled sprite, so any other image counts as empty.
    return Popup()->Stars[static_cast<size_t>(s)]->GetComponent<Image>()->sprite == Popup()->filled;
  }
};

TEST_F(Stars, ChoosingFillsUpToTheStarAndEveryChoiceRatesTheSamePage) {
  Open();
  Loaded();
  Tap("RateBttn");
  ASSERT_TRUE(Shown(Popup()->rateUs));
  EXPECT_FALSE(Shown(Popup()->rateUsButton));
  EXPECT_TRUE(Filled(0) && Filled(1) && !Filled(2));
  // The lowest choice must also empty star 1, which was filled at rest; filling alone would not be
  // enough.
  Tap("Star0");
  EXPECT_TRUE(Filled(0));
  EXPECT_FALSE(Filled(1));
  EXPECT_TRUE(Shown(Popup()->rateUsButton));
  // Choosing a star switches the animation off, and reopening the popup must switch it on again.
  EXPECT_FALSE(Popup()->StarAnimation->Enabled());
  // Going from one star to five without closing shows that a choice can be changed upwards too.
  Tap("Star4");
  for (int s = 0; s < 5; ++s) EXPECT_TRUE(Filled(s)) << s;
  Tap("CloseBttn", Popup()->rateUs->Child(0));
  EXPECT_FALSE(Shown(Popup()->rateUs));
  // Reopened: stars 0 and 1 rest filled, no buttons until a choice.
  Tap("RateBttn");
  EXPECT_TRUE(Filled(0) && Filled(1));
  EXPECT_FALSE(Filled(2) || Filled(3) || Filled(4));
  EXPECT_FALSE(Shown(Popup()->CloseButton));
  EXPECT_TRUE(Popup()->StarAnimation->Enabled());
}

}  // namespace
}  // namespace dc::test
