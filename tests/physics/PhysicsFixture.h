#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace dc::test {

/// Writes down the physics events its object hears, with an optional action on enter.
struct EventLog : Component {
  struct Entry {
    std::string kind;   // "enter", "exit" or "hit"
    std::string other;  // name of the other collider's object
    const Collider* collider = nullptr;
    Vec3 otherPosition;
    Vec3 relativeVelocity;
  };
  std::vector<Entry> entries;
  std::function<void(Collider&)> onEnter;

  void OnTriggerEnter(Collider& other) override {
    entries.push_back(
        {"enter", other.GameObject().Name(), &other, other.GameObject().Position(), {}});
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override {
    entries.push_back(
        {"exit", other.GameObject().Name(), &other, other.GameObject().Position(), {}});
  }
  void OnCollisionEnter(const Collision& c) override {
    entries.push_back(
        {"hit", c.gameObject->Name(), c.collider, c.gameObject->Position(), c.relativeVelocity});
  }
  /// "enter mover", "exit mover", ... in the order heard.
  std::vector<std::string> Kinds() const {
    std::vector<std::string> out;
    for (const Entry& e : entries) out.push_back(e.kind + " " + e.other);
    return out;
  }
};

/// An object with a box collider of `size` at `pos`.
inline BoxCollider* AddBox(World& w, const std::string& name, Vec3 pos, Vec3 size = Vec3::One(),
                           bool trigger = false, Object* parent = nullptr) {
  Object* o = w.CreateObject(name, parent);
  o->SetPosition(pos);
  auto* box = o->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  return box;
}

inline Rigidbody* AddBody(Object* o, bool kinematic, bool gravity = true) {
  auto* rb = o->AddComponent<Rigidbody>();
  rb->isKinematic = kinematic;
  rb->useGravity = gravity;
  return rb;
}

/// Names of the objects carrying the colliders, in the order given.
inline std::vector<std::string> Names(const std::vector<Collider*>& list) {
  std::vector<std::string> out;
  for (Collider* c : list) out.push_back(c->GameObject().Name());
  return out;
}

/// One frame of exactly one physics step.
inline void Frame(World& w) { w.Step(0.02); }

}  // namespace dc::test
