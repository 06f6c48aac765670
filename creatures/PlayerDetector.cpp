#include "creatures/PlayerDetector.h"

namespace dc {

void PlayerDetector::Start() {}

}  // namespace dc
