// The menu's hand-off to the cross-promotion icon.
#include "menu/PromoIcon.h"

#include "ads/CrossPromo.h"

namespace dc {

void ShowPromoIcon(bool shown) {
  if (shown)
    CrossPromo::ShowCrossPromotionIcon();
  else
    CrossPromo::HideCrossPromotionIcon();
}

}  // namespace dc
