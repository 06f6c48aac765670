// Kill-cam cut-scene: aims the virtual cameras at the bullet and then at the creature.
#include "play/CutsceneManager.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

namespace dc {

void CutsceneManager::OnEnable() {
  if (VirtualCamera* start = StartVcam.Get()) start->lookAt = Bullet;
  if (VirtualCamera* mid = MidVcam.Get()) {
    mid->lookAt = Bullet;
    mid->follow = Bullet;
  }
}

void CutsceneManager::EnableEndCamera(Object& DeadAnimal) {
  Time::SetTimeScale(0.5f);
  if (VirtualCamera* end = EndVcam.Get()) {
    end->lookAt = &DeadAnimal;
    end->GameObject().SetActive(true);
  }
}

}  // namespace dc
