// The Career and Quest manager: fire breath and its ration, the bite, the health refill, where
// its rules differ from the play core's.
#include "play/GameManager.h"

#include "ads/AdsManager.h"
#include "core/Keys.h"
#include "core/Rewards.h"
#include "creatures/AttackRadius.h"
#include "creatures/SmallEnemyDetector.h"
#include "engine/creature/CreatureController.h"
#include "engine/scene/Object.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "play/GameManagerDetail.h"
#include "play/PlayControls.h"
#include "play/PlayerController.h"

namespace dc {

using namespace gm_detail;

// ---------------------------------------------------------------------------------------------
// Fire breath, bite, health

void GameManager::SetCatchAndDamage(bool enabled) {
  play_controls::SetMouthBox(PC.Get(), enabled);
  // Damage is switched through the detector's PC, not this manager's own, so without a detector
  // only the mouth box changes.
  if (SmallEnemyDetector* sed = SED.Get()) play_controls::SetDamageable(sed->PC.Get(), enabled);
}

// The first branch starts a breath, the second cuts a running one short. Once tempCount is above
// kFreeFireUses and IsOneRun is off, neither applies and the press does nothing.
void GameManager::FireBttonOn() {
  PlayerController* pc = PC.Get();
  const bool busy = pc && pc->IsOneRun;
  // The press is let through up to the limit itself; the lock shows only at the release.
  if (tempCount <= kFreeFireUses && !busy) {
    if (CreatureController* a = animal.Get()) a->PressPinned();
  } else if (FireSpent() && busy) {
    if (CreatureController* a = animal.Get()) a->ReleasePinned();
    pc->FireParticleStop();
  }
}

void GameManager::FireCount() {
  play_controls::SetMouthBox(PC.Get(), false);
  SetActive(FirebuttonBlocker.Get(), true);
  SetButtonEnabled(AttackBttn, false);
  CountFireUse();
  // The count is stored after CountFireUse and saved at once, so it survives a game killed during
  // the breath.
  Prefs::SetInt(keys::fireCount, tempCount);
  Prefs::Save();
  if (SmallEnemyDetector* sed = SED.Get()) play_controls::SetDamageable(sed->PC.Get(), false);
  SetCrocodileBusy(true);
}

void GameManager::FireBttonoff() {
  if (CreatureController* a = animal.Get()) a->ReleasePinned();
  if (PlayerController* pc = PC.Get()) pc->FireParticleStop();
  fireLimitCheck();
  // The flame stops at once, but the busy state, mouth box and damage that FireCount switched are
  // put back half a second later, in BoolOnOff.
  StartCoroutine(BoolOnOff());
}

Routine GameManager::BoolOnOff() {
  co_await Wait(0.5);
  SetCrocodileBusy(false);
  SetCatchAndDamage(true);
}

void GameManager::EnemyAttack() {
  if (Attacking) return;
  SetActive(FirebuttonBlocker.Get(), true);
  SetButtonEnabled(FireBttn, false);
  SetButtonEnabled(AttackBttn, false);
  SetCrocodileBusy(true);
  // Set before FindEnemies, so a call that arrives during the search returns at the guard above.
  // EenmyAttackStop clears it.
  Attacking = true;
  SetCatchAndDamage(false);
  if (Object* player = CurrentPlayer.Get())
    if (AttackRadius* radius = player->GetComponent<AttackRadius>()) radius->FindEnemies();
}

void GameManager::EenmyAttackStop() {
  Attacking = false;
  if (CreatureController* a = animal.Get()) a->ReleasePinned();
  SetCrocodileBusy(false);
  SetCatchAndDamage(true);
}

// Puts back together what FireCount and EnemyAttack switch off, and turns the movement modes on
// again in the order of kMovementModes. Attacking is left as it is.
void GameManager::DeclearallBools() {
  SetCatchAndDamage(true);
  SetCrocodileBusy(false);
  if (CreatureController* a = animal.Get())
    for (int mode : kMovementModes) a->EnableMode(mode, true);
  SetButtonEnabled(FireBttn, true);
  SetButtonEnabled(AttackBttn, true);
  SetActive(FirebuttonBlocker.Get(), false);
}

// This only asks for the ad, under the reward's name; the health is filled when PayReward is
// called with FullHealth.
void GameManager::WatchAdFullHealth() {
  AdsManager::instance->FetchAndCheckRewardedAd(RewardKindName(RewardKind::FullHealth));
}

void GameManager::HealthFullSystem() { play_controls::FillHealth(CurrentPlayer.Get(), "GameManager"); }

}  // namespace dc
