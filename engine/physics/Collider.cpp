// Colliders: the box shape, trigger flag, and the physics world they join.
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace dc {

Rigidbody* Collider::AttachedRigidbody() const {
  Object* o = GetObjectPtr();
  if (!o || !o->GetWorld()) return nullptr;
  if (link_.rec) return o->GetWorld()->GetSystem<PhysicsWorld>().AttachedBody(*this);
  // Not in the world: the body it would belong to.
  for (const Object* p = o; p; p = p->Parent())
    for (Rigidbody* rb : p->GetComponents<Rigidbody>())
      if (rb->Enabled()) return rb;
  return nullptr;
}

void Collider::OnEnable() {
  if (World* w = GameObject().GetWorld()) w->GetSystem<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
  if (!link_.rec) return;
  if (World* w = GameObject().GetWorld())
    if (PhysicsWorld* pw = w->FindSystem<PhysicsWorld>()) pw->Remove(*this);
}

}  // namespace dc
