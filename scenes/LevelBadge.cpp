#include "scenes/LevelBadge.h"

#include "engine/ui/Image.h"

namespace dc {

void LevelBadge::OnEnable() {
  if (Image* i = icon.Get(); i && picture) i->sprite = picture;
}

}  // namespace dc
