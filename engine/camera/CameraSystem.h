// Updates every camera rig, then each brain, after the late hooks.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/WorldSystem.h"

namespace dc {

class VirtualCameraBase;
class CameraBrain;
class Camera;

/// Runs the camera rigs and brains after the late hooks. Rigs and brains register while they
/// are active and enabled (OnEnable to OnDisable), so the lists hold only live components.
class CameraSystem : public WorldSystem {
 public:
  /// Created by World::GetSystem on first use.
  explicit CameraSystem(World&) {}

  /// Updates every registered rig, then lets each brain pick and apply.
  void AfterLateUpdate(World& world, float dt) override;

  /// Adds (or re-adds as the newest) a rig; called from its OnEnable.
  void Register(VirtualCameraBase& cam);
  /// Removes a rig; called from its OnDisable.
  void Unregister(VirtualCameraBase& cam);
  /// Adds a brain; called from its OnEnable.
  void Register(CameraBrain& brain);
  /// Removes a brain; called from its OnDisable.
  void Unregister(CameraBrain& brain);

  /// Adds a camera; called from its OnEnable. The list stays in creation order.
  void Register(Camera& camera);
  /// Removes a camera; called from its OnDisable.
  void Unregister(Camera& camera);
  /// Every active, enabled camera in creation order.
  const std::vector<Camera*>& Cameras() const { return cameras_; }

  /// Highest priority among the registered rigs; ties go to the most recently enabled.
  VirtualCameraBase* Best() const;
  /// A registered brain shows `cam`.
  bool IsLive(const VirtualCameraBase& cam) const;

 private:
  struct Entry {
    VirtualCameraBase* cam;
    uint64_t enabledAt;
  };
  std::vector<Entry> cams_;
  std::vector<CameraBrain*> brains_;
  std::vector<Camera*> cameras_;
  uint64_t serial_ = 0;
};

}  // namespace dc
