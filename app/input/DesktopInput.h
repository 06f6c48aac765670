#pragma once

#include "app/frontend/LatchedInput.h"
#include "engine/scene/WorldSystem.h"

namespace dc {

class World;

/// The desktop's input as the frontend's own scenes read it: the app feeds `Sink()` from SDL
/// events, and the state is latched at the start of every frame so each hook of a frame sees
/// the same values.
class DesktopInput : public WorldSystem {
 public:
  explicit DesktopInput(World&) {}
  /// Before every other system.
  int Order() const override { return -1000; }
  void BeginFrame(World&) override { input_.Latch(); }

  /// Where mapped events go.
  InputSink& Sink() { return input_; }
  /// This frame's input.
  const FrameInput& State() const { return input_.State(); }

 private:
  LatchedInput input_;
};

}  // namespace dc
