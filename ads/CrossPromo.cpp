// The cross-promotion icon's downloads, rotation and store links.
#include "ads/CrossPromo.h"

namespace dc {

void CrossPromo::ShowCrossPromotionIcon() {}
void CrossPromo::HideCrossPromotionIcon() {}

}  // namespace dc
