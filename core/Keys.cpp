// Every progress-store key the game reads or writes, and the values some of them hold.
#include "core/Keys.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "engine/services/Log.h"
#include "engine/services/Prefs.h"

namespace dc::keys {

// A bad index is logged and moved to the nearest end, so the caller gets a real key in any case:
// -1 gives the key of skin 0.
std::string SkinPurchase(int skinIndex) {
  if (skinIndex < 0 || skinIndex >= SkinCount) {
    const int clamped = std::clamp(skinIndex, 0, SkinCount - 1);
    LogWarning("SkinPurchase: skin index " + std::to_string(skinIndex) + " is outside 0.." +
               std::to_string(SkinCount - 1) + ", using " + std::to_string(clamped));
    skinIndex = clamped;
  }
  return std::string(SkinPurchaseKeys[static_cast<std::size_t>(skinIndex)]);
}

// Slots are numbered from 1 while the array starts at 0, so slot 3 reads index 2. Slot 0 is logged
// and treated as slot 1.
std::string QuestTemp(int slot) {
  // Raising QuestSlotCount needs a new key in this list as well; an entry left out would be an
  // empty name.
  static constexpr std::array<std::string_view, QuestSlotCount> kSlotKeys = {Temp1, Temp2, Temp3};
  if (slot < 1 || slot > QuestSlotCount) {
    const int clamped = std::clamp(slot, 1, QuestSlotCount);
    LogWarning("QuestTemp: quest slot " + std::to_string(slot) + " is outside 1.." +
               std::to_string(QuestSlotCount) + ", using " + std::to_string(clamped));
    slot = clamped;
  }
  return std::string(kSlotKeys[static_cast<std::size_t>(slot - 1)]);
}

// Exact match by linear search. The result points into FixedKeys, so the caller does not own it;
// nullptr means the key has no row to check against.
const KeyInfo* FindFixedKey(std::string_view name) {
  const auto it = std::find_if(FixedKeys.begin(), FixedKeys.end(),
                               [name](const KeyInfo& key) { return key.name == name; });
  return it == FixedKeys.end() ? nullptr : &*it;
}

namespace {

// The last bad value logged per key, so a bad value read every frame logs once.
bool FirstSightOfBadValue(std::string_view key, const std::string& value) {
  // Keeps one value per key, so a bad value that changes is logged again. The transparent
  // std::less<> lets find take the string_view without building a string.
  static std::map<std::string, std::string, std::less<>> logged;
  auto it = logged.find(key);
  if (it != logged.end() && it->second == value) return false;
  logged.insert_or_assign(std::string(key), value);
  return true;
}

void LogBadValue(std::string_view key, const std::string& value, const std::string& used) {
  if (!FirstSightOfBadValue(key, value)) return;
  LogWarning("store: \"" + std::string(key) + "\" holds " + value + ", outside what the game " +
             "stores there; reading it as " + used);
}

// A number checked against its key's row; `fallback` is the row's default.
double Checked(const KeyInfo& row, double value, double fallback) {
  // The finite test comes first because NaN fails both comparisons and would pass as valid. With a
  // range of 0..10 and default 3, -1 gives 3, while 12 gives 10 under Clamp and 3 otherwise;
  // infinity gives 3 even under Clamp.
  if (!std::isfinite(value) || value < row.lo) return fallback;
  if (value > row.hi) return row.above == AboveRange::Clamp ? row.hi : fallback;
  return value;
}

}  // namespace

// Keys without an Int row come back as stored. A checked value is replaced in the result only; the
// store keeps the bad one.
int ReadInt(std::string_view key) {
  const int stored = Prefs::GetInt(key);
  const KeyInfo* row = FindFixedKey(key);
  if (!row || row->type != KeyType::Int) return stored;
  const int fallback = std::get<int>(row->defaultValue);
  // A double holds every 32-bit int exactly, so a value in range survives the round trip and is
  // not reported as changed.
  const int used = static_cast<int>(Checked(*row, stored, fallback));
  if (used != stored) LogBadValue(key, std::to_string(stored), std::to_string(used));
  return used;
}

float ReadFloat(std::string_view key) {
  const float stored = Prefs::GetFloat(key);
  const KeyInfo* row = FindFixedKey(key);
  if (!row || row->type != KeyType::Float) return stored;
  const float fallback = std::get<float>(row->defaultValue);
  const float used = static_cast<float>(Checked(*row, stored, fallback));
  // Compared by value; NaN never equals itself and so is always reported.
  if (!(used == stored)) LogBadValue(key, std::to_string(stored), std::to_string(used));
  return used;
}

// A missing key is the normal first run and is not logged; damaged text and moments too far ahead
// are logged and also give none.
std::optional<std::int64_t> ReadLastClaim(std::int64_t now) {
  if (!Prefs::HasKey(LastClaim)) return std::nullopt;
  const std::string text = Prefs::GetString(LastClaim);
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12x" parses as 12 and is caught by
  // p != end. A number too large for 64 bits is caught by ec.
  if (text.empty() || ec != std::errc() || p != end) {
    // A damaged moment must not lock the ladder for good: it counts as no claim yet.
    LogBadValue(LastClaim, "\"" + EscapedPrefText(text) + "\"", "no claim yet");
    return std::nullopt;
  }
  // A claim slightly ahead of the clock is accepted, up to and including the slack, so the
  // returned moment can be later than now.
  if (value > now && value - now > kFutureSlackSeconds) {
    LogBadValue(LastClaim, text + " (ahead of the clock " + std::to_string(now) + ")",
                "no claim yet");
    return std::nullopt;
  }
  return value;
}

}  // namespace dc::keys
