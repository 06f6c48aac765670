// The stand-alone Career scene's manager: level activation, countdown, controls, results.
#include "destruction/CareerGameMnger.h"

#include <algorithm>
#include <string>

#include "core/Keys.h"
#include "core/Modes.h"
#include "core/Scenes.h"
#include "play/PlayControls.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/OrbitFollowCamera.h"
#include "engine/creature/CreatureController.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "play/CareerCredit.h"
#include "play/LevelManager.h"
#include "play/PlayerController.h"

namespace dc {
namespace {

using play_controls::SetActive;
using play_controls::SetText;

constexpr int kFreeFireUses = 2;
constexpr float kLowHealth = 0.2f;

}  // namespace

void CareerGameMnger::Awake() {
  instance.Set(this);
  play_host::Register(*this, *this);
}

void CareerGameMnger::OnDestroy() { play_host::Unregister(*this); }

void CareerGameMnger::Start() {
  LevelIndex = keys::ReadInt(keys::CareerLevelSelct);
  const int count = static_cast<int>(Careerlevels.size());
  if (count > 0 && (LevelIndex < 0 || LevelIndex >= count)) {
    const int stored = LevelIndex;
    LevelIndex = std::clamp(LevelIndex, 0, count - 1);
    LogWarning("CareerGameMnger: stored Career level " + std::to_string(stored) +
               " does not exist; playing level " + std::to_string(LevelIndex));
  }
  Object* level = count > 0 ? Careerlevels[static_cast<size_t>(LevelIndex)].Get() : nullptr;
  if (!level)
    LogWarning("CareerGameMnger: Career level " + std::to_string(LevelIndex) + " is missing");
  SetActive(level, true);
  audioSource = GameObject().GetComponent<AudioSource>();
  if (Object* player = CurrentPlayer.Get()) {
    animal = player->GetComponent<CreatureController>();
    PC = player->GetComponent<PlayerController>();
  }
  IsTimeRun = false;
  CurrentLvlMnger = level ? level->GetComponent<LevelManager>() : nullptr;
  SetText(CashTxt, std::to_string(keys::ReadInt(keys::Careercash)));
  if (CurrentLvlMnger) StartCoroutine(ClockStart());
}

Routine CareerGameMnger::ClockStart() {
  co_await Wait(openingSeconds + clockDelay);
  // A level met during its opening is already closing; its clock must not start.
  const LevelManager* level = CurrentLvlMnger.Get();
  if (level && !level->IsClosing()) IsTimeRun = true;
}

// ---------------------------------------------------------------------------------------------
// Every frame

void CareerGameMnger::Update() {
  CountdownStep();
  HealthWarningStep();
  ZoomStep();
}

void CareerGameMnger::CountdownStep() {
  if (!IsTimeRun) return;
  LevelManager* level = CurrentLvlMnger.Get();
  if (!level) {
    IsTimeRun = false;
    return;
  }
  // The level's closing sequence loads "LvlCompScene"; a clock still running would fail it.
  if (level->IsClosing()) {
    IsTimeRun = false;
    return;
  }
  level->CurrentTime -= Time::DeltaTime();
  SetText(CurrentTimeTxt, play_controls::CountdownText(level->CurrentTime));
  if (level->CurrentTime > 0) return;
  IsTimeRun = false;
  if (level->IslevelFailed) {
    level->GoEnableOff();
    SetActive(level->endingCutscene.Get(), true);
  } else {
    SceneManager::LoadScene(scene_names::LvlFailScene);
  }
}

void CareerGameMnger::HealthWarningStep() {
  play_controls::HealthWarning(HealthSystem.Get(), kLowHealth);
}

void CareerGameMnger::ZoomStep() {
  play_controls::ZoomStep({FirstZoom, SecondZoom, ThirdZoom}, PlayerVCam.Get(), Time::DeltaTime());
}

void CareerGameMnger::ZoomSystem() {
  if (play_controls::ZoomPress({FirstZoom, SecondZoom, ThirdZoom}, PlayerVCam.Get()))
    StartCoroutine(BoolFalse());
}

Routine CareerGameMnger::BoolFalse() {
  co_await Wait(1.1);
  play_controls::ZoomClear({FirstZoom, SecondZoom, ThirdZoom});
}

// ---------------------------------------------------------------------------------------------
// Fire and bite

void CareerGameMnger::FireBttonOn() {
  play_controls::FirePress(animal.Get(), PC.Get(), tempCount, kFreeFireUses);
  fireLimitCheck();
}

void CareerGameMnger::fireLimitCheck() {
  Button* fire = FireBttn.Get();
  if (!fire) return;
  if (tempCount >= kFreeFireUses)
    fire->interactable = false;
  else if (tempCount == 0)
    fire->interactable = true;
}

void CareerGameMnger::FireCount() {
  play_controls::BreathBegun(tempCount, PC.Get());
  FireBttonoff();
}

void CareerGameMnger::FireBttonoff() {
  if (CreatureController* a = animal.Get()) a->ReleasePinned();
  fireLimitCheck();
  play_controls::SetMouthBox(PC.Get(), true);
  StartCoroutine(BoolOnOff());
}

Routine CareerGameMnger::BoolOnOff() {
  if (CreatureController* a = animal.Get()) a->ReleasePinned();
  co_await Wait(1.0);
  play_controls::SetBusy(PC.Get(), false);
}

void CareerGameMnger::FireLoad() {
  tempCount = 0;
  fireLimitCheck();
}

void CareerGameMnger::AttackBtton() { play_controls::BitePress(animal.Get(), PC && PC->IsOneRun); }

void CareerGameMnger::EnemyAttack() {
  play_controls::BiteLands(Attacking, PC.Get(), CurrentPlayer.Get());
}

void CareerGameMnger::EenmyAttackStop() { play_controls::BiteEnds(Attacking, PC.Get()); }

// ---------------------------------------------------------------------------------------------
// Sounds and screens

void CareerGameMnger::EatSoundPlay() { play_controls::PlayOnce(audioSource.Get(), EatSound); }

void CareerGameMnger::EatSoundStop() { play_controls::StopSound(audioSource.Get(), true); }

void CareerGameMnger::SceneSoundStop() { play_controls::StopSound(audioSource.Get(), false); }

void CareerGameMnger::Paused() {
  play_controls::SetTimeScale(*this, 0);
  SetActive(PausePanel.Get(), true);
}

void CareerGameMnger::Resume() {
  play_controls::SetTimeScale(*this, 1);
  SetActive(PausePanel.Get(), false);
}

void CareerGameMnger::GoToMenu() {
  play_controls::SetTimeScale(*this, 1);
  SceneManager::LoadScene(scene_names::MainMenu);
}

void CareerGameMnger::Replay() {
  play_controls::SetTimeScale(*this, 1);
  SceneManager::LoadScene(scene_names::CareerMode);
}

// ---------------------------------------------------------------------------------------------
// The play host

void CareerGameMnger::CreditTake(const Take& take) {
  if (take.creatureMode != ModeType::Career) return;
  // The flame credits by the stored mode, the mouth and a death by the creature's own.
  if (take.how == TakenBy::Fire && keys::ReadInt(keys::CurrentMode) != ModeToInt(ModeType::Career))
    return;
  crediting::CreditCareerLevel(CurrentLvlMnger.Get(), take);
}

void CareerGameMnger::BeastEaten() { crediting::SendSecondBeast(CurrentLvlMnger.Get()); }

Object* CareerGameMnger::Crocodile() { return CurrentPlayer.Get(); }

bool CareerGameMnger::CrocodileBusy() const { return PC && PC->IsOneRun; }

void CareerGameMnger::SetCrocodileBusy(bool busy) { play_controls::SetBusy(PC.Get(), busy); }

void CareerGameMnger::SetCrocodileDamageable(bool damageable) {
  play_controls::SetDamageable(PC.Get(), damageable);
}

void CareerGameMnger::SetMouthOpen(bool open) { play_controls::SetMouthBox(PC.Get(), open); }

void CareerGameMnger::BlockActions(bool blocked) {
  if (Button* fire = FireBttn.Get()) fire->SetEnabled(!blocked);
}

void CareerGameMnger::PlayEatSound() { EatSoundPlay(); }

void CareerGameMnger::StopSceneSound() { SceneSoundStop(); }

Object* CareerGameMnger::Waypoints() { return AIWayPoints.Get(); }

Object* CareerGameMnger::DangerWaypoints() { return DangerEnemyAIWaypoint.Get(); }

// ---------------------------------------------------------------------------------------------
// Results

void CareerGameMnger::LevlFailed() { SceneManager::LoadScene(scene_names::LvlFailScene); }

void CareerGameMnger::LevlComp() { SceneManager::LoadScene(scene_names::LvlCompScene); }

}  // namespace dc
