// The price label component.
#include "menu/CrocLockCheck.h"

#include <string>

#include "engine/ui/Text.h"

namespace dc {

void CrocLockCheck::PriceUpdate() {
  if (Text* t = PriceText.Get()) t->text = std::to_string(CrocPrice);
}

}  // namespace dc
