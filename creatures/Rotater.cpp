#include "creatures/Rotater.h"

namespace dc {

void Rotater::FixedUpdate() {}
void Rotater::disableAnima() {}

}  // namespace dc
