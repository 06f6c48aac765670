// What every camera rig shares: priority, enable order, the pose it asks for.
#include "engine/camera/VirtualCameraBase.h"

#include <cmath>

#include "engine/camera/CameraSystem.h"
#include "engine/scene/World.h"

namespace dc {

// Runs the life of a rig. Enabling registers it and requests a snap; UpdateState then asks the
// overridable ComputeState for a view, keeps it in state_ and moves the rig's object there. The
// static helpers and AimFrom give derived rigs common damping, heading and aiming.
bool VirtualCameraBase::IsLive() const {
  World* w = GameObject().GetWorld();
  CameraSystem* s = w ? w->FindSystem<CameraSystem>() : nullptr;
  return s && s->IsLive(*this);
}

void VirtualCameraBase::UpdateState(float dt) {
  // The first update after enabling snaps, so damping does not glide in from a stale position.
  state_ = ComputeState(dt, snap_);
  snap_ = false;
  Object& o = GameObject();
  // ComputeState reads this pose back next frame, so a rig without targets holds still.
  o.SetPosition(state_.position);
  o.SetRotation(state_.rotation);
}

void VirtualCameraBase::OnEnable() {
  snap_ = true;
  if (World* w = GameObject().GetWorld()) w->GetSystem<CameraSystem>().Register(*this);
}

void VirtualCameraBase::OnDisable() {
  if (World* w = GameObject().GetWorld()) w->GetSystem<CameraSystem>().Unregister(*this);
}

CameraState VirtualCameraBase::ComputeState(float, bool) {
  const Object& o = GameObject();
  return {o.Position(), AimFrom(o.Position(), o.Rotation()), lens};
}

// Gives the share of the gap to close this frame. The exponential makes it independent of frame
// rate: with damping 1, two steps of 0.5 s each leave 10%, together the same 1% as one full step.
float VirtualCameraBase::DampFactor(float damping, float dt) {
  if (!(damping > 0) || !std::isfinite(damping)) return 1;
  return 1 - std::exp(-4.605f * dt / damping);  // e^-4.605 = 1%
}

// Keeps only the turn about the vertical axis, so a target's pitch or roll does not tilt the rig's
// offset.
Quat VirtualCameraBase::HeadingOf(const Object& o) {
  Vec3 f = o.Forward();
  if (f.x * f.x + f.z * f.z < 1e-12f) return Quat{};
  return Quat::AngleAxis(std::atan2(f.x, f.z) * kRad2Deg, Vec3::Up());
}

Quat VirtualCameraBase::AimFrom(Vec3 from, Quat fallback) const {
  Object* target = lookAt.Get();
  if (!target) return fallback;
  Vec3 dir = target->Position() - from;
  // A target almost at the camera's position gives no usable direction, so the fallback is kept.
  return dir.SqrLength() > 1e-10f ? Quat::LookRotation(dir) : fallback;
}

}  // namespace dc
