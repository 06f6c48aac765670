// A loading screen's percentage label.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class Image;
class Text;

/// Shows the loading bar's fill as a whole percentage, truncated ("45%" for 0.456); 100% only
/// when the bar is completely full. The scene moves the bar.
class LoadingPercentage : public Component {
 public:
  /// The loading bar (fill amount 0..1).
  Ref<Image> fill;
  /// The percentage label.
  Ref<Text> counter;

  /// Writes the percentage.
  void Update() override;

  /// The label text for a fill amount.
  static std::string PercentText(float fillAmount);
};

}  // namespace dc
