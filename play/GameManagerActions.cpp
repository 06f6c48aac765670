// The Career and Quest manager: fire breath and its ration, the bite, the health refill, the zoom
// (the steps its rules share with the reduced managers come from play/PlayControls).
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
#include "play/GameManagerDetail.h"
#include "play/LevelManager.h"
#include "play/PlayControls.h"
#include "play/PlayerController.h"
#include "play/Quest.h"

namespace dc {

using namespace gm_detail;

// ---------------------------------------------------------------------------------------------
// Fire breath, bite, health, zoom

void GameManager::SetCatchAndDamage(bool enabled) {
  // The mouth box is switched on the manager's own crocodile, but damage is switched on the one
  // the detector holds. With no detector, only the mouth changes.
  play_controls::SetMouthBox(PC.Get(), enabled);
  if (SmallEnemyDetector* sed = SED.Get()) play_controls::SetDamageable(sed->PC.Get(), enabled);
}

// One button both starts and stops the flame, depending on the count and the busy flag. At 0 or 1
// it starts a flame when the crocodile is free and does nothing when it is busy. At 2 it starts
// one when free and stops one when busy. From 3 up it can only stop.
void GameManager::FireBttonOn() {
  PlayerController* pc = PC.Get();
  const bool busy = pc && pc->IsOneRun;
  if (tempCount <= 2 && !busy) {
    if (CreatureController* a = animal.Get()) a->PressPinned();
  } else if (tempCount >= 2 && busy) {
    if (CreatureController* a = animal.Get()) a->ReleasePinned();
    // pc needs no check here, because busy is true only when pc is set.
    pc->FireParticleStop();
  }
}

// Spends one breath of the ration and saves it straight away, before the flame ends. BoolOnOff
// later undoes the mouth, damage and busy changes, but the blocker and the bite button stay as set
// here until DeclearallBools or BlockActions(false).
void GameManager::FireCount() {
  play_controls::SetMouthBox(PC.Get(), false);
  SetActive(FirebuttonBlocker.Get(), true);
  SetButtonEnabled(AttackBttn, false);
  // Stopping at INT_MAX avoids signed overflow, and a count that high still reads as locked.
  if (tempCount < INT_MAX) ++tempCount;
  Prefs::SetInt(keys::fireCount, tempCount);
  Prefs::Save();
  if (SmallEnemyDetector* sed = SED.Get()) play_controls::SetDamageable(sed->PC.Get(), false);
  SetCrocodileBusy(true);
}

void GameManager::FireBttonoff() {
  if (CreatureController* a = animal.Get()) a->ReleasePinned();
  if (PlayerController* pc = PC.Get()) pc->FireParticleStop();
  fireLimitCheck();
  StartCoroutine(BoolOnOff());
}

// The crocodile stays busy and undamageable for half a second after the flame stops, and only then
// can it bite and be hurt again.
Routine GameManager::BoolOnOff() {
  co_await Wait(0.5);
  SetCrocodileBusy(false);
  SetCatchAndDamage(true);
}

// The lock is worked out from the count alone: the first breath makes it 1 and stays unlocked, the
// second makes it 2 and locks. Call this after every change of tempCount, or the lock picture,
// watchvideo and the stored string fall out of step with it.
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

// The count must be zeroed before fireLimitCheck, which then unlocks the button. PayReward calls
// this for the FireLoad reward that watchVideoFire asks for.
void GameManager::FireLoad() {
  tempCount = 0;
  Prefs::SetInt(keys::fireCount, 0);
  Prefs::Save();
  fireLimitCheck();
}

void GameManager::AttackBtton() { play_controls::BitePress(animal.Get(), PC && PC->IsOneRun); }

void GameManager::EnemyAttack() {
  // A second call during an attack is ignored, so EenmyAttackStop has to clear Attacking before
  // another attack can start.
  if (Attacking) return;
  SetActive(FirebuttonBlocker.Get(), true);
  SetButtonEnabled(FireBttn, false);
  SetButtonEnabled(AttackBttn, false);
  SetCrocodileBusy(true);
  Attacking = true;
  SetCatchAndDamage(false);
  if (Object* player = CurrentPlayer.Get())
    if (AttackRadius* radius = player->GetComponent<AttackRadius>()) radius->FindEnemies();
}

// Frees the crocodile but leaves both buttons disabled and the blocker up; DeclearallBools
// restores those.
void GameManager::EenmyAttackStop() {
  Attacking = false;
  if (CreatureController* a = animal.Get()) a->ReleasePinned();
  SetCrocodileBusy(false);
  SetCatchAndDamage(true);
}

void GameManager::DeclearallBools() {
  SetCatchAndDamage(true);
  SetCrocodileBusy(false);
  if (CreatureController* a = animal.Get())
    for (int mode : kMovementModes) a->EnableMode(mode, true);
  SetButtonEnabled(FireBttn, true);
  SetButtonEnabled(AttackBttn, true);
  SetActive(FirebuttonBlocker.Get(), false);
}

// Only asks for the ad. The refill itself comes through PayReward, which calls HealthFullSystem.
void GameManager::WatchAdFullHealth() {
  AdsManager::instance->FetchAndCheckRewardedAd(RewardKindName(RewardKind::FullHealth));
}

void GameManager::HealthFullSystem() { play_controls::FillHealth(CurrentPlayer.Get(), "GameManager"); }

void GameManager::ZoomSystem() {
  // The clearing timer starts only when ZoomPress reports true, so a press it turns down leaves
  // the flags to the timer already running, if there is one.
  if (play_controls::ZoomPress({FirstZoom, SecondZoom, ThirdZoom}, PlayerVCam.Get()))
    StartCoroutine(BoolFalse());
}

Routine GameManager::BoolFalse() {
  co_await Wait(1.1);
  play_controls::ZoomClear({FirstZoom, SecondZoom, ThirdZoom});
}

void GameManager::ZoomStep() {
  play_controls::ZoomStep({FirstZoom, SecondZoom, ThirdZoom}, PlayerVCam.Get(), Time::DeltaTime());
}

}  // namespace dc
