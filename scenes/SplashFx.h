// Splashes where the crocodile or a creature meets the water, and the crocodile's wake.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class CreatureController;
class EnemyController;
class ParticleSystem;
class Object;

/// On the crocodile: a burst of spray where it or any creature enters or leaves the water, and
/// a light wake behind the crocodile while it swims. World-space particles from a small pool of
/// emitters; looks only, nothing in play depends on it.
class SplashFx : public Component {
 public:
  /// The crocodile's controller (in water, speed).
  Ref<CreatureController> controller;
  /// Burst emitters, used in turn (one not still showing a burst first).
  std::vector<Ref<ParticleSystem>> bursts;
  /// The wake's emitter, moved behind the crocodile each frame.
  Ref<ParticleSystem> wake;
  /// Water this deep over the ground (metres) puts a creature in the water.
  float creatureDepth = 0.3f;
  /// Wake particles a second at full swimming speed.
  float wakeRate = 22;
  /// Below this speed (metres a second) the crocodile leaves no wake.
  float wakeSpeed = 0.8f;

  /// Starts from the present state: no splash for what is in water already.
  void OnEnable() override;
  /// Splashes what crossed the water's edge this frame and steers the wake.
  void Update() override;
  /// Sends one burst of spray up from `where` (at the water's surface), `count` particles.
  void Splash(Vec3 where, int count);

 private:
  std::unordered_map<uint64_t, bool> wet_;  // creature id -> in water last frame
  bool crocWet_ = false;
  size_t next_ = 0;
  float sinceScan_ = 0;
  std::vector<EnemyController*> creatures_;  // kept between scans
};

namespace splash_fx {

/// Adds the splashes and the wake to `crocodile` (its CreatureController), with their emitters
/// under a root "Splashes".
SplashFx* Add(Object& crocodile);

}  // namespace splash_fx
}  // namespace dc
