// Runs an action once, a delay of game time after its object is shown.
#include "scenes/TimedAction.h"

namespace dc {

void TimedAction::OnEnable() { StartCoroutine(Run()); }

Routine TimedAction::Run() {
  co_await Wait(delay);
  if (action) action();
}

}  // namespace dc
