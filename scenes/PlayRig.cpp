// The reduced play scenes' cameras and control wiring.
#include "scenes/PlayRig.h"

#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "scenes/CrocInput.h"
#include "scenes/SceneKit.h"

namespace dc::play_rig {

// Two separate objects are made: the tagged one holds the Camera and its brain, the rig holds the
// orbit camera that follows the crocodile. The 50 degree lens and 600 far plane are set on both,
// so change them together.
OrbitFollowCamera* BuildCameras(World& w, Object* crocodile, Vec3 mainAt,
                                const std::array<Orbit, 3>& orbits) {
  Object* cam = kit::Node(w, nullptr, "Main Camera", mainAt);
  cam->SetTag("MainCamera");
  auto* main = cam->AddComponent<Camera>();
  main->fieldOfView = 50;
  main->farClipPlane = 600;
  cam->AddComponent<CameraBrain>()->defaultBlend = 0.6f;
  cam->AddComponent<AudioSource>();
  Object* rig = kit::Node(w, nullptr, "PlayerCameraRig");
  auto* playerCam = rig->AddComponent<OrbitFollowCamera>();
  playerCam->follow = crocodile;
  playerCam->priority = 10;
  playerCam->lens.fieldOfView = 50;
  playerCam->lens.farClipPlane = 600;
  playerCam->commonLens = true;
  playerCam->orbits = orbits;
  playerCam->yAxisValue = 0.55f;
  playerCam->damping = 0.25f;
  return playerCam;
}

// The interface must be built first: the bite and fire buttons are dereferenced to reach their
// objects, while zoom, pause and resume are plain object pointers and are copied as they are.
void BindInput(const croc::PlayerCrocodile& croc, const ui::PlayInterface& ui,
               OrbitFollowCamera* camera) {
  auto* input = croc.root->GetComponent<CrocInput>();
  // A crocodile without a CrocInput is left as it is, with nothing bound.
  if (!input) return;
  input->attackButton = &ui.attackButton->GameObject();
  input->fireButton = &ui.fireButton->GameObject();
  input->zoomButton = ui.zoomButton;
  input->pauseButton = ui.pauseButton;
  input->resumeButton = ui.resumeButton;
  input->camera = camera;
}

}  // namespace dc::play_rig
