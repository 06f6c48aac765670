// The Career and Quest manager: the crocodile's level, its points, bar and level-up.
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
// Crocodile level

void GameManager::CrocLvlUpdate() {
  // The fields are overwritten with the stored values, so points added to them before the first
  // load must be set aside beforehand, as CrocLevelCheck does.
  const int level = keys::ReadInt(keys::CrocLvlStore);
  const int points = keys::ReadInt(keys::CurrentLevlTxt);
  int target = keys::ReadInt(keys::TargetLevlTxt);
  if (target <= 0) {
    // A target that was never stored would level the crocodile up on every credit for ever.
    LogWarning("GameManager: no crocodile level target stored; using " +
               std::to_string(kFirstTargetPoints));
    // The fallback is not written to Prefs here; CrocLevelCheck stores it with the next credit.
    target = kFirstTargetPoints;
  }
  SetText(CrocLevlTxt, std::to_string(level));
  SetText(CurrentLevelProgressTxt, std::to_string(points));
  SetText(TargetLevelProgressTxt, std::to_string(target));
  CrocLvlStore = level;
  CurrentLevelProgress = points;
  TargetLevelProgress = target;
  crocLevelLoaded_ = true;
  SetFill(LvlProgressBar, keys::ReadFloat(keys::FillBar));
}

void GameManager::CrocLevelCheck() {
  if (!crocLevelLoaded_) {
    // Career never loads the crocodile level; storing the unloaded fields would wipe the
    // player's level, so the stored values come first and the new points go on top.
    const int gained = CurrentLevelProgress;
    // With 50 points credited to the unloaded field and 120 stored, the load puts 120 in the field
    // and the sum below makes it 170.
    CrocLvlUpdate();
    CurrentLevelProgress = keys::AddSaturated(CurrentLevelProgress, gained);
  }
  IsBarFill = true;
  // Both routines wait one second. This one ends the fill and DelayBAr may start it again for a
  // level-up, so the starting order matters if routines due together resume in that order.
  StartCoroutine(BarBoolFalse());
  StartCoroutine(DelayBAr());
  SetText(CrocLevlTxt, std::to_string(CrocLvlStore));
  SetText(CurrentLevelProgressTxt, std::to_string(CurrentLevelProgress));
  SetText(TargetLevelProgressTxt, std::to_string(TargetLevelProgress));
  // The points are saved before the level-up is decided. A game killed within the next second may
  // leave 320 points against a target of 300; the next credit then starts DelayBAr, which levels
  // up.
  Prefs::SetInt(keys::CrocLvlStore, CrocLvlStore);
  Prefs::SetInt(keys::TargetLevlTxt, TargetLevelProgress);
  Prefs::SetInt(keys::CurrentLevlTxt, CurrentLevelProgress);
  StoreBarGoal();
  Prefs::Save();
}

// Stores where the bar is heading, not what it shows: 150 of 300 points give 0.5. The clamp is
// needed because points can pass the target until DelayBAr runs. The caller must save Prefs
// afterwards.
void GameManager::StoreBarGoal() {
  const float ratio = TargetLevelProgress != 0 ? static_cast<float>(CurrentLevelProgress) /
                                                     static_cast<float>(TargetLevelProgress)
                                               : 0.0f;
  Prefs::SetFloat(keys::FillBar, std::clamp(ratio, 0.0f, 1.0f));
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
    // The target doubles with each level, 300 to 600 to 1200, and stops at INT_MAX where doubling
    // would overflow. The points restart at zero whatever the surplus, so 320 of 300 becomes 0 of
    // 600.
    TargetLevelProgress = TargetLevelProgress > INT_MAX / 2 ? INT_MAX : TargetLevelProgress * 2;
    CurrentLevelProgress = 0;
    if (CrocLvlStore < INT_MAX) ++CrocLvlStore;
    LevlUpParticle();
    // The fill is switched on again so that BarStep eases the bar down towards the new ratio of
    // zero. The last line of this routine ends it a second later.
    IsBarFill = true;
    StartCoroutine(FillBarTime());
  }
  SetText(CrocLevlTxt, std::to_string(CrocLvlStore));
  SetText(CurrentLevelProgressTxt, std::to_string(CurrentLevelProgress));
  SetText(TargetLevelProgressTxt, std::to_string(TargetLevelProgress));
  Prefs::SetInt(keys::CrocLvlStore, CrocLvlStore);
  Prefs::SetInt(keys::TargetLevlTxt, TargetLevelProgress);
  Prefs::SetInt(keys::CurrentLevlTxt, CurrentLevelProgress);
  StoreBarGoal();
  Prefs::Save();
  co_await Wait(1.0);
  IsBarFill = false;
}

// Runs beside DelayBAr after a level-up: the caption and particles end after two seconds, and the
// container opens a second later with its number already written.
Routine GameManager::FillBarTime() {
  co_await Wait(2.0);
  SetText(CrocLevlNumberTxt, std::to_string(CrocLvlStore));
  if (AwesomeTxt) AwesomeTxt->GameObject().SetActive(false);
  if (ParticleSystem* p = LevelupParticle.Get()) p->Stop();
  co_await Wait(1.0);
  SetActive(LevelupContainer.Get(), true);
}

void GameManager::BarStep() {
  Image* bar = LvlProgressBar.Get();
  if (!IsBarFill || !bar) {
    // The fill has ended: its last amount is stored and saved once. While it ran, the store
    // already held where it was heading, saved with the points (StoreBarGoal), so a game killed
    // mid-fill loses nothing the player earned.
    if (barWasFilling_ && bar) {
      Prefs::SetFloat(keys::FillBar, bar->FillAmount());
      Prefs::Save();
    }
    barWasFilling_ = false;
    return;
  }
  // Remembers that a fill is running, so that its end is stored once and not on every later idle
  // call.
  barWasFilling_ = true;
  const float ratio = TargetLevelProgress != 0 ? static_cast<float>(CurrentLevelProgress) /
                                                     static_cast<float>(TargetLevelProgress)
                                               : 0.0f;
  const float fill = bar->FillAmount();
  // Closes a share of the remaining gap at each call. With a step of 0.02 s the share is 0.02 * 5
  // = 0.1, so a fill of 0.2 heading for 0.7 moves to 0.25. The clamp makes a frame longer than 0.2
  // s land on the ratio instead of overshooting it.
  bar->SetFillAmount(fill + (ratio - fill) * ClampedStep(Time::DeltaTime(), kBarSpeed));
}

}  // namespace dc
