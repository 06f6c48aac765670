#include "play/SmoothFollow.h"

namespace dc {

void SmoothFollow::FixedUpdate() {}

}  // namespace dc
