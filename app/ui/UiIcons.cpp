// Vector icons and the game's glyphs drawn with ImGui's draw lists: flat shapes with a dark
// rim, one look for all.
#include "app/ui/UiIcons.h"

#include <imgui.h>

#include <cmath>

#include "engine/math/Math.h"

namespace dc {
namespace {

// Draws icons and glyphs as flat shapes on an ImGui draw list. DrawGlyph walks a glyph's own list
// of shapes, while DrawUiIcon holds a fixed drawing per icon; both skip sizes under 2 and
// invisible tints, then set up a Pen. The Pen maps a square of -1..1 onto the screen and mixes the
// tint into its colours, so the drawings need to know neither place nor size. Later shapes cover
// earlier ones, which is why rims and backs come first.
struct Pen {
  ImDrawList* dl;
  float cx, cy, s;  // centre and half the side: shapes are laid out in -1..1
  Color tint;

  // y grows downwards, as on screen. With cx 100 and s 20, x -0.5 lands at 90; values beyond 1
  // spill outside the square.
  ImVec2 P(float x, float y) const { return {cx + x * s, cy + y * s}; }
  // Components run 0..255 and are multiplied by the tint: white leaves them alone, and a tint
  // alpha of 0.5 takes the rim's 200 down to 100.
  ImU32 C(int r, int g, int b, int a = 255) const {
    return ImGui::ColorConvertFloat4ToU32(
        {r / 255.0f * tint.r, g / 255.0f * tint.g, b / 255.0f * tint.b, a / 255.0f * tint.a});
  }
  ImU32 Rim() const { return C(20, 24, 28, 200); }
  void Circle(float x, float y, float r, ImU32 col, bool rim = false) const {
    // The rim is a whole disc 0.08 larger laid under the fill, so it also shows through a
    // translucent fill.
    if (rim) dl->AddCircleFilled(P(x, y), (r + 0.08f) * s, Rim(), 28);
    dl->AddCircleFilled(P(x, y), r * s, col, 28);
  }
  void Ellipse(float x, float y, float rx, float ry, ImU32 col, float angle = 0,
               bool rim = false) const {
    if (rim) FillEllipse(dl, cx + x * s, cy + y * s, (rx + 0.08f) * s, (ry + 0.08f) * s, Rim(), angle);
    FillEllipse(dl, cx + x * s, cy + y * s, rx * s, ry * s, col, angle);
  }
  void Tri(float x0, float y0, float x1, float y1, float x2, float y2, ImU32 col) const {
    dl->AddTriangleFilled(P(x0, y0), P(x1, y1), P(x2, y2), col);
  }
  // w is in the same units as the coordinates, so lines thicken with the icon.
  void Line(float x0, float y0, float x1, float y1, ImU32 col, float w) const {
    dl->AddLine(P(x0, y0), P(x1, y1), col, w * s);
  }
  void Box(float x0, float y0, float x1, float y1, ImU32 col, float r) const {
    dl->AddRectFilled(P(x0, y0), P(x1, y1), col, r * s);
  }
  void Eye(float x, float y, float r = 0.09f) const {
    Circle(x, y, r, C(255, 255, 255));
    Circle(x + r * 0.2f, y, r * 0.6f, C(20, 20, 24));
  }
};

// Ten points 36 degrees apart, starting straight up: even ones lie at r and odd ones at 0.45 r.
void Star(const Pen& p, float x, float y, float r, ImU32 col) {
  ImVec2 pts[10];
  for (int i = 0; i < 10; ++i) {
    const float a = static_cast<float>(i) * kPi / 5, len = i % 2 ? r * 0.45f : r;
    pts[i] = p.P(x + std::sin(a) * len, y - std::cos(a) * len);
  }
  const ImVec2 c = p.P(x, y);
  // A star is not convex, so it is filled as triangles fanned around the centre; the modulo joins
  // the last point to the first.
  for (int i = 0; i < 10; ++i) p.dl->AddTriangleFilled(c, pts[i], pts[(i + 1) % 10], col);
}

// A teardrop flame: a round bottom narrowing to a point at the top.
void Flame(const Pen& p, float x, float y, float w, float h, ImU32 col) {
  ImDrawList* dl = p.dl;
  dl->PathClear();
  // The round part is centred 0.35 h below y and the tip ends 0.65 h above it. With y 0, w 0.62
  // and h 1.7 the flame runs from about -1.1 at the tip to 1.2 at the bottom, a little past the
  // square.
  const ImVec2 c = p.P(x, y + h * 0.35f);
  dl->PathArcTo(c, w * p.s, 0, kPi, 14);  // the bottom half, left to right under the centre
  // The arc finishes at its left end, so this curve climbs the left side to the tip.
  dl->PathBezierCubicCurveTo(p.P(x - w * 1.1f, y - h * 0.1f), p.P(x - w * 0.1f, y - h * 0.4f),
                             p.P(x + w * 0.15f, y - h * 0.65f), 10);
  // Comes down the right side to the point where the arc began, which closes the outline.
  dl->PathBezierCubicCurveTo(p.P(x + w * 0.6f, y - h * 0.2f), p.P(x + w * 1.15f, y),
                             p.P(x + w, y + h * 0.35f), 10);
  dl->PathFillConvex(col);
}

}  // namespace

// Centre and radii are in draw-list units, not the Pen's -1..1. angle is in radians and turns
// clockwise on screen, since y points down.
void FillEllipse(ImDrawList* dl, float cx, float cy, float rx, float ry, unsigned color,
                 float angle) {
  constexpr int kN = 28;
  ImVec2 pts[kN];
  const float ca = std::cos(angle), sa = std::sin(angle);
  for (int i = 0; i < kN; ++i) {
    const float t = static_cast<float>(i) * 2 * kPi / kN;
    const float x = std::cos(t) * rx, y = std::sin(t) * ry;
    // The offset is turned before the centre is added, so the ellipse spins in place.
    pts[i] = {cx + x * ca - y * sa, cy + x * sa + y * ca};
  }
  dl->AddConvexPolyFilled(pts, kN, color);
}

void DrawGlyph(ImDrawList* dl, const VectorGlyph& glyph, float cx, float cy, float size,
               Color tint) {
  if (size < 2 || tint.a <= 0) return;
  const Pen p{dl, cx, cy, size * 0.5f, tint};
  for (const GlyphShape& g : glyph.shapes) {
    // What v holds depends on the type: a circle has centre and radius, an ellipse adds a second
    // radius and an angle, and a curve reads up to v[6]. rim counts only for circles and ellipses.
    const float* v = g.v;
    const ImU32 col = p.C(g.color.r, g.color.g, g.color.b, g.color.a);
    switch (g.type) {
      case GlyphShape::Type::Circle:
        p.Circle(v[0], v[1], v[2], col, g.rim);
        break;
      case GlyphShape::Type::Ellipse:
        p.Ellipse(v[0], v[1], v[2], v[3], col, v[4], g.rim);
        break;
      case GlyphShape::Type::Triangle:
        p.Tri(v[0], v[1], v[2], v[3], v[4], v[5], col);
        break;
      case GlyphShape::Type::Line:
        p.Line(v[0], v[1], v[2], v[3], col, v[4]);
        break;
      case GlyphShape::Type::Box:
        p.Box(v[0], v[1], v[2], v[3], col, v[4]);
        break;
      case GlyphShape::Type::Curve:
        // The middle point pulls the curve without lying on it. This call bypasses the Pen's shape
        // helpers, so the width is scaled here.
        dl->AddBezierQuadratic(p.P(v[0], v[1]), p.P(v[2], v[3]), p.P(v[4], v[5]), col, v[6] * p.s);
        break;
    }
  }
}

void DrawUiIcon(ImDrawList* dl, UiIcon icon, float cx, float cy, float size, Color tint) {
  if (icon == UiIcon::None || size < 2 || tint.a <= 0) return;
  const Pen p{dl, cx, cy, size * 0.5f, tint};
  switch (icon) {
    case UiIcon::None:
      break;
    case UiIcon::Coin:
      p.Circle(0, 0, 0.9f, p.C(190, 130, 20), true);
      // The face sits 0.04 high, leaving 0.08 of the darker disc above it and 0.16 below, which
      // reads as thickness.
      p.Circle(0, -0.04f, 0.78f, p.C(250, 200, 50));
      p.dl->AddCircle(p.P(0, -0.04f), 0.58f * p.s, p.C(215, 150, 25), 28, 0.1f * p.s);
      Star(p, 0, -0.04f, 0.4f, p.C(255, 235, 140));
      break;
    case UiIcon::Heart: {
      const ImU32 rim = p.Rim(), red = p.C(235, 50, 65);
      // The whole outline is drawn in the rim colour, grown by 0.09, before any red. Rimming each
      // part in turn would leave dark edges where the circles and the triangle overlap.
      for (int pass = 0; pass < 2; ++pass) {
        const float g = pass == 0 ? 0.09f : 0;
        const ImU32 col = pass == 0 ? rim : red;
        p.Circle(-0.4f, -0.3f, 0.45f + g, col);
        p.Circle(0.4f, -0.3f, 0.45f + g, col);
        p.Tri(-0.84f - g, -0.15f, 0.84f + g, -0.15f, 0, 0.85f + g * 1.4f, col);
      }
      p.Ellipse(-0.45f, -0.42f, 0.16f, 0.1f, p.C(255, 170, 175), -0.6f);
      break;
    }
    case UiIcon::Fire:
      // Four flames from dark to pale, each narrower than the last and set lower, so the bright
      // core sits near the bottom.
      Flame(p, 0, 0, 0.62f, 1.7f, p.C(200, 50, 20));
      Flame(p, 0, 0.02f, 0.55f, 1.6f, p.C(255, 110, 20));
      Flame(p, 0.02f, 0.25f, 0.36f, 1.05f, p.C(255, 200, 40));
      Flame(p, 0.02f, 0.45f, 0.18f, 0.55f, p.C(255, 250, 200));
      break;
    case UiIcon::Bite: {
      // Open jaws from the front: an upper and a lower jaw, each with a row of fangs.
      const ImU32 bone = p.C(250, 250, 245), gum = p.C(150, 30, 40);
      p.Box(-0.92f, -0.82f, 0.92f, -0.2f, p.Rim(), 0.32f);
      p.Box(-0.85f, -0.75f, 0.85f, -0.27f, gum, 0.28f);
      p.Box(-0.92f, 0.2f, 0.92f, 0.82f, p.Rim(), 0.32f);
      p.Box(-0.85f, 0.27f, 0.85f, 0.75f, gum, 0.28f);
      for (int i = 0; i < 5; ++i) {
        // Five fangs, 0.32 apart, from -0.64 to 0.64. Upper tips reach 0.02 and lower ones -0.02,
        // so they just overlap in the middle.
        const float x = -0.64f + static_cast<float>(i) * 0.32f;
        p.Tri(x - 0.13f, -0.3f, x + 0.13f, -0.3f, x, 0.02f, bone);
        p.Tri(x - 0.13f, 0.3f, x + 0.13f, 0.3f, x, -0.02f, bone);
      }
      break;
    }
    case UiIcon::Zoom:
      // The handle starts about 0.64 from the lens's centre, inside the ring's stroke of 0.45 to
      // 0.65, so no gap shows between them.
      p.Line(0.3f, 0.3f, 0.85f, 0.85f, p.C(250, 250, 250), 0.28f);
      p.dl->AddCircle(p.P(-0.15f, -0.15f), 0.55f * p.s, p.C(250, 250, 250), 32, 0.2f * p.s);
      p.Line(-0.4f, -0.15f, 0.1f, -0.15f, p.C(250, 250, 250), 0.14f);
      p.Line(-0.15f, -0.4f, -0.15f, 0.1f, p.C(250, 250, 250), 0.14f);
      break;
    case UiIcon::Pause:
      p.Box(-0.55f, -0.7f, -0.12f, 0.7f, p.C(250, 250, 250), 0.12f);
      p.Box(0.12f, -0.7f, 0.55f, 0.7f, p.C(250, 250, 250), 0.12f);
      break;
    case UiIcon::Lock:
      // A full ring; the body painted next hides what lies below -0.2, and the rest is the
      // shackle.
      p.dl->AddCircle(p.P(0, -0.3f), 0.38f * p.s, p.C(200, 200, 210), 24, 0.16f * p.s);
      p.Box(-0.6f, -0.2f, 0.6f, 0.8f, p.C(250, 200, 50), 0.15f);
      p.Circle(0, 0.22f, 0.13f, p.C(90, 60, 20));
      p.Box(-0.05f, 0.22f, 0.05f, 0.55f, p.C(90, 60, 20), 0.03f);
      break;
    case UiIcon::Clock:
      p.Circle(0, 0, 0.85f, p.C(250, 250, 250), true);
      p.Line(0, 0, 0, -0.55f, p.C(30, 30, 36), 0.12f);
      p.Line(0, 0, 0.4f, 0.15f, p.C(30, 30, 36), 0.12f);
      // The hub comes last to cover the joint of the two hands.
      p.Circle(0, 0, 0.1f, p.C(220, 60, 40));
      break;
    case UiIcon::Star:
      // The rim is a larger star from the same centre, since Star has no rim of its own.
      Star(p, 0, 0.05f, 1.0f, p.Rim());
      Star(p, 0, 0.05f, 0.85f, p.C(255, 205, 50));
      break;
  }
}

}  // namespace dc
