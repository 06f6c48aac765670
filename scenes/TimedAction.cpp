#include "scenes/TimedAction.h"

namespace dc {

void TimedAction::OnEnable() { StartCoroutine(Run()); }

Routine TimedAction::Run() {
  co_await Wait(delay);
  if (action) action();
}

}  // namespace dc
