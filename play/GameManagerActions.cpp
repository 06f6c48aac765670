// The Career and Quest manager: fire breath and its ration, the bite, the health refill, the zoom.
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
#include "play/PlayerController.h"
#include "play/Quest.h"

namespace dc {

using namespace gm_detail;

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
  SetCrocodileBusy(true);
}

void GameManager::FireBttonoff() {
  if (CreatureController* a = animal.Get()) a->ReleasePinned();
  if (PlayerController* pc = PC.Get()) pc->FireParticleStop();
  fireLimitCheck();
  StartCoroutine(BoolOnOff());
}

Routine GameManager::BoolOnOff() {
  co_await Wait(0.5);
  SetCrocodileBusy(false);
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
  SetCrocodileBusy(true);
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

void GameManager::DeclearallBools() {
  SetCatchAndDamage(true);
  SetCrocodileBusy(false);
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
