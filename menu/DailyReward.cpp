// The daily-reward ladder: availability against the platform clock, the claim and the display.
#include "menu/DailyReward.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/Keys.h"
#include "engine/scene/Object.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/MenuMngerScpt.h"

namespace dc {
namespace {

// The ladder, by day: cash paid (day 6 unlocks a skin instead) and the popup's message.
struct Rung {
  int cash;
  const char* message;
};
// Indexed directly by `day`, so callers check 0..6 first. The messages are fixed text and do not
// follow `cash`; change both together. The last rung's 0 is never paid, because ClaimReward tests
// kSkinDay before it reads `cash`.
constexpr Rung kLadder[7] = {
    {100, "YOU'VE EARNED 100 CASH"},  {200, "YOU'VE EARNED 200 CASH"},
    {300, "YOU'VE EARNED 300 CASH"},  {500, "YOU'VE EARNED 500 CASH"},
    {800, "YOU'VE EARNED 800 CASH"},  {1000, "YOU'VE EARNED 1,000 CASH"},
    {0, "YOU'VE UNLOCKED A NEW CROCODILE"},
};
constexpr int kSkinDay = 6;

// Null when the reference is empty or the button's object has no Image; setImage then skips that
// button.
Image* ImageOf(const Ref<Button>& b) {
  Button* button = b.Get();
  return button ? button->GameObject().GetComponent<Image>() : nullptr;
}

}  // namespace

void DailyReward::Start() {
  // An instance that is still live keeps its place; only an empty or destroyed one is replaced.
  if (!i || i->IsDestroyed()) i.Set(this);
  // Read once per start. SetUpTime writes the store and not this field, so after a claim `day`
  // still names the rung just paid.
  day = keys::ReadInt(keys::RewardDay);
  CheckReward();
}

std::optional<std::int64_t> DailyReward::LastClaimTime() {
  // Now is passed along because it bounds the result: a returned moment is at most
  // kFutureSlackSeconds ahead of it, a limit the store fuzz target checks.
  return keys::ReadLastClaim(Platform::UnixTime());
}

void DailyReward::CheckReward() {
  if (LastClaimTime() && !CheckTimeDifference()) {
    isRewardAvailable = false;
    GetDisplay();
    return;
  }
  // A day above 6 has no rung, so nothing is offered and the buttons are not refreshed here.
  if (day <= 6) {
    isRewardAvailable = true;
    GetDisplay();
    if (autoOpenIfAvailable)
      if (Object* p = dailyRewardPanel.Get()) p->SetActive(true);
  }
}

bool DailyReward::CheckTimeDifference() const {
  const std::optional<std::int64_t> claimed = LastClaimTime();
  if (!claimed) return true;
  // `time` is widened to 64 bits so the sums below are not done in int.
  const std::int64_t last = *claimed, now = Platform::UnixTime(), t = time;
  // A clock set back before the last claim has not waited out the period.
  if (now < last) return false;
  switch (selectTimeFrame) {
    case TimeFrame::Hours:
      // Compares whole clock hours, not elapsed seconds. With `time` 24, a claim at second 3599
      // lies in hour 0, so the wait ends at second 86400, when hour 24 begins.
      return now / 3600 >= last / 3600 + t;
    case TimeFrame::Minutes:
      // Strictly greater, in whole minutes: with `time` 5, a claim in minute 0 opens at minute 6.
      return now / 60 > last / 60 + t;
    case TimeFrame::Seconds:
      return now > last + t;
  }
  return false;
}

void DailyReward::ClaimReward() {
  // The day field only moves at the next menu start, so a second tap would pay the same day again.
  if (!isRewardAvailable) {
    LogInfo("DailyReward: no reward is waiting; the claim is ignored");
    return;
  }
  {
    // The reward and the claim (day and moment) reach the disk in one write: a kill at any
    // moment leaves the day paid and claimed, or neither.
    PrefsTransaction claim;
    if (day >= 0 && day <= 6) {
      if (day == kSkinDay)
        MenuMngerScpt::instance->RandomSkinUnlock();
      else
        MenuMngerScpt::instance->AddingCash(kLadder[day].cash);
      if (Text* t = description.Get()) t->text = kLadder[day].message;
    }
    // Claiming day 6 stores 7, which is past the last rung.
    if (day < 7)
      SetUpTime(day + 1);
    else if (day == 7)
      SetUpTime(6);
  }
  if (Object* p = rewardPopup.Get()) p->SetActive(true);
  isRewardAvailable = false;
  // Must follow SetUpTime and the cleared flag, since the display reads both the stored day and
  // isRewardAvailable.
  GetDisplay();
  MenuMngerScpt::instance->CashTxtUpdate();
}

void DailyReward::ClosePanel() {
  if (Object* p = dailyRewardPanel.Get()) p->SetActive(false);
}

void DailyReward::RewardPopupPanel() {
  if (Object* p = rewardPopup.Get()) p->SetActive(false);
  ClosePanel();
}

void DailyReward::SetUpTime(int nextDay) {
  Prefs::SetInt(keys::RewardDay, nextDay);
  Prefs::SetString(keys::LastClaim, std::to_string(Platform::UnixTime()));
  // A claim that is not on disk could be claimed again after a kill (a claim's transaction
  // folds this save into its own write).
  Prefs::Save();
}

// Skips the waiting period and leaves "LastClaim" as it is.
void DailyReward::ActivateReward() {
  if (day > 6) return;
  isRewardAvailable = true;
  GetDisplay();
}

// Paints in layers, later ones overriding earlier: every button locked, those before `day`
// claimed, then the current one.
void DailyReward::GetDisplay() {
  const int count = static_cast<int>(rewardButtons.size());
  const bool valid = day >= 0 && day < count;
  // Clamped so the loops stay inside rewardButtons: day 7 with seven buttons marks all seven
  // claimed, while `valid` is false.
  const int claimedUpTo = std::min(std::max(day, 0), count);
  // Differs from `day` between a claim and the next start: after claiming day 2, `day` is 2 and
  // this is 3.
  const int stored = keys::ReadInt(keys::RewardDay);
  auto setImage = [&](int b, auto apply) {
    // `stored` can lie past the last button, for example 7 with seven buttons; such an index is
    // ignored.
    if (b < 0 || b >= count) return;
    if (Image* img = ImageOf(rewardButtons[static_cast<size_t>(b)])) apply(*img);
  };
  switch (selectIndicatorType) {
    case IndicatorType::Sprite:
      for (int b = 0; b < count; ++b) setImage(b, [&](Image& im) { im.sprite = lockedSprite; });
      for (int b = 0; b < claimedUpTo; ++b)
        setImage(b, [&](Image& im) { im.sprite = claimedSprite; });
      if (valid)
        setImage(day, [&](Image& im) {
          im.sprite = isRewardAvailable ? activeSprite : nextToBeUnlockedSprite;
        });
      break;
    case IndicatorType::Color:
      for (int b = 0; b < count; ++b) setImage(b, [&](Image& im) { im.color = lockedColor; });
      for (int b = 0; b < claimedUpTo; ++b)
        setImage(b, [&](Image& im) { im.color = claimedColor; });
      if (valid) {
        if (isRewardAvailable) {
          setImage(day, [&](Image& im) { im.color = activeColor; });
        } else {
          setImage(day, [&](Image& im) { im.color = claimedColor; });
          // Has to come after the claimed tint. While waiting after a fresh start `stored` equals
          // `day`, and this tint must win on that button.
          setImage(stored, [&](Image& im) { im.color = nextToBeUnlockedColor; });
        }
      }
      break;
    case IndicatorType::Interactible:
    case IndicatorType::EnableObject:
      if (selectIndicatorType == IndicatorType::EnableObject)
        for (const Ref<Object>& o : collectedObjects)
          if (Object* p = o.Get()) p->SetActive(false);
      // All buttons are switched off first, so at most the current day's button can be pressed.
      for (const Ref<Button>& b : rewardButtons)
        if (Button* button = b.Get()) button->interactable = false;
      if (valid && isRewardAvailable)
        if (Button* button = rewardButtons[static_cast<size_t>(day)].Get())
          button->interactable = true;
      if (selectIndicatorType == IndicatorType::EnableObject) {
        // Counts from the stored day, so a claim's mark appears at once: claiming day 2 stores 3
        // and shows marks 0 to 2.
        const int upTo = std::min(stored, static_cast<int>(collectedObjects.size()));
        for (int k = 0; k < upTo; ++k)
          if (Object* p = collectedObjects[static_cast<size_t>(k)].Get()) p->SetActive(true);
      }
      break;
  }
  if (shiningSlideOnAvailable && day <= 6) {
    for (int b = 0; b < count; ++b) {
      Button* button = rewardButtons[static_cast<size_t>(b)].Get();
      if (!button) continue;
      // Buttons without a ButtonShine are skipped; the others are switched off unless they are the
      // claimable day.
      if (ButtonShine* s = button->GameObject().GetComponent<ButtonShine>())
        s->SetEnabled(isRewardAvailable && b == day);
    }
  }
}

// Relies on `i`, which Start sets, so call it only once an instance has started.
void DailyReward::ShowDailyRewardPanel() {
  if (Object* p = i->dailyRewardPanel.Get()) p->SetActive(true);
}

void DailyReward::HideDailyRewardPanel() {
  if (Object* p = i->dailyRewardPanel.Get()) p->SetActive(false);
}

}  // namespace dc
