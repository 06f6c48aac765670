// The world: objects, the frame, scene registry and loads, systems.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/WorldSystem.h"
#include "engine/scene/Scheduler.h"
#include "engine/time/Time.h"

namespace dc {

/// Builds a scene's content into the world (scenes/ registers one per scene name).
using SceneBuilder = std::function<void(World&)>;

/// The one live game world: objects, components, clocks, sequences, systems and scene loading.
/// Frame order of Step():
///   begin frame (systems: input, main-thread callbacks)
///   fixed steps of 0.02 s game time: FixedUpdate hooks, then systems' FixedStep (physics step,
///     trigger and collision events)
///   Start for components that have not started
///   Update hooks
///   due timed sequences, then due delayed calls
///   systems' AfterUpdate (navigation agents, animation)
///   LateUpdate hooks, systems' AfterLateUpdate
///   OnGUI hooks (overlay drawing)
///   end of frame: deferred destroys, then a requested scene load
/// Hooks run in component creation order; a component added during a frame gets Start and its
/// first Update on the next frame.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world the static facades (Time, SceneManager, Destroy...) act on: the most recently
  /// constructed one that is still alive.
  static World* Current();

  // Objects.
  /// A new active root object (or a child of `parent`), live at once.
  Object* CreateObject(std::string name = "Object", Object* parent = nullptr);
  /// A template root: never live, never found by queries, only copied.
  Object* CreateTemplate(std::string name);
  /// Deep copy of `original` with its components; references into the original's tree point
  /// into the copy. The copy is placed at `pos`/`rot` (world) under `parent` and runs its
  /// creation hooks at once.
  Object* Instantiate(const Object& original, Vec3 pos, Quat rot, Object* parent = nullptr);
  Object* Instantiate(const Object& original, Object* parent = nullptr);
  /// Copies the component's object and returns the copy's component at the same place.
  template <class T>
  T* Instantiate(const T& component, Vec3 pos, Quat rot, Object* parent = nullptr);
  /// Deferred to the end of the frame (or after `delay` game seconds).
  void Destroy(Object* object, float delay = 0);
  void Destroy(Component* component);
  /// Keeps a root object (and its tree) across scene loads; a child's root is kept instead.
  void DontDestroyOnLoad(Object* object);

  // Queries, in creation order.
  template <class T>
  T* FindFirst(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const;
  /// FindAll into `out` (cleared first): a caller that keeps `out` allocates nothing once warm.
  template <class T>
  void FindAll(std::vector<T*>& out, bool includeInactive = false) const;
  Object* FindByName(std::string_view name) const;
  Object* FindWithTag(std::string_view tag) const;
  std::vector<Object*> FindAllWithTag(std::string_view tag) const;
  std::vector<Object*> Roots() const;
  size_t ObjectCount() const { return objects_.size(); }

  // Time and frames.
  const TimeState& GetTime() const { return time_; }
  TimeState& MutableTime() { return time_; }
  void SetTimeScale(float scale);
  /// Runs one frame of `realDt` real seconds.
  void Step(double realDt);
  /// While held, frames advance real time only: game time, fixed steps and game-time waits
  /// stand still whatever the time scale (the platform holds the game under a full-screen ad,
  /// as a phone stops it). The time scale is left alone.
  void HoldClock(bool held) { clockHeld_ = held; }
  /// Whether the clock is held.
  bool ClockHeld() const { return clockHeld_; }
  Scheduler& GetScheduler() { return scheduler_; }

  // Systems.
  template <class S>
  S& GetSystem();
  template <class S>
  S* FindSystem() const;

  // Scenes.
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  /// Registered scene names in registration order; the first one is the game's first scene.
  const std::vector<std::string>& SceneNames() const { return sceneOrder_; }
  /// Asks for a scene load at the end of this frame; an unknown name logs and stays.
  void LoadScene(std::string_view name);
  /// Loads now (between frames only: start-up, tests).
  bool LoadSceneNow(std::string_view name);
  const std::string& ActiveSceneName() const { return activeScene_; }
  /// Called after each scene load with the scene's name (the runner's trace).
  void SetSceneLoadObserver(std::function<void(const std::string&)> fn) {
    sceneObserver_ = std::move(fn);
  }

  /// While a build scope is open, components' creation and enable hooks wait until it closes,
  /// so a builder can fill in designer values after AddComponent.
  class BuildScope {
   public:
    explicit BuildScope(World& w) : w_(w) { ++w_.building_; }
    ~BuildScope() { w_.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& w_;
  };
  bool IsBuilding() const { return building_ > 0; }

  /// Delivers OnApplicationPause to every live component; on pause the store is then flushed
  /// to disk synchronously.
  void SendApplicationPause(bool paused);
  /// Delivers OnApplicationQuit, then flushes the store.
  void SendApplicationQuit();

  // Internal, used by Object, Component and Ref.
  Object* ObjectAt(Handle h) const;
  Component* ComponentAt(Handle h) const;
  void RefreshActive(Object* o);
  void OnComponentAttached(Component* c);
  void SetComponentEnabled(Component* c, bool enabled);

 private:
  struct Slot {
    uint32_t serial = 0;
    Object* object = nullptr;
    Component* component = nullptr;
  };
  Handle AllocSlot();
  void FreeSlot(Handle h);
  Object* NewObject(std::string name, Object* parent, bool templateRoot);
  void Wake(Component* c);
  void Sleep(Component* c);
  void EndBuild();
  void RunStarts();
  void RunHooks(std::vector<Component*>& list, void (Component::*hook)());
  void FixedSteps();
  void EndOfFrame();
  void SortSystems();
  /// Live, not a template, and active unless `includeInactive`.
  static bool Queryable(const Component* c, bool includeInactive);
  /// Query order of two live components: the object's creation, then the place on it.
  static bool QueryOrderBefore(const Component* a, const Component* b);
  /// The class list `id` holds components that are T (asked of a live member once).
  template <class T>
  bool IsListOf(size_t id) const;
  void DestroyPending();
  void DestroyNow(Object* o);
  void DestroyComponentNow(Component* c);
  void CompactLists();
  void DoLoadScene(const std::string& name);
  void CopyTree(const Object& src, Object* dstParent,
                std::vector<std::pair<const Object*, Object*>>& pairs);
  /// Calls `phase` on every system in Order(), without copying the list; a system created
  /// during the walk joins from the next phase.
  template <class Fn>
  void ForEachSystem(Fn&& phase);

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<std::unique_ptr<Object>> objects_;  // creation order
  std::vector<Component*> updates_, lateUpdates_, fixedUpdates_, guis_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> allComponents_;              // creation order, for application events
  // Components by exact class number, each list in query order (object creation, then the
  // component's place on its object), so FindFirst and FindAll never walk the whole scene.
  struct TypedEntry {
    uint32_t objectSerial, componentSerial;  // the query order, kept even after a destroy
    Component* component;
    bool operator<(const TypedEntry& o) const {
      return objectSerial != o.objectSerial ? objectSerial < o.objectSerial
                                            : componentSerial < o.componentSerial;
    }
  };
  std::vector<std::vector<TypedEntry>> byType_;
  std::vector<std::shared_ptr<Component>> graveyard_;  // destroyed, freed after the lists compact
  std::vector<Object*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  std::vector<std::pair<double, Handle>> timedDestroy_;
  bool listsDirty_ = false;

  // Snapshots the activation and destruction walks take, kept between frames so a walk
  // allocates nothing once the world has warmed up. Nested walks stack theirs on top.
  template <class T>
  struct Scratch {
    std::vector<T> items;
    /// Marks the top on entry and drops everything above it on exit, however the walk ends.
    class Frame {
     public:
      explicit Frame(Scratch& s) : s_(s), base_(s.items.size()) {}
      ~Frame() { s_.items.resize(base_); }
      Frame(const Frame&) = delete;
      Frame& operator=(const Frame&) = delete;
      size_t Base() const { return base_; }

     private:
      Scratch& s_;
      size_t base_;
    };
  };
  Scratch<Component*> componentScratch_;
  Scratch<std::shared_ptr<Component>> heldScratch_;
  Scratch<Object*> objectScratch_;
  Scratch<Object*> treeScratch_;
  std::vector<Component*> startBatch_;

  TimeState time_;
  bool clockHeld_ = false;
  Scheduler scheduler_{time_};
  std::map<std::type_index, std::unique_ptr<WorldSystem>> systems_;
  std::vector<WorldSystem*> systemOrder_;
  bool systemsDirty_ = false;

  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::vector<std::string> sceneOrder_;
  std::string activeScene_;
  std::string requestedScene_;
  bool sceneRequested_ = false;
  std::function<void(const std::string&)> sceneObserver_;

  int building_ = 0;
  World* previous_ = nullptr;
};

template <class T>
T* World::Instantiate(const T& component, Vec3 pos, Quat rot, Object* parent) {
  const Object* src = component.GetObjectPtr();
  if (!src) return nullptr;
  int index = 0;
  for (const auto& c : src->Components()) {
    if (c.get() == &component) break;
    ++index;
  }
  Object* copy = Instantiate(*src, pos, rot, parent);
  if (!copy || index >= static_cast<int>(copy->Components().size())) return nullptr;
  return dynamic_cast<T*>(copy->Components()[index].get());
}

template <class T>
bool World::IsListOf(size_t id) const {
  for (const TypedEntry& e : byType_[id])
    if (!e.component->destroyed_) return detail::IsA<T>(static_cast<int>(id), e.component);
  return false;
}

template <class T>
T* World::FindFirst(bool includeInactive) const {
  if constexpr (!std::is_base_of_v<Component, T>) {
    for (const auto& o : objects_) {
      if (o->destroyed_ || (!includeInactive && !o->ActiveInHierarchy()) || o->IsTemplate())
        continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  } else {
    // The first queryable entry of every class list that is a T; the earliest of those wins.
    const TypedEntry* best = nullptr;
    for (size_t id = 0; id < byType_.size(); ++id) {
      const std::vector<TypedEntry>& list = byType_[id];
      if (!IsListOf<T>(id)) continue;
      for (const TypedEntry& e : list) {
        if (!Queryable(e.component, includeInactive)) continue;
        if (!best || e < *best) best = &e;
        break;
      }
    }
    return best ? static_cast<T*>(best->component) : nullptr;
  }
}

template <class T>
std::vector<T*> World::FindAll(bool includeInactive) const {
  std::vector<T*> out;
  FindAll(out, includeInactive);
  return out;
}

template <class T>
void World::FindAll(std::vector<T*>& out, bool includeInactive) const {
  out.clear();
  if constexpr (!std::is_base_of_v<Component, T>) {
    for (const auto& o : objects_) {
      if (o->destroyed_ || (!includeInactive && !o->ActiveInHierarchy()) || o->IsTemplate())
        continue;
      for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
  } else {
    int lists = 0;
    for (size_t id = 0; id < byType_.size(); ++id) {
      if (!IsListOf<T>(id)) continue;
      ++lists;
      for (const TypedEntry& e : byType_[id])
        if (Queryable(e.component, includeInactive)) out.push_back(static_cast<T*>(e.component));
    }
    // Each list is in query order already; several classes interleave.
    if (lists > 1)
      std::sort(out.begin(), out.end(),
                [](const T* a, const T* b) { return QueryOrderBefore(a, b); });
  }
}

template <class Fn>
void World::ForEachSystem(Fn&& phase) {
  if (systemsDirty_) SortSystems();
  const size_t n = systemOrder_.size();
  for (size_t i = 0; i < n; ++i) phase(systemOrder_[i]);
}

template <class S>
S& World::GetSystem() {
  auto it = systems_.find(std::type_index(typeid(S)));
  if (it != systems_.end()) return static_cast<S&>(*it->second);
  auto s = std::make_unique<S>(*this);
  S& ref = *s;
  systemOrder_.push_back(s.get());
  systems_.emplace(std::type_index(typeid(S)), std::move(s));
  systemsDirty_ = true;
  return ref;
}

template <class S>
S* World::FindSystem() const {
  auto it = systems_.find(std::type_index(typeid(S)));
  return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
}

// Facades over the current world, named as the game code uses them.

/// Copies a template into the current world.
inline Object* Instantiate(const Object& original, Vec3 pos, Quat rot, Object* parent = nullptr) {
  return World::Current()->Instantiate(original, pos, rot, parent);
}
template <class T>
T* Instantiate(const T& component, Vec3 pos, Quat rot, Object* parent = nullptr) {
  return World::Current()->Instantiate(component, pos, rot, parent);
}
/// Destroys at the end of the frame (or after `delay` game seconds).
inline void Destroy(Object* object, float delay = 0) {
  if (object && object->GetWorld()) object->GetWorld()->Destroy(object, delay);
}
inline void Destroy(Component* component) {
  if (component && component->GetObjectPtr())
    component->GetObjectPtr()->GetWorld()->Destroy(component);
}
inline void DontDestroyOnLoad(Object* object) {
  if (object && object->GetWorld()) object->GetWorld()->DontDestroyOnLoad(object);
}
/// First component of type T on an active object of the current scene, in creation order.
template <class T>
T* FindFirstObjectOfType(bool includeInactive = false) {
  World* w = World::Current();
  return w ? w->FindFirst<T>(includeInactive) : nullptr;
}

/// Scene loading by name on the current world.
class SceneManager {
 public:
  /// Deferred to the end of the frame; an unknown name logs a line and the scene stays.
  static void LoadScene(std::string_view name) {
    if (World* w = World::Current()) w->LoadScene(name);
  }
  static std::string ActiveSceneName() {
    World* w = World::Current();
    return w ? w->ActiveSceneName() : std::string();
  }
};

}  // namespace dc
