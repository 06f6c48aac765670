// The Career level's share of a taken creature, for every manager that plays Career levels.
#include "play/CareerCredit.h"

#include <string>

#include "core/Crediting.h"
#include "creatures/EnemyController.h"
#include "engine/scene/Object.h"
#include "engine/render/Material.h"
#include "engine/services/Log.h"
#include "play/LevelManager.h"
#include "play/PlayCues.h"

namespace dc::crediting {
namespace {

// Who logs a Career credit that found no level, by the way the creature was taken.
const char* Taker(TakenBy how) {
  switch (how) {
    case TakenBy::Mouth:
      return "SmallEnemyDetector";
    case TakenBy::Bite:
      return "EnemyController";
    case TakenBy::Fire:
      return "enemyfiredetector";
  }
  return "PlayHost";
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

// One level count of a row, when it counts `how` for the level's kind.
void CountFor(LevelManager& level, const LevelCount& count, TakenBy how) {
  if (count.kind == EnemyCheck::None || !Has(count.by, how) || level.enemychck != count.kind)
    return;
  CareerCredit(level);
  if (count.twoKindCheck && level.IsTwoEnemiesEat) level.DoubleTargetUpdate();
}

void TwoKindStep(LevelManager& level, TwoKindRole role) {
  if (!level.IsTwoEnemiesEat) return;
  if (role == TwoKindRole::First) {
    CareerCredit(level);
    level.DoubleTargetUpdate();
  } else if (role == TwoKindRole::Second) {
    CareerSecondCredit(level);
  }
}

// The credit itself, by the crediting table.
void CreditLevel(LevelManager* level, const Take& take) {
  const CreditRow* row = crediting::Row(take.name);
  // The mouth asks for the level only for a creature it can count; the flame and bites always.
  if (take.how == TakenBy::Mouth) {
    const bool mouthCounts =
        row && (Has(row->counts[0].by, TakenBy::Mouth) || Has(row->counts[1].by, TakenBy::Mouth) ||
                row->twoKind != TwoKindRole::None);
    if (!mouthCounts) return;
  }
  if (!level) {
    LogWarning(std::string(Taker(take.how)) +
               ": a Career creature was credited with no Career level running; credit dropped");
    return;
  }
  if (take.how == TakenBy::Bite) {
    // Every Career kill counts, whatever the level's kind.
    CareerCredit(*level);
    const int check = take.enemyCrocCheck;
    if (check < 1 || check > 3 || !level->EnemyMatt) return;
    const size_t index = static_cast<size_t>(check - 1);
    if (index >= level->EnemyTexture.size()) {
      LogWarning("EnemyController on '" + std::string(take.name) + "': EnemyCrocCheck " +
                 std::to_string(check) + " but the level has only " +
                 std::to_string(level->EnemyTexture.size()) + " enemy textures; texture kept");
      return;
    }
    level->EnemyMatt->mainTexture = level->EnemyTexture[index];
    return;
  }
  if (!row) return;
  CountFor(*level, row->counts[0], take.how);
  TwoKindStep(*level, row->twoKind);
  CountFor(*level, row->counts[1], take.how);
}

}  // namespace

void CreditCareerLevel(LevelManager* level, const Take& take) {
  const auto counted = [level] {
    return level ? level->currentCareerTarget + level->currentCareerTarget1 : 0;
  };
  const int before = counted();
  CreditLevel(level, take);
  // What the credit added toward the level shows where the creature was taken.
  if (level && counted() > before)
    play_cues::Gain(*level, take.where, counted() - before, GainKind::Progress);
}

void SendSecondBeast(LevelManager* level) {
  if (!level || !level->TwoEnemies) return;
  level->TwoEnemies = false;
  level->AutoCome();
  Object* second = level->SecondEnemy.Get();
  if (EnemyController* next = second ? second->GetComponent<EnemyController>() : nullptr)
    for (const Ref<Object>& trigger : next->AttackTriggers)
      if (Object* o = trigger.Get()) o->SetActive(true);
}

}  // namespace dc::crediting
