// A rig placed at a fixed offset from what it follows and looks at.
#pragma once

#include "engine/camera/VirtualCameraBase.h"

namespace dc {

/// A plain rig: placed at the follow target plus an offset (when it has one), aimed at the
/// look-at target (when it has one).
class VirtualCamera : public VirtualCameraBase {
 public:
  /// From the follow target to the camera, in world axes or the target's heading (binding).
  Vec3 followOffset = {0, 2, -6};
  /// Whether the offset turns with the target.
  FollowBinding binding = FollowBinding::World;
  /// Seconds to close most of a gap to the follow position; 0 keeps up at once.
  float damping = 0;

 protected:
  CameraState ComputeState(float dt, bool snap) override;

 private:
  Vec3 damped_;
};

}  // namespace dc
