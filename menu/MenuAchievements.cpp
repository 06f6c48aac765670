// The menu controller's achievements panel: seven entries paid once for Career progress and
// skins bought with cash.
#include <string>
#include <string_view>

#include "audio/SoundManager.h"
#include "core/Keys.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Object.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Text.h"
#include "menu/MenuMngerScpt.h"
#include "menu/PromoIcon.h"

namespace dc {
namespace {

// Each key holds 1 once its entry is claimed. The index is shared with met in AchievementPanelOn,
// kAchievementCash and the lists of claim buttons and ticks, so an entry has to move in all of
// them together.
constexpr std::string_view kKeys[7] = {
    keys::firstAchievement,  keys::SecondAchievement, keys::ThirdAchievement,
    keys::FourthAchievement, keys::FifthAchievement,  keys::SixthAchievement,
    keys::SeventhAchievement};

// Lists shorter than seven and empty references are skipped; callers pass 0 to 6.
void Show(const std::vector<Ref<Object>>& list, int i, bool shown) {
  if (i < static_cast<int>(list.size()))
    if (Object* o = list[static_cast<size_t>(i)].Get()) o->SetActive(shown);
}

// The popup is the panel's second child, found by position, so reordering the children in the
// scene breaks it.
Object* Popup(const Ref<Object>& panel) {
  const Object* p = panel.Get();
  return p && p->ChildCount() > 1 ? p->Children()[1] : nullptr;
}

}  // namespace

void MenuMngerScpt::AchievementPanelOn() {
  SoundManager::instance->soundBttn();
  if (Object* p = AchievementPanel.Get()) p->SetActive(true);
  ShowPromoIcon(false);
  const int career = keys::ReadInt(keys::CareerLevelLocked);
  const bool met[7] = {career >= 3,  career >= 5,
                       CrocCountAchievement >= 3, career >= 7,
                       CrocCountAchievement >= 5, career >= 11,
                       career >= 14};
  for (int i = 0; i < 7; ++i) {
    const int claimed = keys::ReadInt(kKeys[i]);
    if (met[i] && claimed == 0) {
      Show(AchievementClaimBttn, i, true);
    } else if (claimed == 1) {
      Show(AchievementClaimBttn, i, false);
      Show(AchievementTicks, i, true);
    }
  }
  CashTxtUpdate();
}

void MenuMngerScpt::Claim(int a) {
  SoundManager::instance->soundBttn();
  Object* popup = Popup(AchievementPanel);
  if (a >= 0 && a < 7) {
    const int cash = kAchievementCash[a];
    // A claimed entry never pays again, whatever taps it.
    if (keys::ReadInt(kKeys[a]) != 1) {
      // The cash and the claimed flag reach the disk together.
      PrefsTransaction payout;
      AddingCash(cash);
      Prefs::SetInt(kKeys[a], 1);
    }
    if (popup)
      if (Text* t = popup->GetComponent<Text>()) t->text = "+" + std::to_string(cash);
    Show(AchievementClaimBttn, a, false);
    Show(AchievementTicks, a, true);
  }
  if (popup) {
    popup->SetActive(true);
    if (Animator* anim = popup->GetComponent<Animator>()) {
      // Enabling again replays the popup for a second claim in one visit.
      anim->SetEnabled(false);
      anim->SetEnabled(true);
    }
  }
  CashTxtUpdate();
}

void MenuMngerScpt::CloseAchievementPanel() {
  SoundManager::instance->soundBttn();
  if (Object* p = AchievementPanel.Get()) p->SetActive(false);
  ShowPromoIcon(true);
}

}  // namespace dc
