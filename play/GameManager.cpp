// The Career and Quest manager: scene start, the countdown, results, cash and the skin.
#include "play/GameManager.h"

#include <algorithm>
#include <string>

#include "ads/AdsManager.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "audio/StoredSettings.h"
#include "core/Analytics.h"
#include "core/Keys.h"
#include "core/Modes.h"
#include "core/Rewards.h"
#include "core/Scenes.h"
#include "creatures/SmallEnemyDetector.h"
#include "creatures/materialChangerscpt.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "play/GameManagerDetail.h"
#include "play/LevelManager.h"
#include "play/PlayerController.h"

namespace dc {

using namespace gm_detail;

// Runs a Career or Quest scene from loading to its result. Start launches a timed load sequence
// that copies in the environment, seeds a first play's stored values and then sets up either a
// Career level or the quest slots, by the current mode. IsTimeRun links the two halves: setup
// leaves it off, the objective routine turns it on about a second after the objective panel opens,
// and Update then drains the level's clock until it ends in a cut-scene or the fail scene.
// CurrentLvlMnger must be set before that clock runs, and stored keys carry progress between
// scenes.
GameManager::GameManager()
    : PlayCore({.who = "GameManager", .scene = scene_names::CareerAndQuestMode}) {}

Object* GameManager::PauseScreen() { return PausePanel ? &PausePanel->GameObject() : nullptr; }

// ---------------------------------------------------------------------------------------------
// Scene start

void GameManager::Start() {
  if (!instance || instance->IsDestroyed()) instance.Set(this);
  TakeCrocodileParts();
  if (World* w = GameObject().GetWorld()) SED = w->FindFirst<SmallEnemyDetector>();
  CheckSceneContent();
  SetActive(SceneLoading.Get(), true);
  StartCoroutine(FunctionLoad());
}

// Only logs: a missing part does not stop the scene, because the steps that use these parts test
// for null themselves. The child positions checked here must match those the later steps look up.
void GameManager::CheckSceneContent() {
  const std::string who = "GameManager on '" + GameObject().Name() + "': ";
  if (!CurrentPlayer) LogWarning(who + "CurrentPlayer is not set");
  if (TutorialStart.size() < 2) LogWarning(who + "TutorialStart needs at least two objects");
  if (FireBttn && !ChildAt(FireBttn->GameObject(), 1))
    LogWarning(who + "FireBttn has no child 1 (the lock overlay)");
  if (CareerModePanels && !ChildAt(*CareerModePanels, 0))
    LogWarning(who + "CareerModePanels has no first child");
  if (HealthSystem) {
    Object* frame = ChildAt(HealthSystem->GameObject(), 1);
    if (!frame || !ChildAt(*frame, 0))
      LogWarning(who + "HealthSystem has no child 0 under its child 1 (the low-health warning)");
  }
}

// The order matters: the environment goes in behind the loading screen, and first-play values are
// stored before either mode starts. A mode other than Career takes the Quest setup.
Routine GameManager::FunctionLoad() {
  co_await Wait(1.0);
  if (Object* env = EnvironmentScene.Get())
    if (World* w = GameObject().GetWorld()) w->Instantiate(*env, env->Position(), env->Rotation());
  co_await Wait(1.0);
  SetActive(SceneLoading.Get(), false);
  AdsManager::instance->ShowBanner();

  // A fresh install's crocodile level comes first: Quest reads it as it starts.
  if (keys::ReadInt(keys::FirstTimeRun) == 0) {
    Prefs::SetInt(keys::FirstTimeRun, 1);
    Prefs::SetInt(keys::TargetLevlTxt, kFirstTargetPoints);
    Prefs::SetInt(keys::CurrentLevlTxt, 0);
    Prefs::SetInt(keys::CrocLvlStore, kFirstCrocLevel);
    Prefs::Save();
    const int target = keys::ReadInt(keys::TargetLevlTxt);
    // Whole-number quotient on purpose: the first play starts with an empty bar.
    SetFill(LvlProgressBar,
            target != 0 ? static_cast<float>(keys::ReadInt(keys::CurrentLevlTxt) / target) : 0.0f);
  }

  const int mode = CurrentModeNumber();
  if (mode == ModeToInt(ModeType::Career)) {
    StartLevel();
  } else {
    StartQuest();
  }

  UpdateCash();

  LoadStoredRation();

  // Settings are applied once the music has been started, so a stored choice acts on music that is
  // already playing.
  MusicManager::instance->playGameMusic();
  ApplyStoredSettings(SettingActions::Managers());

  // A returning player goes straight to the objective. On a first play the tutorial objects stay
  // up, and SecondTimeRun becomes 1 only when GameObjectiveOn runs.
  if (keys::ReadInt(keys::SecondTimeRun) == 1) {
    GameObjectiveOn();
    for (const Ref<Object>& o : TutorialStart) SetActive(o.Get(), false);
  } else {
    for (const Ref<Object>& o : TutorialStart) SetActive(o.Get(), true);
  }
}

// The clock is held off here, since IsObjectiveOn starts it once the player has seen the
// objective.
void GameManager::StartLevel() {
  IsTimeRun = false;
  const int count = static_cast<int>(Careerlevels.size());
  StartStoredLevel(keys::CareerLevelSelct, count, "Career");
  // The index is used unchecked, so LevelIndex must lie in 0 to count - 1 after StartStoredLevel.
  // An empty list gives null, which is logged, and the rest of the setup still runs.
  Object* level = count > 0 ? Careerlevels[static_cast<size_t>(LevelIndex)].Get() : nullptr;
  if (!level) LogWarning("GameManager: Career level " + std::to_string(LevelIndex) + " is missing");
  SetActive(level, true);

  const analytics::LevelReport report = analytics::LevelStartedReport(ModeType::Career, LevelIndex);
  Analytics::LogEvent(analytics::LevelProgression, report.parameter, report.value);
  LogInfo(report.logLine);

  // Stays empty for a missing level; CountdownStep then stops the clock instead of reading it.
  CurrentLvlMnger = level ? level->GetComponent<LevelManager>() : nullptr;
  SetActive(CareerModePanels.Get(), true);
  SetActive(QuestModePanels.Get(), false);
  SetActive(CareerScneAI.Get(), true);
  SetActive(QuestScneAI.Get(), false);
  // Must follow the panel's activation above: the race levels keep the Career panel but hide its
  // first child.
  if (std::find(std::begin(kRaceLevels), std::end(kRaceLevels), LevelIndex) !=
          std::end(kRaceLevels) &&
      CareerModePanels)
    SetActive(ChildAt(*CareerModePanels, 0), false);
}

void GameManager::StartQuest() {
  const analytics::LevelReport report = analytics::LevelStartedReport(ModeType::QuestMode, 0);
  Analytics::LogEvent(analytics::LevelProgression, report.parameter, report.value);
  LogInfo(report.logLine);

  if (Object* player = CurrentPlayer.Get())
    if (Object* spawn = playerSpwanposquest.Get()) player->SetPosition(spawn->Position());
  SetActive(QuestModePanels.Get(), true);
  SetActive(CareerModePanels.Get(), false);
  SetActive(QuestScneAI.Get(), true);
  SetActive(CareerScneAI.Get(), false);
  // The shown entries are picked first, because the three spawn checks read what each slot is
  // showing.
  OnCheck();
  CrocLvlUpdate();
  EnemiesChck1();
  EnemiesChck2();
  EnemiesChck3();
  // Quest cash starts from 0 on each entry; FunctionLoad calls UpdateCash afterwards, so the
  // caption shows the reset value.
  Prefs::SetInt(keys::Questcash, 0);
  Prefs::Save();
}

void GameManager::GameObjectiveOn() {
  // SecondTimeRun has to be read before it is set to 1 below, or the tutorial task button could
  // not be chosen.
  if (CurrentModeNumber() == ModeToInt(ModeType::Destruction) &&
      keys::ReadInt(keys::SecondTimeRun) == 0) {
    SetActive(TaskBttnTutorial.Get(), true);
  } else if (ObjectivePanel) {
    ObjectivePanel->GameObject().SetActive(true);
  }
  SetTimeScale(1);
  Prefs::SetInt(keys::SecondTimeRun, 1);
  Prefs::Save();
  if (TutorialStart.size() > 1) SetActive(TutorialStart[1].Get(), false);
  // A panel under an inactive parent does not count as shown, and the routine that starts the
  // clock and hides the panel is then not launched.
  if (ObjectivePanel && ObjectivePanel->GameObject().ActiveInHierarchy())
    StartCoroutine(IsObjectiveOn());
}

Routine GameManager::IsObjectiveOn() {
  co_await Wait(1.0);
  // A level met within its first second is already closing; its clock must not start again.
  const LevelManager* level = CurrentLvlMnger.Get();
  if (CurrentModeNumber() == ModeToInt(ModeType::Career) && !(level && level->IsClosing()))
    IsTimeRun = true;
  co_await Wait(1.0);
  if (ObjectivePanel) ObjectivePanel->GameObject().SetActive(false);
}

// Leaves IsObjectiveOn running, so closing the panel early does not bring the Career countdown
// forward or cancel it.
void GameManager::ObjectiveClose() {
  SetTimeScale(1);
  if (ObjectivePanel) ObjectivePanel->GameObject().SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// Every frame

void GameManager::Update() {
  CountdownStep();
  BarStep();
  HealthWarningStep();
  ZoomStep();
}

void GameManager::CountdownStep() {
  if (!IsTimeRun) return;
  LevelManager* level = CurrentLvlMnger.Get();
  if (!level) {
    // Without a level there is nothing to count down or to fail.
    if (!warnedNoLevel_)
      LogWarning("GameManager: the countdown runs without a Career level; stopped");
    // Keeps the warning to one per manager, even if the clock is switched on again without a
    // level.
    warnedNoLevel_ = true;
    IsTimeRun = false;
    return;
  }
  // The time can pass below zero: 0.01 s left and a 0.016 s frame give -0.006, which is why the
  // end test is "not above 0" rather than "equal to 0".
  level->CurrentTime -= Time::DeltaTime();
  SetText(CurrentTimeTxt, CountdownText(level->CurrentTime));
  if (level->CurrentTime > 0) return;
  // Cleared before the outcome is chosen, so the ending is triggered once and not again on the
  // next frame.
  IsTimeRun = false;
  // With IslevelFailed set, running out of time plays the level's ending cut-scene; otherwise the
  // fail scene loads.
  if (level->IslevelFailed) {
    level->GoEnableOff();
    level->endingCutscene->SetActive(true);
  } else {
    SceneManager::LoadScene(scene_names::LvlFailScene);
  }
}

// Acts at kLowHealth and below. It only switches the warning on; health rising again does not hide
// it here.
void GameManager::HealthWarningStep() {
  Slider* bar = HealthSystem.Get();
  if (!bar || bar->Value() > kLowHealth) return;
  if (Object* frame = ChildAt(bar->GameObject(), 1)) SetActive(ChildAt(*frame, 0), true);
}

// ---------------------------------------------------------------------------------------------
// Pause, results, cash

void GameManager::LevelComp() { SceneManager::LoadScene(scene_names::LvlCompScene); }

void GameManager::LevelFail() { SceneManager::LoadScene(scene_names::LvlFailScene); }

// In modes other than Quest and Career the caption keeps its text.
void GameManager::UpdateCash() {
  const int mode = CurrentModeNumber();
  if (mode == ModeToInt(ModeType::QuestMode))
    SetText(CashTxt, std::to_string(keys::ReadInt(keys::Questcash)));
  else if (mode == ModeToInt(ModeType::Career))
    SetText(CashTxt, std::to_string(keys::ReadInt(keys::Careercash)));
}

// ---------------------------------------------------------------------------------------------
// Temporary skin and sounds

void GameManager::WatchVideoskinChnged() {
  // Only requests the ad; the skin itself changes in skinChnged, when the reward is paid.
  AdsManager::instance->FetchAndCheckRewardedAd(RewardKindName(RewardKind::TemporarySkin));
}

void GameManager::skinChnged() {
  Object* zone = PC ? PC->SkinStore.Get() : nullptr;
  materialChangerscpt* skin = zone ? zone->GetComponent<materialChangerscpt>() : nullptr;
  // Covers a missing player, no remembered zone and a zone without the component alike, so the
  // sound below plays only after a real change.
  if (!skin) {
    LogWarning("GameManager: temporary skin earned outside any skin-changer zone; nothing changed");
    return;
  }
  skin->MaterialChanged();
  SoundManager::instance->Chestsound();
}

}  // namespace dc
