#include "play/RotateBullet.h"

namespace dc {

void RotateBullet::OnCollisionEnter(const Collision& /*collision*/) {}

}  // namespace dc
