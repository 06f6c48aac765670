// The interface's vector icons (coin, heart, fire, bite, zoom, pause, lock) and the painter of
// the game's own glyphs (creature kinds).
#pragma once

#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/VectorGlyph.h"

struct ImDrawList;
struct ImVec2;

namespace dc {

/// Draws the game's `glyph` centred on (cx, cy) inside a square of side `size` pixels, its
/// colours multiplied by `tint`, shapes in order.
void DrawGlyph(ImDrawList* dl, const VectorGlyph& glyph, float cx, float cy, float size,
               Color tint);

/// Draws `icon` centred on (cx, cy) inside a square of side `size` pixels, its own colours
/// multiplied by `tint`; nothing for UiIcon::None.
void DrawUiIcon(ImDrawList* dl, UiIcon icon, float cx, float cy, float size, Color tint);

/// A filled ellipse centred on (cx, cy) with radii rx, ry, turned by `angle` radians.
void FillEllipse(ImDrawList* dl, float cx, float cy, float rx, float ry, unsigned color,
                 float angle = 0);

}  // namespace dc
