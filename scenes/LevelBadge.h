// A Career level's badge: shows its own picture when the level is switched on.
#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class Image;
class Texture;
class Text;

/// On a Career level's root: when the level is switched on, shows its own picture in the shared
/// target counter (what the level counts) and its whole time limit on the clock, which the
/// manager only writes once the countdown runs.
class LevelBadge : public Component {
 public:
  /// The counter's picture.
  Ref<Image> icon;
  /// The level's picture of its kind.
  std::shared_ptr<Texture> picture;
  /// The countdown's label.
  Ref<Text> clock;
  /// The level's time limit in seconds.
  float seconds = 0;

  /// Puts the picture on the counter and the time limit on the clock ("mm:ss").
  void OnEnable() override;
};

}  // namespace dc
