// The Destruction scene's manager: loading, countdown, fire ration, bite, zoom, screens, rewards.
#include "destruction/DestructionGameMnger.h"

#include <string>

#include "ads/AdsManager.h"
#include "audio/SoundManager.h"
#include "audio/StoredSettings.h"
#include "core/Analytics.h"
#include "core/Keys.h"
#include "core/Modes.h"
#include "core/Rewards.h"
#include "core/Scenes.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "play/PlayControls.h"

namespace dc {
namespace {

using play_controls::SetActive;
using play_controls::SetText;

}  // namespace

// Builds a Destruction level behind a loading cover, then counts it down and settles its result
// once. Start launches ScneFunctionLoad, which places the environment, player and props, starts
// the clock and ends in either the objective panel or the frozen first-run tutorial. The clock
// works directly on the current level's record, which also holds the score. won_ and failed_ act
// as one latch: whichever is set first blocks the other, so a late time-out or death cannot
// overturn a win.
DestructionGameMnger::DestructionGameMnger()
    : PlayCore({.who = "DestructionGameMnger", .scene = scene_names::DestructionMode}) {}

Object* DestructionGameMnger::PauseScreen() { return PausePanel.Get(); }

// ---------------------------------------------------------------------------------------------
// Lifecycle

// The host serves from waking to destruction, also while disabled: the crocodile's parts only
// read its answers.
void DestructionGameMnger::Awake() { play_host::Register(*this, *this); }

void DestructionGameMnger::OnDestroy() { play_host::Unregister(*this); }

// Unlike the play host registration, this one follows enabling and disabling, so a disabled
// manager is not among the reward receivers.
void DestructionGameMnger::OnEnable() { rewards::Register(*this, *this); }

void DestructionGameMnger::OnDisable() { rewards::Unregister(*this); }

void DestructionGameMnger::Start() {
  // A manager that is still alive keeps the slot; an empty or destroyed one is replaced.
  if (!instance || instance->IsDestroyed()) instance.Set(this);
  const int count = static_cast<int>(levels.size());
  StartStoredLevel(keys::DestructionLevelSelct, count, "Destruction");
  if (count == 0) LogWarning("DestructionGameMnger: no levels are set; nothing can be won");
  TakeCrocodileParts();
  if (!CurrentPlayer) LogWarning("DestructionGameMnger: CurrentPlayer is not set");

  const analytics::LevelReport report =
      analytics::LevelStartedReport(ModeType::Destruction, LevelIndex);
  Analytics::LogEvent(analytics::LevelProgression, report.parameter, report.value);
  LogInfo(report.logLine);

  SetActive(LoadingImg.Get(), true);
  StartCoroutine(ScneFunctionLoad());
}

// Returns a reference because the countdown changes the record in place; a copy would lose the
// elapsed time.
DestructionGameMnger::Levels& DestructionGameMnger::CurrentLevel() {
  if (LevelIndex >= 0 && LevelIndex < static_cast<int>(levels.size()))
    return levels[static_cast<size_t>(LevelIndex)];
  return standIn_;
}

// The build is spread over two waits: the environment is copied after 1 s, and the player is
// placed and the props activated after 2 s, while the cover still hides the scene.
Routine DestructionGameMnger::ScneFunctionLoad() {
  co_await Wait(1.0);
  if (Object* env = EnivornmentScene.Get())
    if (World* w = GameObject().GetWorld()) w->Instantiate(*env, env->Position(), env->Rotation());
  co_await Wait(1.0);

  // The player is moved after the environment exists and before the cover goes; without a spawn
  // point it stays where the scene put it.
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

  LoadStoredRation();

  ApplyStoredSettings(SettingActions::Managers());

  UpdateCash();

  // A stored 1 means the tutorial was passed, so the objective opens at once. Otherwise time is
  // frozen with the tutorial showing, until GameObjectiveOn sets the scale back to 1.
  if (keys::ReadInt(keys::SecondTimeRun) == 1) {
    GameObjectiveOn();
    // GameObjectiveOn hides just the second tutorial element, so the whole list is switched off
    // here.
    for (const Ref<Object>& t : TutorialStart) SetActive(t.Get(), false);
    play_controls::SetTimeScale(*this, 1);
  } else {
    play_controls::SetTimeScale(*this, 0);
    for (const Ref<Object>& t : TutorialStart) SetActive(t.Get(), true);
  }
}

void DestructionGameMnger::GameObjectiveOn() {
  SetActive(ObjectivePanel.Get(), true);
  // Saved straight away, so quitting in the middle of the level does not bring the tutorial back.
  Prefs::SetInt(keys::SecondTimeRun, 1);
  Prefs::Save();
  play_controls::SetTimeScale(*this, 1);
  if (TutorialStart.size() > 1) SetActive(TutorialStart[1].Get(), false);
  // The coroutine needs a panel that is really visible: under an inactive parent the panel counts
  // as inactive and no timed hiding is started.
  if (ObjectivePanel && ObjectivePanel->ActiveInHierarchy()) StartCoroutine(IsObjectiveOn());
}

Routine DestructionGameMnger::IsObjectiveOn() {
  co_await Wait(1.0);
  // A level already decided keeps its clock stopped.
  if (!won_ && !failed_) IsTimeRun = true;
  // This second wait brings the panel's total showing time to 2 s; the clock has been running
  // since the first.
  co_await Wait(1.0);
  SetActive(ObjectivePanel.Get(), false);
}

// ---------------------------------------------------------------------------------------------
// Every frame

void DestructionGameMnger::Update() {
  CountdownStep();
  LowHealthStep();
  ZoomStep();
}

void DestructionGameMnger::CountdownStep() {
  if (!IsTimeRun) return;
  Levels& level = CurrentLevel();
  // The designer's limit is consumed here: a level set to 60 s reads 59.5 after half a second, and
  // the original limit is not kept.
  level.CurrentTime -= Time::DeltaTime();
  SetText(CurrentTimeTxt, play_controls::CountdownText(level.CurrentTime));
  if (level.CurrentTime > 0) return;
  // Stopped before Fail, which does nothing after a claimed win; in that case running out of time
  // just halts the clock.
  IsTimeRun = false;
  Fail();
}

void DestructionGameMnger::Fail() {
  // Time-out and death both end here, so the latch keeps the fail scene from being loaded twice or
  // after a win.
  if (won_ || failed_) return;
  failed_ = true;
  SceneManager::LoadScene(scene_names::LvlFailScene);
}

void DestructionGameMnger::CrocodileDied() {
  IsTimeRun = false;
  Fail();
}

bool DestructionGameMnger::ClaimWin() {
  // A caller must go on with the win only on true; false means the level was already decided,
  // including by a failure.
  if (won_ || failed_) return false;
  won_ = true;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Sounds, health, rewards

void DestructionGameMnger::WatchAdFullHealth() {
  // This only asks for the ad; the refill itself is done by PayReward when the FullHealth kind is
  // paid.
  AdsManager::instance->FetchAndCheckRewardedAd(RewardKindName(RewardKind::FullHealth));
}

void DestructionGameMnger::DestructionHealthFullSystem() {
  play_controls::FillHealth(CurrentPlayer.Get(), "DestructionGameMnger");
}

bool DestructionGameMnger::PaysReward(RewardKind kind) const {
  // The stored mode is read at each call, so the answer follows a change of mode without
  // registering again.
  if (keys::ReadInt(keys::CurrentMode) != ModeToInt(ModeType::Destruction)) return false;
  return kind == RewardKind::FireLoad || kind == RewardKind::FullHealth;
}

void DestructionGameMnger::PayReward(RewardKind kind) {
  if (kind == RewardKind::FireLoad) FireLoad();
  if (kind == RewardKind::FullHealth) DestructionHealthFullSystem();
}

// ---------------------------------------------------------------------------------------------
// The play host

void DestructionGameMnger::BlockActions(bool blocked) {
  if (Button* fire = FireBttn.Get()) fire->interactable = !blocked;
}

// ---------------------------------------------------------------------------------------------
// Screens and labels

void DestructionGameMnger::UpdateCash() {
  SetText(CashTxt, std::to_string(keys::ReadInt(keys::Destructioncash)));
}

void DestructionGameMnger::CurrentTargetUpdate() {
  // Reads the score from the record, so points must be added there before this is called.
  SetText(CurrentTargetTxt, std::to_string(CurrentLevel().CurrentTarget));
}

void DestructionGameMnger::LevlUpParticle() {
  if (ParticleSystem* ps = LevelupParticle.Get()) ps->Play();
  SetText(AwesomeTxt, "LEVEL COMPLETE");
  if (Text* t = AwesomeTxt.Get()) t->GameObject().SetActive(true);
}

}  // namespace dc
