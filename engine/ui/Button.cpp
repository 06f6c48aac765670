// The button: tints, press and release, click handlers.
#include "engine/ui/Button.h"

namespace dc {

Color Button::TintColor() const {
  if (!interactable) return disabledColor;
  return IsPressed() ? pressedColor : normalColor;
}

}  // namespace dc
