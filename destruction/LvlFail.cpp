// The level-failed screen.
#include "destruction/LvlFail.h"

#include "ads/AdsManager.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "audio/StoredSettings.h"
#include "core/Analytics.h"
#include "core/Keys.h"
#include "core/Ladder.h"
#include "core/Scenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/Prefs.h"
#include "engine/time/Time.h"
#include "menu/MenuMngerScpt.h"

namespace dc {
namespace {

// The ladder of the level just lost: Destruction's, or Career's for any other mode.
const LevelLadder& LostLadder() { return ladders::ForResult(keys::ReadInt(keys::CurrentMode)); }

}  // namespace

void LvlFail::Start() {
  AdsManager::instance->ShowBanner();
  // The settings go through the menu's toggles. Never chosen means the music plays: a fresh
  // player hears the jingle too, and no toggle stores a choice the player never made.
  SettingActions settings = MenuMngerScpt::instance->SettingToggles();
  const auto jingle = [this] {
    MusicManager::instance->PauseMusic();
    if (AudioSource* s = audiosource.Get()) s->Play();
    StartCoroutine(PlaySound());
  };
  settings.musicOn = [toggle = settings.musicOn, jingle] {
    toggle();
    jingle();
  };
  settings.musicNeverChosen = jingle;
  ApplyStoredSettings(settings);
  StartCoroutine(ShowAd());

  const int level = keys::ReadInt(LostLadder().selectKey);
  const analytics::LevelReport report = analytics::LevelFailedReport(level);
  Analytics::LogEvent(analytics::LevelProgression, report.parameter, report.value);
}

// Started with music on, and hands over from jingle to menu music 0.2 s before ShowAd asks for its
// ad.
Routine LvlFail::PlaySound() {
  co_await Wait(1.0);
  if (AudioSource* s = audiosource.Get()) s->Stop();
  MusicManager::instance->playMenuMusic();
  MusicManager::instance->ResumeMusic();
}

Routine LvlFail::ShowAd() {
  co_await Wait(1.2);
  AdsManager::instance->ShowInterstitial();
  // With music on, PlaySound has normally stopped the jingle already; stopping it again does no
  // harm.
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
  SceneManager::LoadScene(LostLadder().scene);
}

void LvlFail::MoreGame() {
  SoundManager::instance->soundBttn();
  AdsManager::instance->MoreGames();
}

void LvlFail::ButtonSounds() {}

}  // namespace dc
