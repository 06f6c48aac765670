#include "play/GeneralObject.h"

namespace dc {

void GeneralObject::Start() {}
void GeneralObject::ComponentSet() {}

}  // namespace dc
