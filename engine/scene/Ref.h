// Handles and Ref<T>: references that read empty once their target is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/scene/StandIns.h"

namespace dc {

class Object;
class Component;

/// Identity of a live object or component: a slot index plus a serial that is unique for the
/// whole run, so a handle to something destroyed (even in a scene long gone) never matches again.
struct Handle {
  uint32_t index = UINT32_MAX;
  uint32_t serial = 0;
  constexpr bool IsNull() const { return serial == 0; }
  constexpr bool operator==(const Handle&) const = default;
};

namespace detail {
/// Slot lookups of the current world; nullptr when the target is gone.
Object* ResolveObject(Handle h);
Component* ResolveComponent(Handle h);

/// While a template is being copied, references into the template are redirected to the copy.
/// Ref's copy operations consult this map; it is null at every other time.
struct RemapTable;
extern thread_local const RemapTable* g_remap;
Handle RemapSlow(Handle h);
inline Handle Remap(Handle h) { return g_remap ? RemapSlow(h) : h; }

/// A detached stand-in that absorbs calls through an empty reference.
Object& NullObject();
template <class T>
T& NullInstance() {
  if constexpr (std::is_same_v<T, Object>) {
    return NullObject();
  } else {
    static_assert(std::is_default_constructible_v<T>,
                  "calls through an empty reference need a default-constructible component");
    // Never registered in any world; lives for the run. Kept as made, so a test can catch a
    // write that a missing target would have received (detail::WrittenStandIns).
    static T* dummy = [] {
      T* made = new T();
      KeepStandIn(made, sizeof(T), typeid(T).name());
      return made;
    }();
    return *dummy;
  }
}
Handle HandleOf(const Object* o);
Handle HandleOf(const Component* c);
}  // namespace detail

/// A reference to an object or a component that reads empty once its target is destroyed.
/// Copying a template redirects references that point into the template to the copy.
/// `->` on an empty reference reaches a detached stand-in, so a call does nothing to the game;
/// use Get() to test.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : h_(p ? detail::HandleOf(p) : Handle{}) {}
  Ref(T& p) : h_(detail::HandleOf(&p)) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& o) : h_(detail::Remap(o.GetHandle())) {}
  Ref(const Ref& o) : h_(detail::Remap(o.h_)) {}
  Ref& operator=(const Ref& o) {
    h_ = detail::Remap(o.h_);
    return *this;
  }
  Ref& operator=(T* p) { return *this = Ref(p); }
  Ref& operator=(std::nullptr_t) {
    h_ = {};
    return *this;
  }

  /// The target, or nullptr once it is gone (or never set).
  T* Get() const {
    if (h_.IsNull()) return nullptr;
    if constexpr (std::is_same_v<T, Object>) {
      return detail::ResolveObject(h_);
    } else {
      return static_cast<T*>(detail::ResolveComponent(h_));
    }
  }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const {
    T* p = Get();
    return p ? p : &detail::NullInstance<T>();
  }
  T& operator*() const { return *operator->(); }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  Handle GetHandle() const { return h_; }

 private:
  Handle h_;
};

}  // namespace dc
