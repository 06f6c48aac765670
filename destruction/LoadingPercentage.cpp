// The loading screen's percentage label.
#include "destruction/LoadingPercentage.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace dc {

std::string LoadingPercentage::PercentText(float fillAmount) {
  return std::to_string(static_cast<int>(fillAmount * 100.0f)) + "%";
}

void LoadingPercentage::Update() {
  if (!fill || !counter) return;
  std::string shown = PercentText(fill->FillAmount());
  // Rewriting the same text each frame would drop the label's cached runs for nothing.
  if (counter->text != shown) counter->text = std::move(shown);
}

}  // namespace dc
