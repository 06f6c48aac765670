// The menu controller's wallet, skin ownership and the skin carousel of the skin screen.
#include "menu/MenuMngerScpt.h"

#include <algorithm>
#include <string>

#include "ads/AdsManager.h"
#include "audio/SoundManager.h"
#include "core/Keys.h"
#include "core/Wallet.h"
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/PromoIcon.h"

namespace dc {
namespace {

void Show(const Ref<Object>& o, bool shown) {
  if (Object* p = o.Get()) p->SetActive(shown);
}

void SetText(const Ref<Text>& label, std::string value) {
  if (Text* t = label.Get()) t->text = std::move(value);
}

void SetFill(const Ref<Image>& image, float amount) {
  if (Image* i = image.Get()) i->SetFillAmount(amount);
}

void Click() { SoundManager::instance->soundBttn(); }

}  // namespace

void MenuMngerScpt::AddingCash(int amount) {
  wallet::Add(amount);
  Prefs::Save();
}

bool MenuMngerScpt::SubtractCash(int amount) {
  if (!wallet::Spend(amount)) return false;
  Prefs::Save();
  CashTxtUpdate();
  return true;
}

void MenuMngerScpt::CashTxtUpdate() {
  const std::string shown = std::to_string(wallet::Balance());
  for (const Ref<Text>& label : CashTxt) SetText(label, shown);
}

// IsUnlock is true while a skin is locked, so the record is returned as it stands. A skin beyond
// the end of the records counts as not locked. The index must not be negative; the callers here
// pass 1 to 7.
bool MenuMngerScpt::SkinLocked(int skin) const {
  // Without the menu's records (a result screen started directly) the store alone says which
  // skins are owned; the next menu load rebuilds the records from it.
  if (CrocChecklock.empty()) return keys::ReadInt(keys::SkinPurchase(skin)) != 1;
  return skin < static_cast<int>(CrocChecklock.size()) &&
         CrocChecklock[static_cast<size_t>(skin)].IsUnlock;
}

// Starts at 1 because skin 0 belongs to the player from the start: CheckUnLockskin stores it as
// owned.
bool MenuMngerScpt::HasLockedSkin() const {
  for (int i = 1; i < keys::SkinCount; ++i)
    if (SkinLocked(i)) return true;
  return false;
}

bool MenuMngerScpt::RandomSkinUnlock() {
  // With every skin owned there is nothing to hand out; drawing on would never end.
  if (!HasLockedSkin()) return false;
  // The upper bound is exclusive, so this draws 1 to 7. Owned skins are drawn again until a locked
  // one comes up: with only skin 5 left, the loop runs until it hits 5. The check above guarantees
  // that there is one to hit.
  int a = Random::Range(1, 8);
  while (!SkinLocked(a)) a = Random::Range(1, 8);
  if (a < static_cast<int>(CrocChecklock.size())) {
    CrocLockCheck& record = CrocChecklock[static_cast<size_t>(a)];
    record.IsUnlock = false;
    record.CrocPrice = 0;
  }
  Prefs::SetInt(keys::SkinPurchase(a), 1);
  Prefs::Save();
  return true;
}

void MenuMngerScpt::SceneCashAdded() {
  // Each total moves into the wallet and is cleared in the same write, so a total is paid once
  // (not again at every menu load) and a kill between the two writes cannot pay it twice.
  PrefsTransaction payout;
  for (std::string_view key : {keys::Destructioncash, keys::Careercash, keys::Questcash}) {
    const int total = keys::ReadInt(key);
    // An empty total needs no write. With 300 from Destruction, 0 from Career and 150 from Quest,
    // the wallet grows by 450 in two steps.
    if (total == 0) continue;
    Prefs::SetInt(key, 0);
    AddingCash(total);
  }
}

void MenuMngerScpt::CheckUnLockskin() {
  Prefs::SetInt(keys::SkinPurchase(0), 1);
  // Bounded by both lengths, so neither a short record list nor one longer than the known skins
  // leads to a bad index or key.
  const int count = std::min<int>(static_cast<int>(CrocChecklock.size()), keys::SkinCount);
  for (int i = 0; i < count; ++i) {
    // Only ever opens records. A skin the store does not list as owned keeps its designer lock and
    // price.
    if (keys::ReadInt(keys::SkinPurchase(i)) != 1) continue;
    CrocLockCheck& r = CrocChecklock[static_cast<size_t>(i)];
    r.IsUnlock = false;
    r.CrocPrice = 0;
    CrocUnLockCheck();
  }
}

void MenuMngerScpt::CrocUnLockCheck() {
  // With no record for the selected skin, the buttons and the label stay as they are.
  if (selectedSkin < 0 || selectedSkin >= static_cast<int>(CrocChecklock.size())) return;
  const CrocLockCheck& r = CrocChecklock[static_cast<size_t>(selectedSkin)];
  Show(SkinselctBttn, !r.IsUnlock);
  Show(SkinBuyBttn, r.IsUnlock);
  Show(LockIcon1, r.IsUnlock);
  SetText(CrocPriceTxt, std::to_string(r.CrocPrice));
}

void MenuMngerScpt::StatsUpdate() {
  if (selectedSkin < 0 || selectedSkin >= static_cast<int>(CrocChecklock.size())) return;
  const CrocLockCheck& r = CrocChecklock[static_cast<size_t>(selectedSkin)];
  SetText(AttackTxt, std::to_string(r.Attack) + "%");
  SetText(SpeedTxt, std::to_string(r.Speed) + "%");
  SetText(PowerTxt, std::to_string(r.power) + "%");
  // The cast keeps the division in floating point: a stat of 75 fills 0.75 of the bar, where whole
  // numbers would give 0.
  SetFill(AttackImg, static_cast<float>(r.Attack) / 100.0f);
  SetFill(SpeedImg, static_cast<float>(r.Speed) / 100.0f);
  SetFill(PowerImg, static_cast<float>(r.power) / 100.0f);
}

void MenuMngerScpt::PutSkinOnMaterials(int skin) {
  // Gives null for an index outside the list, and the material then keeps its present texture.
  // Body and eyes are looked up separately, so a missing eye texture does not stop the body from
  // changing.
  const auto at = [skin](const std::vector<std::shared_ptr<Texture>>& list) {
    return skin >= 0 && skin < static_cast<int>(list.size()) ? list[static_cast<size_t>(skin)]
                                                              : nullptr;
  };
  if (BodyMatt)
    if (auto t = at(BodyTxture)) BodyMatt->mainTexture = t;
  if (EyeMatt)
    if (auto t = at(EyeTxture)) EyeMatt->mainTexture = t;
}

void MenuMngerScpt::NextBttn() {
  Click();
  if (Animator* a = PlayerAnima.Get()) a->SetInteger("IdleAnimation", Random::Range(1, 4));
  const int count = static_cast<int>(BodyTxture.size());
  // With 8 skins, 6 goes to 7 and 7 wraps to 0. An empty list also gives 0, since count - 2 is
  // then negative.
  selectedSkin = selectedSkin <= count - 2 ? selectedSkin + 1 : 0;
  PutSkinOnMaterials(selectedSkin);
  CrocUnLockCheck();
  StatsUpdate();
}

void MenuMngerScpt::PreviousBttn() {
  Click();
  if (Animator* a = PlayerAnima.Get()) a->SetInteger("IdleAnimation", Random::Range(1, 4));
  const int count = static_cast<int>(BodyTxture.size());
  // With 8 skins, 0 wraps to 7. The max keeps the index at 0 when the list is empty, where count -
  // 1 would be -1.
  selectedSkin = selectedSkin > 0 ? selectedSkin - 1 : std::max(count - 1, 0);
  PutSkinOnMaterials(selectedSkin);
  CrocUnLockCheck();
  StatsUpdate();
}

void MenuMngerScpt::OnClickSkin(int SelectSkin) {
  // An index outside the known skins leaves the current pick and the materials alone; only the
  // buttons are drawn again.
  if (SelectSkin >= 0 && SelectSkin < keys::SkinCount) {
    selectedSkin = SelectSkin;
    PutSkinOnMaterials(SelectSkin);
  }
  CrocUnLockCheck();
}

void MenuMngerScpt::CrocBuy() {
  Click();
  if (selectedSkin < 0 || selectedSkin >= static_cast<int>(CrocChecklock.size())) return;
  // A reference, so the changes below land in the record that the carousel and SkinLocked read.
  CrocLockCheck& r = CrocChecklock[static_cast<size_t>(selectedSkin)];
  // The icon list may be shorter than the records; the empty Ref used then is skipped by Show.
  const Ref<Object> icon = selectedSkin < static_cast<int>(LockIcon.size())
                               ? LockIcon[static_cast<size_t>(selectedSkin)]
                               : Ref<Object>();
  if (wallet::Balance() < r.CrocPrice) {
    r.IsUnlock = true;
    Show(SkinBuyBttn, true);
    Show(icon, true);
    Show(NotEnoughCash, true);
    return;
  }
  {
    // The price and the ownership reach the disk together: a kill never takes one alone.
    PrefsTransaction purchase;
    // A refused payment leaves before ownership is written, so the record and the buttons also
    // stay unchanged.
    if (!SubtractCash(r.CrocPrice)) return;
    Prefs::SetInt(keys::SkinPurchase(selectedSkin), 1);
  }
  Show(SkinBuyBttn, false);
  Show(icon, false);
  Show(SkinselctBttn, true);
  r.IsUnlock = false;
  r.CrocPrice = 0;
  // Finds the purchase in the store and redraws the skin on show, which brings the price label to
  // 0.
  CheckUnLockskin();
  // Counts cash purchases only, as RandomSkinUnlock does not touch it. The achievements panel
  // compares it with 3 and 5.
  ++CrocCountAchievement;
  Show(SkinUnlockPanel, true);
  Show(NotEnoughCash, false);
}

void MenuMngerScpt::SkinSelectionWatchAd() {
  Click();
  AdsManager::instance->FetchAndCheckRewardedAd(RewardKindName(RewardKind::WatchAd100));
}

void MenuMngerScpt::ShowRewarded() {
  Click();
  Show(RewardedPanel, true);
  ShowPromoIcon(false);
}

// Called by the timer that PayReward sets, kCashPopSeconds after the pops appear.
void MenuMngerScpt::HideCashPops() {
  for (const Ref<Object>& pop : CashPops) Show(pop, false);
}

// The way out without a reward; when the ad pays, PayReward closes the panel and restores the icon
// itself.
void MenuMngerScpt::CloseRewarded() {
  Click();
  Show(RewardedPanel, false);
  ShowPromoIcon(true);
}

}  // namespace dc
