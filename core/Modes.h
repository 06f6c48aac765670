// The mode numbers (Quest, Destruction, Career) as stored and as a creature's credit mode.
#pragma once

#include <optional>

namespace dc {

/// Mode number, as stored under "CurrentMode" and in a creature's own credit mode.
/// Owners alias it (`using ModeType = dc::ModeType;`).
enum class ModeType : int { QuestMode = 0, Destruction = 1, Career = 2 };

/// Stored number of a mode.
constexpr int ModeToInt(ModeType mode) { return static_cast<int>(mode); }

/// Mode of a stored number; an unknown number is logged and gives no mode. Readers treat an
/// unknown mode differently (the Career/Quest scene plays it as Quest, the result scenes as
/// Career, crediting ignores it), so each caller picks its own fallback with value_or.
std::optional<ModeType> ModeFromInt(int stored);

}  // namespace dc
