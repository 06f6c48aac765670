// Touch-drag camera: turns and slides its object with the first touch's movement.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace dc {

/// Turns and slides its object with the movement of the first touch (touch-drag camera).
class CameraMovement : public Component {
 public:
  /// Last movement of the first touch, in screen pixels.
  Vec2 fingerDelta;
  /// Degrees of yaw per pixel of horizontal drag.
  float rotationSpeed = 0.5f;

  /// While the first touch moves: yaw by the drag, pitch 20, slide along world x by the drag's
  /// pixels x (1/60 s x the time scale), the same for one drag at any frame rate.
  void Update() override;
};

}  // namespace dc
