// Level-progression analytics: the event name and the text reported per level start, win and loss.
#pragma once

#include <string>
#include <string_view>

#include "core/Modes.h"

// Level-progression analytics: one event name, one text parameter per report.
namespace dc::analytics {

/// Event name of every level report.
inline constexpr std::string_view LevelProgression = "LevelProgression";
/// Parameter name of a level start.
inline constexpr std::string_view LevelStarted = "LevelStarted";
/// Parameter name of a won level.
inline constexpr std::string_view LevelComplete = "LevelComplete";
/// Parameter name of a lost level.
inline constexpr std::string_view LevelFailed = "LevelFailed";

/// One level report: the LevelProgression parameter, its value, and the diagnostic log line
/// written with it (empty for LevelFailed, which writes none).
struct LevelReport {
  std::string_view parameter;
  std::string value;
  std::string logLine;
};

/// Level start: value "Level" + number text, log line parameter name + number text, where the
/// number text is the Career index, "25" for Quest (index ignored), or the Destruction index
/// followed by "15" (Destruction 2 reports "Level215" and logs "LevelStarted215").
LevelReport LevelStartedReport(ModeType mode, int levelIndex);

/// Won level: built as LevelStartedReport, with parameter LevelComplete.
LevelReport LevelCompleteReport(ModeType mode, int levelIndex);

/// Lost level: value "Level" + decimal index in every mode (no Destruction suffix), no log line.
LevelReport LevelFailedReport(int levelIndex);

}  // namespace dc::analytics
