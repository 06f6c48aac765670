// Interface rectangles and their arithmetic.
#pragma once

#include <algorithm>

#include "engine/math/Math.h"

namespace dc {

/// An axis-aligned rectangle: top-left corner (x, y) and size, y growing downward (screen and
/// interface space).
struct Rect {
  /// Top-left corner and size.
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  /// Exact comparison.
  constexpr bool operator==(const Rect&) const = default;
  constexpr Vec2 Min() const { return {x, y}; }
  constexpr Vec2 Max() const { return {x + width, y + height}; }
  constexpr Vec2 Size() const { return {width, height}; }
  constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Inside, edges included; a rectangle flipped by a negative scale still counts its area.
  bool Contains(Vec2 p) const {
    float x0 = std::min(x, x + width), x1 = std::max(x, x + width);
    float y0 = std::min(y, y + height), y1 = std::max(y, y + height);
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
  }
};

}  // namespace dc
