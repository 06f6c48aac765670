// Particle emitters: particles as world-space data for the renderer, seeded per system.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/math/Math.h"

namespace dc {

/// A particle's colour, components 0..1.
struct ParticleColor {
  float r = 1, g = 1, b = 1, a = 1;  ///< opaque white by default
  /// Componentwise equality.
  constexpr bool operator==(const ParticleColor&) const = default;
};

/// One simulated particle as the renderer draws it (position in world space).
struct Particle {
  Vec3 position;        ///< world space
  Vec3 velocity;        ///< world units per second
  float size = 1;       ///< world units across
  ParticleColor color;  ///< with alpha
  float age = 0;        ///< seconds since emission
  float lifetime = 1;   ///< seconds it lives in all
};

/// Where particles live once emitted: moving with the emitter, or left behind in the world.
enum class ParticleSpace { Local, World };

/// A particle effect (blood, flame, confetti, celebration): emits particles in a cone along the
/// object's forward axis, simulates them and exposes them as data for the renderer. Play, Stop
/// and Clear reach the particle systems of child objects too unless told otherwise.
/// Deterministic: a fixed randomSeed replays the same particles on every Play; with 0 the
/// stream is seeded once from the component's creation serial (each copy differs).
class ParticleSystem : public AnimatedComponent {
 public:
  /// Seconds of one emission cycle.
  float duration = 5;
  /// Start a new cycle when one ends; otherwise stop emitting after one cycle.
  bool looping = true;
  /// Play each time the component is enabled on an active object.
  bool playOnAwake = true;
  /// Seconds each particle lives.
  float startLifetime = 1;
  /// Units per second at emission.
  float startSpeed = 5;
  /// Size at emission (kept for life).
  float startSize = 1;
  /// Colour at emission.
  ParticleColor startColor;
  /// Blend from startColor to endColor over each particle's life.
  bool colorOverLifetime = false;
  /// Colour at the end of life when colorOverLifetime.
  ParticleColor endColor{1, 1, 1, 0};
  /// Multiple of world gravity (9.81 down) acting on particles.
  float gravityModifier = 0;
  /// Particles per second while emitting.
  float rateOverTime = 10;
  /// Particles emitted at once at the start of every cycle.
  int burstCount = 0;
  /// Cap on live particles; emission beyond it is dropped.
  int maxParticles = 1000;
  /// Half-angle in degrees of the emission cone around the forward axis.
  float shapeAngle = 25;
  /// Radius of the emitting disc across the forward axis (0: a point).
  float shapeRadius = 0;
  /// Local: particles move with the emitter; World: they stay where they were emitted.
  ParticleSpace simulationSpace = ParticleSpace::Local;
  /// Fixed seed, applied at each Play; 0 seeds once from the creation serial.
  uint32_t randomSeed = 0;

  /// Starts emitting from the start of a cycle (a system already playing keeps going).
  void Play(bool withChildren = true);
  /// Stops emitting; live particles finish their lives.
  void Stop(bool withChildren = true);
  /// Removes every live particle.
  void Clear(bool withChildren = true);
  /// Emitting, or (not looping) the last cycle's particles are still alive.
  bool IsPlaying() const { return playing_; }
  /// Playing or any particle alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  /// Seconds into the current cycle.
  float Time() const { return time_; }
  /// Live particles with world positions; valid until the next step, Play or Clear.
  std::span<const Particle> Particles() const;
  /// Number of live particles.
  int ParticleCount() const { return static_cast<int>(particles_.size()); }

  /// Seeds the random stream.
  void Awake() override;
  /// Registers; plays this system (not its children) when playOnAwake.
  void OnEnable() override;
  /// Ages, moves and removes particles, then emits.
  void AnimationStep(float dt) override;

 private:
  /// Calls `fn` on this system, and with `withChildren` on every system below it too.
  template <class Fn>
  void ForTargets(bool withChildren, Fn&& fn);
  void PlaySelf();
  void Emit(int count);
  void RefreshView();
  float Random01();
  void Seed();

  std::vector<Particle> particles_;  // in simulation space
  std::vector<Particle> view_;       // world positions, for Local space
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0;
  float emitCarry_ = 0;
  uint32_t rng_ = 0;
};

}  // namespace dc
