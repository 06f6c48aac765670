// The fade interface: anything whose opacity a tween can drive.
#pragma once

namespace dc {

/// Anything whose opacity a fade can drive (interface images and texts implement it).
/// A component that implements it is found by the Tween on the same object.
class AlphaTarget {
 public:
  virtual ~AlphaTarget() = default;
  /// Current opacity, 0 (invisible) to 1 (opaque).
  virtual float GetAlpha() const = 0;
  /// Sets the opacity; callers pass values in 0..1.
  virtual void SetAlpha(float alpha) = 0;
};

}  // namespace dc
