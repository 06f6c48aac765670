// Each mode's level ladder: its store keys, level count, play scene and unlock rules.
#pragma once

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/Modes.h"
#include "core/Scenes.h"

namespace dc {

/// What a tap on a level's button of the level map does, by the ladder's unlock index.
enum class LevelAccess {
  Play,          ///< the level is unlocked: it is selected and played
  UnlockByAd,    ///< the level right after the highest unlocked one: a rewarded ad unlocks it
  PlayOnceByAd,  ///< a further locked level: a rewarded ad opens it for one play
};

/// One mode's ladder of levels. The level count lives here alone: the store's key table, the
/// level map, the result screens and the mode's level tables all read it.
struct LevelLadder {
  /// The mode that plays this ladder.
  ModeType mode;
  /// int key: index of the level to play.
  std::string_view selectKey;
  /// int key: highest unlocked level index.
  std::string_view lockedKey;
  /// Number of levels; indices run 0..count-1.
  int count;
  /// The play scene of the mode.
  std::string_view scene;
  /// Cash a won level pays.
  int winCash;
  /// The next mode (Career opens Destruction, Destruction opens Quest) opens once this
  /// ladder's unlock index reaches this value.
  int opensNextModeAt;

  /// Index of the last level.
  constexpr int Last() const { return count - 1; }
  /// True when `index` names a level of the ladder.
  constexpr bool Holds(int index) const { return index >= 0 && index < count; }
  /// `index` held within 0..Last().
  constexpr int Bound(int index) const { return std::clamp(index, 0, Last()); }
  /// The unlock index after level `won` was won with `locked` the unlock index: one up (never
  /// past the last level) when the highest unlocked level was won; nullopt when the win
  /// changes nothing (an earlier level, or a locked one played once).
  constexpr std::optional<int> LockedAfterWin(int locked, int won) const {
    if (locked != won) return std::nullopt;
    return locked + 1 > Last() ? Last() : locked + 1;
  }
  /// The level "next" plays after `won`: the following one, and level 0 after the last.
  constexpr int NextAfter(int won) const { return won + 1 > Last() ? 0 : won + 1; }
  /// What a tap on `level` does with `locked` the unlock index.
  constexpr LevelAccess Access(int level, int locked) const {
    if (level <= locked) return LevelAccess::Play;
    return level == locked + 1 ? LevelAccess::UnlockByAd : LevelAccess::PlayOnceByAd;
  }
  /// True once the unlock index `locked` opens the next mode.
  constexpr bool OpensNextMode(int locked) const { return locked >= opensNextModeAt; }
};

namespace ladders {

/// The Career ladder: fifteen levels against the clock in the lake country.
inline constexpr LevelLadder Career{.mode = ModeType::Career,
                                    .selectKey = "CareerLevelSelct",
                                    .lockedKey = "CareerLevelLocked",
                                    .count = 15,
                                    .scene = scene_names::CareerAndQuestMode,
                                    .winCash = 1000,
                                    .opensNextModeAt = 3};
/// The Destruction ladder: ten fields of props to smash.
inline constexpr LevelLadder Destruction{.mode = ModeType::Destruction,
                                         .selectKey = "DestructionLevelSelct",
                                         .lockedKey = "DestructionLevelLocked",
                                         .count = 10,
                                         .scene = scene_names::DestructionMode,
                                         .winCash = 500,
                                         .opensNextModeAt = 3};

/// The ladder of a stored mode number; nullptr for Quest, which has no levels, and for a
/// number that is no mode.
constexpr const LevelLadder* ForMode(int mode) {
  if (mode == ModeToInt(ModeType::Career)) return &Career;
  if (mode == ModeToInt(ModeType::Destruction)) return &Destruction;
  return nullptr;
}

/// The ladder the result screens settle: Destruction for its number, Career for any other.
constexpr const LevelLadder& ForResult(int mode) {
  return mode == ModeToInt(ModeType::Destruction) ? Destruction : Career;
}

}  // namespace ladders
}  // namespace dc
