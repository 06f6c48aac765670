#include "creatures/materialChangerscpt.h"

namespace dc {

void materialChangerscpt::MaterialChanged() {}

}  // namespace dc
