// Parsing a reward-kind text back to its kind.
#include "core/Rewards.h"

#include <string>

#include "engine/services/Log.h"

namespace dc {

std::optional<RewardKind> ParseRewardKind(std::string_view text) {
  for (const RewardKind kind : AllRewardKinds) {
    if (RewardKindName(kind) == text) return kind;
  }
  LogWarning("ParseRewardKind: unknown reward kind \"" + std::string(text) + "\"");
  return std::nullopt;
}

}  // namespace dc
