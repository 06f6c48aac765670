// The level-failed screen.
#include "destruction/LvlFail.h"

#include "ads/AdsManager.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "core/Analytics.h"
#include "core/Keys.h"
#include "core/Modes.h"
#include "core/Scenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/Prefs.h"
#include "engine/time/Time.h"
#include "menu/MenuMngerScpt.h"

namespace dc {
namespace {

bool InDestruction() {
  return keys::ReadInt(keys::CurrentMode) == ModeToInt(ModeType::Destruction);
}

}  // namespace

void LvlFail::Start() {
  AdsManager::instance->ShowBanner();
  const int music = keys::ReadInt(keys::Music);
  // Never chosen means the music plays: a fresh player hears the jingle too, and the toggle
  // (which would store a choice the player never made) is left alone.
  if (music == keys::setting_values::On || music == keys::setting_values::NeverChosen) {
    if (music == keys::setting_values::On) MenuMngerScpt::instance->MusicButtnOn();
    MusicManager::instance->PauseMusic();
    if (AudioSource* s = audiosource.Get()) s->Play();
    StartCoroutine(PlaySound());
  } else if (music == keys::setting_values::Off) {
    MenuMngerScpt::instance->MusicButtnOff();
  }
  const int sound = keys::ReadInt(keys::Sound);
  if (sound == keys::setting_values::On) MenuMngerScpt::instance->SoundBttnOn();
  if (sound == keys::setting_values::Off) MenuMngerScpt::instance->SoundBttnOff();
  StartCoroutine(ShowAd());

  const int level =
      keys::ReadInt(InDestruction() ? keys::DestructionLevelSelct : keys::CareerLevelSelct);
  const analytics::LevelReport report = analytics::LevelFailedReport(level);
  Analytics::LogEvent(analytics::LevelProgression, report.parameter, report.value);
}

Routine LvlFail::PlaySound() {
  co_await Wait(1.0);
  if (AudioSource* s = audiosource.Get()) s->Stop();
  MusicManager::instance->playMenuMusic();
  MusicManager::instance->ResumeMusic();
}

Routine LvlFail::ShowAd() {
  co_await Wait(1.2);
  AdsManager::instance->ShowInterstitial();
  if (AudioSource* s = audiosource.Get()) s->Stop();
  // Runs whatever the music setting: a muted manager stays muted only by its own state.
  MusicManager::instance->ResumeMusic();
  MusicManager::instance->playMenuMusic();
}

void LvlFail::GoToMenu() {
  SoundManager::instance->soundBttn();
  Time::SetTimeScale(1);
  SceneManager::LoadScene(scene_names::MainMenu);
}

void LvlFail::Replay() {
  SoundManager::instance->soundBttn();
  Time::SetTimeScale(1);
  SceneManager::LoadScene(InDestruction() ? scene_names::DestructionMode
                                          : scene_names::CareerAndQuestMode);
}

void LvlFail::MoreGame() {
  SoundManager::instance->soundBttn();
  AdsManager::instance->MoreGames();
}

void LvlFail::ButtonSounds() {}

}  // namespace dc
