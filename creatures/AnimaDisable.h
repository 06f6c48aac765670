// Switches off and hides its object at the end of an animation.
#pragma once

#include "engine/scene/Component.h"

namespace dc {

/// Switches off and hides its object at the end of an animation.
class AnimaDisable : public Component {
 public:
  /// Disables the object's own animator, then deactivates the object (animation event).
  void Animadisable();
};

}  // namespace dc
