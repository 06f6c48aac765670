// Splashes where the crocodile or a creature meets the water, and the crocodile's wake.
#include "scenes/SplashFx.h"

#include <algorithm>

#include "creatures/EnemyController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/creature/CreatureController.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "scenes/Terrain.h"

namespace dc {
namespace {

// Spray: white-blue drops thrown up and falling back.
constexpr ParticleColor kSpray{0.86f, 0.94f, 1.0f, 0.9f};
// Alpha runs from 0.9 down to 0 over a drop's life, so drops fade out instead of vanishing.
constexpr ParticleColor kSprayEnd{1.0f, 1.0f, 1.0f, 0.0f};
// A burst lasts about 0.85 s (0.1 emitting plus a 0.75 lifetime), so a seventh splash within that
// time has to reuse a busy emitter.
constexpr int kBursts = 6;
constexpr int kCrocBurst = 34;
constexpr int kCreatureBurst = 18;
constexpr float kScanSeconds = 0.1f;

ParticleSystem* Emitter(World& w, Object* parent, const char* name) {
  Object* o = w.CreateObject(name, parent);
  o->SetEulerAngles({-90, 0, 0});  // the cone points up
  auto* ps = o->AddComponent<ParticleSystem>();
  // World space lets an emitter be moved without dragging along the drops it has already thrown.
  ps->simulationSpace = ParticleSpace::World;
  ps->startColor = kSpray;
  ps->endColor = kSprayEnd;
  ps->colorOverLifetime = true;
  return ps;
}

}  // namespace

void SplashFx::OnEnable() {
  const CreatureController* c = controller.Get();
  crocWet_ = c && c->InWater();
  // With no entries left, each creature counts as new at the next scan, which records its state
  // without a splash.
  wet_.clear();
}

// Only x and z of `where` are used; the height comes from the water level. With next_ at 4,
// emitter 4 busy and 5 idle, 5 is picked and the next search starts at 0.
void SplashFx::Splash(Vec3 where, int count) {
  if (bursts.empty()) return;
  // The next emitter whose last burst is over; else the oldest in turn.
  size_t pick = next_ % bursts.size();
  for (size_t i = 0; i < bursts.size(); ++i) {
    const size_t k = (next_ + i) % bursts.size();
    const ParticleSystem* ps = bursts[k].Get();
    if (ps && !ps->IsAlive()) {
      pick = k;
      break;
    }
  }
  next_ = pick + 1;
  ParticleSystem* ps = bursts[pick].Get();
  if (!ps) return;
  ps->Stop(false);  // drops already thrown fall on where they were
  ps->GameObject().SetPosition({where.x, terrain::kWaterLevel + 0.05f, where.z});
  ps->burstCount = count;
  ps->Play(false);
}

void SplashFx::Update() {
  const CreatureController* c = controller.Get();
  if (c) {
    const Object& croc = c->GameObject();
    const bool wet = c->InWater();
    if (wet != crocWet_) Splash(croc.Position() + croc.Forward() * 0.8f, kCrocBurst);
    crocWet_ = wet;
    if (ParticleSystem* trail = wake.Get()) {
      const float speed = c->Velocity().Length();
      // With swimSpeed 4, a speed of 2 gives half of wakeRate, 11 a second, and anything above 4
      // stays at 22. The floor of 0.1 avoids dividing by zero.
      const bool trailing = wet && speed >= wakeSpeed && croc.ActiveInHierarchy();
      trail->rateOverTime =
          trailing ? wakeRate * std::min(1.0f, speed / std::max(c->swimSpeed, 0.1f)) : 0;
      const Vec3 behind = croc.Position() - croc.Forward() * 1.2f;
      trail->GameObject().SetPosition({behind.x, terrain::kWaterLevel + 0.03f, behind.z});
    }
  }
  // The creatures are looked at ten times a second: a splash a few frames late still lands
  // where the creature is, and most frames list nothing.
  sinceScan_ += Time::DeltaTime();
  if (sinceScan_ < kScanSeconds) return;
  sinceScan_ = 0;
  World* w = GameObject().GetWorld();
  if (!w) return;
  w->FindAll(creatures_);
  for (EnemyController* ec : creatures_) {
    if (!ec->IsActiveAndEnabled() || !ec->isalive) continue;
    const Object& o = ec->GameObject();
    const Vec3 p = o.Position();
    // Judged by the depth of water over the ground at the creature's spot, not by its own height:
    // ground 0.5 below the surface counts as wet, 0.2 does not.
    const bool wet = terrain::kWaterLevel - terrain::GroundHeight(p) > creatureDepth;
    // try_emplace leaves an existing entry alone, so `it->second` still holds the state from the
    // last scan to compare with.
    auto [it, fresh] = wet_.try_emplace(o.Id(), wet);
    if (!fresh && it->second != wet) Splash(p, kCreatureBurst);
    it->second = wet;
  }
}

namespace splash_fx {

SplashFx* Add(Object& crocodile) {
  World& w = *crocodile.GetWorld();
  // A root of its own, not a child of the crocodile, so the emitters stay where Splash and Update
  // put them.
  Object* root = w.CreateObject("Splashes");
  auto* fx = crocodile.AddComponent<SplashFx>();
  fx->controller = crocodile.GetComponent<CreatureController>();
  for (int i = 0; i < kBursts; ++i) {
    ParticleSystem* ps = Emitter(w, root, "Burst");
    ps->looping = false;
    ps->playOnAwake = false;
    ps->duration = 0.1f;
    ps->rateOverTime = 0;
    // Only a starting value, since Splash sets the count before each Play.
    ps->burstCount = kCrocBurst;
    ps->startLifetime = 0.75f;
    ps->startSpeed = 3.6f;
    ps->startSize = 0.16f;
    ps->gravityModifier = 0.8f;
    ps->shapeAngle = 38;
    ps->shapeRadius = 0.5f;
    ps->maxParticles = 64;
    fx->bursts.push_back(ps);
  }
  ParticleSystem* trail = Emitter(w, root, "Wake");
  trail->looping = true;
  trail->playOnAwake = true;
  // No wake until Update raises the rate.
  trail->rateOverTime = 0;
  trail->startLifetime = 0.9f;
  trail->startSpeed = 0.7f;
  trail->startSize = 0.2f;
  trail->gravityModifier = 0.15f;
  trail->shapeAngle = 70;
  trail->shapeRadius = 0.35f;
  trail->maxParticles = 80;
  trail->startColor = {0.92f, 0.97f, 1.0f, 0.55f};
  fx->wake = trail;
  return fx;
}

}  // namespace splash_fx
}  // namespace dc
