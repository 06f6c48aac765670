// The stored music and sound choices, read and applied in one place.
#include "audio/StoredSettings.h"

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "core/Keys.h"

namespace dc {
namespace {

// Turns the stored choices into calls on whatever actions the caller supplies, skipping empty
// ones.
void Run(const std::function<void()>& action) {
  if (action) action();
}

}  // namespace

SettingActions SettingActions::Managers() {
  SettingActions a;
  // The instance is looked up when the action runs, not when it is built.
  a.musicOn = [] { MusicManager::instance->ResumeMusic(); };
  a.musicOff = [] { MusicManager::instance->PauseMusic(); };
  a.soundOn = [] { SoundManager::instance->ResumeSound(); };
  a.soundOff = [] { SoundManager::instance->PauseSound(); };
  return a;
}

void ApplyStoredSettings(const SettingActions& actions) {
  namespace v = keys::setting_values;
  // Read once into a local, so an action that stores a new choice cannot set off a second music
  // action in this pass.
  const int music = keys::ReadInt(keys::Music);
  if (music == v::On) Run(actions.musicOn);
  if (music == v::Off) Run(actions.musicOff);
  if (music == v::NeverChosen) Run(actions.musicNeverChosen);
  const int sound = keys::ReadInt(keys::Sound);
  if (sound == v::On) Run(actions.soundOn);
  if (sound == v::Off) Run(actions.soundOff);
}

}  // namespace dc
