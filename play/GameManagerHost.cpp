// The Career and Quest manager as the creatures' play host and as a rewarded-ad receiver.
#include <string>

#include "core/Crediting.h"
#include "core/Keys.h"
#include "core/Modes.h"
#include "creatures/EnemyController.h"
#include "creatures/SmallEnemyDetector.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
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

Object* At(const std::vector<Ref<Object>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index].Get() : nullptr;
}

}  // namespace

// The host serves from waking to destruction, also while the component is disabled: the
// creatures only read its fields and call its steps.
void GameManager::Awake() {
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
  const CreditRow* row = crediting::Row(take.name);
  const int stored = keys::ReadInt(keys::CurrentMode);
  const bool creatureQuest = take.creatureMode == ModeType::QuestMode;
  const bool creatureCareer = take.creatureMode == ModeType::Career;
  // The mouth and a beast's death go by the creature's own mode; the flame by the stored one.
  const bool fire = take.how == TakenBy::Fire;
  const bool quest = fire ? stored == ModeToInt(ModeType::QuestMode) : creatureQuest;
  const bool career =
      fire ? stored == ModeToInt(ModeType::Career) && creatureCareer : creatureCareer;

  if (quest) {
    if (!row) return;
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
        const int before = objective->Target;
        objective->TotalTargetShow();
        if (objective->Target > before)
          play_cues::Gain(*this, take.where, objective->Target - before, GainKind::Progress);
        break;
      }
    }
    if (const int points = crediting::Points(*row, take.how); points > 0) {
      play_cues::Gain(*this, take.where, points, GainKind::Points);
      AddLevelProgress(points);
    }
    return;
  }
  if (!career) return;
  crediting::CreditCareerLevel(CurrentLvlMnger.Get(), take);
}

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
  if (pc)
    if (DamageReceiver* d = pc->DamegableObject.Get()) d->SetEnabled(damageable);
}

void GameManager::BlockActions(bool blocked) {
  if (Button* b = FireBttn.Get()) b->SetEnabled(!blocked);
  if (Button* b = AttackBttn.Get()) b->SetEnabled(!blocked);
  if (Object* cover = FirebuttonBlocker.Get()) cover->SetActive(blocked);
}

void GameManager::PlayEatSound() {
  if (AudioSource* source = audioSource.Get()) source->loop = false;
  EatSoundPlay();
}

// ---------------------------------------------------------------------------------------------
// Places, templates, skins

int GameManager::ReplacementCount() const { return SpawnCount; }
Object* GameManager::CreatureTemplate(int index) { return At(Enemies, index); }
Object* GameManager::WaypointPath(int index) { return At(AIWaypointPath, index); }
Object* GameManager::Waypoints() { return AIWayPoints.Get(); }
Object* GameManager::DangerWaypoints() { return DangerEnemyAIWaypoint.Get(); }
std::shared_ptr<Material> GameManager::CrocodileBodyMaterial() { return BodyMatt; }
std::shared_ptr<Material> GameManager::CrocodileEyeMaterial() { return EyeMatt; }

// ---------------------------------------------------------------------------------------------
// Rewards

bool GameManager::PaysReward(RewardKind kind) const {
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
