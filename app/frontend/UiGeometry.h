// Interface geometry: radial fill fans and the shine band's clipped shape.
#pragma once

#include <array>

#include "engine/math/Math.h"

namespace dc {

/// The visible part of a radially filled image as a triangle fan in unit-rectangle space
/// (0..1, y down): points[0] is the centre, the rest run along the rectangle's edge through the
/// sweep. `origin` is where the sweep starts (0 bottom, 1 right, 2 top, 3 left), `clockwise` its
/// direction on screen. An amount of 0 (or less) gives no points.
struct RadialFan {
  std::array<Vec2, 8> points{};
  int count = 0;
};
RadialFan RadialFill(float amount, int origin, bool clockwise);

/// A shine band's four corners on a button rectangle (screen space, y down): top-left,
/// top-right, bottom-right, bottom-left. `progress` 0..1 places the band's centre from the left
/// edge to the right edge, `width` is a fraction of the rectangle's width and `angleDeg` slants
/// it from vertical (the top leans right for positive angles).
std::array<Vec2, 4> ShineBand(Vec2 min, Vec2 max, float progress, float width, float angleDeg);

}  // namespace dc
