// A small vector picture as data: filled shapes in a -1..1 square that app/ paints.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace dc {

/// A colour of a glyph, 8 bits a channel; the image's tint multiplies it when drawn.
struct GlyphColor {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

/// One filled shape of a glyph. Coordinates are in the glyph's square, -1..1, y down.
struct GlyphShape {
  /// What `v` holds.
  enum class Type : std::uint8_t {
    Circle,    ///< x, y, radius
    Ellipse,   ///< x, y, rx, ry, angle (radians)
    Triangle,  ///< x0, y0, x1, y1, x2, y2
    Line,      ///< x0, y0, x1, y1, width
    Box,       ///< x0, y0, x1, y1, corner radius
    Curve,     ///< x0, y0, control x, control y, x1, y1, width (a quadratic stroke)
  };
  /// The shape.
  Type type = Type::Circle;
  /// Its numbers, as `type` says.
  float v[7] = {};
  /// Its colour.
  GlyphColor color;
  /// Circles and ellipses: drawn over a dark rim 0.08 wider first.
  bool rim = false;
};

/// A picture the game describes and app/ draws, shapes in order (later ones on top), so the
/// engine draws pictures it knows nothing about.
struct VectorGlyph {
  /// The shapes, back to front.
  std::vector<GlyphShape> shapes;

  /// The dark rim colour circles and ellipses may carry.
  static constexpr GlyphColor kRim{20, 24, 28, 200};

  /// Adds a circle.
  VectorGlyph& Circle(float x, float y, float r, GlyphColor c, bool rim = false) {
    return Add(GlyphShape::Type::Circle, {x, y, r}, c, rim);
  }
  /// Adds an ellipse turned by `angle` radians.
  VectorGlyph& Ellipse(float x, float y, float rx, float ry, GlyphColor c, float angle = 0,
                       bool rim = false) {
    return Add(GlyphShape::Type::Ellipse, {x, y, rx, ry, angle}, c, rim);
  }
  /// Adds a triangle.
  VectorGlyph& Tri(float x0, float y0, float x1, float y1, float x2, float y2, GlyphColor c) {
    return Add(GlyphShape::Type::Triangle, {x0, y0, x1, y1, x2, y2}, c, false);
  }
  /// Adds a straight stroke `w` wide.
  VectorGlyph& Line(float x0, float y0, float x1, float y1, GlyphColor c, float w) {
    return Add(GlyphShape::Type::Line, {x0, y0, x1, y1, w}, c, false);
  }
  /// Adds a box with rounded corners of radius `r`.
  VectorGlyph& Box(float x0, float y0, float x1, float y1, GlyphColor c, float r) {
    return Add(GlyphShape::Type::Box, {x0, y0, x1, y1, r}, c, false);
  }
  /// Adds a quadratic stroke from (x0, y0) through control (cx, cy) to (x1, y1), `w` wide.
  VectorGlyph& Curve(float x0, float y0, float cx, float cy, float x1, float y1, GlyphColor c,
                     float w) {
    return Add(GlyphShape::Type::Curve, {x0, y0, cx, cy, x1, y1, w}, c, false);
  }
  /// Adds an eye: a white circle of radius `r` with a dark pupil looking right.
  VectorGlyph& Eye(float x, float y, float r = 0.09f) {
    Circle(x, y, r, {255, 255, 255});
    return Circle(x + r * 0.2f, y, r * 0.6f, {20, 20, 24});
  }

 private:
  VectorGlyph& Add(GlyphShape::Type type, std::initializer_list<float> v, GlyphColor c, bool rim) {
    GlyphShape s;
    s.type = type;
    int i = 0;
    for (float f : v) s.v[i++] = f;
    s.color = c;
    s.rim = rim;
    shapes.push_back(s);
    return *this;
  }
};

}  // namespace dc
