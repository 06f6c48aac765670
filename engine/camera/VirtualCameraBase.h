// What every camera rig shares: priority, enable order, the pose it asks for.
#pragma once

#include <cstdint>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class Object;

/// What a camera shows with: field of view (vertical, degrees) and clip planes.
struct LensSettings {
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  constexpr bool operator==(const LensSettings&) const = default;
};

/// A camera pose and lens; what a brain copies onto its Camera.
struct CameraState {
  Vec3 position;
  Quat rotation;
  LensSettings lens;
};

/// How a follow offset or an orbit heading is measured: in world axes, or turned with the
/// follow target's heading (its rotation about the vertical).
enum class FollowBinding : uint8_t { World, TargetHeading };

/// A camera rig a CameraBrain can show: the live one is the active, enabled rig with the highest
/// priority (ties go to the one enabled most recently). Each frame, after the late hooks, every
/// active rig computes its pose and moves its own object there.
class VirtualCameraBase : public Component {
 public:
  /// What the rig moves with (empty: it stays where its object is).
  Ref<Object> follow;
  /// What the rig aims at (empty: it keeps its object's rotation, or its rig's own aim).
  Ref<Object> lookAt;
  /// Higher wins.
  int priority = 10;
  /// The lens the brain's Camera takes while this rig is live.
  LensSettings lens;

  /// A brain shows this rig (or is blending to it).
  bool IsLive() const;
  /// The pose of the last update.
  const CameraState& State() const { return state_; }
  /// Computes this frame's pose and moves the object there; the camera system calls it.
  void UpdateState(float dt);

  /// Becomes a candidate (the newest of its priority); a rig that overrides it calls this one.
  void OnEnable() override;
  /// Stops being a candidate; a rig that overrides it calls this one.
  void OnDisable() override;

 protected:
  /// This frame's pose; `snap` is set on the first update after enabling, so damping starts
  /// at its target.
  virtual CameraState ComputeState(float dt, bool snap);
  /// The share of a gap a damped value closes in `dt` (closes 99% in `damping` seconds).
  static float DampFactor(float damping, float dt);
  /// Rotation about the vertical that matches `o`'s heading.
  static Quat HeadingOf(const Object& o);
  /// Rotation from `from` toward the lookAt target, or `fallback` without one.
  Quat AimFrom(Vec3 from, Quat fallback) const;

 private:
  CameraState state_;
  bool snap_ = true;
};

}  // namespace dc
