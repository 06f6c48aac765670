#include "play/GameManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "ads/AdsManager.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "core/Analytics.h"
#include "core/Keys.h"
#include "core/Modes.h"
#include "core/Rewards.h"
#include "core/Scenes.h"
#include "creatures/AttackRadius.h"
#include "creatures/SmallEnemyDetector.h"
#include "creatures/materialChangerscpt.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/PathFollower.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/OrbitFollowCamera.h"
#include "engine/creature/CreatureController.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/creature/StatModifier.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "play/LevelManager.h"
#include "play/PlayerController.h"
#include "play/Quest.h"

namespace dc {
namespace {

// First values of the crocodile level, stored on the first play ever.
constexpr int kFirstCrocLevel = 1;
constexpr int kFirstTargetPoints = 300;

// Career levels that are checkpoint races: they have no target counter to show.
constexpr int kRaceLevels[] = {2, 7, 11};

// Objective sentences that bring creatures into the world.
constexpr std::string_view kFightGorilla = "Fight With Gorilla";
constexpr std::string_view kEatTwoZebra = "Eat 2 Zebra.";
constexpr std::string_view kFightCrocodile = "Fight With Crocodile";
constexpr std::string_view kKillDog = "Kill The Dog";
constexpr std::string_view kFightWolf = "Fight With Wild Wolf";
constexpr std::string_view kEatFiveZebra = "Eat 5 Zebra";

// Indices into Enemies and AIWaypointPath that the quest spawns use.
constexpr int kDogTemplate = 1;
constexpr int kCrocodileTemplate = 3;
constexpr int kGorillaTemplate = 7;
constexpr int kWolfTemplate = 20;
constexpr int kZebraTemplate = 21;
constexpr int kZebraPath = 7;
constexpr int kSpawnPointCount = 5;
constexpr int kZebraStartMax = 23;

// Creature-controller modes that an attack move switches back on, in this order.
constexpr int kMovementModes[] = {1, 4, 3};

constexpr float kLowHealth = 0.2f;
constexpr float kBarSpeed = 5.0f;
constexpr float kZoomSpeed = 5.0f;

// Child by index without the engine's log line: the scene's layout is checked once at start.
Object* ChildAt(const Object& o, int index) {
  return index >= 0 && index < o.ChildCount() ? o.Children()[static_cast<size_t>(index)] : nullptr;
}

void SetActive(Object* o, bool active) {
  if (o) o->SetActive(active);
}

void SetText(const Ref<Text>& label, std::string value) {
  if (Text* t = label.Get()) t->text = std::move(value);
}

void SetFill(const Ref<Image>& image, float amount) {
  if (Image* i = image.Get()) i->SetFillAmount(amount);
}

void SetButtonEnabled(const Ref<Button>& button, bool enabled) {
  if (Button* b = button.Get()) b->SetEnabled(enabled);
}

// Whole-number draw from lo to hi, both included.
int Draw(int lo, int hiInclusive) { return Random::Range(lo, hiInclusive + 1); }

float ClampedStep(float dt, float speed) { return std::clamp(dt * speed, 0.0f, 1.0f); }

// "mm:ss": minutes and the seconds left over, each truncated toward zero and printed with at
// least two digits; a time below zero reads 00:00.
std::string CountdownText(float seconds) {
  if (!(seconds > 0)) seconds = 0;
  const int minutes = static_cast<int>(seconds / 60.0f);
  const int rest = static_cast<int>(std::fmod(seconds, 60.0f));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, rest);
  return buffer;
}

int CurrentModeNumber() { return Prefs::GetInt(keys::CurrentMode); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Scene start

void GameManager::OnEnable() { rewards::Register(*this, *this); }
void GameManager::OnDisable() { rewards::Unregister(*this); }

bool GameManager::PaysReward(RewardKind kind) const {
  const int mode = CurrentModeNumber();
  const bool careerOrQuest =
      mode == ModeToInt(ModeType::QuestMode) || mode == ModeToInt(ModeType::Career);
  switch (kind) {
    case RewardKind::FireLoad:
    case RewardKind::FullHealth:
      return careerOrQuest;
    case RewardKind::TemporarySkin:
      return true;
    default:
      return false;
  }
}

void GameManager::PayReward(RewardKind kind) {
  if (kind == RewardKind::FireLoad) FireLoad();
  if (kind == RewardKind::FullHealth) HealthFullSystem();
  if (kind == RewardKind::TemporarySkin) skinChnged();
}

void GameManager::Start() {
  if (!instance || instance->IsDestroyed()) instance.Set(this);
  audioSource = GameObject().GetComponent<AudioSource>();
  if (World* w = GameObject().GetWorld()) SED = w->FindFirst<SmallEnemyDetector>();
  if (Object* player = CurrentPlayer.Get()) {
    animal = player->GetComponent<CreatureController>();
    PC = player->GetComponent<PlayerController>();
  }
  CheckSceneContent();
  SetActive(SceneLoading.Get(), true);
  StartCoroutine(FunctionLoad());
}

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

Routine GameManager::FunctionLoad() {
  co_await Wait(1.0);
  if (Object* env = EnvironmentScene.Get())
    if (World* w = GameObject().GetWorld()) w->Instantiate(*env, env->Position(), env->Rotation());
  co_await Wait(1.0);
  SetActive(SceneLoading.Get(), false);
  AdsManager::instance->ShowBanner();

  const int mode = CurrentModeNumber();
  if (mode == ModeToInt(ModeType::Career)) {
    StartLevel(Prefs::GetInt(keys::CareerLevelSelct));
  } else {
    StartQuest();
  }

  if (Prefs::GetInt(keys::FirstTimeRun) == 0) {
    Prefs::SetInt(keys::FirstTimeRun, 1);
    Prefs::SetInt(keys::TargetLevlTxt, kFirstTargetPoints);
    Prefs::SetInt(keys::CurrentLevlTxt, 0);
    Prefs::SetInt(keys::CrocLvlStore, kFirstCrocLevel);
    Prefs::Save();
    const int target = Prefs::GetInt(keys::TargetLevlTxt);
    // Whole-number quotient on purpose: the first play starts with an empty bar.
    SetFill(LvlProgressBar,
            target != 0 ? static_cast<float>(Prefs::GetInt(keys::CurrentLevlTxt) / target) : 0.0f);
  }

  UpdateCash();

  const std::string fire = Prefs::GetString(keys::Fire);
  Object* lockOverlay = FireBttn ? ChildAt(FireBttn->GameObject(), 1) : nullptr;
  if (fire == keys::fire_values::Lock) {
    SetActive(lockOverlay, true);
    watchvideo = true;
  } else if (fire == keys::fire_values::Unlock) {
    SetActive(lockOverlay, false);
    watchvideo = false;
  }
  tempCount = Prefs::GetInt(keys::fireCount);

  MusicManager::instance->playGameMusic();
  const int music = Prefs::GetInt(keys::Music);
  if (music == keys::setting_values::On) MusicManager::instance->ResumeMusic();
  if (music == keys::setting_values::Off) MusicManager::instance->PauseMusic();
  const int sound = Prefs::GetInt(keys::Sound);
  if (sound == keys::setting_values::On) SoundManager::instance->ResumeSound();
  if (sound == keys::setting_values::Off) SoundManager::instance->PauseSound();

  if (Prefs::GetInt(keys::SecondTimeRun) == 1) {
    GameObjectiveOn();
    for (const Ref<Object>& o : TutorialStart) SetActive(o.Get(), false);
  } else {
    for (const Ref<Object>& o : TutorialStart) SetActive(o.Get(), true);
  }
}

void GameManager::StartLevel(int storedLevel) {
  IsTimeRun = false;
  LevelIndex = storedLevel;
  const int count = static_cast<int>(Careerlevels.size());
  if (count > 0 && (storedLevel < 0 || storedLevel >= count)) {
    // A level past the last one (a "next" after the final level) replays the nearest level.
    LevelIndex = std::clamp(storedLevel, 0, count - 1);
    LogWarning("GameManager: stored Career level " + std::to_string(storedLevel) +
               " does not exist; playing level " + std::to_string(LevelIndex));
  }
  Object* level = count > 0 ? Careerlevels[static_cast<size_t>(LevelIndex)].Get() : nullptr;
  if (!level) LogWarning("GameManager: Career level " + std::to_string(LevelIndex) + " is missing");
  SetActive(level, true);

  const analytics::LevelReport report = analytics::LevelStartedReport(ModeType::Career, LevelIndex);
  Analytics::LogEvent(analytics::LevelProgression, report.parameter, report.value);
  LogInfo(report.logLine);

  CurrentLvlMnger = level ? level->GetComponent<LevelManager>() : nullptr;
  SetActive(CareerModePanels.Get(), true);
  SetActive(QuestModePanels.Get(), false);
  SetActive(CareerScneAI.Get(), true);
  SetActive(QuestScneAI.Get(), false);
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
  OnCheck();
  CrocLvlUpdate();
  EnemiesChck1();
  EnemiesChck2();
  EnemiesChck3();
  Prefs::SetInt(keys::Questcash, 0);
  Prefs::Save();
}

void GameManager::GameObjectiveOn() {
  if (CurrentModeNumber() == ModeToInt(ModeType::Destruction) &&
      Prefs::GetInt(keys::SecondTimeRun) == 0) {
    SetActive(TaskBttnTutorial.Get(), true);
  } else if (ObjectivePanel) {
    ObjectivePanel->GameObject().SetActive(true);
  }
  SetTimeScale(1);
  Prefs::SetInt(keys::SecondTimeRun, 1);
  Prefs::Save();
  if (TutorialStart.size() > 1) SetActive(TutorialStart[1].Get(), false);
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

void GameManager::ObjectiveClose() {
  SetTimeScale(1);
  if (ObjectivePanel) ObjectivePanel->GameObject().SetActive(false);
}

void GameManager::SetTimeScale(float scale) {
  if (World* w = GameObject().GetWorld())
    w->SetTimeScale(scale);
  else
    Time::SetTimeScale(scale);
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
    warnedNoLevel_ = true;
    IsTimeRun = false;
    return;
  }
  level->CurrentTime -= Time::DeltaTime();
  SetText(CurrentTimeTxt, CountdownText(level->CurrentTime));
  if (level->CurrentTime > 0) return;
  IsTimeRun = false;
  if (level->IslevelFailed) {
    level->GoEnableOff();
    level->endingCutscene->SetActive(true);
  } else {
    SceneManager::LoadScene(scene_names::LvlFailScene);
  }
}

void GameManager::HealthWarningStep() {
  Slider* bar = HealthSystem.Get();
  if (!bar || bar->Value() > kLowHealth) return;
  if (Object* frame = ChildAt(bar->GameObject(), 1)) SetActive(ChildAt(*frame, 0), true);
}

// ---------------------------------------------------------------------------------------------
// Pause, results, cash

void GameManager::Paused() {
  SoundManager::instance->soundBttn();
  AdsManager::instance->ShowInterstitial();
  SetTimeScale(0);
  if (PausePanel) PausePanel->GameObject().SetActive(true);
}

void GameManager::Resume() {
  SoundManager::instance->soundBttn();
  SetTimeScale(1);
  if (PausePanel) PausePanel->GameObject().SetActive(false);
}

void GameManager::GoToMenu() {
  SoundManager::instance->soundBttn();
  SetTimeScale(1);
  SceneManager::LoadScene(scene_names::MainMenu);
}

void GameManager::Replay() {
  SoundManager::instance->soundBttn();
  SetTimeScale(1);
  SceneManager::LoadScene(scene_names::CareerAndQuestMode);
}

void GameManager::LevelComp() { SceneManager::LoadScene(scene_names::LvlCompScene); }

void GameManager::LevelFail() { SceneManager::LoadScene(scene_names::LvlFailScene); }

void GameManager::UpdateCash() {
  const int mode = CurrentModeNumber();
  if (mode == ModeToInt(ModeType::QuestMode))
    SetText(CashTxt, std::to_string(Prefs::GetInt(keys::Questcash)));
  else if (mode == ModeToInt(ModeType::Career))
    SetText(CashTxt, std::to_string(Prefs::GetInt(keys::Careercash)));
}

// ---------------------------------------------------------------------------------------------
// Temporary skin and sounds

void GameManager::WatchVideoskinChnged() {
  AdsManager::instance->FetchAndCheckRewardedAd(RewardKindName(RewardKind::TemporarySkin));
}

void GameManager::skinChnged() {
  Object* zone = PC ? PC->SkinStore.Get() : nullptr;
  materialChangerscpt* skin = zone ? zone->GetComponent<materialChangerscpt>() : nullptr;
  if (!skin) {
    LogWarning("GameManager: temporary skin earned outside any skin-changer zone; nothing changed");
    return;
  }
  skin->MaterialChanged();
  SoundManager::instance->Chestsound();
}

void GameManager::EatSoundPlay() {
  AudioSource* source = audioSource.Get();
  if (!source) return;
  source->clip = nullptr;
  source->PlayOneShot(EatSound);
  source->volume = 0.5f;
}

void GameManager::EatSoundStop() {
  AudioSource* source = audioSource.Get();
  if (!source) return;
  source->clip = nullptr;
  source->loop = false;
  source->Stop();
}

void GameManager::SceneSoundStop() {
  AudioSource* source = audioSource.Get();
  if (!source) return;
  source->clip = nullptr;
  source->Stop();
}

// ---------------------------------------------------------------------------------------------
// Crocodile level

void GameManager::CrocLvlUpdate() {
  const int level = Prefs::GetInt(keys::CrocLvlStore);
  const int points = Prefs::GetInt(keys::CurrentLevlTxt);
  int target = Prefs::GetInt(keys::TargetLevlTxt);
  if (target <= 0) {
    // A target that was never stored would level the crocodile up on every credit for ever.
    LogWarning("GameManager: no crocodile level target stored; using " +
               std::to_string(kFirstTargetPoints));
    target = kFirstTargetPoints;
  }
  SetText(CrocLevlTxt, std::to_string(level));
  SetText(CurrentLevelProgressTxt, std::to_string(points));
  SetText(TargetLevelProgressTxt, std::to_string(target));
  CrocLvlStore = level;
  CurrentLevelProgress = points;
  TargetLevelProgress = target;
  crocLevelLoaded_ = true;
  SetFill(LvlProgressBar, Prefs::GetFloat(keys::FillBar));
}

void GameManager::CrocLevelCheck() {
  if (!crocLevelLoaded_) {
    // Career never loads the crocodile level; storing the unloaded fields would wipe the
    // player's level, so the stored values come first and the new points go on top.
    const int gained = CurrentLevelProgress;
    CrocLvlUpdate();
    CurrentLevelProgress =
        gained > INT_MAX - CurrentLevelProgress ? INT_MAX : CurrentLevelProgress + gained;
  }
  IsBarFill = true;
  StartCoroutine(BarBoolFalse());
  StartCoroutine(DelayBAr());
  SetText(CrocLevlTxt, std::to_string(CrocLvlStore));
  SetText(CurrentLevelProgressTxt, std::to_string(CurrentLevelProgress));
  SetText(TargetLevelProgressTxt, std::to_string(TargetLevelProgress));
  Prefs::SetInt(keys::CrocLvlStore, CrocLvlStore);
  Prefs::SetInt(keys::TargetLevlTxt, TargetLevelProgress);
  Prefs::SetInt(keys::CurrentLevlTxt, CurrentLevelProgress);
  Prefs::Save();
}

void GameManager::LevlUpParticle() {
  if (ParticleSystem* p = LevelupParticle.Get()) p->Play();
  if (AwesomeTxt) AwesomeTxt->GameObject().SetActive(true);
}

Routine GameManager::BarBoolFalse() {
  co_await Wait(1.0);
  IsBarFill = false;
}

Routine GameManager::DelayBAr() {
  co_await Wait(1.0);
  if (CurrentLevelProgress >= TargetLevelProgress) {
    TargetLevelProgress = TargetLevelProgress > INT_MAX / 2 ? INT_MAX : TargetLevelProgress * 2;
    CurrentLevelProgress = 0;
    if (CrocLvlStore < INT_MAX) ++CrocLvlStore;
    LevlUpParticle();
    IsBarFill = true;
    StartCoroutine(FillBarTime());
  }
  SetText(CrocLevlTxt, std::to_string(CrocLvlStore));
  SetText(CurrentLevelProgressTxt, std::to_string(CurrentLevelProgress));
  SetText(TargetLevelProgressTxt, std::to_string(TargetLevelProgress));
  Prefs::SetInt(keys::CrocLvlStore, CrocLvlStore);
  Prefs::SetInt(keys::TargetLevlTxt, TargetLevelProgress);
  Prefs::SetInt(keys::CurrentLevlTxt, CurrentLevelProgress);
  Prefs::Save();
  co_await Wait(1.0);
  IsBarFill = false;
}

Routine GameManager::FillBarTime() {
  co_await Wait(2.0);
  SetText(CrocLevlNumberTxt, std::to_string(CrocLvlStore));
  if (AwesomeTxt) AwesomeTxt->GameObject().SetActive(false);
  if (ParticleSystem* p = LevelupParticle.Get()) p->Stop();
  co_await Wait(1.0);
  SetActive(LevelupContainer.Get(), true);
}

void GameManager::BarStep() {
  if (!IsBarFill) return;
  Image* bar = LvlProgressBar.Get();
  if (!bar) return;
  const float ratio = TargetLevelProgress != 0 ? static_cast<float>(CurrentLevelProgress) /
                                                     static_cast<float>(TargetLevelProgress)
                                               : 0.0f;
  const float fill = bar->FillAmount();
  bar->SetFillAmount(fill + (ratio - fill) * ClampedStep(Time::DeltaTime(), kBarSpeed));
  Prefs::SetFloat(keys::FillBar, bar->FillAmount());
  Prefs::Save();
}

// ---------------------------------------------------------------------------------------------
// Quest objectives

GameManager::QuestSlot GameManager::Slot(int slot) {
  switch (slot) {
    case 1:
      return {&QuestObjective1, &QuestObjectiveStore1, &temp1, keys::Temp1};
    case 2:
      return {&QuestObjective2, &QuestObjectiveStore2, &temp2, keys::Temp2};
    default:
      return {&QuestObjective3, &QuestObjectiveStore3, &temp3, keys::Temp3};
  }
}

void GameManager::OnCheck() {
  for (int slot = 1; slot <= keys::QuestSlotCount; ++slot)
    for (const Ref<Object>& entry : *Slot(slot).entries) SetActive(entry.Get(), false);
  for (int slot = 1; slot <= keys::QuestSlotCount; ++slot) ShowStoredEntry(slot);
}

void GameManager::ShowStoredEntry(int slot) {
  QuestSlot s = Slot(slot);
  const int count = static_cast<int>(s.entries->size());
  int index = Prefs::GetInt(s.key);
  if (count > 0 && (index < 0 || index >= count)) {
    // A stored index outside the slot would show nothing and break every later claim.
    LogWarning("GameManager: quest slot " + std::to_string(slot) + " stored entry " +
               std::to_string(index) + " does not exist; showing entry 0");
    index = 0;
  }
  *s.temp = index;
  *s.shown = count > 0 ? (*s.entries)[static_cast<size_t>(index)] : Ref<Object>();
  SetActive(s.shown->Get(), true);
}

void GameManager::giveObjective1() { ClaimObjective(1); }
void GameManager::giveObjective2() { ClaimObjective(2); }
void GameManager::giveObjective3() { ClaimObjective(3); }

void GameManager::ClaimObjective(int slot) {
  QuestSlot s = Slot(slot);
  Object* shown = s.shown->Get();
  Quest* quest = shown ? shown->GetComponent<Quest>() : nullptr;
  if (!quest) {
    LogWarning("GameManager: quest slot " + std::to_string(slot) + " has no objective to claim");
    return;
  }
  if (quest->Target < quest->TotalTarget) {
    // An entry shown again keeps its usable claim button with its count back at 0.
    LogWarning("GameManager: quest slot " + std::to_string(slot) +
               " objective is not complete; nothing claimed");
    return;
  }

  const int count = static_cast<int>(s.entries->size());
  if (count == 0) return;
  ++*s.temp;
  for (const Ref<Object>& entry : *s.entries) SetActive(entry.Get(), false);
  constexpr int kLastEntry = 4;
  const bool wasLast = count > kLastEntry && (*s.entries)[kLastEntry].Get() == shown;
  // A slot with fewer entries than the cycle wraps at its own end.
  if (wasLast || *s.temp >= count) *s.temp = 0;

  quest->CashAdd(quest->ClaimCash);
  if (Text* caption = QuestObjectClaimTxt.Get()) {
    caption->text = "+" + std::to_string(quest->ClaimCash);
    caption->GameObject().SetActive(true);
    if (Animator* anim = caption->GameObject().GetComponent<Animator>()) anim->SetEnabled(true);
  }

  quest->TotalTargetShow();
  quest->Target = 0;

  *s.shown = (*s.entries)[static_cast<size_t>(*s.temp)];
  SetActive(BellIcon.Get(), false);
  SetActive(s.shown->Get(), true);

  Prefs::SetInt(s.key, *s.temp);
  Prefs::Save();

  switch (slot) {
    case 1:
      EnemiesChck1();
      break;
    case 2:
      EnemiesChck2();
      break;
    default:
      EnemiesChck3();
      break;
  }
  UpdateCash();
}

std::string GameManager::ShownDescription(int slot) {
  Object* shown = Slot(slot).shown->Get();
  Quest* quest = shown ? shown->GetComponent<Quest>() : nullptr;
  return quest ? quest->Description : std::string();
}

void GameManager::EnemiesChck1() {
  const std::string d = ShownDescription(1);
  if (d == kFightGorilla) FighterSpawn(kGorillaTemplate);
  if (d == kEatTwoZebra) ZebraSpawn(2, Zebratemp1, ZebraStore1);
}

void GameManager::EnemiesChck2() {
  const std::string d = ShownDescription(2);
  if (d == kFightCrocodile) FighterSpawn(kCrocodileTemplate);
  if (d == kKillDog) FighterSpawn(kDogTemplate);
}

void GameManager::EnemiesChck3() {
  const std::string d = ShownDescription(3);
  if (d == kFightWolf) FighterSpawn(kWolfTemplate);
  if (d == kEatFiveZebra) ZebraSpawn(5, Zebratemp, ZebraStore);
}

Object* GameManager::EnemyTemplate(int index) {
  Object* t = index < static_cast<int>(Enemies.size()) ? Enemies[static_cast<size_t>(index)].Get()
                                                       : nullptr;
  if (!t) LogWarning("GameManager: creature template " + std::to_string(index) + " is missing");
  return t;
}

Object* GameManager::DangerPoint(int index) {
  Object* p = DangerEnemyAIWaypoint ? ChildAt(*DangerEnemyAIWaypoint, index) : nullptr;
  if (!p) LogWarning("GameManager: danger waypoint " + std::to_string(index) + " is missing");
  return p;
}

void GameManager::FighterSpawn(int enemyIndex) {
  Object* original = EnemyTemplate(enemyIndex);
  World* w = GameObject().GetWorld();
  if (!original || !w) return;
  const int p = Draw(0, kSpawnPointCount - 1);
  const int q = Draw(0, kSpawnPointCount - 1);
  Object* at = DangerPoint(p);
  Object* facing = DangerPoint(q);
  if (!at || !facing) return;
  w->Instantiate(*original, at->Position(), facing->Rotation());
}

void GameManager::ZebraSpawn(int count, int& lastStart, Ref<Object>& store) {
  Object* original = EnemyTemplate(kZebraTemplate);
  World* w = GameObject().GetWorld();
  if (!original || !w) return;
  Ref<Object> path =
      kZebraPath < static_cast<int>(AIWaypointPath.size()) ? AIWaypointPath[kZebraPath] : nullptr;
  for (int i = 0; i < count; ++i) {
    int start = Draw(1, kZebraStartMax);
    int c = Draw(0, kSpawnPointCount - 1);
    if (c == 0) c = 1;
    if (start == lastStart) {
      ++start;
      if (start == kZebraStartMax) start = 1;
    }
    lastStart = start;
    Object* point = DangerPoint(c);
    if (!point) continue;
    Object* zebra = w->Instantiate(*original, point->Position(), point->Rotation());
    store = zebra;
    if (PathFollower* follower = zebra ? zebra->GetComponent<PathFollower>() : nullptr) {
      follower->SetPath(path);
      follower->startPoint = start;
    }
  }
}

void GameManager::chk() {
  Object* original = EnemyTemplate(kZebraTemplate);
  World* w = GameObject().GetWorld();
  if (!original || !w) return;
  Ref<Object> path =
      kZebraPath < static_cast<int>(AIWaypointPath.size()) ? AIWaypointPath[kZebraPath] : nullptr;
  for (int i = 0; i < 5; ++i) {
    const int start = Draw(1, 67) + static_cast<int>(Time::GameTime()) + 10;
    int c = Draw(0, kSpawnPointCount - 1);
    if (c == 0) c = 1;
    if (PathFollower* follower = original->GetComponent<PathFollower>()) {
      follower->startPoint = start;
      follower->SetPath(path);
    }
    if (Object* point = DangerPoint(c))
      w->Instantiate(*original, point->Position(), point->Rotation());
  }
}

void GameManager::RemainingTargetGOOff() { StartCoroutine(TargetImgOff()); }

Routine GameManager::TargetImgOff() {
  co_await Wait(2.0);
  SetActive(RemainingTarget.Get(), false);
}

// ---------------------------------------------------------------------------------------------
// Fire breath, bite, health, zoom

void GameManager::SetCatchAndDamage(bool enabled) {
  if (PlayerController* pc = PC.Get())
    if (Object* mouth = pc->SmallEnemyDetectorColider.Get())
      if (BoxCollider* box = mouth->GetComponent<BoxCollider>()) box->SetEnabled(enabled);
  if (SmallEnemyDetector* sed = SED.Get())
    if (PlayerController* pc = sed->PC.Get())
      if (DamageReceiver* damage = pc->DamegableObject.Get()) damage->SetEnabled(enabled);
}

void GameManager::FireBttonOn() {
  PlayerController* pc = PC.Get();
  const bool busy = pc && pc->IsOneRun;
  if (tempCount <= 2 && !busy) {
    if (CreatureController* a = animal.Get()) a->PressPinned();
  } else if (tempCount >= 2 && busy) {
    if (CreatureController* a = animal.Get()) a->ReleasePinned();
    pc->FireParticleStop();
  }
}

void GameManager::FireCount() {
  if (PlayerController* pc = PC.Get())
    if (Object* mouth = pc->SmallEnemyDetectorColider.Get())
      if (BoxCollider* box = mouth->GetComponent<BoxCollider>()) box->SetEnabled(false);
  SetActive(FirebuttonBlocker.Get(), true);
  SetButtonEnabled(AttackBttn, false);
  if (tempCount < INT_MAX) ++tempCount;
  Prefs::SetInt(keys::fireCount, tempCount);
  Prefs::Save();
  if (SmallEnemyDetector* sed = SED.Get())
    if (PlayerController* pc = sed->PC.Get())
      if (DamageReceiver* damage = pc->DamegableObject.Get()) damage->SetEnabled(false);
  if (PlayerController* pc = PC.Get()) pc->IsOneRun = true;
}

void GameManager::FireBttonoff() {
  if (CreatureController* a = animal.Get()) a->ReleasePinned();
  if (PlayerController* pc = PC.Get()) pc->FireParticleStop();
  fireLimitCheck();
  StartCoroutine(BoolOnOff());
}

Routine GameManager::BoolOnOff() {
  co_await Wait(0.5);
  if (PlayerController* pc = PC.Get()) pc->IsOneRun = false;
  SetCatchAndDamage(true);
}

void GameManager::fireLimitCheck() {
  const bool locked = tempCount > 1;
  if (FireBttn) SetActive(ChildAt(FireBttn->GameObject(), 1), locked);
  watchvideo = locked;
  Prefs::SetString(
      keys::Fire, std::string(tempCount < 2 ? keys::fire_values::Unlock : keys::fire_values::Lock));
  Prefs::Save();
}

void GameManager::watchVideoFire() {
  if (watchvideo && tempCount > 1)
    AdsManager::instance->FetchAndCheckRewardedAd(RewardKindName(RewardKind::FireLoad));
}

void GameManager::FireLoad() {
  tempCount = 0;
  Prefs::SetInt(keys::fireCount, 0);
  Prefs::Save();
  fireLimitCheck();
}

void GameManager::AttackBtton() {
  CreatureController* a = animal.Get();
  if (!a) return;
  if (PC && PC->IsOneRun)
    a->ReleasePinned();
  else
    a->PressPinned();
}

void GameManager::EnemyAttack() {
  if (Attacking) return;
  SetActive(FirebuttonBlocker.Get(), true);
  SetButtonEnabled(FireBttn, false);
  SetButtonEnabled(AttackBttn, false);
  if (PlayerController* pc = PC.Get()) pc->IsOneRun = true;
  Attacking = true;
  SetCatchAndDamage(false);
  if (Object* player = CurrentPlayer.Get())
    if (AttackRadius* radius = player->GetComponent<AttackRadius>()) radius->FindEnemies();
}

void GameManager::EenmyAttackStop() {
  Attacking = false;
  if (CreatureController* a = animal.Get()) a->ReleasePinned();
  if (PlayerController* pc = PC.Get()) pc->IsOneRun = false;
  SetCatchAndDamage(true);
}

void GameManager::DeclearallBools() {
  SetCatchAndDamage(true);
  if (PlayerController* pc = PC.Get()) pc->IsOneRun = false;
  if (CreatureController* a = animal.Get())
    for (int mode : kMovementModes) a->EnableMode(mode, true);
  SetButtonEnabled(FireBttn, true);
  SetButtonEnabled(AttackBttn, true);
  SetActive(FirebuttonBlocker.Get(), false);
}

void GameManager::WatchAdFullHealth() {
  AdsManager::instance->FetchAndCheckRewardedAd(RewardKindName(RewardKind::FullHealth));
}

void GameManager::HealthFullSystem() {
  StatModifier* modifier = CurrentPlayer ? CurrentPlayer->GetComponent<StatModifier>() : nullptr;
  if (!modifier) {
    LogWarning("GameManager: the crocodile has no stat modifier; health not refilled");
    return;
  }
  modifier->ApplyChange(0);
}

void GameManager::ZoomSystem() {
  OrbitFollowCamera* cam = PlayerVCam.Get();
  if (!cam) return;
  const float f = cam->lens.fieldOfView;
  cam->commonLens = true;
  if (f >= 30 && f <= 40)
    FirstZoom = true;
  else if (f >= 40 && f <= 49)
    SecondZoom = true;
  else if (f >= 49 && f <= 60)
    ThirdZoom = true;
  StartCoroutine(BoolFalse());
}

Routine GameManager::BoolFalse() {
  co_await Wait(1.1);
  FirstZoom = false;
  SecondZoom = false;
  ThirdZoom = false;
}

void GameManager::ZoomStep() {
  float target = 0;
  if (FirstZoom)
    target = 50;
  else if (SecondZoom)
    target = 30;
  else if (ThirdZoom)
    target = 40;
  else
    return;
  OrbitFollowCamera* cam = PlayerVCam.Get();
  if (!cam) return;
  const float f = cam->lens.fieldOfView;
  cam->lens.fieldOfView = f + (target - f) * ClampedStep(Time::DeltaTime(), kZoomSpeed);
}

}  // namespace dc
