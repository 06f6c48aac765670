// A soft band that sweeps across a button.
#pragma once

#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace dc {

/// A bright band sweeping across its object's button, then resting, over and over, while the
/// component is enabled (enable it to draw the eye to a button, disable it to stop). Runs on
/// real time, so it keeps moving while the game is paused. Data only: app/ draws the band.
class ButtonShine : public Component {
 public:
  /// Colour of the band.
  Color color{1, 1, 1, 0.6f};
  /// Band width as a fraction of the button's width.
  float width = 0.25f;
  /// Slant of the band in degrees from vertical.
  float angle = 20;
  /// Seconds for one sweep from the left edge to the right edge.
  float duration = 0.8f;
  /// Seconds of rest between sweeps.
  float interval = 1.5f;

  /// Position of the band's centre across the button, 0 (left) to 1 (right), or a negative
  /// value while resting.
  float Progress() const;

  void OnEnable() override { elapsed_ = 0; }
  /// Advances the sweep by the frame's real time.
  void Update() override;

 private:
  double elapsed_ = 0;
};

}  // namespace dc
