// The stand-alone Career scene's manager: level activation, countdown, controls, results.
#include "destruction/CareerGameMnger.h"

#include <algorithm>
#include <climits>
#include <string>

#include "core/Keys.h"
#include "core/Modes.h"
#include "core/Scenes.h"
#include "creatures/AttackRadius.h"
#include "destruction/PlayControls.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/OrbitFollowCamera.h"
#include "engine/creature/CreatureController.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/physics/Collider.h"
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

using play_controls::ChildAt;
using play_controls::SetActive;

constexpr int kFreeFireUses = 2;
constexpr float kLowHealth = 0.2f;

void SetText(const Ref<Text>& label, std::string value) {
  if (Text* t = label.Get()) t->text = std::move(value);
}

}  // namespace

void CareerGameMnger::Awake() {
  instance.Set(this);
  play_host::Register(*this, *this);
}

void CareerGameMnger::OnDestroy() { play_host::Unregister(*this); }

void CareerGameMnger::Start() {
  LevelIndex = Prefs::GetInt(keys::CareerLevelSelct);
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
  SetText(CashTxt, std::to_string(Prefs::GetInt(keys::Careercash)));
  if (CurrentLvlMnger) StartCoroutine(ClockStart());
}

Routine CareerGameMnger::ClockStart() {
  co_await Wait(openingSeconds + clockDelay);
  // A level met during its opening is already closing; its clock must not start.
  const LevelManager* level = CurrentLvlMnger.Get();
  if (level && !level->IsClosing()) IsTimeRun = true;
}

void CareerGameMnger::SetTimeScale(float scale) {
  if (World* w = GameObject().GetWorld())
    w->SetTimeScale(scale);
  else
    Time::SetTimeScale(scale);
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

void CareerGameMnger::SetMouthBox(bool enabled) {
  if (PlayerController* pc = PC.Get())
    if (Object* mouth = pc->SmallEnemyDetectorColider.Get())
      if (BoxCollider* box = mouth->GetComponent<BoxCollider>()) box->SetEnabled(enabled);
}

void CareerGameMnger::FireBttonOn() {
  const bool busy = PC && PC->IsOneRun;
  if (!busy)
    if (CreatureController* a = animal.Get()) {
      if (tempCount >= kFreeFireUses)
        a->ReleasePinned();
      else
        a->PressPinned();
    }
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
  if (tempCount < INT_MAX) ++tempCount;
  SetMouthBox(false);
  if (PlayerController* pc = PC.Get()) pc->SetBusy(true);
  FireBttonoff();
}

void CareerGameMnger::FireBttonoff() {
  if (CreatureController* a = animal.Get()) a->ReleasePinned();
  fireLimitCheck();
  SetMouthBox(true);
  StartCoroutine(BoolOnOff());
}

Routine CareerGameMnger::BoolOnOff() {
  if (CreatureController* a = animal.Get()) a->ReleasePinned();
  co_await Wait(1.0);
  if (PlayerController* pc = PC.Get()) pc->SetBusy(false);
}

void CareerGameMnger::FireLoad() {
  tempCount = 0;
  fireLimitCheck();
}

void CareerGameMnger::AttackBtton() { play_controls::BitePress(animal.Get(), PC && PC->IsOneRun); }

void CareerGameMnger::EnemyAttack() {
  if (Attacking) return;
  if (PlayerController* pc = PC.Get()) pc->SetBusy(true);
  SetMouthBox(false);
  Attacking = true;
  if (Object* player = CurrentPlayer.Get())
    if (AttackRadius* radius = player->GetComponent<AttackRadius>()) radius->FindEnemies();
}

void CareerGameMnger::EenmyAttackStop() {
  SetMouthBox(true);
  Attacking = false;
  if (PlayerController* pc = PC.Get()) pc->SetBusy(false);
}

// ---------------------------------------------------------------------------------------------
// Sounds and screens

void CareerGameMnger::EatSoundPlay() { play_controls::PlayOnce(audioSource.Get(), EatSound); }

void CareerGameMnger::EatSoundStop() { play_controls::StopSound(audioSource.Get(), true); }

void CareerGameMnger::SceneSoundStop() { play_controls::StopSound(audioSource.Get(), false); }

void CareerGameMnger::Paused() {
  SetTimeScale(0);
  SetActive(PausePanel.Get(), true);
}

void CareerGameMnger::Resume() {
  SetTimeScale(1);
  SetActive(PausePanel.Get(), false);
}

void CareerGameMnger::GoToMenu() {
  SetTimeScale(1);
  SceneManager::LoadScene(scene_names::MainMenu);
}

void CareerGameMnger::Replay() {
  SetTimeScale(1);
  SceneManager::LoadScene(scene_names::CareerMode);
}

// ---------------------------------------------------------------------------------------------
// The play host

void CareerGameMnger::CreditTake(const Take& take) {
  if (take.creatureMode != ModeType::Career) return;
  // The flame credits by the stored mode, the mouth and a death by the creature's own.
  if (take.how == TakenBy::Fire && Prefs::GetInt(keys::CurrentMode) != ModeToInt(ModeType::Career))
    return;
  crediting::CreditCareerLevel(CurrentLvlMnger.Get(), take);
}

void CareerGameMnger::BeastEaten() { crediting::SendSecondBeast(CurrentLvlMnger.Get()); }

Object* CareerGameMnger::Crocodile() { return CurrentPlayer.Get(); }

bool CareerGameMnger::CrocodileBusy() const { return PC && PC->IsOneRun; }

void CareerGameMnger::SetCrocodileBusy(bool busy) {
  if (PlayerController* pc = PC.Get()) pc->SetBusy(busy);
}

void CareerGameMnger::SetCrocodileDamageable(bool damageable) {
  if (PlayerController* pc = PC.Get())
    if (DamageReceiver* d = pc->DamegableObject.Get()) d->SetEnabled(damageable);
}

void CareerGameMnger::SetMouthOpen(bool open) { SetMouthBox(open); }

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
