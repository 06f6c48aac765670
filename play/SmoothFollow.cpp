// Follows a target at an offset by a fixed fraction per physics step, looking at it.
#include "play/SmoothFollow.h"

#include "engine/scene/Object.h"
#include "engine/services/Log.h"

namespace dc {

void SmoothFollow::FixedUpdate() {
  Object* t = target.Get();
  if (!t) {
    if (!warnedNoTarget_) {
      LogWarning("SmoothFollow on \"" + GameObject().Name() + "\" has no target; it stays put");
      warnedNoTarget_ = true;
    }
    return;
  }
  Object& self = GameObject();
  Vec3 desired = t->Position() + offset;
  Vec3 current = self.Position();
  self.SetPosition(current + (desired - current) * Clamp(smoothSpeed, 0.0f, 1.0f));
  self.LookAt(t->Position());
}

}  // namespace dc
