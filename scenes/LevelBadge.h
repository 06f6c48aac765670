#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class Image;
class Texture;

/// On a Career level's root: shows the level's own picture in the shared target counter when
/// the level is switched on, so the counter shows what the level counts.
class LevelBadge : public Component {
 public:
  /// The counter's picture.
  Ref<Image> icon;
  /// The level's picture of its kind.
  std::shared_ptr<Texture> picture;

  /// Puts the picture on the counter.
  void OnEnable() override;
};

}  // namespace dc
