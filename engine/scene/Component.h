// The component base: lifecycle hooks, timed sequences, delayed calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace dc {

class Object;
class World;
class Collider;
struct Collision;

/// Which per-frame hooks a component type overrides; filled in by Object::AddComponent.
enum HookBits : uint8_t {
  kHookUpdate = 1,
  kHookLateUpdate = 2,
  kHookFixedUpdate = 4,
  kHookGui = 8,
};

/// Base of every behaviour attached to an object. The engine calls the hooks at the moments of
/// the frame order (see docs/ARCHITECTURE.md). Hooks must be public in the derived class.
/// A component's fields are copied when its object is copied, so designer references are Ref<T>.
class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  /// Copies only the designer state; identity and lifecycle progress start fresh.
  Component(const Component& o) : std::enable_shared_from_this<Component>(), enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  // Lifecycle hooks.
  /// Once, when the object first becomes live and active.
  virtual void Awake() {}
  /// Each time the component becomes enabled on an active object.
  virtual void OnEnable() {}
  /// Once, before the component's first every-frame call.
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  /// On disable, deactivation or destruction (only after OnEnable).
  virtual void OnDisable() {}
  /// Last call a component gets.
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  /// The object (its collider) was tapped or clicked.
  virtual void OnMouseDown() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  /// Overlay drawing, once a frame after LateUpdate.
  virtual void OnGUI() {}

  /// The owning object; a detached stand-in once the component is destroyed, so calls made
  /// through a class-level instance of a gone scene touch nothing.
  Object& GameObject() const;
  /// The owning object or nullptr once destroyed.
  Object* GetObjectPtr() const { return object_; }
  bool Enabled() const { return enabled_; }
  /// Enables or disables the per-frame hooks and trigger handlers; routines keep running.
  void SetEnabled(bool enabled);
  /// Enabled and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }
  Handle GetHandle() const { return handle_; }

  // Timed sequences owned by this component.
  /// Runs `routine` at once until its first wait; it ends with the object's deactivation or
  /// destruction, or the scene's end, not with disabling the component.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Delayed and repeated calls of a member function.
  template <class T>
  void Invoke(void (T::*method)(), float delay) {
    InvokeErased(static_cast<void (Component::*)()>(method), delay, -1.0f);
  }
  template <class T>
  void InvokeRepeating(void (T::*method)(), float delay, float repeatRate) {
    InvokeErased(static_cast<void (Component::*)()>(method), delay, repeatRate);
  }
  template <class T>
  void CancelInvoke(void (T::*method)()) {
    CancelInvokeErased(static_cast<void (Component::*)()>(method), true);
  }
  /// Cancels every delayed and repeated call of this component.
  void CancelInvoke() { CancelInvokeErased(nullptr, false); }
  template <class T>
  bool IsInvoking(void (T::*method)()) const {
    return IsInvokingErased(static_cast<void (Component::*)()>(method), true);
  }
  bool IsInvoking() const { return IsInvokingErased(nullptr, false); }

  /// Short type name for logs and the inspector.
  virtual std::string TypeName() const;

 private:
  friend class Object;
  friend class World;
  friend class Scheduler;
  void InvokeErased(void (Component::*method)(), float delay, float repeat);
  void CancelInvokeErased(void (Component::*method)(), bool match);
  bool IsInvokingErased(void (Component::*method)(), bool match) const;

  using CloneFn = std::shared_ptr<Component> (*)(const Component&);
  Object* object_ = nullptr;
  Handle handle_;
  CloneFn clone_ = nullptr;
  int typeId_ = -1;        // the exact class's number (detail::ComponentTypeId), for lookups
  uint32_t routines_ = 0;  // running timed sequences, so deactivation can skip the scan
  uint8_t hooks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
  bool started_ = false;
  bool destroyed_ = false;
};

}  // namespace dc
