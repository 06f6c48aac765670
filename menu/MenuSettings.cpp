// The menu controller's music and sound toggles (the level-fail screen calls them too).
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "core/Keys.h"
#include "engine/scene/Object.h"
#include "engine/services/Prefs.h"
#include "menu/MenuMngerScpt.h"

namespace dc {
namespace {

void Show(const Ref<Object>& o, bool shown) {
  if (Object* p = o.Get()) p->SetActive(shown);
}

// A setting the player just chose is written through at once, so a kill right after keeps it
// (a rare tap: the short wait on the disk is not felt).
void StoreSetting(std::string_view key, int value) {
  Prefs::SetInt(key, value);
  Prefs::Flush();
}

}  // namespace

void MenuMngerScpt::MusicButtnOn() {
  Show(MusicOnTick, true);
  Show(MusicOffTick, false);
  StoreSetting(keys::Music, keys::setting_values::On);
  MusicManager::instance->ResumeMusic();
  SoundManager::instance->soundBttn();
}

void MenuMngerScpt::MusicButtnOff() {
  Show(MusicOnTick, false);
  Show(MusicOffTick, true);
  StoreSetting(keys::Music, keys::setting_values::Off);
  MusicManager::instance->PauseMusic();
  SoundManager::instance->soundBttn();
}

void MenuMngerScpt::SoundBttnOn() {
  Show(SoundOnTick, true);
  Show(SoundOffTick, false);
  StoreSetting(keys::Sound, keys::setting_values::On);
  SoundManager::instance->ResumeSound();
  SoundManager::instance->soundBttn();
}

void MenuMngerScpt::SoundBttnOff() {
  Show(SoundOnTick, false);
  Show(SoundOffTick, true);
  StoreSetting(keys::Sound, keys::setting_values::Off);
  SoundManager::instance->PauseSound();
  SoundManager::instance->soundBttn();
}

SettingActions MenuMngerScpt::SettingToggles() {
  SettingActions a;
  a.musicOn = [this] { MusicButtnOn(); };
  a.musicOff = [this] { MusicButtnOff(); };
  a.soundOn = [this] { SoundBttnOn(); };
  a.soundOff = [this] { SoundBttnOff(); };
  return a;
}

}  // namespace dc
