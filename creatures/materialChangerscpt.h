// A skin-changer zone's offered skin and how it goes onto the crocodile's shared materials.
#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace dc {

class Texture;

/// On a skin-changer zone: the body and eye textures of the skin it offers.
class materialChangerscpt : public Component {
 public:
  /// Body texture of the offered skin.
  std::shared_ptr<Texture> Bodytexture;
  /// Eye texture of the offered skin.
  std::shared_ptr<Texture> Eyetexture;

  /// Puts the two textures on the crocodile's shared body and eye materials.
  void MaterialChanged();
};

}  // namespace dc
