// The interface's vector icons (creature kinds, coin, heart, fire, bite, zoom, pause, lock).
#pragma once

#include "engine/render/Color.h"
#include "engine/ui/Image.h"

struct ImDrawList;
struct ImVec2;

namespace dc {

/// Draws `icon` centred on (cx, cy) inside a square of side `size` pixels, its own colours
/// multiplied by `tint`; nothing for UiIcon::None.
void DrawUiIcon(ImDrawList* dl, UiIcon icon, float cx, float cy, float size, Color tint);

/// A filled ellipse centred on (cx, cy) with radii rx, ry, turned by `angle` radians.
void FillEllipse(ImDrawList* dl, float cx, float cy, float rx, float ry, unsigned color,
                 float angle = 0);

}  // namespace dc
