#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace dc {

/// Reward paid after a rewarded ad was watched to the end. Its name is the case-sensitive
/// reward-kind text handed to the ad manager.
enum class RewardKind : int {
  FireLoad,
  FullHealth,
  TemporarySkin,
  WatchAd100,
  CareerLevlCompReward,
  DestructionSkinUnlockReward,
  WatchVideoLvlUnlock,
  CenterWatchVideoLvlplay,
};

/// Every reward kind, in declaration order.
inline constexpr std::array<RewardKind, 8> AllRewardKinds = {
    RewardKind::FireLoad,
    RewardKind::FullHealth,
    RewardKind::TemporarySkin,
    RewardKind::WatchAd100,
    RewardKind::CareerLevlCompReward,
    RewardKind::DestructionSkinUnlockReward,
    RewardKind::WatchVideoLvlUnlock,
    RewardKind::CenterWatchVideoLvlplay,
};

/// Text of a reward kind; empty for a value outside the enumeration.
constexpr std::string_view RewardKindName(RewardKind kind) {
  switch (kind) {
    case RewardKind::FireLoad:
      return "FireLoad";
    case RewardKind::FullHealth:
      return "FullHealth";
    case RewardKind::TemporarySkin:
      return "TemporarySkin";
    case RewardKind::WatchAd100:
      return "WatchAd100";
    case RewardKind::CareerLevlCompReward:
      return "CareerLevlCompReward";
    case RewardKind::DestructionSkinUnlockReward:
      return "DestructionSkinUnlockReward";
    case RewardKind::WatchVideoLvlUnlock:
      return "WatchVideoLvlUnlock";
    case RewardKind::CenterWatchVideoLvlplay:
      return "CenterWatchVideoLvlplay";
  }
  return {};
}

/// Reward kind of an exact, case-sensitive text; any other text is logged and gives none.
std::optional<RewardKind> ParseRewardKind(std::string_view text);

}  // namespace dc
