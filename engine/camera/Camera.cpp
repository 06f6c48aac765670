// The camera component: projection, viewport and the main camera.
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraSystem.h"
#include "engine/input/Screen.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"

namespace dc {

// Maps between world space and screen pixels through a perspective lens, and answers which cameras
// are in use. The projection, both point conversions and the pick ray take their lens from
// UsableLens, so they agree even when the public fields hold bad values. ScreenToWorldPoint and
// WorldToScreenPoint undo each other, and ScreenPointToRay is built on the first. OnEnable and
// OnDisable keep the camera in the world's CameraSystem, whose list Main and AllCameras read.
float Camera::Aspect() const {
  return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

// Repairs a copy and leaves the public fields as they were set. A field of view of 200 becomes 179
// and NaN becomes 60. The warning appears once per camera, because warned_ is not reset here.
Camera::Lens Camera::UsableLens() const {
  Lens l{fieldOfView, nearClipPlane, farClipPlane};
  bool ok = std::isfinite(l.fov) && l.fov >= 1 && l.fov <= 179 && std::isfinite(l.nearPlane) &&
            l.nearPlane > 0 && std::isfinite(l.farPlane) && l.farPlane > l.nearPlane;
  if (ok) return l;
  if (!warned_) {
    warned_ = true;
    LogWarning("Camera on \"" + GameObject().Name() + "\": field of view " +
               std::to_string(fieldOfView) + ", near " + std::to_string(nearClipPlane) + ", far " +
               std::to_string(farClipPlane) + " cannot be used; clamped");
  }
  l.fov = std::isfinite(l.fov) ? Clamp(l.fov, 1, 179) : 60;
  l.nearPlane = std::isfinite(l.nearPlane) && l.nearPlane > 0 ? l.nearPlane : 0.01f;
  // The near plane must be settled first, since far is checked against the repaired value: near 10
  // with far 5 gives far 1010.
  if (!std::isfinite(l.farPlane) || l.farPlane <= l.nearPlane) l.farPlane = l.nearPlane + 1000;
  return l;
}

Mat4 Camera::ViewMatrix() const {
  const Object& o = GameObject();
  // Unit scale replaces the object's own, so a scaled object does not stretch the view.
  return Mat4::TRS(o.Position(), o.Rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::ProjectionMatrix() const {
  Lens l = UsableLens();
  return Mat4::Perspective(l.fov, Aspect(), l.nearPlane, l.farPlane);
}

// Works back from pixels to the range -1..1, then widens by depth. With a 90 degree lens on a 1000
// x 500 screen, (1000, 0, 10) is the top-right corner and gives (20, 10, 10) in view space.
Vec3 Camera::ScreenToWorldPoint(Vec3 p) const {
  const float tanHalf = std::tan(UsableLens().fov * kDeg2Rad * 0.5f);
  const float ndcX = 2 * p.x / Screen::Width() - 1;
  const float ndcY = 1 - 2 * p.y / Screen::Height();
  Vec3 view{ndcX * tanHalf * Aspect() * p.z, ndcY * tanHalf * p.z, p.z};
  const Object& o = GameObject();
  return o.Position() + o.Rotation() * view;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Object& o = GameObject();
  Vec3 v = o.Rotation().Inverse() * (world - o.Position());
  // The nudge avoids dividing by zero below and keeps the sign, so a point just behind stays
  // behind.
  if (std::fabs(v.z) < 1e-6f) v.z = v.z < 0 ? -1e-6f : 1e-6f;  // in the camera's plane
  const float tanHalf = std::tan(UsableLens().fov * kDeg2Rad * 0.5f);
  const float ndcX = v.x / (v.z * tanHalf * Aspect());
  const float ndcY = v.y / (v.z * tanHalf);
  return {(ndcX + 1) * 0.5f * Screen::Width(), (1 - ndcY) * 0.5f * Screen::Height(), v.z};
}

Ray Camera::ScreenPointToRay(Vec2 p) const {
  const float nearPlane = UsableLens().nearPlane;
  // Two points under the same pixel, one unit apart in depth, fix the line of sight; the ray
  // starts on the near plane.
  Vec3 onNear = ScreenToWorldPoint({p.x, p.y, nearPlane});
  Vec3 onFar = ScreenToWorldPoint({p.x, p.y, nearPlane + 1});
  return {onNear, (onFar - onNear).Normalized()};
}

// Cameras keep their own list while active and enabled, so the per-frame queries below never
// walk the scene.
void Camera::OnEnable() {
  if (World* w = GameObject().GetWorld()) w->GetSystem<CameraSystem>().Register(*this);
}

void Camera::OnDisable() {
  if (World* w = GameObject().GetWorld()) {
    if (auto* cams = w->FindSystem<CameraSystem>()) cams->Unregister(*this);
  }
}

std::vector<Camera*> Camera::AllCameras() {
  World* w = World::Current();
  auto* system = w ? w->FindSystem<CameraSystem>() : nullptr;
  if (!system) return {};
  std::vector<Camera*> cams = system->Cameras();
  // Sorts a copy, so the system's creation order is untouched. The sort must be stable to keep
  // that order among equal depths: A, B, C with depths 1, 0, 1 come out as B, A, C.
  std::stable_sort(cams.begin(), cams.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cams;
}

// Depth plays no part here: the list is in creation order, so the earliest tagged camera wins.
Camera* Camera::Main() {
  World* w = World::Current();
  auto* system = w ? w->FindSystem<CameraSystem>() : nullptr;
  if (!system) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : system->Cameras()) {
    if (c->GameObject().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

}  // namespace dc
