// Runs an action once, a delay of game time after its object is shown.
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace dc {

/// Runs `action` once, `delay` seconds of game time after its object is shown (each time it is
/// shown); cut-scenes use it to end themselves.
class TimedAction : public Component {
 public:
  /// Game seconds from being shown to the action.
  float delay = 1;
  /// What happens then; bound by the scene.
  std::function<void()> action;

  /// Starts the wait.
  void OnEnable() override;

 private:
  Routine Run();
};

}  // namespace dc
