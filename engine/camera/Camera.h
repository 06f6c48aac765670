// The camera component: projection, viewport and the main camera.
#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace dc {

/// A half-line from `origin` along the unit vector `direction`.
struct Ray {
  Vec3 origin;
  Vec3 direction = Vec3::Forward();
  /// The point `distance` along the ray.
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A perspective view from its object's world pose (looking along the object's forward, +Z),
/// as the renderer draws it. Screen points are pixels of the current Screen size with the origin
/// at the top-left corner and y growing downward, the same as touches and the pointer.
class Camera : public Component {
 public:
  /// Vertical field of view in degrees (kept within 1..179 when used).
  float fieldOfView = 60;
  /// Distances of the near and far clip planes in world units (0 < near < far).
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  /// Drawing order among cameras: higher draws later, on top.
  float depth = 0;

  void OnEnable() override;
  void OnDisable() override;

  /// Screen width over height.
  float Aspect() const;
  /// World to view space (the inverse of the object's pose without scale).
  Mat4 ViewMatrix() const;
  /// View to clip space for the current lens and screen.
  Mat4 ProjectionMatrix() const;

  /// The world point seen at screen point (x, y), `z` world units ahead of the camera along its
  /// forward; z = 0 gives the camera's own position.
  Vec3 ScreenToWorldPoint(Vec3 screenPoint) const;
  /// Inverse of ScreenToWorldPoint: pixels, and z as the distance ahead along the forward (negative
  /// behind the camera).
  Vec3 WorldToScreenPoint(Vec3 worldPoint) const;
  /// The ray from the near plane through a screen point (taps on 3D objects).
  Ray ScreenPointToRay(Vec2 screenPoint) const;

  /// The first active, enabled camera tagged "MainCamera", else the first active, enabled camera
  /// (creation order), else nullptr.
  static Camera* Main();
  /// Every active, enabled camera in drawing order (depth, then creation order).
  static std::vector<Camera*> AllCameras();

 private:
  struct Lens {
    float fov, nearPlane, farPlane;
  };
  Lens UsableLens() const;
  mutable bool warned_ = false;
};

}  // namespace dc
