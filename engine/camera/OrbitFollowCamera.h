// A rig that orbits and follows its target.
#pragma once

#include <array>

#include "engine/camera/VirtualCameraBase.h"

namespace dc {

/// One ring the free-look camera can sit on: height above the follow target, distance from it,
/// and the field of view its rig uses when the rigs do not share one lens.
struct Orbit {
  float height = 2.5f;
  float radius = 3;
  float fieldOfView = 60;
};

/// The free-look orbit rig around its follow target. The horizontal axis turns it around the
/// target, the vertical axis moves it between the bottom, middle and top rings; it aims at the
/// look-at target, or at the follow target without one. It is a virtual camera like any other to
/// the brain.
class OrbitFollowCamera : public VirtualCameraBase {
 public:
  /// Indices into `orbits`.
  static constexpr int kTop = 0, kMiddle = 1, kBottom = 2;

  /// All rigs use `lens`; when clear each rig uses its ring's field of view (blended by the
  /// vertical axis) and the rest of `lens`.
  bool commonLens = true;
  /// Degrees around the target; 0 looks along +Z (along the target's forward with the
  /// TargetHeading binding), 180 from the other side. Kept within -180..180.
  float xAxisValue = 0;
  /// 0 bottom ring, 0.5 middle, 1 top; kept within 0..1.
  float yAxisValue = 0.5f;
  /// Top, middle and bottom rings.
  std::array<Orbit, 3> orbits = {Orbit{4.5f, 1.75f, 60}, Orbit{2.5f, 3, 60}, Orbit{0.4f, 1.3f, 60}};
  /// Whether the horizontal axis is measured from the world's +Z or the target's heading.
  FollowBinding binding = FollowBinding::World;
  /// Seconds to close most of a gap to the follow target's position; 0 keeps up at once.
  float damping = 0;

  /// The ring for the current vertical axis value (heights, radii and fields of view blended).
  Orbit CurrentOrbit() const;

 protected:
  CameraState ComputeState(float dt, bool snap) override;

 private:
  Vec3 pivot_;
};

}  // namespace dc
