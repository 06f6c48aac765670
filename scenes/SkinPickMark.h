// The skin screen's mark on the direct pick of the skin on show.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class MenuMngerScpt;
class Object;

/// Shows the mark of the pick whose index is the menu's `selectedSkin` and hides the others,
/// whichever way the skin changed (arrows, a pick, Back).
class SkinPickMark : public Component {
 public:
  /// The menu whose skin on show is marked.
  Ref<MenuMngerScpt> menu;
  /// One mark per skin, in skin order.
  std::vector<Ref<Object>> marks;

  /// Moves the mark when the skin on show changed.
  void LateUpdate() override;

 private:
  int shown_ = -1;
};

}  // namespace dc
