// A marker an object shows on the minimap.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace dc {

/// The shape a marker is drawn with.
enum class MarkerIcon : uint8_t { Dot, Arrow, Square, Diamond, Star };

/// Shows its object on the minimap while the object is active, the component enabled and the
/// marker not hidden.
class MinimapMarker : public Component {
 public:
  /// Packed 0xRRGGBBAA.
  uint32_t color = 0xFFFFFFFF;
  /// Shape drawn.
  MarkerIcon icon = MarkerIcon::Dot;
  /// Drawing scale (1 is the minimap's standard marker size).
  float size = 1;

  /// Takes the marker off the map (a caught or burnt creature) until Show().
  void Hide() { hidden_ = true; }
  void Show() { hidden_ = false; }
  bool IsHidden() const { return hidden_; }

 private:
  bool hidden_ = false;
};

}  // namespace dc
