// A text that reads one way in Career play and another in Quest play, chosen when it is shown.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class Text;

/// Sets `text` to `career` while the stored mode is Career and to `quest` otherwise, each time
/// its object is shown: one panel serves both modes without promising a clock Quest lacks.
class ModeText : public Component {
 public:
  /// The label to fill; left empty, the Text on this object.
  Ref<Text> text;
  /// Shown in Career play.
  std::string career;
  /// Shown in every other mode.
  std::string quest;

  /// Picks the words for the stored mode.
  void OnEnable() override;
};

}  // namespace dc
