// Slow-motion bullet kill cam: the bullet, the time scale and the camera hand-over.
#include "play/KillCamManager.h"

#include "engine/camera/Camera.h"
#include "engine/input/Screen.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "engine/time/Time.h"
#include "play/CutsceneManager.h"

namespace dc {
namespace {

// The kill cam's slow motion.
constexpr float kSlowMotion = 0.5f;
// The bullet appears this far ahead of the shot along world z, clear of the camera.
constexpr float kMuzzleOffset = 1.5f;
// The timeline's speeds were tuned as one frame's step at 60 frames a second: the bullet gets
// speed x (this x the time scale) whatever the frame rate, so every phone sees the same shot.
constexpr float kTunedFrame = 1.0f / 60.0f;

}  // namespace

void KillCamManager::Awake() { instance.Set(this); }

void KillCamManager::Update() {
  if (IsCutSceneOn) {
    holding_ = true;
    Time::SetTimeScale(kSlowMotion);
  } else if (holding_) {
    // Whatever ended the kill cam gets the game's pace back.
    holding_ = false;
    Time::SetTimeScale(scaleBeforeShot_);
  }
}

Routine KillCamManager::bulletDelay() {
  Camera* shooter = NormalCamera.Get();
  Object* bulletTemplate = Bullets.Get();
  if (!shooter || !bulletTemplate) {
    // Hiding the play camera with no bullet to follow would leave the screen without a view.
    LogWarning("kill cam: no NormalCamera or Bullets template; the shot is not fired");
    co_return;
  }
  if (!IsCutSceneOn) scaleBeforeShot_ = Time::TimeScale();
  IsCutSceneOn = true;
  if (Object* o = Scope.Get()) o->SetActive(false);
  if (Object* o = Maincamera.Get()) o->SetActive(false);

  Vec3 centre{static_cast<float>(Screen::Width() / 2), static_cast<float>(Screen::Height() / 2), 0};
  Vec3 muzzle = shooter->ScreenToWorldPoint(centre) + Vec3{0, 0, kMuzzleOffset};
  Object* shot = Instantiate(*bulletTemplate, muzzle, shooter->GameObject().Rotation());
  bullet = shot;
  if (CutsceneManager* cut = cutManager.Get()) cut->Bullet = shot;
  if (Object* o = CutScene.Get()) o->SetActive(true);

  co_await Wait(0.0);
}

void KillCamManager::StartBlletSpeed() { SetBulletSpeed(300.0f); }
void KillCamManager::MidBulletSpeed() { SetBulletSpeed(1000.0f); }
void KillCamManager::FinalBulletSpeed() { SetBulletSpeed(3000.0f); }

void KillCamManager::SetBulletSpeed(float speed) {
  Object* shot = bullet.Get();
  if (!shot) return;
  auto* body = shot->GetComponent<Rigidbody>();
  if (!body) {
    LogWarning("kill cam: the bullet \"" + shot->Name() + "\" has no Rigidbody to speed up");
    return;
  }
  body->velocity = shot->Forward() * speed * kTunedFrame * Time::TimeScale();
}

}  // namespace dc
