// The play core: fire ration, bite, zoom, pause and replay, stored level, crocodile host calls.
#include "play/PlayCore.h"

#include <algorithm>
#include <climits>
#include <string>

#include "ads/AdsManager.h"
#include "audio/SoundManager.h"
#include "core/Keys.h"
#include "core/Rewards.h"
#include "core/Scenes.h"
#include "creatures/AttackRadius.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/OrbitFollowCamera.h"
#include "engine/creature/CreatureController.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "play/PlayControls.h"
#include "play/PlayerController.h"

namespace dc {

using play_controls::ChildAt;
using play_controls::SetActive;

int PlayCore::BoundLevel(int stored, int count) {
  // Without the count test, a count of 0 would hand std::clamp an upper bound of -1 below its
  // lower bound of 0, which is undefined. With 5 levels, a stored 7 becomes 4 and a stored -2
  // becomes 0.
  return count > 0 ? std::clamp(stored, 0, count - 1) : stored;
}

void PlayCore::TakeCrocodileParts() {
  audioSource = GameObject().GetComponent<AudioSource>();
  if (Object* player = CurrentPlayer.Get()) {
    animal = player->GetComponent<CreatureController>();
    PC = player->GetComponent<PlayerController>();
  }
}

void PlayCore::StartStoredLevel(std::string_view key, int count, std::string_view mode) {
  const int stored = keys::ReadInt(key);
  // Only LevelIndex is corrected; the store keeps its value, so it still differs from LevelIndex
  // after the warning.
  LevelIndex = BoundLevel(stored, count);
  // A "next" after the last level, or a hand-edited store: the nearest level is played.
  if (LevelIndex != stored)
    LogWarning(std::string(rules_.who) + ": stored " + std::string(mode) + " level " +
               std::to_string(stored) + " does not exist; playing level " +
               std::to_string(LevelIndex));
}

void PlayCore::SetTimeScale(float scale) { play_controls::SetTimeScale(*this, scale); }

// ---------------------------------------------------------------------------------------------
// The fire ration

void PlayCore::CountFireUse() {
  // The count stops at the limit because signed overflow is undefined, and a negative count would
  // make FireSpent answer false again.
  if (tempCount < INT_MAX) ++tempCount;
}

bool PlayCore::RefillFire() {
  // A partly used ration qualifies too: a count of 1 goes back to 0, and only an untouched ration
  // answers false.
  if (tempCount == 0) return false;
  FireLoad();
  return true;
}

void PlayCore::FireLoad() {
  // The count must be cleared before fireLimitCheck runs, since that method derives the lock from
  // it.
  tempCount = 0;
  if (rules_.storesRefill) {
    Prefs::SetInt(keys::fireCount, 0);
    Prefs::Save();
  }
  fireLimitCheck();
}

void PlayCore::fireLimitCheck() {
  // Read once, so that the badge, the flag and the stored string agree. With a limit of 2, a count
  // of 1 is unlocked and a count of 2 is locked.
  const bool locked = FireSpent();
  if (FireBttn) SetActive(ChildAt(&FireBttn->GameObject(), 1), locked);
  watchvideo = locked;
  Prefs::SetString(keys::Fire,
                   std::string(locked ? keys::fire_values::Lock : keys::fire_values::Unlock));
  Prefs::Save();
}

void PlayCore::LoadStoredRation() {
  const std::string fire = Prefs::GetString(keys::Fire);
  Object* badge = FireBttn ? ChildAt(&FireBttn->GameObject(), 1) : nullptr;
  // The string and the count are separate keys and are not checked against each other here. The
  // badge and watchvideo follow the string, FireSpent follows the count, and the next
  // fireLimitCheck brings them back in line.
  if (fire == keys::fire_values::Lock) {
    SetActive(badge, true);
    watchvideo = true;
  } else if (fire == keys::fire_values::Unlock) {
    SetActive(badge, false);
    watchvideo = false;
  }
  tempCount = keys::ReadInt(keys::fireCount);
}

void PlayCore::watchVideoFire() {
  // Both conditions are needed because watchvideo can come from the stored string while the count
  // says breaths are left.
  if (watchvideo && FireSpent())
    AdsManager::instance->FetchAndCheckRewardedAd(RewardKindName(RewardKind::FireLoad));
}

void PlayCore::FireBttonOn() {
  CreatureController* crocodile = animal.Get();
  if (CrocodileBusy() || !crocodile) return;
  // A press uses nothing up; the ration is counted in FireCount, once the breath has begun.
  if (FireSpent())
    crocodile->ReleasePinned();
  else
    crocodile->PressPinned();
}

void PlayCore::FireCount() {
  // Counting comes first because FireBttonoff ends up in fireLimitCheck, which reads the count.
  // The second breath takes it from 1 to 2 and so locks the button in this same call.
  CountFireUse();
  SetMouthOpen(false);
  // The flag outlives this call: FireBttonoff starts BoolOnOff, which clears it after its wait.
  SetCrocodileBusy(true);
  FireBttonoff();
}

void PlayCore::FireBttonoff() {
  if (CreatureController* a = animal.Get()) a->ReleasePinned();
  fireLimitCheck();
  SetMouthOpen(true);
  StartCoroutine(BoolOnOff());
}

Routine PlayCore::BoolOnOff() {
  if (CreatureController* a = animal.Get()) a->ReleasePinned();
  co_await Wait(1.0);
  SetCrocodileBusy(false);
}

// ---------------------------------------------------------------------------------------------
// The bite

void PlayCore::AttackBtton() { play_controls::BitePress(animal.Get(), CrocodileBusy()); }

void PlayCore::EnemyAttack() {
  // Attacking stays raised until EenmyAttackStop, so a repeated call during one bite returns
  // before FindEnemies can search again. Each accepted bite therefore needs its stop call before
  // the next can land.
  if (Attacking) return;
  SetCrocodileBusy(true);
  SetMouthOpen(false);
  Attacking = true;
  if (Object* player = CurrentPlayer.Get())
    if (AttackRadius* radius = player->GetComponent<AttackRadius>()) radius->FindEnemies();
}

void PlayCore::EenmyAttackStop() {
  SetMouthOpen(true);
  Attacking = false;
  SetCrocodileBusy(false);
}

// ---------------------------------------------------------------------------------------------
// Zoom and the low-health offer

void PlayCore::ZoomSystem() {
  OrbitFollowCamera* cam = PlayerVCam.Get();
  if (!cam) return;
  cam->commonLens = true;
  // The step is chosen once per press and held in a flag. ZoomStep then moves the lens by that
  // flag, so the target does not change as the field of view crosses into another band on the way.
  switch (play_controls::BandOf(cam->lens.fieldOfView)) {
    case play_controls::ZoomBand::First:
      FirstZoom = true;
      break;
    case play_controls::ZoomBand::Second:
      SecondZoom = true;
      break;
    case play_controls::ZoomBand::Third:
      ThirdZoom = true;
      break;
    case play_controls::ZoomBand::None:
      break;
  }
  StartCoroutine(BoolFalse());
}

Routine PlayCore::BoolFalse() {
  co_await Wait(1.1);
  // All three are lowered together because the routine is not told which one was raised. From then
  // on ZoomStep leaves the lens where it is.
  FirstZoom = SecondZoom = ThirdZoom = false;
}

void PlayCore::ZoomStep() {
  using play_controls::ZoomBand;
  // Two flags can be up at once when a second press comes before the first is lowered; the order
  // First, Second, Third then decides which target wins.
  const ZoomBand band = FirstZoom    ? ZoomBand::First
                        : SecondZoom ? ZoomBand::Second
                        : ThirdZoom  ? ZoomBand::Third
                                     : ZoomBand::None;
  OrbitFollowCamera* cam = PlayerVCam.Get();
  if (band == ZoomBand::None || !cam) return;
  // One call moves the lens by one frame's share, so this has to run every frame while a flag is
  // raised.
  cam->lens.fieldOfView = play_controls::ZoomTowards(cam->lens.fieldOfView,
                                                     play_controls::BandTarget(band),
                                                     Time::DeltaTime());
}

void PlayCore::LowHealthStep() { play_controls::HealthWarning(HealthSystem.Get(), kLowHealth); }

// ---------------------------------------------------------------------------------------------
// Pause, menu, replay

void PlayCore::Paused() {
  if (rules_.clicks) {
    SoundManager::instance->soundBttn();
    AdsManager::instance->ShowInterstitial();
  }
  // The clock stops and the screen shows whatever the rules say; the clicks rule governs just the
  // sound and the interstitial.
  SetTimeScale(0);
  SetActive(PauseScreen(), true);
}

void PlayCore::Resume() {
  if (rules_.clicks) SoundManager::instance->soundBttn();
  SetTimeScale(1);
  SetActive(PauseScreen(), false);
}

void PlayCore::GoToMenu() {
  if (rules_.clicks) SoundManager::instance->soundBttn();
  // Paused leaves the scale at 0, so it is restored before the load rather than carried along with
  // it.
  SetTimeScale(1);
  SceneManager::LoadScene(scene_names::MainMenu);
}

void PlayCore::Replay() {
  if (rules_.clicks) SoundManager::instance->soundBttn();
  SetTimeScale(1);
  // The scene comes from the rules given to the constructor, so managers with different scenes can
  // share this method.
  SceneManager::LoadScene(rules_.scene);
}

// ---------------------------------------------------------------------------------------------
// Sounds and the crocodile half of the play host

void PlayCore::EatSoundPlay() { play_controls::PlayOnce(audioSource.Get(), EatSound); }

// The flag is the one difference from SceneSoundStop: true also ends looping, false leaves that
// setting alone.
void PlayCore::EatSoundStop() { play_controls::StopSound(audioSource.Get(), true); }

void PlayCore::SceneSoundStop() { play_controls::StopSound(audioSource.Get(), false); }

Object* PlayCore::Crocodile() { return CurrentPlayer.Get(); }

// Without a PlayerController the crocodile counts as idle, which is why FireBttonOn tests for the
// creature controller separately.
bool PlayCore::CrocodileBusy() const { return PC && PC->IsOneRun; }

void PlayCore::SetCrocodileBusy(bool busy) { play_controls::SetBusy(PC.Get(), busy); }

void PlayCore::SetCrocodileDamageable(bool damageable) {
  play_controls::SetDamageable(PC.Get(), damageable);
}

void PlayCore::SetMouthOpen(bool open) { play_controls::SetMouthBox(PC.Get(), open); }

void PlayCore::PlayEatSound() { EatSoundPlay(); }

void PlayCore::StopSceneSound() { SceneSoundStop(); }

}  // namespace dc
