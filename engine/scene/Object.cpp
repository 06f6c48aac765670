// Scene objects: name, tag, activity, hierarchy, transform and components.
#include "engine/scene/Object.h"

#include <algorithm>
#include <string>

#include "engine/scene/World.h"
#include "engine/services/Log.h"

namespace dc {

// Keeps the hierarchy, transform and component list of scene objects. Only local position,
// rotation and scale are stored; world values are computed on demand by recursing up the parents,
// and the world-space setters convert back through the parent. Changes of activity or parent end
// in World::RefreshActive. Incoming events walk the component list in order.
Object::Object(World* world, std::string name) : world_(world), name_(std::move(name)) {}
Object::~Object() = default;

void Object::SetName(std::string name) {
  if (world_) name_ = std::move(name);
}
void Object::SetTag(std::string tag) {
  if (world_) tag_ = std::move(tag);
}

void Object::SetActive(bool active) {
  if (!world_ || destroyed_ || activeSelf_ == active) return;
  activeSelf_ = active;
  world_->RefreshActive(this);
}

bool Object::IsTemplate() const {
  // Only the top of a template carries the mark, so its parts find it by walking up, starting with
  // the object itself.
  for (const Object* o = this; o; o = o->parent_)
    if (o->templateRoot_) return true;
  return false;
}

void Object::SetParent(Object* parent, bool keepWorldPose) {
  if (!world_ || destroyed_ || parent == parent_) return;
  // A cycle would make every walk up the parents, such as Position or Root, run forever.
  if (parent && (parent == this || parent->IsChildOf(this))) {
    LogWarning("SetParent: '" + name_ + "' cannot become a child of its own descendant '" +
               parent->name_ + "'");
    return;
  }
  // The world pose depends on the old parent, so it is read before the link changes.
  Vec3 pos = Position();
  Quat rot = Rotation();
  Vec3 scale = LossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) {
    SetPosition(pos);
    SetRotation(rot);
    Vec3 ps = parent_ ? parent_->LossyScale() : Vec3::One();
    // Divides the world scale by the new parent's per axis: 6 under a parent of 2 becomes 3. An
    // axis where the parent's scale is nearly zero keeps the world value.
    auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
    localScale_ = {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)};
  }
  // The new ancestors may differ in activity even though this object's own flag did not change.
  world_->RefreshActive(this);
}

Object* Object::Child(int index) const {
  if (index < 0 || index >= ChildCount()) {
    LogWarning("'" + name_ + "' has no child " + std::to_string(index) + " (it has " +
               std::to_string(ChildCount()) + ")");
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

int Object::SiblingIndex() const {
  if (!parent_) {
    if (!world_) return 0;
    auto roots = world_->Roots();
    auto it = std::find(roots.begin(), roots.end(), this);
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Object::SetSiblingIndex(int index) {
  if (!parent_) return;  // roots keep creation order
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // Clamped after the removal, so the range fits the shortened list: with three siblings two
  // remain, and INT32_MAX becomes 2, the end.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

Object* Object::Find(std::string_view path) const {
  const Object* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    // Takes the first living child with this name and never backtracks: if that child lacks the
    // rest of the path, a later namesake is not tried.
    for (Object* c : cur->children_)
      if (!c->destroyed_ && c->name_ == part) {
        next = c;
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  // An empty path never leaves the starting object, which counts as not found.
  return const_cast<Object*>(cur == this ? nullptr : cur);
}

bool Object::IsChildOf(const Object* ancestor) const {
  for (const Object* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

Object* Object::Root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

Vec3 Object::Position() const { return parent_ ? parent_->TransformPoint(localPos_) : localPos_; }

void Object::SetPosition(Vec3 p) { localPos_ = parent_ ? parent_->InverseTransformPoint(p) : p; }

Quat Object::Rotation() const {
  return parent_ ? (parent_->Rotation() * localRot_).Normalized() : localRot_;
}

void Object::SetRotation(Quat q) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  localRot_ = parent_ ? (parent_->Rotation().Inverse() * q).Normalized() : q.Normalized();
}

Vec3 Object::LossyScale() const {
  return parent_ ? Scale(parent_->LossyScale(), localScale_) : localScale_;
}

void Object::Translate(Vec3 delta, bool local) {
  SetPosition(Position() + (local ? Rotation() * delta : delta));
}

void Object::Rotate(Vec3 eulerDeg, bool world) {
  Quat r = Quat::Euler(eulerDeg);
  // Multiplying on the left turns about the world's axes, on the right about the object's own; the
  // latter needs no parent.
  if (world)
    SetRotation(r * Rotation());
  else
    localRot_ = (localRot_ * r).Normalized();
}

void Object::LookAt(Vec3 target, Vec3 up) {
  Vec3 d = target - Position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation stays.
  if (d.SqrLength() > 1e-12f) SetRotation(Quat::LookRotation(d, up));
}

Vec3 Object::TransformPoint(Vec3 local) const {
  Vec3 p = localRot_ * Scale(localScale_, local) + localPos_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Object::InverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  // Undoes TransformPoint in reverse order. Unrotated, with scale 2 and position 5, local 3 maps
  // to 11, and (11 - 5) / 2 gives 3 again. An axis with nearly zero scale yields 0.
  Vec3 q = localRot_.Inverse() * (p - localPos_);
  auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : 0.0f; };
  return {safeDiv(q.x, localScale_.x), safeDiv(q.y, localScale_.y), safeDiv(q.z, localScale_.z)};
}

Mat4 Object::LocalToWorld() const {
  Mat4 m = Mat4::TRS(localPos_, localRot_, localScale_);
  return parent_ ? parent_->LocalToWorld() * m : m;
}

void Object::Attach(std::shared_ptr<Component> c, uint8_t hooks) {
  c->object_ = this;
  c->hooks_ = hooks;
  // Taken before the move empties the pointer. Owner and hooks are set before the World hears of
  // the component.
  Component* raw = c.get();
  components_.push_back(std::move(c));
  world_->OnComponentAttached(raw);
}

namespace {
template <class Fn>
void SendToEnabled(const std::vector<std::shared_ptr<Component>>& list, Fn&& fn) {
  // A handler may add components (appended: they hear from the next event on); removals wait
  // for the end of the frame. Walking by index keeps this free of allocations.
  const size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    // A copy, not a reference: a handler that adds a component may reallocate the list, and the
    // copy keeps this one alive during its call.
    const std::shared_ptr<Component> c = list[i];
    // Tested just before each call, so a component disabled by an earlier handler is skipped.
    if (!c->IsDestroyed() && c->IsActiveAndEnabled()) fn(*c);
  }
}
}  // namespace

void Object::SendTriggerEnter(Collider& other) {
  SendToEnabled(components_, [&](Component& c) { c.OnTriggerEnter(other); });
}
void Object::SendTriggerExit(Collider& other) {
  SendToEnabled(components_, [&](Component& c) { c.OnTriggerExit(other); });
}
void Object::SendCollisionEnter(const Collision& collision) {
  SendToEnabled(components_, [&](Component& c) { c.OnCollisionEnter(collision); });
}
void Object::SendMouseDown() {
  SendToEnabled(components_, [&](Component& c) { c.OnMouseDown(); });
}

}  // namespace dc
