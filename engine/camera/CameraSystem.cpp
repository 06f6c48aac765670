// Updates every camera rig, then each brain, after the late hooks.
#include "engine/camera/CameraSystem.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCameraBase.h"

namespace dc {

// Holds the enabled rigs, brains and cameras, and drives the first two each frame. AfterLateUpdate
// refreshes the rigs, picks one winner with Best and hands it to each brain. Cameras are only
// listed here for lookups. Registering removes an earlier entry first, so nothing is listed twice.
void CameraSystem::Register(VirtualCameraBase& cam) {
  Unregister(cam);
  // A rig that registers again gets a higher serial and so counts as the newest.
  cams_.push_back({&cam, ++serial_});
}

void CameraSystem::Unregister(VirtualCameraBase& cam) {
  std::erase_if(cams_, [&](const Entry& e) { return e.cam == &cam; });
}

void CameraSystem::Register(CameraBrain& brain) {
  Unregister(brain);
  brains_.push_back(&brain);
}

void CameraSystem::Unregister(CameraBrain& brain) { std::erase(brains_, &brain); }

void CameraSystem::Register(Camera& camera) {
  Unregister(camera);
  const uint32_t serial = camera.GetHandle().serial;
  // Inserting by handle serial puts a re-enabled camera back in its creation place: 5 goes between
  // 3 and 9.
  auto at = std::upper_bound(cameras_.begin(), cameras_.end(), serial,
                             [](uint32_t s, const Camera* c) { return s < c->GetHandle().serial; });
  cameras_.insert(at, &camera);
}

void CameraSystem::Unregister(Camera& camera) { std::erase(cameras_, &camera); }

// Serials are unique, so no tie is left open. Of priorities 10, 10 and 5 enabled in that order,
// the second wins. Returns nullptr when no rig is registered.
VirtualCameraBase* CameraSystem::Best() const {
  const Entry* best = nullptr;
  for (const Entry& e : cams_)
    if (!best || e.cam->priority > best->cam->priority ||
        (e.cam->priority == best->cam->priority && e.enabledAt > best->enabledAt))
      best = &e;
  return best ? best->cam : nullptr;
}

// Reflects the brains' last update: a rig counts as live from the start of its blend, but not
// before a brain has picked it.
bool CameraSystem::IsLive(const VirtualCameraBase& cam) const {
  return std::any_of(brains_.begin(), brains_.end(),
                     [&](const CameraBrain* b) { return b->ActiveVirtualCamera() == &cam; });
}

void CameraSystem::AfterLateUpdate(World&, float dt) {
  // Rigs and brains only move objects here, so the lists cannot change while they run.
  for (const Entry& e : cams_) e.cam->UpdateState(dt);
  VirtualCameraBase* best = Best();
  for (CameraBrain* b : brains_) b->ManagedUpdate(best, dt);
}

}  // namespace dc
