// The camera brain: picks the live virtual camera and blends between rigs.
#include "engine/camera/CameraBrain.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/scene/World.h"

namespace dc {

// Turns the rig chosen by CameraSystem into the pose and lens of the brain's own object.
// ManagedUpdate notices a change of rig, freezes the last applied view as the start and eases
// towards the new rig's current state. Apply records each result in output_, so a change in
// mid-blend starts from the view on display.
void CameraBrain::OnEnable() {
  if (World* w = GameObject().GetWorld()) w->GetSystem<CameraSystem>().Register(*this);
}

void CameraBrain::OnDisable() {
  if (World* w = GameObject().GetWorld()) w->GetSystem<CameraSystem>().Unregister(*this);
  // live_ and output_ survive, so enabling again cuts to the same rig but can blend to a different
  // one.
  blending_ = false;
}

void CameraBrain::ManagedUpdate(VirtualCameraBase* best, float dt) {
  if (!best) {
    // Returning without Apply leaves the object in place. With hadLive_ cleared, the next rig to
    // appear cuts in rather than blends.
    live_ = nullptr;
    hadLive_ = false;
    blending_ = false;
    return;
  }
  if (best != live_.Get()) {
    // The previous rig may be gone already; the view it left is what we blend from.
    const bool blend = hasOutput_ && hadLive_ && std::isfinite(defaultBlend) && defaultBlend > 0;
    live_ = best;
    hadLive_ = true;
    blending_ = blend;
    // Time counts from the next frame, so a blend's first frame still shows the old view.
    blendElapsed_ = 0;
    blendFrom_ = output_;
  } else if (blending_) {
    blendElapsed_ += dt;
  }
  CameraState s = best->State();
  if (blending_) {
    float t = Clamp01(blendElapsed_ / defaultBlend);
    if (t >= 1) {
      blending_ = false;
    } else {
      // Eases in and out: 0.125 s into a 0.5 s blend, t goes from 0.25 to about 0.156. The clip
      // planes are not blended and switch at once.
      t = t * t * (3 - 2 * t);
      s.position = Lerp(blendFrom_.position, s.position, t);
      s.rotation = Slerp(blendFrom_.rotation, s.rotation, t);
      s.lens.fieldOfView = Lerp(blendFrom_.lens.fieldOfView, s.lens.fieldOfView, t);
    }
  }
  Apply(s);
}

void CameraBrain::Apply(const CameraState& s) {
  output_ = s;
  hasOutput_ = true;
  Object& o = GameObject();
  o.SetPosition(s.position);
  o.SetRotation(s.rotation);
  if (Camera* cam = o.GetComponent<Camera>()) {
    cam->fieldOfView = s.lens.fieldOfView;
    cam->nearClipPlane = s.lens.nearClipPlane;
    cam->farClipPlane = s.lens.farClipPlane;
  }
}

}  // namespace dc
