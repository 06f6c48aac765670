// Every progress-store key the game reads or writes, and the values some of them hold.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/Ladder.h"

// Every progress-store key the game reads or writes. Keys are case-sensitive; the spelling
// below is the one saved on players' devices, so it must never change.
namespace dc::keys {

// Mode and level selection.
/// int: mode chosen on the menu, 0 Quest, 1 Destruction, 2 Career.
inline constexpr std::string_view CurrentMode = "CurrentMode";
// The four ladder keys are spelt with their ladder (core/Ladder.h), beside its level count.
/// int: index 0..14 of the Career level to play.
inline constexpr std::string_view CareerLevelSelct = ladders::Career.selectKey;
/// int: index 0..9 of the Destruction level to play.
inline constexpr std::string_view DestructionLevelSelct = ladders::Destruction.selectKey;
/// int: highest unlocked Career level index, 0..14.
inline constexpr std::string_view CareerLevelLocked = ladders::Career.lockedKey;
/// int: highest unlocked Destruction level index, 0..9.
inline constexpr std::string_view DestructionLevelLocked = ladders::Destruction.lockedKey;
/// int: 1 while a locked level is played once after a rewarded ad.
inline constexpr std::string_view CenterLevelPlay = "CenterLevelPlay";
/// int: 1 once the Destruction mode's lock-opening animation has played.
inline constexpr std::string_view DestructionModeUnlock = "DestructionModeUnlock";
/// int: 1 once the Quest mode's lock-opening animation has played.
inline constexpr std::string_view QuestModeUnlock = "QuestModeUnlock";

// Cash and skins.
/// int: the wallet.
inline constexpr std::string_view cash = "cash";
/// int: cash earned in the current Quest play.
inline constexpr std::string_view Questcash = "Questcash";
/// int: Career cash total (nothing writes it).
inline constexpr std::string_view Careercash = "Careercash";
/// int: Destruction cash total (nothing writes it).
inline constexpr std::string_view Destructioncash = "Destructioncash";
/// float: Destruction skin-reward progress, +0.25 per won level.
inline constexpr std::string_view fillamountsave = "fillamountsave";

// Crocodile level.
/// int: 1 once the crocodile-level keys got their first values.
inline constexpr std::string_view FirstTimeRun = "FirstTimeRun";
/// int: crocodile level.
inline constexpr std::string_view CrocLvlStore = "CrocLvlStore";
/// int: points toward the next crocodile level.
inline constexpr std::string_view CurrentLevlTxt = "CurrentLevlTxt";
/// int: points needed for the next crocodile level.
inline constexpr std::string_view TargetLevlTxt = "TargetLevlTxt";
/// float: last fill 0..1 of the crocodile-level bar.
inline constexpr std::string_view FillBar = "FillBar";

// Play state shared by the play scenes.
/// int: 1 once the first-play tutorial was passed in any mode.
inline constexpr std::string_view SecondTimeRun = "SecondTimeRun";
/// string: fire_values::Lock or Unlock; empty until the first fire use.
inline constexpr std::string_view Fire = "Fire";
/// int: fire-breath uses since the last refill.
inline constexpr std::string_view fireCount = "fireCount";
/// int: objective index 0..4 shown in quest slot 1.
inline constexpr std::string_view Temp1 = "Temp1";
/// int: objective index 0..4 shown in quest slot 2.
inline constexpr std::string_view Temp2 = "Temp2";
/// int: objective index 0..4 shown in quest slot 3.
inline constexpr std::string_view Temp3 = "Temp3";

// Settings and meta-game.
/// int: setting_values On, Off or NeverChosen.
inline constexpr std::string_view Music = "Music";
/// int: setting_values On, Off or NeverChosen.
inline constexpr std::string_view Sound = "Sound";
/// int: 1 once the consent popup was accepted.
inline constexpr std::string_view GdprPopup = "GdprPopup";
/// int: 1 once achievement 0's cash was claimed.
inline constexpr std::string_view firstAchievement = "firstAchievement";
/// int: 1 once achievement 1's cash was claimed.
inline constexpr std::string_view SecondAchievement = "SecondAchievement";
/// int: 1 once achievement 2's cash was claimed.
inline constexpr std::string_view ThirdAchievement = "ThirdAchievement";
/// int: 1 once achievement 3's cash was claimed.
inline constexpr std::string_view FourthAchievement = "FourthAchievement";
/// int: 1 once achievement 4's cash was claimed.
inline constexpr std::string_view FifthAchievement = "FifthAchievement";
/// int: 1 once achievement 5's cash was claimed.
inline constexpr std::string_view SixthAchievement = "SixthAchievement";
/// int: 1 once achievement 6's cash was claimed.
inline constexpr std::string_view SeventhAchievement = "SeventhAchievement";
/// int: index 0..6 of the next daily reward; 7 when all were claimed.
inline constexpr std::string_view RewardDay = "RewardDay";
/// string: last daily claim as decimal Unix seconds (UTC); absent before the first.
inline constexpr std::string_view LastClaim = "LastClaim";
/// int: index of the next cross-promotion candidate.
inline constexpr std::string_view GameToShow = "GameToShow";
/// string: the promoted games shown or tapped in the current rotation cycle, one identifier a
/// line; bounded by the list's caps (replaces a key per promoted game).
inline constexpr std::string_view CrossPromoShown = "CrossPromoShown";

/// Number of crocodile skins; skin indices run 0..SkinCount-1.
inline constexpr int SkinCount = 8;
/// Highest Career level index stored under CareerLevelSelct / CareerLevelLocked (the ladder's).
inline constexpr int CareerLevelMax = ladders::Career.Last();
/// Highest Destruction level index stored under DestructionLevelSelct / DestructionLevelLocked.
inline constexpr int DestructionLevelMax = ladders::Destruction.Last();
/// Number of quest objective slots, numbered 1..QuestSlotCount.
inline constexpr int QuestSlotCount = 3;

/// The owned-skin keys, "SkinPurchase0".."SkinPurchase7", by skin index.
inline constexpr std::array<std::string_view, SkinCount> SkinPurchaseKeys = {
    "SkinPurchase0", "SkinPurchase1", "SkinPurchase2", "SkinPurchase3",
    "SkinPurchase4", "SkinPurchase5", "SkinPurchase6", "SkinPurchase7"};

/// Owned-skin key of a skin: "SkinPurchase" + decimal index. An index outside 0..7 is
/// logged and clamped into range.
std::string SkinPurchase(int skinIndex);

/// Key of quest slot 1..3: "Temp1".."Temp3". A slot outside 1..3 is logged and clamped.
std::string QuestTemp(int slot);

/// Values stored under Fire.
namespace fire_values {
/// The free fire-breath uses are spent.
inline constexpr std::string_view Lock = "Lock";
/// Fire breath is available.
inline constexpr std::string_view Unlock = "Unlock";
}  // namespace fire_values

/// Values stored under Music and Sound.
namespace setting_values {
/// Never chosen: the music or sounds play.
inline constexpr int NeverChosen = 0;
/// Chosen on.
inline constexpr int On = 1;
/// Chosen off: paused.
inline constexpr int Off = 2;
}  // namespace setting_values

/// Value type a key holds in the store.
enum class KeyType { Int, Float, String };

/// What a read does with a stored number above its key's range.
enum class AboveRange {
  /// The key's default, as for garbage: flags, choices, counters that cannot be that high.
  Default,
  /// The top of the range: ladders and totals, so nothing earned is lost.
  Clamp,
};

/// One fixed key: its name, value type, what a read returns before the first write, and the
/// range a read accepts (ints and floats; a value below it reads as the default, a value above
/// it as `above` says, a float that is not finite as the default).
struct KeyInfo {
  std::string_view name;
  KeyType type;
  std::variant<int, float, std::string_view> defaultValue;
  double lo = INT_MIN;
  double hi = INT_MAX;
  AboveRange above = AboveRange::Default;
};

/// Highest skin-reward progress a read accepts: 4000 won Destruction levels without taking
/// the skin; far past anything played, and still exact in steps of 0.25.
inline constexpr double kFillSaveMax = 1000.0;

/// Every key with a fixed name, in table order (the promoted games' own keys are named by
/// the downloaded list and are not here).
inline constexpr std::array FixedKeys = {
    KeyInfo{CurrentMode, KeyType::Int, 0, 0, 2, AboveRange::Default},
    KeyInfo{CareerLevelSelct, KeyType::Int, 0, 0, CareerLevelMax, AboveRange::Clamp},
    KeyInfo{DestructionLevelSelct, KeyType::Int, 0, 0, DestructionLevelMax, AboveRange::Clamp},
    KeyInfo{CareerLevelLocked, KeyType::Int, 0, 0, CareerLevelMax, AboveRange::Clamp},
    KeyInfo{DestructionLevelLocked, KeyType::Int, 0, 0, DestructionLevelMax, AboveRange::Clamp},
    KeyInfo{CenterLevelPlay, KeyType::Int, 0, 0, 1, AboveRange::Default},
    KeyInfo{DestructionModeUnlock, KeyType::Int, 0, 0, 1, AboveRange::Clamp},
    KeyInfo{QuestModeUnlock, KeyType::Int, 0, 0, 1, AboveRange::Clamp},
    KeyInfo{cash, KeyType::Int, 0, 0, INT_MAX, AboveRange::Clamp},
    KeyInfo{Questcash, KeyType::Int, 0, 0, INT_MAX, AboveRange::Clamp},
    KeyInfo{Careercash, KeyType::Int, 0, 0, INT_MAX, AboveRange::Clamp},
    KeyInfo{Destructioncash, KeyType::Int, 0, 0, INT_MAX, AboveRange::Clamp},
    KeyInfo{SkinPurchaseKeys[0], KeyType::Int, 0, 0, 1, AboveRange::Default},
    KeyInfo{SkinPurchaseKeys[1], KeyType::Int, 0, 0, 1, AboveRange::Default},
    KeyInfo{SkinPurchaseKeys[2], KeyType::Int, 0, 0, 1, AboveRange::Default},
    KeyInfo{SkinPurchaseKeys[3], KeyType::Int, 0, 0, 1, AboveRange::Default},
    KeyInfo{SkinPurchaseKeys[4], KeyType::Int, 0, 0, 1, AboveRange::Default},
    KeyInfo{SkinPurchaseKeys[5], KeyType::Int, 0, 0, 1, AboveRange::Default},
    KeyInfo{SkinPurchaseKeys[6], KeyType::Int, 0, 0, 1, AboveRange::Default},
    KeyInfo{SkinPurchaseKeys[7], KeyType::Int, 0, 0, 1, AboveRange::Default},
    KeyInfo{fillamountsave, KeyType::Float, 0.0f, 0, kFillSaveMax, AboveRange::Clamp},
    KeyInfo{FirstTimeRun, KeyType::Int, 0, 0, 1, AboveRange::Clamp},
    KeyInfo{CrocLvlStore, KeyType::Int, 0, 0, INT_MAX, AboveRange::Clamp},
    KeyInfo{CurrentLevlTxt, KeyType::Int, 0, 0, INT_MAX, AboveRange::Clamp},
    KeyInfo{TargetLevlTxt, KeyType::Int, 0, 0, INT_MAX, AboveRange::Clamp},
    KeyInfo{FillBar, KeyType::Float, 0.0f, 0, 1, AboveRange::Clamp},
    KeyInfo{SecondTimeRun, KeyType::Int, 0, 0, 1, AboveRange::Clamp},
    KeyInfo{Fire, KeyType::String, std::string_view{}},
    KeyInfo{fireCount, KeyType::Int, 0, 0, INT_MAX, AboveRange::Clamp},
    KeyInfo{Temp1, KeyType::Int, 0, 0, 4, AboveRange::Default},
    KeyInfo{Temp2, KeyType::Int, 0, 0, 4, AboveRange::Default},
    KeyInfo{Temp3, KeyType::Int, 0, 0, 4, AboveRange::Default},
    KeyInfo{Music, KeyType::Int, 0, 0, 2, AboveRange::Default},
    KeyInfo{Sound, KeyType::Int, 0, 0, 2, AboveRange::Default},
    KeyInfo{GdprPopup, KeyType::Int, 0, 0, 1, AboveRange::Clamp},
    KeyInfo{firstAchievement, KeyType::Int, 0, 0, 1, AboveRange::Clamp},
    KeyInfo{SecondAchievement, KeyType::Int, 0, 0, 1, AboveRange::Clamp},
    KeyInfo{ThirdAchievement, KeyType::Int, 0, 0, 1, AboveRange::Clamp},
    KeyInfo{FourthAchievement, KeyType::Int, 0, 0, 1, AboveRange::Clamp},
    KeyInfo{FifthAchievement, KeyType::Int, 0, 0, 1, AboveRange::Clamp},
    KeyInfo{SixthAchievement, KeyType::Int, 0, 0, 1, AboveRange::Clamp},
    KeyInfo{SeventhAchievement, KeyType::Int, 0, 0, 1, AboveRange::Clamp},
    KeyInfo{RewardDay, KeyType::Int, 0, 0, 7, AboveRange::Default},
    KeyInfo{LastClaim, KeyType::String, std::string_view{}},
    KeyInfo{GameToShow, KeyType::Int, 0, 0, INT_MAX, AboveRange::Default},
    KeyInfo{CrossPromoShown, KeyType::String, std::string_view{}},
};

/// Entry of a fixed key, or nullptr when the name is not a fixed key.
const KeyInfo* FindFixedKey(std::string_view name);

/// The int stored under `key`, checked against its row of FixedKeys: a value outside the
/// row's range reads as its default or the nearest bound (one log line per bad value). Keys
/// not in the table read as stored. The one way game code reads an int key.
int ReadInt(std::string_view key);
/// The float under `key`, checked as ReadInt does; a value that is not finite reads as the
/// default. The one way game code reads a float key.
float ReadFloat(std::string_view key);
/// The moment stored under LastClaim as Unix seconds; nullopt when absent, not a decimal
/// integer, or more than kFutureSlackSeconds after `now` (garbage, counted as missing rather
/// than locking the ladder until then), with one log line per bad value.
std::optional<std::int64_t> ReadLastClaim(std::int64_t now);
/// How far a stored moment may lie ahead of the clock and still count: a clock corrected
/// back by a few hours keeps the claim.
inline constexpr std::int64_t kFutureSlackSeconds = 24 * 3600;

/// a + b, held at the int limits instead of overflowing; for arithmetic on stored values.
constexpr int AddSaturated(long long a, long long b) {
  const long long sum = a + b;
  return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

}  // namespace dc::keys
