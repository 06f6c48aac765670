#include "play/CameraMovement.h"

namespace dc {

void CameraMovement::Update() {}

}  // namespace dc
