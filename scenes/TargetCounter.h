// A Career level's count and target on the play interface, where no Career manager shows them.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class LevelManager;
class Text;

/// On a Career level's root in a reduced Career scene: while the level is active, `current`
/// shows its count of the kind and `total` its target (written when they change).
class TargetCounter : public Component {
 public:
  /// The level counted.
  Ref<LevelManager> level;
  /// The count's label.
  Ref<Text> current;
  /// The target's label.
  Ref<Text> total;

  /// Writes the labels when the count or the target changed.
  void Update() override;

 private:
  int shownCount_ = -1;
  int shownTarget_ = -1;
};

}  // namespace dc
