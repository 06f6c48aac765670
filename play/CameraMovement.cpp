// Touch-drag camera: turns and slides its object with the first touch's movement.
#include "play/CameraMovement.h"

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

namespace dc {
namespace {

// The slide was tuned as one frame's step at 60 frames a second: a pixel of drag slides the
// rig 1/60 m (times the time scale) at any frame rate, so a drag moves it the same distance.
constexpr float kTunedFrame = 1.0f / 60.0f;

}  // namespace

void CameraMovement::Update() {
  if (Input::TouchCount() < 1) return;
  Touch touch = Input::GetTouch(0);
  if (touch.phase != TouchPhase::Moved) return;
  fingerDelta = touch.deltaPosition;
  Object& self = GameObject();
  float yaw = self.LocalEulerAngles().y + fingerDelta.x * rotationSpeed;
  self.SetLocalEulerAngles({20.0f, yaw, 0.0f});
  self.Translate({-fingerDelta.x * kTunedFrame * Time::TimeScale(), 0.0f, 0.0f});
}

}  // namespace dc
