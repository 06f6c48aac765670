// Interface events: what a press, release or click tells its handler.
#pragma once

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"

namespace dc {

/// A list of handlers for one interface event (a button's click, press or release). Handlers run
/// in the order they were added. A handler bound to a component through AddListener(target,
/// method) holds a Ref, so it does nothing once the component is gone, and copying a template
/// points it at the copy's component.
class UiEvent {
 public:
  /// A handler; copied with the button when its object is copied.
  using Listener = std::function<void()>;

  /// Appends a handler.
  void AddListener(Listener listener) {
    if (listener) listeners_.push_back(std::move(listener));
  }
  /// Appends a call of `method` on `target` with `args` (copied now), e.g.
  /// AddListener(menu, &MenuMngerScpt::ModeSelect, 2).
  /// The method may be inherited: AddListener(gm, &GameManager::Replay) with Replay from a base.
  template <class T, class U, class... Params, class... Args>
    requires std::is_base_of_v<U, T>
  void AddListener(T* target, void (U::*method)(Params...), Args&&... args) {
    static_assert(sizeof...(Params) == sizeof...(Args), "give one argument per parameter");
    AddListener(
        [ref = Ref<T>(target), method, ... bound = std::decay_t<Args>(std::forward<Args>(args))]() {
          if (T* t = ref.Get()) (t->*method)(bound...);
        });
  }
  /// Removes every handler.
  void RemoveAllListeners() { listeners_.clear(); }
  /// Replaces every handler by `listener`.
  void SetListener(Listener listener) {
    listeners_.clear();
    AddListener(std::move(listener));
  }
  size_t ListenerCount() const { return listeners_.size(); }
  /// Runs the handlers as they were when the call began, so a handler may add, remove or replace
  /// handlers safely (the change applies to the next call).
  void Invoke() const {
    if (listeners_.empty()) return;
    std::vector<Listener> snapshot = listeners_;
    for (const Listener& l : snapshot) l();
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace dc
