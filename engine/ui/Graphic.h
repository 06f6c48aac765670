// The base of drawn interface elements: colour and raycast target.
#pragma once

#include "engine/anim/AlphaTarget.h"
#include "engine/math/Math.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace dc {

/// Something the interface draws in its object's rectangle (panel, text, image). The object
/// needs a RectTransform under a Canvas; app/ draws what UiSystem::DrawList() returns.
class Graphic : public Component, public AlphaTarget {
 public:
  /// Colour (or tint of the sprite); its alpha is the fade.
  Color color = Color::White();
  /// A tap on this graphic stops here: it reaches the button it belongs to (on this object or
  /// an ancestor) or, with none, nothing behind it (the world included).
  bool raycastTarget = true;
  /// Rounded corners, in reference pixels (0: square); app/ clamps it to half the short side.
  float cornerRadius = 0;
  /// A soft drop shadow under the shape (panels and plain-colour images).
  bool shadow = false;
  /// An outline of this width in reference pixels (0: none), drawn in `outlineColor`.
  float outlineWidth = 0;
  /// The outline's colour.
  Color outlineColor{0, 0, 0, 0.55f};

  /// The colour's alpha (fades and tweens).
  float GetAlpha() const override { return color.a; }
  /// Sets the colour's alpha, clamped to 0..1.
  void SetAlpha(float alpha) override { color.a = Clamp01(alpha == alpha ? alpha : 0.0f); }
};

}  // namespace dc
