// A loading bar's own motion: fills from empty to full once.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class Image;

/// Raises an image's fill amount from 0 to 1 over `duration` game seconds after it is shown,
/// then holds it full.
class FillRise : public Component {
 public:
  /// The bar filled.
  Ref<Image> bar;
  /// Game seconds from empty to full.
  float duration = 1.5f;

  /// Starts from empty.
  void OnEnable() override;
  /// Moves the fill.
  void Update() override;

 private:
  float elapsed_ = 0;
};

}  // namespace dc
