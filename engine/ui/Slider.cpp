// The slider: a value between bounds shown as a fill.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace dc {

// Clamps the value and shows it by moving the fill's anchors along one axis, leaving the other
// axis and the fill's sizeDelta alone. The bounds may be given in either order.
void Slider::SetValue(float value) {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  value_ = value == value ? Clamp(value, lo, hi) : lo;
  RectTransform* fill = fillRect.Get();
  if (!fill) return;
  float n = NormalizedValue();
  switch (direction) {
    case Direction::LeftToRight:
      fill->anchorMin.x = 0;
      fill->anchorMax.x = n;
      break;
    case Direction::RightToLeft:
      fill->anchorMin.x = 1 - n;
      fill->anchorMax.x = 1;
      break;
    case Direction::BottomToTop:  // interface y grows downward
      fill->anchorMin.y = 1 - n;
      fill->anchorMax.y = 1;
      break;
    case Direction::TopToBottom:
      fill->anchorMin.y = 0;
      fill->anchorMax.y = n;
      break;
  }
}

float Slider::NormalizedValue() const {
  float range = maxValue - minValue;
  // The negated test also catches a NaN range. With bounds 10 and 0, value 4 gives -6 / -10 = 0.6.
  if (!(std::abs(range) > 1e-9f)) return 0;
  return Clamp01((value_ - minValue) / range);
}

}  // namespace dc
