// Every progress-store key the game reads or writes, and the values some of them hold.
#include "core/Keys.h"

#include <algorithm>

#include "engine/services/Log.h"

namespace dc::keys {

// A bad index still yields a real key: -3 becomes "SkinPurchase0" and 12 becomes "SkinPurchase7",
// so a write through it changes that skin's entry. The range check must precede the unchecked
// array access.
std::string SkinPurchase(int skinIndex) {
  if (skinIndex < 0 || skinIndex >= SkinCount) {
    const int clamped = std::clamp(skinIndex, 0, SkinCount - 1);
    LogWarning("SkinPurchase: skin index " + std::to_string(skinIndex) + " is outside 0.." +
               std::to_string(SkinCount - 1) + ", using " + std::to_string(clamped));
    skinIndex = clamped;
  }
  return std::string(SkinPurchaseKeys[static_cast<std::size_t>(skinIndex)]);
}

// Slots count from 1 and the array from 0, hence slot - 1 below: slot 3 reads element 2, "Temp3",
// and slot 0 is first raised to 1.
std::string QuestTemp(int slot) {
  static constexpr std::array<std::string_view, QuestSlotCount> kSlotKeys = {Temp1, Temp2, Temp3};
  if (slot < 1 || slot > QuestSlotCount) {
    const int clamped = std::clamp(slot, 1, QuestSlotCount);
    LogWarning("QuestTemp: quest slot " + std::to_string(slot) + " is outside 1.." +
               std::to_string(QuestSlotCount) + ", using " + std::to_string(clamped));
    slot = clamped;
  }
  return std::string(kSlotKeys[static_cast<std::size_t>(slot - 1)]);
}

// Matches the exact spelling by linear search; the returned pointer stays valid for the whole run
// because FixedKeys is a static constant.
const KeyInfo* FindFixedKey(std::string_view name) {
  const auto it = std::find_if(FixedKeys.begin(), FixedKeys.end(),
                               [name](const KeyInfo& key) { return key.name == name; });
  return it == FixedKeys.end() ? nullptr : &*it;
}

}  // namespace dc::keys
