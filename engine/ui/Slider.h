// The slider: a value between bounds shown as a fill.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace dc {

/// A bar showing a value between minValue and maxValue (health bars, bonus meters). Its look is
/// its children: the optional fillRect is stretched across the part the value covers.
class Slider : public Component {
 public:
  /// Where the fill grows from.
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  /// The range of the value.
  float minValue = 0;
  float maxValue = 1;
  /// Where the fill grows from.
  Direction direction = Direction::LeftToRight;
  /// The fill's rectangle (usually a child image); its anchors follow the value.
  Ref<RectTransform> fillRect;

  float Value() const { return value_; }
  /// Clamps into minValue..maxValue (NaN reads minValue) and moves the fill.
  void SetValue(float value);
  /// The value as 0..1 of the range (0 for an empty range).
  float NormalizedValue() const;
  /// Re-applies the clamp and the fill (after changing the range or fillRect).
  void Refresh() { SetValue(value_); }

  void OnEnable() override { Refresh(); }

 private:
  float value_ = 0;
};

}  // namespace dc
