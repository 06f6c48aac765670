// The sounds of play: the synthesised clips of the crocodile's moves and the lake's ambience.
#pragma once

#include "engine/audio/AudioClip.h"

namespace dc {

class World;
class Object;

namespace play_sounds {

/// Clips synthesised once for the run.
struct Clips {
  AudioClipPtr bite, hit, splash, paddle, flame, burn;  ///< the crocodile's
  AudioClipPtr wind, birds, water;                      ///< ambience loops
};
/// The shared clips.
const Clips& Shared();

/// Adds the crocodile's sounds (bite, hit taken, splash, paddles in water, the flame, burns)
/// under `crocodile`, watching its controller (`biteMode` is its bite) and `flame` effect; the
/// hit thump is bound to its damage receiver when it has one, the burn to the fire volume's
/// FlameBurnSound.
void AddCrocodileSounds(Object& crocodile, int biteMode);

/// A root "Ambience" of quiet loops (wind, birds, lapping water) that play while the scene lives.
Object* AddAmbience(World& world);

}  // namespace play_sounds
}  // namespace dc
