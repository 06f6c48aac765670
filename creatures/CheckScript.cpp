#include "creatures/CheckScript.h"

namespace dc {

void CheckScript::ChangeAnimation() {}

}  // namespace dc
