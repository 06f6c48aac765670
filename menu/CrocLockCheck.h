// A price label component (the menu controller keeps a per-skin record of the same name).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class Text;

/// Shows a designer price on a label.
class CrocLockCheck : public Component {
 public:
  /// Where the price is shown.
  Ref<Text> PriceText;
  /// The price.
  int CrocPrice = 0;
  /// Lock flag kept with the price; nothing reads it.
  bool IsUnlock = false;

  /// PriceText shows CrocPrice in decimal.
  void PriceUpdate();
};

}  // namespace dc
