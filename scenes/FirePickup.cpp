// The fire jar pick-up of the stand-alone Career scene: its touch and its looks.
#include "scenes/FirePickup.h"

#include "creatures/Rotater.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/camera/MinimapMarker.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "play/PlayCore.h"
#include "scenes/SceneKit.h"

namespace dc {

// A touch counts when the collider is on the crocodile's own object or on one below it. With no
// crocodile bound, touches are ignored.
void FirePickup::OnTriggerEnter(Collider& other) {
  const Object* croc = crocodile.Get();
  const Object& toucher = other.GameObject();
  if (!croc || (&toucher != croc && !toucher.IsChildOf(croc))) return;
  // The refill is tried only after the crocodile test, so other touchers can't use it up. The jar
  // is switched off, not destroyed, and stays if no ration is bound.
  if (ration && ration->RefillFire()) GameObject().SetActive(false);
}

namespace props {

FirePickup* FireJar(const kit::Palette& pal, Object* parent, Vec3 pos) {
  using PS = PrimitiveShape;
  World& w = *parent->GetWorld();
  Object* jar = kit::Node(w, parent, "FireJar", pos);
  auto* box = jar->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->center = {0, 1, 0};
  box->size = {2.4f, 2, 2.4f};
  // The spin is on this child, so the trigger box and the glow beside it don't turn.
  Object* body = kit::Node(w, jar, "Jar", {0, 0.9f, 0});
  body->AddComponent<Rotater>();
  kit::Part(body, "Pot", PS::Sphere, pal.orange, {}, {0.9f, 1.0f, 0.9f});
  kit::Part(body, "Neck", PS::Cylinder, pal.red, {0, 0.55f, 0}, {0.45f, 0.3f, 0.45f});
  kit::Part(body, "Band", PS::Cylinder, pal.yellow, {0, 0.1f, 0}, {0.95f, 0.12f, 0.95f});
  // The pitch of -90 points the emitter upwards, so the flame rises from the neck.
  Object* glow = kit::Node(w, jar, "Glow", {0, 1.7f, 0}, {-90, 0, 0});
  auto* flame = glow->AddComponent<ParticleSystem>();
  flame->looping = true;
  flame->rateOverTime = 18;
  flame->startSpeed = 1.2f;
  flame->startSize = 0.3f;
  flame->startLifetime = 0.7f;
  flame->shapeAngle = 15;
  flame->startColor = {1, 0.75f, 0.2f, 1};
  flame->colorOverLifetime = true;
  flame->endColor = {0.9f, 0.2f, 0.05f, 0};
  auto* marker = jar->AddComponent<MinimapMarker>();
  marker->color = 0xFF8C1AFF;
  marker->icon = MarkerIcon::Diamond;
  // Both references are still unset here, and until the scene binds them a touch does nothing.
  auto* pickup = jar->AddComponent<FirePickup>();
  return pickup;
}

}  // namespace props
}  // namespace dc
