/*
 * Turns a catch into progress of three kinds: crocodile level points, a unit on a quest objective,
 * or a unit on a Career target. Each lookup starts from GameManager::instance at the moment of the
 * call, so nothing is held between calls. The Career steps take a LevelManager reference, so a
 * caller first asks CareerLevel and must stop on nullptr. Counts are raised before the checks that
 * read them.
 */
#include "creatures/CatchCredit.h"

#include <string>

#include "core/Keys.h"
#include "engine/scene/Object.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Text.h"
#include "play/GameManager.h"
#include "play/LevelManager.h"
#include "play/Quest.h"

namespace dc::catch_credit {

int StoredMode() { return Prefs::GetInt(keys::CurrentMode); }

void LevelProgressCredit(int points) {
  GameManager* gm = GameManager::instance.Get();
  if (!gm) return;
  gm->CurrentLevelProgress += points;
  if (Text* caption = gm->PointTxt.Get()) {
    caption->text = "+" + std::to_string(points);
    caption->GameObject().SetActive(true);
  }
  gm->CrocLevelCheck();
}

void QuestCredit(QuestEnemy kind) {
  GameManager* gm = GameManager::instance.Get();
  if (!gm) return;
  // Slots that are empty or hold no Quest are passed over. If two slots count the same kind, only
  // the earlier one gains.
  for (const Ref<Object>* slot :
       {&gm->QuestObjectiveStore1, &gm->QuestObjectiveStore2, &gm->QuestObjectiveStore3}) {
    Object* entry = slot->Get();
    if (!entry) continue;
    Quest* objective = entry->GetComponent<Quest>();
    if (objective && objective->enemyType == kind) {
      objective->TotalTargetShow();
      return;
    }
  }
}

LevelManager* CareerLevel(const char* who) {
  GameManager* gm = GameManager::instance.Get();
  LevelManager* level = gm ? gm->CurrentLvlMnger.Get() : nullptr;
  if (!level)
    LogWarning(std::string(who) +
               ": a Career creature was credited with no Career level running; credit dropped");
  return level;
}

void CareerCredit(LevelManager& level) {
  level.currentCareerTarget += 1;
  level.CareerTargetUpdate();
}

void CareerSecondCredit(LevelManager& level) {
  level.currentCareerTarget1 += 1;
  level.CareerTargetUpdate();
  level.DoubleTargetUpdate();
}

}  // namespace dc::catch_credit
