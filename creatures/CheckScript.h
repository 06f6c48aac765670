// Picks a random idle animation for a model.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class Animator;

/// Picks a random idle animation for a model.
class CheckScript : public Component {
 public:
  /// The model's animator.
  Ref<Animator> PlayerAnima;

  /// Sets "IdleAnimation" to a random 1..3 (animation event).
  void ChangeAnimation();
};

}  // namespace dc
