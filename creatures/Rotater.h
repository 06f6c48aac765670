// Spins its object about its vertical axis.
#pragma once

#include "engine/scene/Component.h"

namespace dc {

/// Spins its object about its own vertical axis at 40 degrees per second of game time.
class Rotater : public Component {
 public:
  /// Spin rate in degrees per second; fixed, not a designer value.
  float MoveSpeed = 40.0f;

  /// Turns by MoveSpeed x the step time.
  void FixedUpdate() override;
  /// Disables the object's own animator (animation event).
  void disableAnima();
};

}  // namespace dc
