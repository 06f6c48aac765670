// A rig that orbits and follows its target.
#include "engine/camera/OrbitFollowCamera.h"

#include <cmath>

#include "engine/scene/Object.h"

namespace dc {
namespace {

// Places a camera on a ring around a smoothed pivot that trails the follow target. The vertical
// axis blends neighbouring rings in CurrentOrbit, and ComputeState turns the result and the
// horizontal axis into a position, aim and lens. pivot_ carries the smoothing from one frame to
// the next.
Orbit Blend(const Orbit& a, const Orbit& b, float t) {
  return {Lerp(a.height, b.height, t), Lerp(a.radius, b.radius, t),
          Lerp(a.fieldOfView, b.fieldOfView, t)};
}

// The result is above -180 and at most 180: 190 becomes -170, and -180 becomes 180.
float WrapDegrees(float deg) {
  if (!std::isfinite(deg)) return 0;
  deg = std::fmod(deg, 360.0f);
  if (deg > 180) deg -= 360;
  if (deg <= -180) deg += 360;
  return deg;
}

}  // namespace

// Each half of the axis spans one pair of rings. With the default rings, 0.25 is halfway from
// bottom to middle: height 1.45, radius 2.15.
Orbit OrbitFollowCamera::CurrentOrbit() const {
  float y = std::isfinite(yAxisValue) ? Clamp01(yAxisValue) : 0.5f;
  return y < 0.5f ? Blend(orbits[kBottom], orbits[kMiddle], y * 2)
                  : Blend(orbits[kMiddle], orbits[kTop], (y - 0.5f) * 2);
}

CameraState OrbitFollowCamera::ComputeState(float dt, bool snap) {
  xAxisValue = WrapDegrees(xAxisValue);
  yAxisValue = std::isfinite(yAxisValue) ? Clamp01(yAxisValue) : 0.5f;
  const Orbit ring = CurrentOrbit();
  LensSettings l = lens;
  if (!commonLens) l.fieldOfView = ring.fieldOfView;

  const Object& o = GameObject();
  Object* target = follow.Get();
  if (!target) return {o.Position(), AimFrom(o.Position(), o.Rotation()), l};

  // Only the pivot is damped, so the target's movement lags while axis changes act at once.
  pivot_ = snap ? target->Position() : Lerp(pivot_, target->Position(), DampFactor(damping, dt));
  Quat heading = Quat::AngleAxis(xAxisValue, Vec3::Up());
  if (binding == FollowBinding::TargetHeading) heading = HeadingOf(*target) * heading;
  // The negative radius puts the camera behind the pivot at angle 0, looking along +Z.
  Vec3 pos = pivot_ + Vec3{0, ring.height, 0} + heading * Vec3{0, 0, -ring.radius};
  Quat aim = Quat::LookRotation(pivot_ - pos);
  return {pos, AimFrom(pos, aim), l};
}

}  // namespace dc
