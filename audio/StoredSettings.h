// Applies the player's stored music and sound choices: the one reading of "Music" and "Sound".
#pragma once

#include <functional>

namespace dc {

/// What each stored choice does where it is applied. An empty action does nothing.
struct SettingActions {
  /// "Music" is 1.
  std::function<void()> musicOn;
  /// "Music" is 2.
  std::function<void()> musicOff;
  /// "Music" is 0, never chosen: the music plays, but no choice is stored on the player's behalf.
  std::function<void()> musicNeverChosen;
  /// "Sound" is 1.
  std::function<void()> soundOn;
  /// "Sound" is 2.
  std::function<void()> soundOff;

  /// Resumes or pauses the music and sound managers directly; a choice never made changes
  /// nothing.
  static SettingActions Managers();
};

/// Reads "Music", then "Sound", and runs the matching action of each (an unknown value runs
/// none).
void ApplyStoredSettings(const SettingActions& actions);

}  // namespace dc
