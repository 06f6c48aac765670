// Touch-drag camera: turns and slides its object with the first touch's movement.
#include "play/CameraMovement.h"

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

namespace dc {

void CameraMovement::Update() {
  if (Input::TouchCount() < 1) return;
  Touch touch = Input::GetTouch(0);
  if (touch.phase != TouchPhase::Moved) return;
  fingerDelta = touch.deltaPosition;
  Object& self = GameObject();
  float yaw = self.LocalEulerAngles().y + fingerDelta.x * rotationSpeed;
  self.SetLocalEulerAngles({20.0f, yaw, 0.0f});
  self.Translate({-fingerDelta.x * Time::DeltaTime(), 0.0f, 0.0f});
}

}  // namespace dc
