// The rewarded-ad reward kinds: one list gives the enumeration, the array, the texts and the
// parsing.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace dc {

// The one list of reward kinds: X(kind, its text). Add a kind here and nowhere else.
#define DC_REWARD_KINDS(X)                                      \
  X(FireLoad, "FireLoad")                                       \
  X(FullHealth, "FullHealth")                                   \
  X(TemporarySkin, "TemporarySkin")                             \
  X(WatchAd100, "WatchAd100")                                   \
  X(CareerLevlCompReward, "CareerLevlCompReward")               \
  X(DestructionSkinUnlockReward, "DestructionSkinUnlockReward") \
  X(WatchVideoLvlUnlock, "WatchVideoLvlUnlock")                 \
  X(CenterWatchVideoLvlplay, "CenterWatchVideoLvlplay")

/// Reward paid after a rewarded ad was watched to the end. Its name is the case-sensitive
/// reward-kind text handed to the ad manager.
enum class RewardKind : int {
#define DC_REWARD_ENUM(kind, text) kind,
  DC_REWARD_KINDS(DC_REWARD_ENUM)
#undef DC_REWARD_ENUM
};

namespace detail {
#define DC_REWARD_ONE(kind, text) +1
inline constexpr std::size_t kRewardKindCount = 0 DC_REWARD_KINDS(DC_REWARD_ONE);
#undef DC_REWARD_ONE
}  // namespace detail

/// Every reward kind, in declaration order.
inline constexpr std::array<RewardKind, detail::kRewardKindCount> AllRewardKinds = {
#define DC_REWARD_VALUE(kind, text) RewardKind::kind,
    DC_REWARD_KINDS(DC_REWARD_VALUE)
#undef DC_REWARD_VALUE
};

/// Text of a reward kind; empty for a value outside the enumeration.
constexpr std::string_view RewardKindName(RewardKind kind) {
  switch (kind) {
#define DC_REWARD_CASE(kind, text) \
  case RewardKind::kind:           \
    return text;
    DC_REWARD_KINDS(DC_REWARD_CASE)
#undef DC_REWARD_CASE
  }
  return {};
}

/// Reward kind of an exact, case-sensitive text; any other text is logged and gives none.
std::optional<RewardKind> ParseRewardKind(std::string_view text);

}  // namespace dc
