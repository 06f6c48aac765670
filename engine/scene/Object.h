// Scene objects: name, tag, activity, hierarchy, transform and components.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"

namespace dc {

class World;

/// A scene object: name, tag, activity, a place in the hierarchy, a transform and an ordered
/// list of components. Objects are created, copied and destroyed through the World; pointers
/// to them must not be kept across frames (keep a Ref<Object>).
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  // Identity.
  const std::string& Name() const { return name_; }
  void SetName(std::string name);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// Creation serial: objects created earlier have smaller ids (queries return this order).
  uint32_t Id() const { return handle_.serial; }
  Handle GetHandle() const { return handle_; }
  /// The world, or nullptr for the detached stand-in.
  World* GetWorld() const { return world_; }

  // Activity.
  bool ActiveSelf() const { return activeSelf_; }
  /// Active itself and every ancestor is active; never true for templates.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  /// Activating runs creation and enable hooks; deactivating runs disable hooks and ends the
  /// timed sequences of every component that went inactive.
  void SetActive(bool active);
  /// True for a template (or a part of one): never live, only copied.
  bool IsTemplate() const;
  /// Destroy was requested; the object goes at the end of the frame.
  bool IsPendingDestroy() const { return pendingDestroy_; }
  bool KeptAcrossLoads() const { return keepOnLoad_; }

  // Hierarchy.
  Object* Parent() const { return parent_; }
  /// Reparents under `parent` (nullptr: a root), keeping the world pose if asked.
  void SetParent(Object* parent, bool keepWorldPose = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  /// Makes room for `count` children, so attaching up to that many later allocates nothing.
  void ReserveChildren(int count) { children_.reserve(static_cast<size_t>(std::max(count, 0))); }
  /// Child by index, or nullptr (with a log line) when out of range.
  Object* Child(int index) const;
  const std::vector<Object*>& Children() const { return children_; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  /// Descendant by a '/'-separated path of names (direct children first), or nullptr.
  Object* Find(std::string_view path) const;
  bool IsChildOf(const Object* ancestor) const;
  Object* Root();

  // Transform. Local values are relative to the parent.
  Vec3 LocalPosition() const { return localPos_; }
  void SetLocalPosition(Vec3 p) { localPos_ = p; }
  Quat LocalRotation() const { return localRot_; }
  void SetLocalRotation(Quat q) { localRot_ = q.Normalized(); }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 LocalEulerAngles() const { return localRot_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 deg) { localRot_ = Quat::Euler(deg); }
  Vec3 Position() const;
  void SetPosition(Vec3 p);
  Quat Rotation() const;
  void SetRotation(Quat q);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
  /// Product of the scales up the hierarchy (no skew).
  Vec3 LossyScale() const;
  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  void SetPositionAndRotation(Vec3 p, Quat q) {
    SetPosition(p);
    SetRotation(q);
  }
  /// Moves in world space, or in the object's own axes when `local`.
  void Translate(Vec3 delta, bool local = false);
  /// Rotates by Euler degrees about the object's own axes, or the world's when `world`.
  void Rotate(Vec3 eulerDeg, bool world = false);
  /// Turns the forward axis toward a world point.
  void LookAt(Vec3 target, Vec3 up = Vec3::Up());
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }
  Mat4 LocalToWorld() const;

  // Components.
  /// Adds a component constructed from `args`. Outside a scene build its creation and enable
  /// hooks run at once (if the object is active); inside a build they run when the build ends.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  /// First component of type T (or derived) in list order, or nullptr.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  /// This object's, then its descendants' (depth first, in sibling order).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// The same list written into `out` (cleared first), a buffer the caller keeps, so a call
  /// made during play allocates nothing once the buffer has grown.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

  // Physics and input delivery, to every enabled component in list order.
  void SendTriggerEnter(Collider& other);
  void SendTriggerExit(Collider& other);
  void SendCollisionEnter(const Collision& collision);
  void SendMouseDown();

 private:
  friend class World;
  friend Object& detail::NullObject();
  Object(World* world, std::string name);
  void Attach(std::shared_ptr<Component> c, uint8_t hooks);
  template <class T>
  static constexpr uint8_t HooksOf();
  /// `c` as a T, or nullptr; by class number where T is a component class.
  template <class T>
  static T* As(Component* c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
  template <class T>
  T* FirstInChildren(bool includeInactive) const;

  World* world_ = nullptr;
  Handle handle_;
  std::string name_;
  std::string tag_ = "Untagged";
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::shared_ptr<Component>> components_;
  Vec3 localPos_;
  Quat localRot_;
  Vec3 localScale_ = Vec3::One();
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool templateRoot_ = false;
  bool keepOnLoad_ = false;
  bool pendingDestroy_ = false;
  bool destroyed_ = false;
};

template <class T>
constexpr uint8_t Object::HooksOf() {
  uint8_t h = 0;
  if (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) h |= kHookUpdate;
  if (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>)
    h |= kHookLateUpdate;
  if (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>)
    h |= kHookFixedUpdate;
  if (!std::is_same_v<decltype(&T::OnGUI), decltype(&Component::OnGUI)>) h |= kHookGui;
  return h;
}

template <class T, class... Args>
T* Object::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from dc::Component");
  if (!world_) return nullptr;
  auto c = std::make_shared<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  c->typeId_ = detail::ComponentTypeId<T>();
  if constexpr (std::is_copy_constructible_v<T>) {
    c->clone_ = [](const Component& src) -> std::shared_ptr<Component> {
      return std::make_shared<T>(static_cast<const T&>(src));
    };
  }
  Attach(std::move(c), HooksOf<T>());
  return raw;
}

template <class T>
T* Object::As(Component* c) {
  if constexpr (std::is_base_of_v<Component, T>)
    return detail::IsA<T>(c->typeId_, c) ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);  // an interface beside Component: no class number applies
}

template <class T>
T* Object::GetComponent() const {
  for (const auto& c : components_)
    if (!c->IsDestroyed())
      if (T* t = As<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->IsDestroyed())
      if (T* t = As<T>(c.get())) out.push_back(t);
  return out;
}

template <class T>
void Object::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_)
    if (T* t = c->IsDestroyed() ? nullptr : As<T>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  for (Object* ch : children_) {
    ch->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* Object::FirstInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  for (const auto& c : components_)
    if (T* t = c->IsDestroyed() ? nullptr : As<T>(c.get())) return t;
  for (Object* ch : children_)
    if (T* t = ch->FirstInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  return FirstInChildren<T>(includeInactive);
}

template <class T>
void Object::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  out.clear();
  CollectInChildren(out, includeInactive, false);
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* Object::GetComponentInParent() const {
  for (const Object* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace dc
