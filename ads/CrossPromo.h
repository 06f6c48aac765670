// The cross-promotion icon: downloads the publisher's game list and rotates through its icons.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Instance.h"

namespace dc {

/// Advertises the publisher's other games of this game's category with a small icon; one
/// instance survives scene loads and the menus show and hide it through the class-level calls.
class CrossPromo : public Component {
 public:
  /// The live instance; the class-level operations act on it (nothing happens while unset).
  static inline Instance<CrossPromo> i;

  /// Shows the icon, or remembers the wish until the first picture arrives.
  static void ShowCrossPromotionIcon();
  /// Hides the icon and pauses the rotation until the next show.
  static void HideCrossPromotionIcon();
};

}  // namespace dc
