// A rig placed at a fixed offset from what it follows and looks at.
#include "engine/camera/VirtualCamera.h"

#include "engine/scene/Object.h"

namespace dc {

CameraState VirtualCamera::ComputeState(float dt, bool snap) {
  const Object& o = GameObject();
  Vec3 pos = o.Position();
  if (Object* target = follow.Get()) {
    Vec3 offset =
        binding == FollowBinding::TargetHeading ? HeadingOf(*target) * followOffset : followOffset;
    Vec3 desired = target->Position() + offset;
    damped_ = snap ? desired : Lerp(damped_, desired, DampFactor(damping, dt));
    pos = damped_;
  }
  return {pos, AimFrom(pos, o.Rotation()), lens};
}

}  // namespace dc
