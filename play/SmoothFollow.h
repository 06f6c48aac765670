// Follows a target at an offset by a fixed fraction per physics step, looking at it.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class Object;

/// Follows a target at an offset with a fixed fraction per physics step, looking at it.
class SmoothFollow : public Component {
 public:
  /// Object followed and looked at.
  Ref<Object> target;
  /// World offset from the target.
  Vec3 offset;
  /// Fraction of the remaining way covered per physics step, clamped to 0..1.
  float smoothSpeed = 0.125f;

  /// One smoothing step toward target + offset, then turns toward the target.
  void FixedUpdate() override;

 private:
  bool warnedNoTarget_ = false;
};

}  // namespace dc
