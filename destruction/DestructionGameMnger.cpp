// The Destruction scene's manager: loading, countdown, fire ration, bite, zoom, screens, rewards.
#include "destruction/DestructionGameMnger.h"

#include <algorithm>
#include <string>

#include "ads/AdsManager.h"
#include "audio/SoundManager.h"
#include "audio/StoredSettings.h"
#include "core/Analytics.h"
#include "core/Keys.h"
#include "core/Modes.h"
#include "core/Rewards.h"
#include "core/Scenes.h"
#include "play/PlayControls.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/OrbitFollowCamera.h"
#include "engine/creature/CreatureController.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "play/PlayerController.h"

namespace dc {
namespace {

using play_controls::ChildAt;
using play_controls::SetActive;
using play_controls::SetText;

constexpr int kFreeFireUses = 2;
constexpr float kLowHealth = 0.2f;

Object* Badge(const Ref<Button>& fire) { return fire ? ChildAt(&fire->GameObject(), 1) : nullptr; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lifecycle

// The host serves from waking to destruction, also while disabled: the crocodile's parts only
// read its answers.
void DestructionGameMnger::Awake() { play_host::Register(*this, *this); }

void DestructionGameMnger::OnDestroy() { play_host::Unregister(*this); }

void DestructionGameMnger::OnEnable() { rewards::Register(*this, *this); }

void DestructionGameMnger::OnDisable() { rewards::Unregister(*this); }

void DestructionGameMnger::Start() {
  if (!instance || instance->IsDestroyed()) instance.Set(this);
  LevelIndex = keys::ReadInt(keys::DestructionLevelSelct);
  const int count = static_cast<int>(levels.size());
  if (count > 0 && (LevelIndex < 0 || LevelIndex >= count)) {
    // A "next" after the last level, or a hand-edited store: play the nearest level.
    const int stored = LevelIndex;
    LevelIndex = std::clamp(LevelIndex, 0, count - 1);
    LogWarning("DestructionGameMnger: stored Destruction level " + std::to_string(stored) +
               " does not exist; playing level " + std::to_string(LevelIndex));
  } else if (count == 0) {
    LogWarning("DestructionGameMnger: no levels are set; nothing can be won");
  }
  audioSource = GameObject().GetComponent<AudioSource>();
  if (Object* player = CurrentPlayer.Get()) {
    animal = player->GetComponent<CreatureController>();
    PC = player->GetComponent<PlayerController>();
  } else {
    LogWarning("DestructionGameMnger: CurrentPlayer is not set");
  }

  const analytics::LevelReport report =
      analytics::LevelStartedReport(ModeType::Destruction, LevelIndex);
  Analytics::LogEvent(analytics::LevelProgression, report.parameter, report.value);
  LogInfo(report.logLine);

  SetActive(LoadingImg.Get(), true);
  StartCoroutine(ScneFunctionLoad());
}

DestructionGameMnger::Levels& DestructionGameMnger::CurrentLevel() {
  if (LevelIndex >= 0 && LevelIndex < static_cast<int>(levels.size()))
    return levels[static_cast<size_t>(LevelIndex)];
  return standIn_;
}

Routine DestructionGameMnger::ScneFunctionLoad() {
  co_await Wait(1.0);
  if (Object* env = EnivornmentScene.Get())
    if (World* w = GameObject().GetWorld()) w->Instantiate(*env, env->Position(), env->Rotation());
  co_await Wait(1.0);

  if (Object* player = CurrentPlayer.Get())
    if (Object* spawn = PlayerSpwanPos.Get()) player->SetPosition(spawn->Position());
  SetActive(DestructionObjects.Get(), true);
  SetActive(LoadingImg.Get(), false);
  AdsManager::instance->ShowBanner();
  IsTimeRun = true;

  const Levels& level = CurrentLevel();
  SetText(DestructionTargetTxt, std::to_string(level.DestructionTarget));
  SetText(CurrentTargetTxt, std::to_string(level.CurrentTarget));
  const std::string objective =
      "Get<color=green> " + std::to_string(level.DestructionTarget) +
      "  </color>DESTRUCTION POINTS BY BREAKING AS MUCH PROPS AS YOU CAN TO COMPLETE THE LEVELS.";
  SetText(ObjectiveDestructTxt, objective);
  SetText(HintTxt, objective);

  const std::string fire = Prefs::GetString(keys::Fire);
  if (fire == keys::fire_values::Lock) {
    SetActive(Badge(FireBttn), true);
    watchvideo = true;
  } else if (fire == keys::fire_values::Unlock) {
    SetActive(Badge(FireBttn), false);
    watchvideo = false;
  }
  tempCount = keys::ReadInt(keys::fireCount);

  ApplyStoredSettings(SettingActions::Managers());

  UpdateCash();

  if (keys::ReadInt(keys::SecondTimeRun) == 1) {
    GameObjectiveOn();
    for (const Ref<Object>& t : TutorialStart) SetActive(t.Get(), false);
    play_controls::SetTimeScale(*this, 1);
  } else {
    play_controls::SetTimeScale(*this, 0);
    for (const Ref<Object>& t : TutorialStart) SetActive(t.Get(), true);
  }
}

void DestructionGameMnger::GameObjectiveOn() {
  SetActive(ObjectivePanel.Get(), true);
  Prefs::SetInt(keys::SecondTimeRun, 1);
  Prefs::Save();
  play_controls::SetTimeScale(*this, 1);
  if (TutorialStart.size() > 1) SetActive(TutorialStart[1].Get(), false);
  if (ObjectivePanel && ObjectivePanel->ActiveInHierarchy()) StartCoroutine(IsObjectiveOn());
}

Routine DestructionGameMnger::IsObjectiveOn() {
  co_await Wait(1.0);
  // A level already decided keeps its clock stopped.
  if (!won_ && !failed_) IsTimeRun = true;
  co_await Wait(1.0);
  SetActive(ObjectivePanel.Get(), false);
}

// ---------------------------------------------------------------------------------------------
// Every frame

void DestructionGameMnger::Update() {
  CountdownStep();
  HealthWarningStep();
  ZoomStep();
}

void DestructionGameMnger::CountdownStep() {
  if (!IsTimeRun) return;
  Levels& level = CurrentLevel();
  level.CurrentTime -= Time::DeltaTime();
  SetText(CurrentTimeTxt, play_controls::CountdownText(level.CurrentTime));
  if (level.CurrentTime > 0) return;
  IsTimeRun = false;
  Fail();
}

void DestructionGameMnger::Fail() {
  if (won_ || failed_) return;
  failed_ = true;
  SceneManager::LoadScene(scene_names::LvlFailScene);
}

void DestructionGameMnger::CrocodileDied() {
  IsTimeRun = false;
  Fail();
}

bool DestructionGameMnger::ClaimWin() {
  if (won_ || failed_) return false;
  won_ = true;
  return true;
}

void DestructionGameMnger::HealthWarningStep() {
  play_controls::HealthWarning(HealthSystem.Get(), kLowHealth);
}

void DestructionGameMnger::ZoomStep() {
  play_controls::ZoomStep({FirstZoom, SecondZoom, ThirdZoom}, PlayerVCam.Get(), Time::DeltaTime());
}

void DestructionGameMnger::ZoomSystem() {
  if (play_controls::ZoomPress({FirstZoom, SecondZoom, ThirdZoom}, PlayerVCam.Get()))
    StartCoroutine(BoolFalse());
}

Routine DestructionGameMnger::BoolFalse() {
  co_await Wait(1.1);
  play_controls::ZoomClear({FirstZoom, SecondZoom, ThirdZoom});
}

// ---------------------------------------------------------------------------------------------
// Fire and bite

void DestructionGameMnger::FireBttonOn() {
  play_controls::FirePress(animal.Get(), PC.Get(), tempCount, kFreeFireUses);
}

void DestructionGameMnger::FireCount() {
  play_controls::BreathBegun(tempCount, PC.Get());
  FireBttonoff();
}

void DestructionGameMnger::FireBttonoff() {
  if (CreatureController* a = animal.Get()) a->ReleasePinned();
  fireLimitCheck();
  play_controls::SetMouthBox(PC.Get(), true);
  StartCoroutine(BoolOnOff());
}

Routine DestructionGameMnger::BoolOnOff() {
  if (CreatureController* a = animal.Get()) a->ReleasePinned();
  co_await Wait(1.0);
  play_controls::SetBusy(PC.Get(), false);
}

void DestructionGameMnger::fireLimitCheck() {
  const bool locked = tempCount >= kFreeFireUses;
  SetActive(Badge(FireBttn), locked);
  watchvideo = locked;
  Prefs::SetString(keys::Fire,
                   std::string(locked ? keys::fire_values::Lock : keys::fire_values::Unlock));
  Prefs::Save();
}

void DestructionGameMnger::watchVideoFire() {
  if (watchvideo && tempCount >= kFreeFireUses)
    AdsManager::instance->FetchAndCheckRewardedAd(RewardKindName(RewardKind::FireLoad));
}

void DestructionGameMnger::FireLoad() {
  tempCount = 0;
  Prefs::SetInt(keys::fireCount, 0);
  Prefs::Save();
  fireLimitCheck();
}

void DestructionGameMnger::AttackBtton() {
  play_controls::BitePress(animal.Get(), PC && PC->IsOneRun);
}

void DestructionGameMnger::EnemyAttack() {
  play_controls::BiteLands(Attacking, PC.Get(), CurrentPlayer.Get());
}

void DestructionGameMnger::EenmyAttackStop() { play_controls::BiteEnds(Attacking, PC.Get()); }

// ---------------------------------------------------------------------------------------------
// Sounds, health, rewards

void DestructionGameMnger::EatSoundPlay() { play_controls::PlayOnce(audioSource.Get(), EatSound); }

void DestructionGameMnger::EatSoundStop() { play_controls::StopSound(audioSource.Get(), true); }

void DestructionGameMnger::SceneSoundStop() { play_controls::StopSound(audioSource.Get(), false); }

void DestructionGameMnger::WatchAdFullHealth() {
  AdsManager::instance->FetchAndCheckRewardedAd(RewardKindName(RewardKind::FullHealth));
}

void DestructionGameMnger::DestructionHealthFullSystem() {
  play_controls::FillHealth(CurrentPlayer.Get(), "DestructionGameMnger");
}

bool DestructionGameMnger::PaysReward(RewardKind kind) const {
  if (keys::ReadInt(keys::CurrentMode) != ModeToInt(ModeType::Destruction)) return false;
  return kind == RewardKind::FireLoad || kind == RewardKind::FullHealth;
}

void DestructionGameMnger::PayReward(RewardKind kind) {
  if (kind == RewardKind::FireLoad) FireLoad();
  if (kind == RewardKind::FullHealth) DestructionHealthFullSystem();
}

// ---------------------------------------------------------------------------------------------
// The play host

Object* DestructionGameMnger::Crocodile() { return CurrentPlayer.Get(); }

bool DestructionGameMnger::CrocodileBusy() const { return PC && PC->IsOneRun; }

void DestructionGameMnger::SetCrocodileBusy(bool busy) { play_controls::SetBusy(PC.Get(), busy); }

void DestructionGameMnger::SetCrocodileDamageable(bool damageable) {
  play_controls::SetDamageable(PC.Get(), damageable);
}

void DestructionGameMnger::SetMouthOpen(bool open) { play_controls::SetMouthBox(PC.Get(), open); }

void DestructionGameMnger::BlockActions(bool blocked) {
  if (Button* fire = FireBttn.Get()) fire->interactable = !blocked;
}

void DestructionGameMnger::PlayEatSound() { EatSoundPlay(); }

void DestructionGameMnger::StopSceneSound() { SceneSoundStop(); }

// ---------------------------------------------------------------------------------------------
// Screens and labels

void DestructionGameMnger::Paused() {
  SoundManager::instance->soundBttn();
  AdsManager::instance->ShowInterstitial();
  play_controls::SetTimeScale(*this, 0);
  SetActive(PausePanel.Get(), true);
}

void DestructionGameMnger::Resume() {
  SoundManager::instance->soundBttn();
  play_controls::SetTimeScale(*this, 1);
  SetActive(PausePanel.Get(), false);
}

void DestructionGameMnger::GoToMenu() {
  SoundManager::instance->soundBttn();
  play_controls::SetTimeScale(*this, 1);
  SceneManager::LoadScene(scene_names::MainMenu);
}

void DestructionGameMnger::Replay() {
  SoundManager::instance->soundBttn();
  play_controls::SetTimeScale(*this, 1);
  SceneManager::LoadScene(scene_names::DestructionMode);
}

void DestructionGameMnger::UpdateCash() {
  SetText(CashTxt, std::to_string(keys::ReadInt(keys::Destructioncash)));
}

void DestructionGameMnger::CurrentTargetUpdate() {
  SetText(CurrentTargetTxt, std::to_string(CurrentLevel().CurrentTarget));
}

void DestructionGameMnger::LevlUpParticle() {
  if (ParticleSystem* ps = LevelupParticle.Get()) ps->Play();
  SetText(AwesomeTxt, "LEVEL COMPLETE");
  if (Text* t = AwesomeTxt.Get()) t->GameObject().SetActive(true);
}

}  // namespace dc
