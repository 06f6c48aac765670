// The sounds of play around the crocodile: bite, hit taken, splash, wading, the flame, burns.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class AudioSource;
class CreatureController;
class ParticleSystem;

/// The crocodile's own sounds, read from its state each frame: a snap when a bite starts, a
/// thump when it is hit (Hit, bound to its damage receiver), a splash as it enters water, a
/// paddle each stride while it moves in water, the flame's roar while the flame plays, and a
/// burn each time the flame sets a creature alight (Burn, called by FlameBurnSound).
/// Every sound goes through `voice` (one-shots) and `flameVoice` (the loop); like every sound
/// of play they go quiet with the player's sound switch (Audio::SetEffectsMuted).
class PlaySounds : public Component {
 public:
  /// One-shots: bite, hit taken, splash, paddle.
  Ref<AudioSource> voice;
  /// The flame's loop.
  Ref<AudioSource> flameVoice;
  /// The crocodile's controller (mode, water, speed).
  Ref<CreatureController> controller;
  /// The flame effect; its playing is the flame's sound.
  Ref<ParticleSystem> flame;
  /// The controller's mode that is a bite.
  int biteMode = 0;
  /// Clips; an empty one stays silent.
  AudioClipPtr biteClip, hitClip, splashClip, paddleClip, flameClip, burnClip;
  /// Seconds between paddles at full swimming speed (longer when slower).
  float strideSeconds = 0.42f;
  /// Metres per second below which the crocodile wades no audible strides.
  float strideSpeed = 1.0f;
  /// Volumes, 0..1.
  float biteVolume = 0.7f, hitVolume = 0.8f, splashVolume = 0.6f, paddleVolume = 0.25f,
        flameVolume = 0.55f, burnVolume = 0.7f;

  /// Starts watching from the current state (no splash at the start).
  void OnEnable() override;
  /// Reads the crocodile's state and plays what changed.
  void Update() override;
  /// A hit taken: the thump.
  void Hit();
  /// A creature set alight by the flame: the burn.
  void Burn();

 private:
  void Once(const AudioClipPtr& clip, float volume);
  int lastMode_ = 0;
  bool wasInWater_ = false;
  float strideLeft_ = 0;
};

}  // namespace dc
