// A Career level's badge: shows its own picture when the level is switched on.
#include "scenes/LevelBadge.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace dc {

void LevelBadge::OnEnable() {
  if (Image* i = icon.Get(); i && picture) i->sprite = picture;
  if (Text* t = clock.Get(); t && seconds > 0) {
    char shown[16];
    std::snprintf(shown, sizeof shown, "%02d:%02d", static_cast<int>(seconds / 60),
                  static_cast<int>(std::fmod(seconds, 60.0f)));
    t->text = shown;
  }
}

}  // namespace dc
