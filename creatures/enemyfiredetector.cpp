#include "creatures/enemyfiredetector.h"

#include <string>

#include "core/Anim.h"
#include "core/Creatures.h"
#include "core/Modes.h"
#include "core/Tags.h"
#include "creatures/CatchCredit.h"
#include "creatures/EnemyController.h"
#include "creatures/SmallEnemyDetector.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PathFollower.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/MinimapMarker.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/services/Log.h"
#include "engine/ui/Text.h"
#include "play/GameManager.h"
#include "play/LevelManager.h"
#include "play/PlayerController.h"

namespace dc {

namespace {

namespace cn = creature_names;
using namespace catch_credit;

// "animState" of a dead or burnt creature.
constexpr int kBurnt = 4;

PlayerController* Crocodile() {
  GameManager* gm = GameManager::instance.Get();
  return gm ? gm->PC.Get() : nullptr;
}

void EnableMouth(bool on) {
  if (PlayerController* pc = Crocodile())
    if (Object* mouth = pc->SmallEnemyDetectorColider.Get())
      if (auto* box = mouth->GetComponent<BoxCollider>()) box->SetEnabled(on);
}

void EnableDamage(const Ref<SmallEnemyDetector>& sed, bool on) {
  if (SmallEnemyDetector* mouth = sed.Get())
    if (PlayerController* pc = mouth->PC.Get())
      if (DamageReceiver* d = pc->DamegableObject.Get()) d->SetEnabled(on);
}

void StopPathWalk(Object& o) {
  if (auto* f = o.GetComponent<PathFollower>()) {
    f->SetEnabled(false);
    f->Stop();
    f->ClearPath();
  }
}

// Every renderer of a body part: a compound model draws one part with several primitives.
void Char(Object& creature, int child, const std::vector<std::shared_ptr<Material>>& black) {
  if (child >= creature.ChildCount()) return;
  for (MeshRenderer* r : creature.Child(child)->GetComponentsInChildren<MeshRenderer>(true))
    r->materials = black;
}

}  // namespace

void enemyfiredetector::OnTriggerEnter(Collider& other) {
  Object& creature = other.GameObject();
  if (!creature.CompareTag(tags::SmallEnemy) && !creature.CompareTag(tags::Enemy)) return;
  auto* ec = creature.GetComponent<EnemyController>();
  if (!ec) {
    LogWarning("enemyfiredetector: '" + creature.Name() + "' is tagged " + creature.Tag() +
               " but has no EnemyController; not burnt");
    return;
  }
  // A creature already burnt or dying (a bitten beast whose carcass is being eaten still has
  // its collider) is not burnt and credited a second time.
  if (!ec->isalive) return;

  if (PlayerController* pc = Crocodile()) pc->IsOneRun = true;
  EnableMouth(false);
  EnableDamage(SED, false);

  ec->BaseOffsetChange();

  const int mode = StoredMode();
  const bool questRules = mode == ModeToInt(ModeType::QuestMode);
  const bool careerRules = mode == ModeToInt(ModeType::Career) && ec->modetype == ModeType::Career;
  LevelManager* level = careerRules ? CareerLevel("enemyfiredetector") : nullptr;
  const std::string& name = ec->EnemyName;

  if (name == cn::Chicken || name == cn::duck || name == cn::Rabbit) {
    if (creature.ChildCount() > 2) creature.Child(2)->SetActive(false);
    if (name == cn::Chicken) {
      if (questRules) {
        QuestCredit(QuestEnemy::Chicken);
      } else if (level) {
        if (level->enemychck == EnemyCheck::Chicken) CareerCredit(*level);
        if (level->IsTwoEnemiesEat) {
          CareerCredit(*level);
          level->DoubleTargetUpdate();
        }
      }
    } else if (name == cn::duck) {
      if (questRules) {
        QuestCredit(QuestEnemy::duck);
      } else if (level) {
        if (level->enemychck == EnemyCheck::duck) CareerCredit(*level);
        if (level->IsTwoEnemiesEat) CareerSecondCredit(*level);
      }
    } else if (questRules) {
      QuestCredit(QuestEnemy::Rabbit);
    }
    if (level && level->enemychck == EnemyCheck::Chickenduck) {
      CareerCredit(*level);
      if (level->IsTwoEnemiesEat) level->DoubleTargetUpdate();
    }
  }

  StopPathWalk(creature);
  if (auto* marker = creature.GetComponent<MinimapMarker>()) marker->Hide();

  // Credit by the fire's own table: a quest kind, then the level kinds that count the creature.
  auto credit = [&](QuestEnemy questKind, EnemyCheck levelKind) {
    if (questRules) {
      QuestCredit(questKind);
    } else if (level && level->enemychck == levelKind) {
      CareerCredit(*level);
    }
  };
  auto creditBeastPair = [&] {
    if (level && level->enemychck == EnemyCheck::Gorilladog) CareerCredit(*level);
  };
  if (name == cn::Character1 || name == cn::Character2 || name == cn::Character3) {
    credit(QuestEnemy::Human, EnemyCheck::Human);
  } else if (name == cn::dog) {
    credit(QuestEnemy::Dog, EnemyCheck::Dog);
    creditBeastPair();
  } else if (name == cn::Wolf) {
    credit(QuestEnemy::Wolf, EnemyCheck::Wolf);
  } else if (name == cn::EnemyCrocodile) {
    credit(QuestEnemy::Crcodile, EnemyCheck::Crcodile);
  } else if (name == cn::Gorilla) {
    credit(QuestEnemy::Gorilla, EnemyCheck::Gorilla);
    creditBeastPair();
  } else if (name == cn::Zebra) {
    if (questRules) {
      if (ec->modetype == ModeType::QuestMode) {
        QuestCredit(QuestEnemy::zebra);
        LevelProgressCredit(50);
      }
    } else if (level && level->enemychck == EnemyCheck::zebra) {
      CareerCredit(*level);
    }
  }

  if (ec->IsRunCharacter || ec->IsSwimCharacter) StopPathWalk(creature);

  ec->isalive = false;

  Char(creature, 0, BlackMatt);
  Char(creature, 1, BlackMatt);

  if (auto* agent = creature.GetComponent<NavMeshAgent>())
    agent->SetDestination(creature.Position());
  if (auto* animator = creature.GetComponent<Animator>())
    animator->SetInteger(anim_names::animState, kBurnt);
  if (auto* sound = creature.GetComponent<AudioSource>()) sound->SetEnabled(false);
  if (auto* box = creature.GetComponent<BoxCollider>()) box->SetEnabled(false);

  if (GameManager* gm = GameManager::instance.Get())
    if (Text* caption = gm->PointTxt.Get()) caption->GameObject().SetActive(false);

  StartCoroutine(ObjectOff(Ref<Collider>(other)));
}

Routine enemyfiredetector::ObjectOff(Ref<Collider> other) {
  co_await Wait(3.0);
  if (Collider* collider = other.Get()) {
    Object& creature = collider->GameObject();
    if (auto* animator = creature.GetComponent<Animator>()) animator->SetEnabled(false);
    if (auto* ec = creature.GetComponent<EnemyController>()) ec->SetEnabled(false);
    if (auto* agent = creature.GetComponent<NavMeshAgent>()) agent->SetEnabled(false);
  }
  if (PlayerController* pc = Crocodile()) pc->IsOneRun = false;
  EnableDamage(SED, true);
  EnableMouth(true);
  co_await Wait(3.0);
  if (Collider* collider = other.Get()) collider->GameObject().SetActive(false);
}

}  // namespace dc
