// The menu's hand-off to the cross-promotion icon.
#include "menu/PromoIcon.h"

namespace dc {

// The icon's class-level show and hide operations join here once the icon is in the game.
void ShowPromoIcon(bool /*shown*/) {}

}  // namespace dc
