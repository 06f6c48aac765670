// Level-progression analytics: the event name and the text reported per level start, win and loss.
#include "core/Analytics.h"

namespace dc::analytics {
namespace {

constexpr std::string_view kValuePrefix = "Level";
constexpr std::string_view kQuestNumber = "25";
constexpr std::string_view kDestructionSuffix = "15";

std::string NumberText(ModeType mode, int levelIndex) {
  switch (mode) {
    case ModeType::QuestMode:
      return std::string(kQuestNumber);
    case ModeType::Destruction:
      return std::to_string(levelIndex) + std::string(kDestructionSuffix);
    case ModeType::Career:
      break;
  }
  return std::to_string(levelIndex);
}

LevelReport Report(std::string_view parameter, ModeType mode, int levelIndex) {
  const std::string number = NumberText(mode, levelIndex);
  // The log line joins the texts with no separator, like the parameter value does.
  return {parameter, std::string(kValuePrefix) + number, std::string(parameter) + number};
}

}  // namespace

LevelReport LevelStartedReport(ModeType mode, int levelIndex) {
  return Report(LevelStarted, mode, levelIndex);
}

LevelReport LevelCompleteReport(ModeType mode, int levelIndex) {
  return Report(LevelComplete, mode, levelIndex);
}

LevelReport LevelFailedReport(int levelIndex) {
  return {LevelFailed, std::string(kValuePrefix) + std::to_string(levelIndex), std::string()};
}

}  // namespace dc::analytics
