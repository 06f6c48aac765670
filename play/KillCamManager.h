// Slow-motion bullet kill cam: the bullet, the time scale and the camera hand-over.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Instance.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace dc {

class Object;
class Camera;
class CutsceneManager;

/// Slow-motion bullet kill cam: fires a bullet from the screen centre, holds the time scale at
/// 0.5 while it runs and drives the bullet's speed from the cut-scene's timeline.
class KillCamManager : public Component {
 public:
  /// Set on creation.
  static inline Instance<KillCamManager> instance;
  /// The bullet in flight; empty before the first shot or once it is gone.
  static inline Ref<Object> bullet;

  /// Camera the shot is fired from.
  Ref<Camera> NormalCamera;
  /// Bullet template (rigid body and RotateBullet).
  Ref<Object> Bullets;
  /// Kill-cam cut-scene; carries the CutsceneManager.
  Ref<Object> CutScene;
  /// Normal play camera, hidden during the shot.
  Ref<Object> Maincamera;
  /// End camera rig, placed at the hit.
  Ref<Object> EndingCamera;
  /// The cut-scene's camera aimer.
  Ref<CutsceneManager> cutManager;
  /// The kill cam is running.
  bool IsCutSceneOn = false;
  /// Aiming overlay, hidden during the shot.
  Ref<Object> Scope;

  /// instance = this.
  void Awake() override;
  /// While IsCutSceneOn: time scale 0.5; the frame after it is cleared, the scale of before the
  /// shot.
  void Update() override;
  /// Fires the shot: hides scope and play camera, copies the bullet in, starts the cut-scene.
  Routine bulletDelay();
  /// Timeline: bullet velocity = forward x 300 x (1/60 s x the time scale).
  void StartBlletSpeed();
  /// Timeline: bullet velocity = forward x 1000 x (1/60 s x the time scale).
  void MidBulletSpeed();
  /// Timeline: bullet velocity = forward x 3000 x (1/60 s x the time scale).
  void FinalBulletSpeed();

 private:
  void SetBulletSpeed(float speed);

  bool holding_ = false;
  float scaleBeforeShot_ = 1.0f;
};

}  // namespace dc
