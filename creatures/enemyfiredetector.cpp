// The fire breath's hit volume: burning, crediting and removing the creatures it touches.
#include "creatures/enemyfiredetector.h"

#include <string>

#include "core/Anim.h"
#include "core/Creatures.h"
#include "core/Tags.h"
#include "creatures/EnemyController.h"
#include "creatures/PlayHost.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PathFollower.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/MinimapMarker.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/services/Log.h"

namespace dc {

namespace {

namespace cn = creature_names;

// "animState" of a dead or burnt creature.
constexpr int kBurnt = 4;

void StopPathWalk(Object& o) {
  if (auto* f = o.GetComponent<PathFollower>()) {
    f->SetEnabled(false);
    f->Stop();
    f->ClearPath();
  }
}

// Every renderer of a body part and its descendants (a compound model draws one part with
// several primitives), walked in place: a burn in play builds no list.
void Blacken(Object& part, const std::vector<std::shared_ptr<Material>>& black) {
  for (const auto& c : part.Components())
    if (!c->IsDestroyed())
      if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) r->materials = black;
  for (int i = 0; i < part.ChildCount(); ++i) Blacken(*part.Child(i), black);
}

void Char(Object& creature, int child, const std::vector<std::shared_ptr<Material>>& black) {
  if (child < creature.ChildCount()) Blacken(*creature.Child(child), black);
}

}  // namespace

void enemyfiredetector::OnTriggerEnter(Collider& other) {
  Object& creature = other.GameObject();
  if (!creature.CompareTag(tags::SmallEnemy) && !creature.CompareTag(tags::Enemy)) return;
  auto* ec = creature.GetComponent<EnemyController>();
  if (!ec) {
    LogWarning("enemyfiredetector: '" + creature.Name() + "' is tagged " + creature.Tag() +
               " but has no EnemyController; not burnt");
    return;
  }
  // A creature already burnt or dying (a bitten beast whose carcass is being eaten still has
  // its collider) is not burnt and credited a second time.
  if (!ec->isalive) return;

  PlayHost& host = play_host::Of(*this);
  host.SetCrocodileBusy(true);
  host.SetMouthOpen(false);
  host.SetCrocodileDamageable(false);

  ec->BaseOffsetChange();

  const std::string& name = ec->EnemyName;
  if ((name == cn::Chicken || name == cn::duck || name == cn::Rabbit) && creature.ChildCount() > 2)
    creature.Child(2)->SetActive(false);
  // The flame credits by the stored mode (Career also by the creature's own) and the table.
  host.CreditTake(Take{name, TakenBy::Fire, ec->modetype, ec->EnemyCrocCheck, creature.Position()});

  StopPathWalk(creature);
  if (auto* marker = creature.GetComponent<MinimapMarker>()) marker->Hide();

  if (ec->IsRunCharacter || ec->IsSwimCharacter) StopPathWalk(creature);

  ec->isalive = false;

  Char(creature, 0, BlackMatt);
  Char(creature, 1, BlackMatt);

  if (auto* agent = creature.GetComponent<NavMeshAgent>())
    agent->SetDestination(creature.Position());
  if (auto* animator = creature.GetComponent<Animator>())
    animator->SetInteger(anim_names::animState, kBurnt);
  if (auto* sound = creature.GetComponent<AudioSource>()) sound->SetEnabled(false);
  if (auto* box = creature.GetComponent<BoxCollider>()) box->SetEnabled(false);

  host.HidePointCaption();

  StartCoroutine(ObjectOff(Ref<Collider>(other)));
}

Routine enemyfiredetector::ObjectOff(Ref<Collider> other) {
  co_await Wait(3.0);
  if (Collider* collider = other.Get()) {
    Object& creature = collider->GameObject();
    if (auto* animator = creature.GetComponent<Animator>()) animator->SetEnabled(false);
    if (auto* ec = creature.GetComponent<EnemyController>()) ec->SetEnabled(false);
    if (auto* agent = creature.GetComponent<NavMeshAgent>()) agent->SetEnabled(false);
  }
  PlayHost& host = play_host::Of(*this);
  host.SetCrocodileBusy(false);
  host.SetCrocodileDamageable(true);
  host.SetMouthOpen(true);
  co_await Wait(3.0);
  if (Collider* collider = other.Get()) collider->GameObject().SetActive(false);
}

}  // namespace dc
