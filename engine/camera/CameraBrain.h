// The camera brain: picks the live virtual camera and blends between rigs.
#pragma once

#include "engine/camera/VirtualCameraBase.h"

namespace dc {

/// Sits on the object with the Camera. Each frame, after the late hooks, it picks the live
/// virtual camera and puts its object and Camera there, blending from the previous view over
/// `defaultBlend` seconds of game time when the live one changes. With no virtual camera active
/// the Camera stays where it was.
class CameraBrain : public Component {
 public:
  /// Seconds a change of live camera takes (eased in and out); 0 cuts.
  float defaultBlend = 0.5f;

  /// The live virtual camera, or nullptr.
  VirtualCameraBase* ActiveVirtualCamera() const { return live_.Get(); }
  /// A change of live camera is still under way.
  bool IsBlending() const { return blending_; }

  /// Picks and applies this frame's view; the camera system calls it.
  void ManagedUpdate(VirtualCameraBase* best, float dt);

  /// Registers with the camera system while active and enabled.
  void OnEnable() override;
  /// Unregisters; the Camera keeps its last view.
  void OnDisable() override;

 private:
  void Apply(const CameraState& s);

  Ref<VirtualCameraBase> live_;
  CameraState output_;
  CameraState blendFrom_;
  float blendElapsed_ = 0;
  bool blending_ = false;
  bool hasOutput_ = false;
  bool hadLive_ = false;
};

}  // namespace dc
