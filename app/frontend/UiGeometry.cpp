// Interface geometry: radial fill fans and the shine band's clipped shape.
#include "app/frontend/UiGeometry.h"

#include <cmath>

namespace dc {
namespace {

// The point of the unit square's edge in the direction `theta` from its centre, measured
// clockwise on screen from straight up.
Vec2 EdgePoint(float theta) {
  Vec2 d{std::sin(theta), -std::cos(theta)};
  float m = std::max(std::fabs(d.x), std::fabs(d.y));
  return {0.5f + 0.5f * d.x / m, 0.5f + 0.5f * d.y / m};
}

}  // namespace

RadialFan RadialFill(float amount, int origin, bool clockwise) {
  RadialFan fan;
  if (!(amount > 0)) return fan;
  amount = std::min(amount, 1.0f);
  // Start angles clockwise from the top: bottom 180, right 90, top 0, left 270 degrees.
  const float starts[] = {kPi, kPi * 0.5f, 0, kPi * 1.5f};
  const float start = starts[origin >= 0 && origin < 4 ? origin : 0];
  const float sweep = amount * 2 * kPi * (clockwise ? 1.0f : -1.0f);
  fan.points[fan.count++] = {0.5f, 0.5f};
  fan.points[fan.count++] = EdgePoint(start);
  // The square's corners sit at 45 + k * 90 degrees; each one inside the sweep bends the edge.
  const float quarter = kPi * 0.5f, eps = 1e-5f, end = start + sweep;
  float c = kPi * 0.25f + std::floor((start - kPi * 0.25f) / quarter) * quarter;
  if (clockwise) {
    while (c <= start + eps) c += quarter;
    for (; c < end - eps; c += quarter) fan.points[fan.count++] = EdgePoint(c);
  } else {
    while (c >= start - eps) c -= quarter;
    while (c < start - quarter - eps) c += quarter;
    for (; c > end + eps; c -= quarter) fan.points[fan.count++] = EdgePoint(c);
  }
  fan.points[fan.count++] = EdgePoint(start + sweep);
  return fan;
}

std::array<Vec2, 4> ShineBand(Vec2 min, Vec2 max, float progress, float width, float angleDeg) {
  const float w = max.x - min.x, h = max.y - min.y;
  const float cx = min.x + Clamp01(progress) * w;
  const float half = 0.5f * width * w;
  const float lean = std::tan(Clamp(angleDeg, -80, 80) * kDeg2Rad) * h * 0.5f;
  return {Vec2{cx - half + lean, min.y}, Vec2{cx + half + lean, min.y},
          Vec2{cx + half - lean, max.y}, Vec2{cx - half - lean, max.y}};
}

}  // namespace dc
