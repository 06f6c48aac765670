// The Career and Quest manager as the play hosts (creatures, level, quest entries, crocodile)
// and as a rewarded-ad receiver.
#include <string>

#include "core/Crediting.h"
#include "core/Keys.h"
#include "core/Modes.h"
#include "creatures/EnemyController.h"
#include "creatures/SmallEnemyDetector.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/OrbitFollowCamera.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/CareerCredit.h"
#include "play/GameManager.h"
#include "play/LevelManager.h"
#include "play/PlayControls.h"
#include "play/PlayCues.h"
#include "play/PlayerController.h"
#include "play/Quest.h"

namespace dc {
namespace {

// An index outside the list gives null, as an empty reference does, so callers have one case to
// test.
Object* At(const std::vector<Ref<Object>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index].Get() : nullptr;
}

void SetLabel(const Ref<Text>& label, std::string value) {
  if (Text* t = label.Get()) t->text = std::move(value);
}

}  // namespace

// The host serves from waking to destruction, also while the component is disabled: the
// creatures only read its fields and call its steps.
void GameManager::Awake() {
  // Paired with OnDestroy, unlike the reward registration, which follows OnEnable and OnDisable: a
  // disabled manager still serves creatures but receives no rewards.
  play_host::Register(*this, *this);
  // Every sound of play obeys the Sound setting from the scene's first frame, with or without
  // a sound manager in the scene.
  Audio::SetEffectsMuted(keys::ReadInt(keys::Sound) == keys::setting_values::Off);
}

void GameManager::OnDestroy() { play_host::Unregister(*this); }

void GameManager::OnEnable() { rewards::Register(*this, *this); }

void GameManager::OnDisable() { rewards::Unregister(*this); }

// ---------------------------------------------------------------------------------------------
// Crediting

void GameManager::CreditTake(const Take& take) {
  // The row may be null for a name without an entry. The quest branch then credits nothing, while
  // the career branch passes the take on without needing the row.
  const CreditRow* row = crediting::Row(take.name);
  const int stored = keys::ReadInt(keys::CurrentMode);
  const bool creatureQuest = take.creatureMode == ModeType::QuestMode;
  const bool creatureCareer = take.creatureMode == ModeType::Career;
  // The mouth and a beast's death go by the creature's own mode; the flame by the stored one.
  const bool fire = take.how == TakenBy::Fire;
  // For example, a flame on a Career creature while Quest is the stored mode counts as a quest
  // take, whereas a bite on the same creature counts as a career one. A career flame needs both
  // the stored mode and the creature to be Career.
  const bool quest = fire ? stored == ModeToInt(ModeType::QuestMode) : creatureQuest;
  const bool career =
      fire ? stored == ModeToInt(ModeType::Career) && creatureCareer : creatureCareer;

  if (quest) {
    if (!row) return;
    // Leaves before the slots and the points, so a refused flame neither advances an objective nor
    // pays.
    if (fire && row->fireQuestNeedsQuestCreature && !creatureQuest) return;
    for (const Ref<Object>* slot :
         {&QuestObjectiveStore1, &QuestObjectiveStore2, &QuestObjectiveStore3}) {
      Object* entry = slot->Get();
      Quest* objective = entry ? entry->GetComponent<Quest>() : nullptr;
      if (!objective) continue;
      // A kill by bites takes the first slot of any beast kind, whichever beast it was.
      const bool counts = take.how == TakenBy::Bite ? crediting::IsBeastKind(objective->enemyType)
                                                    : objective->enemyType == row->quest;
      if (counts) {
        // The cue shows what TotalTargetShow really added: from 1 to 2 it announces 1, and with no
        // rise it stays silent.
        const int before = objective->Target;
        objective->TotalTargetShow();
        if (objective->Target > before)
          play_cues::Gain(*this, take.where, objective->Target - before, GainKind::Progress);
        // One take advances at most one objective. The search ends at the first match in slot
        // order, even when its Target did not rise.
        break;
      }
    }
    // Points do not depend on the slots: a take that matched no objective still pays what its row
    // gives for this way of taking.
    if (const int points = crediting::Points(*row, take.how); points > 0) {
      play_cues::Gain(*this, take.where, points, GainKind::Points);
      AddLevelProgress(points);
    }
    return;
  }
  if (!career) return;
  crediting::CreditCareerLevel(CurrentLvlMnger.Get(), take);
}

// The sum must be in the field before CrocLevelCheck runs, because that method stores the field
// and, on the first credit before a load, treats its content as the gain to add to the stored
// points.
void GameManager::AddLevelProgress(int points) {
  // The stored progress may sit near the int limit; it stops there instead of wrapping.
  CurrentLevelProgress = keys::AddSaturated(CurrentLevelProgress, points);
  if (Text* caption = PointTxt.Get()) {
    caption->text = "+" + std::to_string(points);
    caption->GameObject().SetActive(true);
  }
  CrocLevelCheck();
}

void GameManager::HidePointCaption() {
  if (Text* caption = PointTxt.Get()) caption->GameObject().SetActive(false);
}

void GameManager::BeastEaten() { crediting::SendSecondBeast(CurrentLvlMnger.Get()); }

// ---------------------------------------------------------------------------------------------
// The crocodile

void GameManager::SetCrocodileDamageable(bool damageable) {
  // The mouth's crocodile first, as the bite and the flame always found it.
  PlayerController* pc = SED && SED->PC ? SED->PC.Get() : PC.Get();
  // Here pc is the detector's crocodile, or this manager's own PC when the detector or its
  // reference is empty. With neither there is nothing to switch.
  if (pc)
    if (DamageReceiver* d = pc->DamegableObject.Get()) d->SetEnabled(damageable);
}

// The cover is shown exactly when the buttons are off, so the three must change together. The
// crocodile's busy state is not part of this.
void GameManager::BlockActions(bool blocked) {
  if (Button* b = FireBttn.Get()) b->SetEnabled(!blocked);
  if (Button* b = AttackBttn.Get()) b->SetEnabled(!blocked);
  if (Object* cover = FirebuttonBlocker.Get()) cover->SetActive(blocked);
}

void GameManager::PlayEatSound() {
  // Looping is cleared first, so that a clip played through this source ends after one pass
  // instead of repeating.
  if (AudioSource* source = audioSource.Get()) source->loop = false;
  EatSoundPlay();
}

// ---------------------------------------------------------------------------------------------
// Places, templates, skins

int GameManager::ReplacementCount() const { return SpawnCount; }
// Callers must be ready for null, which comes back both for an index outside the list and for a
// slot left empty in the scene.
Object* GameManager::CreatureTemplate(int index) { return At(Enemies, index); }
Object* GameManager::WaypointPath(int index) { return At(AIWaypointPath, index); }
Object* GameManager::Waypoints() { return AIWayPoints.Get(); }
Object* GameManager::DangerWaypoints() { return DangerEnemyAIWaypoint.Get(); }
std::shared_ptr<Material> GameManager::CrocodileBodyMaterial() { return BodyMatt; }
std::shared_ptr<Material> GameManager::CrocodileEyeMaterial() { return EyeMatt; }

// ---------------------------------------------------------------------------------------------
// The level, the quest entries, the crocodile's zones, the play interface's targets

void GameManager::ShowObjective(const std::string& sentence) {
  SetLabel(ObjectiveCareerTxt, sentence);
  SetLabel(HintTxt, sentence);
}

void GameManager::ShowCount(int current, int required) {
  SetLabel(TotalTargetTxt, std::to_string(required));
  SetLabel(CurrentTargetTxt, std::to_string(current));
}

void GameManager::TurnPlayCamera() {
  if (OrbitFollowCamera* cam = PlayerVCam.Get()) cam->xAxisValue = 180.0f;
}

Object* GameManager::FaderObject() { return Fader.Get(); }
Object* GameManager::PlayCamera() { return SceneCamera.Get(); }
Object* GameManager::PlayCanvas() { return GameCanvas.Get(); }
Object* GameManager::MinimapObject() { return Minimap.Get(); }
std::span<const Ref<Object>> GameManager::Tutorial() { return TutorialStart; }
void GameManager::OpeningEnded() { GameObjectiveOn(); }
void GameManager::StopClock() { IsTimeRun = false; }

void GameManager::Cheer(const std::string& caption) {
  // The caption goes into the same label that LevlUpParticle then switches on, so a cheer and a
  // level-up share one text and one particle effect, and a later caption replaces an earlier one.
  SetLabel(AwesomeTxt, caption);
  LevlUpParticle();
}

void GameManager::ObjectiveDone() {
  if (Object* bell = BellIcon.Get()) bell->SetActive(true);
}

// Shows one objective's progress in the popup: a Target of 2 out of 5 reads "2" in one label and
// "/ 5" in the other, with the bar filled by the quest's own Share.
void GameManager::ShowRemaining(const Quest& quest) {
  if (Object* popup = RemainingTarget.Get()) popup->SetActive(true);
  SetLabel(TargetDiscription, quest.Description);
  SetLabel(TotalRemainTargetTxt, "/ " + std::to_string(quest.TotalTarget));
  SetLabel(CurrentRemainTargetTxt, std::to_string(quest.Target));
  if (Image* bar = CurrentRemainTargetBar.Get()) bar->SetFillAmount(quest.Share());
  if (Image* picture = TargetImage.Get()) picture->sprite = quest.TargetImage;
  RemainingTargetGOOff();
}

void GameManager::RaceFinished() { LevelComp(); }
void GameManager::CashChanged() { UpdateCash(); }

void GameManager::ShowSkinOffer(bool shown) {
  if (Object* button = RewardBttn.Get()) button->SetActive(shown);
}

void GameManager::CollectTargets(std::vector<Object*>& out) {
  // Without a world, out is left as the caller passed it.
  World* w = GameObject().GetWorld();
  if (!w) return;
  // Career takes its targets from the current level; every other stored mode falls through to the
  // quest slots below.
  if (keys::ReadInt(keys::CurrentMode) == ModeToInt(ModeType::Career)) {
    play_cues::CollectLevelTargets(*w, CurrentLvlMnger.Get(), out);
    return;
  }
  // Sized for the three slots walked below, each of which adds at most one entry. A fourth slot
  // needs a larger array.
  QuestEnemy open[3];
  size_t count = 0;
  for (const Ref<Object>* slot : {&QuestObjectiveStore1, &QuestObjectiveStore2, &QuestObjectiveStore3}) {
    const Object* entry = slot->Get();
    const Quest* q = entry ? entry->GetComponent<Quest>() : nullptr;
    // An objective counts as open while its entry is visible in the scene and unfinished: 4 of 5
    // is kept, 5 of 5 is dropped. Two open objectives of one kind are both listed.
    if (q && entry->ActiveInHierarchy() && q->Target < q->TotalTarget) open[count++] = q->enemyType;
  }
  // Only the first count entries are set, so the span must stop there; with no open objective it
  // is empty.
  play_cues::CollectObjectiveTargets(*w, std::span<const QuestEnemy>(open, count), out);
}

// ---------------------------------------------------------------------------------------------
// Rewards

bool GameManager::PaysReward(RewardKind kind) const {
  // Each kind accepted here needs a case in PayReward, whose default pays nothing. The temporary
  // skin is accepted whatever the stored mode.
  switch (kind) {
    case RewardKind::TemporarySkin:
      return true;
    // Destruction's manager pays the refills in its own mode.
    case RewardKind::FireLoad:
    case RewardKind::FullHealth: {
      const int mode = keys::ReadInt(keys::CurrentMode);
      return mode == ModeToInt(ModeType::QuestMode) || mode == ModeToInt(ModeType::Career);
    }
    default:
      return false;
  }
}

// The mode is not checked again here, so PaysReward has to be asked first; otherwise a refill
// would be paid in a mode that belongs to another manager.
void GameManager::PayReward(RewardKind kind) {
  switch (kind) {
    case RewardKind::FireLoad:
      FireLoad();
      break;
    case RewardKind::FullHealth:
      HealthFullSystem();
      break;
    case RewardKind::TemporarySkin:
      skinChnged();
      break;
    default:
      break;
  }
}

}  // namespace dc
