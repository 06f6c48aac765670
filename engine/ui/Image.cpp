// The image: a texture with horizontal, vertical or radial fill.
#include "engine/ui/Image.h"

namespace dc {

void Image::SetFillAmount(float amount) { fillAmount_ = amount == amount ? Clamp01(amount) : 0.0f; }

// An amount of 0.25 gives {0.75, 0, 0.25, 1} for horizontal origin 1. Since y runs down, vertical
// origin 0 gives {0, 0.75, 1, 0.25}, the bottom quarter.
Rect Image::FillFraction() const {
  float f = fillAmount_;
  switch (fillMethod) {
    case FillMethod::Horizontal:
      return fillOrigin == 1 ? Rect{1 - f, 0, f, 1} : Rect{0, 0, f, 1};
    case FillMethod::Vertical:
      return fillOrigin == 1 ? Rect{0, 0, 1, f} : Rect{0, 1 - f, 1, f};
    case FillMethod::Radial360:
      break;
  }
  return {0, 0, 1, 1};
}

Rect Image::DrawRect(Rect rect) const {
  if (!preserveAspect || !sprite || sprite->Height() == 0 || rect.height == 0) return rect;
  float spriteAspect = static_cast<float>(sprite->Width()) / sprite->Height();
  float rectAspect = rect.width / rect.height;
  // A sprite wider than the rectangle is limited by width: 200x100 in a 100x100 rectangle becomes
  // 100x50, moved down by 25.
  if (spriteAspect > rectAspect) {
    float h = rect.width / spriteAspect;
    return {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
  }
  float w = rect.height * spriteAspect;
  return {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
}

}  // namespace dc
