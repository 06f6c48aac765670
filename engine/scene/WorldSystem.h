// The base of engine services that take part in the frame.
#pragma once

namespace dc {

class World;

/// An engine service that takes part in the frame (physics, navigation, animation, input...).
/// One instance per world, created on first use by World::GetSystem<T>() and kept across scene
/// loads. Phases run in ascending Order(), then creation order.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  /// Sort key among systems in the same phase.
  virtual int Order() const { return 0; }
  /// Start of the frame, before any hook (input latching, main-thread callbacks).
  virtual void BeginFrame(World&) {}
  /// Inside each fixed step, after the every-physics-step hooks (the physics step and its
  /// trigger and collision events).
  virtual void FixedStep(World&, float /*dt*/) {}
  /// After the every-frame hooks and the due sequences (navigation agents, animation).
  virtual void AfterUpdate(World&, float /*dt*/) {}
  /// After the after-every-frame hooks, before overlay drawing (camera choice, UI layout).
  virtual void AfterLateUpdate(World&, float /*dt*/) {}
  /// Every object of the old scene is gone; the next scene is about to be built.
  virtual void SceneUnloaded(World&) {}
};

}  // namespace dc
