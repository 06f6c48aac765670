#include "creatures/enemyfiredetector.h"

namespace dc {

void enemyfiredetector::OnTriggerEnter(Collider& /*other*/) {}
Routine enemyfiredetector::ObjectOff(Ref<Collider> /*other*/) { co_return; }

}  // namespace dc
