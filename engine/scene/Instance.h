// Class-level instances: a strong reference to a component that outlives its scene.
#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace dc {

/// A class-level `instance` field. It holds its component strongly, so a call through it still
/// runs after the component's scene is gone; whatever the call touches of that scene reads empty.
/// `->` on an unset instance reaches a detached stand-in, so the call does nothing.
template <class T>
class Instance {
 public:
  T* Get() const { return p_.get(); }
  explicit operator bool() const { return p_ != nullptr; }
  T* operator->() const { return p_ ? p_.get() : &detail::NullInstance<T>(); }
  T& operator*() const { return *operator->(); }
  void Set(T* c) { p_ = c ? std::static_pointer_cast<T>(c->shared_from_this()) : nullptr; }
  void Reset() { p_.reset(); }
  bool operator==(const T* c) const { return p_.get() == c; }

 private:
  std::shared_ptr<T> p_;
};

/// The single-instance pattern, called on creation (Awake): the first live instance is kept
/// across scene loads; a later copy destroys its object and returns false.
template <class T>
bool ClaimSingleInstance(Instance<T>& instance, T* self) {
  if (instance && instance.Get() != self && !instance->IsDestroyed()) {
    if (World* w = self->GameObject().GetWorld()) w->Destroy(&self->GameObject());
    return false;
  }
  instance.Set(self);
  if (World* w = self->GameObject().GetWorld()) w->DontDestroyOnLoad(&self->GameObject());
  return true;
}

}  // namespace dc
