// Interface layout: anchors, pivot and size against the 1280x720 reference.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace dc {

/// Placement of an interface object inside its parent's rectangle, in reference pixels of its
/// Canvas. Interface space has its origin at the top-left corner and y growing downward, like
/// the screen: anchor (0, 0) is the parent's top-left corner, (1, 1) its bottom-right, and a
/// positive anchoredPosition.y moves the object down.
/// The anchors pick a point (or, when min and max differ, a stretched area) of the parent; the
/// object's pivot sits at that point plus anchoredPosition; its size is the anchored area plus
/// sizeDelta. The object's local scale (x, y) scales it and its children about the pivot. An
/// object without a RectTransform under a canvas fills its parent.
class RectTransform : public Component {
 public:
  /// Anchors as fractions of the parent (0, 0 top-left); centred by default.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  /// The point of this rectangle that sits at the anchor, as fractions of its size.
  Vec2 pivot{0.5f, 0.5f};
  /// Offset of the pivot from the anchor point, reference pixels, +y down.
  Vec2 anchoredPosition;
  /// Size beyond the anchored area (the whole size when the anchors meet).
  Vec2 sizeDelta{100, 100};

  /// Fills the parent: anchors at its corners, no offset, no extra size.
  void StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
  }

  /// The rectangle on screen in pixels (top-left origin, y down), laid out from the nearest
  /// Canvas up the hierarchy for the current Screen size; against the bare screen at scale 1
  /// without one.
  Rect ScreenRect() const;

  /// A parent's frame: where its local (0, 0) lands in canvas space, canvas units per local
  /// unit, and its local size.
  struct Frame {
    Vec2 origin;
    Vec2 scale{1, 1};
    Vec2 size;
  };
  /// This rectangle's frame inside `parent`, given the object's local scale.
  Frame Place(const Frame& parent, Vec2 localScale) const;
};

}  // namespace dc
