// The wallet and skin-ownership operations of the menu controller.
#include "menu/MenuMngerScpt.h"

#include <algorithm>
#include <climits>
#include <string>

#include "core/Keys.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"

namespace dc {

void MenuMngerScpt::AddingCash(int amount) {
  // A wallet near the int limit stays at the limit instead of wrapping to a debt.
  const long long sum = static_cast<long long>(Prefs::GetInt(keys::cash)) + amount;
  Prefs::SetInt(keys::cash, static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
  Prefs::Save();
}

bool MenuMngerScpt::SubtractCash(int amount) {
  const int wallet = Prefs::GetInt(keys::cash);
  if (wallet < amount) return false;
  Prefs::SetInt(keys::cash, wallet - amount);
  Prefs::Save();
  CashTxtUpdate();
  return true;
}

void MenuMngerScpt::CashTxtUpdate() {
  const std::string shown = std::to_string(Prefs::GetInt(keys::cash));
  for (const Ref<Text>& label : CashTxt) {
    if (Text* t = label.Get()) t->text = shown;
  }
}

void MenuMngerScpt::RandomSkinUnlock() {
  const int last = std::min<int>(7, static_cast<int>(CrocChecklock.size()) - 1);
  const auto locked = [this](int i) { return CrocChecklock[static_cast<size_t>(i)].IsUnlock; };
  bool anyLocked = false;
  for (int i = 1; i <= last; ++i) anyLocked = anyLocked || locked(i);
  // With every skin owned there is nothing to hand out; drawing on would never end.
  if (!anyLocked) return;
  int a = Random::Range(1, 8);
  while (a > last || !locked(a)) a = Random::Range(1, 8);
  CrocLockCheck& record = CrocChecklock[static_cast<size_t>(a)];
  record.IsUnlock = false;
  record.CrocPrice = 0;
  Prefs::SetInt(keys::SkinPurchase(a), 1);
  Prefs::Save();
}

}  // namespace dc
