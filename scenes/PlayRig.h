// The player's cameras and controls as both reduced play scenes set them up.
#pragma once

#include <array>

#include "engine/camera/OrbitFollowCamera.h"
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Object.h"
#include "engine/ui/Panel.h"
#include "scenes/Crocodile.h"
#include "scenes/PlayInterface.h"

namespace dc {

class World;

namespace play_rig {

/// The main camera (tagged "MainCamera", with a camera brain and a listener) at `mainAt`, and
/// the player's orbit rig following `crocodile` with the three `orbits`, a 50 degree common lens
/// and 600 m of view. Returns the rig's camera, which the zoom and the look controls turn.
OrbitFollowCamera* BuildCameras(World& w, Object* crocodile, Vec3 mainAt,
                                const std::array<Orbit, 3>& orbits);

/// Points the crocodile's CrocInput at the interface's bite, fire, zoom, pause and resume
/// buttons and at the rig camera `camera` it steers by.
void BindInput(const croc::PlayerCrocodile& croc, const ui::PlayInterface& ui,
               OrbitFollowCamera* camera);

}  // namespace play_rig
}  // namespace dc
