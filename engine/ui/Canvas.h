// The canvas: an interface root with its sorting order.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace dc {

/// The root of an interface tree: its object's descendants are laid out against a reference
/// resolution scaled to the screen, and drawn over the 3D view. A canvas always covers the whole
/// screen (its own RectTransform, if any, is ignored). Canvases draw in ascending sortingOrder,
/// equal orders in creation order; a Canvas further down a tree starts a tree of its own and is
/// hidden with its tree while disabled.
class Canvas : public Component {
 public:
  /// Higher orders draw above lower ones and take taps first.
  int sortingOrder = 0;
  /// The screen size the layout is designed for.
  Vec2 referenceResolution{1280, 720};
  /// 0 scales with the screen width, 1 with its height, in between a blend (logarithmic).
  float matchWidthOrHeight = 0.5f;

  /// Screen pixels per reference pixel for the current Screen size.
  float ScaleFactor() const;
  /// The screen's size in reference pixels (what anchors stretch across).
  Vec2 CanvasSize() const;

  /// Registers the canvas with the UiSystem (drawn and tapped) / unregisters it.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace dc
