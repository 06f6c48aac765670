// Particle emitters: particles as world-space data for the renderer, seeded per system.
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"

namespace dc {

namespace {
constexpr float kGravity = 9.81f;
// Bounds the work of one step for a degenerate cycle length.
constexpr float kMinDuration = 0.01f;

// Calls fn on every live emitter of `o` and its descendants, depth first in sibling order (the
// order of GetComponentsInChildren), without building a list.
template <class Fn>
void ForEachInTree(const Object& o, Fn& fn) {
  for (const auto& c : o.Components())
    if (!c->IsDestroyed())
      if (auto* p = dynamic_cast<ParticleSystem*>(c.get())) fn(p);
  for (int i = 0; i < o.ChildCount(); ++i) ForEachInTree(*o.Child(i), fn);
}

// Room kept from the start for this many particles (or the cap), so the first bursts of an
// effect in play do not allocate.
constexpr int kReservedParticles = 64;

ParticleColor Mix(const ParticleColor& a, const ParticleColor& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
}  // namespace

void ParticleSystem::Seed() {
  uint32_t s = randomSeed ? randomSeed : GetHandle().serial;
  // Spread nearby serials apart; xorshift needs a non-zero state.
  s = s * 2654435761u ^ 0x9E3779B9u;
  rng_ = s ? s : 1u;
}

float ParticleSystem::Random01() {
  if (!rng_) Seed();
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Awake() {
  Seed();
  const size_t room = static_cast<size_t>(
      std::clamp(std::max(burstCount, kReservedParticles), 0, std::max(0, maxParticles)));
  particles_.reserve(room);
  if (simulationSpace != ParticleSpace::World) view_.reserve(room);
}

void ParticleSystem::OnEnable() {
  AnimatedComponent::OnEnable();
  if (playOnAwake) PlaySelf();
}

// This system alone needs no list: a play, stop or clear of one emitter allocates nothing.
template <class Fn>
void ParticleSystem::ForTargets(bool withChildren, Fn&& fn) {
  if (!withChildren || !GetObjectPtr()) {
    fn(this);
    return;
  }
  ForEachInTree(GameObject(), fn);
}

void ParticleSystem::Play(bool withChildren) {
  ForTargets(withChildren, [](ParticleSystem* p) { p->PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren) {
  ForTargets(withChildren, [](ParticleSystem* p) {
    p->playing_ = false;
    p->emitting_ = false;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForTargets(withChildren, [](ParticleSystem* p) {
    p->particles_.clear();
    p->view_.clear();
  });
}

void ParticleSystem::PlaySelf() {
  if (playing_ && emitting_) return;
  // A fixed seed replays the same pattern on every play; the creation serial keeps its stream.
  if (randomSeed) Seed();
  playing_ = true;
  emitting_ = true;
  time_ = 0;
  emitCarry_ = 0;
  Emit(burstCount);
  RefreshView();
}

void ParticleSystem::Emit(int count) {
  Object& self = GameObject();
  const float cone = Clamp(shapeAngle, 0.0f, 180.0f) * kDeg2Rad;
  const float cap = static_cast<float>(std::max(0, maxParticles));
  // Room for a whole burst in one step (doubling as a stream grows), none once warm.
  const size_t want = std::min(static_cast<size_t>(cap), particles_.size() + std::max(0, count));
  if (want > particles_.capacity()) {
    particles_.reserve(std::min(static_cast<size_t>(cap), std::max(want, 2 * particles_.capacity())));
    // The local-space view copies the particles: it grows with them, in the same step.
    if (simulationSpace != ParticleSpace::World) view_.reserve(particles_.capacity());
  }
  for (int i = 0; i < count && static_cast<float>(particles_.size()) < cap; ++i) {
    // Uniform over the cone's spherical cap, then a point on the emitting disc.
    float cosT = 1.0f - Random01() * (1.0f - std::cos(cone));
    float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    float phi = Random01() * 2.0f * kPi;
    Vec3 dir{sinT * std::cos(phi), sinT * std::sin(phi), cosT};
    float rr = std::max(0.0f, shapeRadius) * std::sqrt(Random01());
    float psi = Random01() * 2.0f * kPi;
    Vec3 offset{rr * std::cos(psi), rr * std::sin(psi), 0};
    Particle p;
    p.size = startSize;
    p.color = startColor;
    p.lifetime = std::max(0.0f, startLifetime);
    if (simulationSpace == ParticleSpace::World) {
      p.position = self.TransformPoint(offset);
      p.velocity = self.TransformDirection(dir) * startSpeed;
    } else {
      p.position = offset;
      p.velocity = dir * startSpeed;
    }
    particles_.push_back(p);
  }
}

void ParticleSystem::AnimationStep(float dt) {
  if (!playing_ && particles_.empty()) return;
  Object& self = GameObject();
  Vec3 gravity = Vec3{0, -kGravity, 0} * gravityModifier;
  if (simulationSpace == ParticleSpace::Local) gravity = self.InverseTransformDirection(gravity);

  size_t out = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    if (colorOverLifetime) p.color = Mix(startColor, endColor, p.age / p.lifetime);
    particles_[out++] = p;
  }
  particles_.resize(out);

  if (emitting_) {
    const float cycle = std::max(duration, kMinDuration);
    float emitTime = dt;
    time_ += dt;
    if (time_ >= cycle) {
      if (looping) {
        while (time_ >= cycle) {
          time_ -= cycle;
          Emit(burstCount);
        }
      } else {
        emitTime = std::max(0.0f, dt - (time_ - cycle));
        time_ = cycle;
        emitting_ = false;
      }
    }
    emitCarry_ += std::max(0.0f, rateOverTime) * emitTime;
    int n = static_cast<int>(std::floor(emitCarry_));
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
  }
  // A finished one-shot effect counts as playing until its last particle is gone.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
  RefreshView();
}

void ParticleSystem::RefreshView() {
  if (simulationSpace == ParticleSpace::World) {
    view_.clear();
    return;
  }
  view_ = particles_;
  if (!GetObjectPtr()) return;
  const Object& self = GameObject();
  for (Particle& p : view_) {
    p.position = self.TransformPoint(p.position);
    p.velocity = self.TransformDirection(p.velocity);
  }
}

std::span<const Particle> ParticleSystem::Particles() const {
  return simulationSpace == ParticleSpace::World ? std::span<const Particle>(particles_)
                                                 : std::span<const Particle>(view_);
}

}  // namespace dc
