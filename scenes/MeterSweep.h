// The bonus meter's own motion on the level-complete screen.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class Slider;

/// Sweeps a slider's value back and forth from 0 to 1 and back, once each `period` game
/// seconds, as long as it is enabled (the meter the player stops with the bonus ad).
class MeterSweep : public Component {
 public:
  /// The slider moved.
  Ref<Slider> meter;
  /// Game seconds for one run there and back.
  float period = 2;

  /// Moves the value.
  void Update() override;

 private:
  float phase_ = 0;
};

}  // namespace dc
