// The quit scene ends the application as soon as it starts.
#include "menu/quitmanger.h"

#include "engine/services/Platform.h"

namespace dc {

void quitmanger::Start() { Platform::Quit(); }

}  // namespace dc
