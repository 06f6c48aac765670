// The button: tints, press and release, click handlers.
#pragma once

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiEvent.h"

namespace dc {

/// A tappable button over its object's rectangle. A tap that lands on it (or on a graphic of its
/// object or its descendants) while it is active, enabled and interactable presses it; releasing
/// over it clicks it. A button that is not interactable, disabled or inactive lets taps through
/// to whatever lies below. The graphics on the button's own object are drawn tinted by
/// TintColor().
class Button : public Component {
 public:
  /// False: the button looks disabled and taps pass through it.
  bool interactable = true;
  /// Runs on release over the button.
  UiEvent onClick;
  /// Runs when a finger goes down on the button (held buttons: fire).
  UiEvent onPress;
  /// Runs when the finger that pressed the button lifts, wherever it is, even if the button has
  /// become non-interactable, disabled or inactive meanwhile; not once it is destroyed.
  UiEvent onRelease;

  /// Tints for the normal, pressed and non-interactable looks.
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// The look for the current state tints the graphics of its descendants too (labels on a
  /// disabled button grey with it), not only those on its own object.
  bool tintChildren = false;

  /// Active, enabled and interactable: taps reach it.
  bool IsUsable() const { return interactable && IsActiveAndEnabled(); }
  /// Held by at least one finger.
  bool IsPressed() const { return pressCount_.n > 0; }
  /// The look for the current state: disabled, pressed or normal.
  Color TintColor() const;

 private:
  friend class UiSystem;
  // Runtime only: a copy starts unpressed.
  struct Count {
    int n = 0;
    Count() = default;
    Count(const Count&) {}
    Count& operator=(const Count&) { return *this; }
  };
  Count pressCount_;
};

}  // namespace dc
