// A coloured interface rectangle.
#pragma once

#include "engine/ui/Graphic.h"

namespace dc {

/// A plain coloured rectangle (backgrounds, covers, popups).
class Panel : public Graphic {
 public:
  /// A white panel.
  Panel() = default;
  /// A panel of `c`.
  explicit Panel(Color c) { color = c; }
};

}  // namespace dc
