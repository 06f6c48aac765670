// The mode numbers (Quest, Destruction, Career) as stored and as a creature's credit mode.
#include "core/Modes.h"

#include <string>

#include "engine/services/Log.h"

namespace dc {

std::optional<ModeType> ModeFromInt(int stored) {
  switch (stored) {
    case ModeToInt(ModeType::QuestMode):
      return ModeType::QuestMode;
    case ModeToInt(ModeType::Destruction):
      return ModeType::Destruction;
    case ModeToInt(ModeType::Career):
      return ModeType::Career;
    default:
      break;
  }
  LogWarning("ModeFromInt: unknown mode number " + std::to_string(stored) +
             " (0 Quest, 1 Destruction, 2 Career)");
  return std::nullopt;
}

}  // namespace dc
