// Kill-cam cut-scene: aims the virtual cameras at the bullet and then at the creature.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class Object;
class VirtualCamera;

/// Aims the kill cam's virtual cameras at the bullet and, after the hit, at the creature.
class CutsceneManager : public Component {
 public:
  /// Looks at the bullet.
  Ref<VirtualCamera> StartVcam;
  /// Looks at and follows the bullet.
  Ref<VirtualCamera> MidVcam;
  /// Looks at the hit creature.
  Ref<VirtualCamera> EndVcam;
  /// The bullet to follow; set by KillCamManager.
  Ref<Object> Bullet;

  /// Cut-scene activated: StartVcam looks at Bullet, MidVcam looks at and follows it.
  void OnEnable() override;
  /// After a hit: time scale 0.5, EndVcam looks at DeadAnimal and is shown.
  void EnableEndCamera(Object& DeadAnimal);
};

}  // namespace dc
