#include "creatures/AnimaDisable.h"

namespace dc {

void AnimaDisable::Animadisable() {}

}  // namespace dc
