// The world's answer to a won level: the fountain, a burst of confetti, the crocodile's victory
// pose and the caption's pop.
#pragma once

#include <functional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class Object;
class ParticleSystem;
class Text;
class World;

/// Watches for the win and celebrates it the frame it is decided: plays the level-up
/// `fountain`, throws the `burst` from the crocodile and rears the crocodile up with its jaw
/// open for `poseSeconds`. Only looks: it moves no body, stops no control and counts nothing.
class WinCelebration : public Component {
 public:
  /// True once the level is won (the scene's manager answers).
  std::function<bool()> won;
  /// The player's crocodile; its "Body", "Head" and "Head/Jaw" are posed.
  Ref<Object> crocodile;
  /// The level-up fountain that follows the crocodile.
  Ref<ParticleSystem> fountain;
  /// The one-shot confetti burst, moved to the crocodile when it fires.
  Ref<ParticleSystem> burst;
  /// Seconds the victory pose lasts (rise, hold, settle).
  float poseSeconds = 1.8f;

  /// Polls for the win; fires once.
  void Update() override;
  /// Lays the pose over the animator's own, after it has posed the crocodile.
  void LateUpdate() override;
  /// True once the celebration fired.
  bool Fired() const { return fired_; }
  /// How far the pose is raised now, 0..1.
  float PoseWeight() const;

 private:
  struct Layer {
    Ref<Object> part;
    Vec3 offset;  // degrees at full weight
    Vec3 base, written;
    bool has = false;
  };
  void Fire();
  bool fired_ = false;
  float elapsed_ = 0;
  Layer layers_[3];
};

/// Adds the celebration to a play scene: the component, its confetti burst, and the caption's
/// pop on `caption` (it springs in each time it is shown: the crocodile's level-ups, the win).
WinCelebration* AddWinCelebration(World& world, Object& crocodile,
                                  const Ref<ParticleSystem>& fountain, Text* caption,
                                  std::function<bool()> won);

/// The Career win test: the active level of `levels` has started its closing sequence.
std::function<bool()> CareerLevelWon(const std::vector<Ref<Object>>& levels);

}  // namespace dc
