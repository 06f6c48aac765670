// The sounds of play around the crocodile: bite, hit taken, splash, wading, the flame, burns.
#include "audio/PlaySounds.h"

#include <algorithm>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/creature/CreatureController.h"
#include "engine/time/Time.h"

namespace dc {

// Compares the crocodile's state each frame with what was kept from the frame before, so one-shots
// sound on a change while the flame's loop follows its effect. Enabling takes the current state as
// the starting point: a bite or swim already under way counts as no change.
void PlaySounds::OnEnable() {
  const CreatureController* c = controller.Get();
  lastMode_ = c ? c->ActiveMode() : 0;
  wasInWater_ = c && c->InWater();
  strideLeft_ = 0;
}

void PlaySounds::Once(const AudioClipPtr& clip, float volume) {
  AudioSource* s = voice.Get();
  if (s && clip && s->IsActiveAndEnabled()) s->PlayOneShot(clip, volume);
}

void PlaySounds::Hit() { Once(hitClip, hitVolume); }

void PlaySounds::Burn() { Once(burnClip, burnVolume); }

void PlaySounds::Update() {
  const CreatureController* c = controller.Get();
  if (!c) return;

  const int mode = c->ActiveMode();
  if (mode != lastMode_ && mode == biteMode && biteMode != 0) Once(biteClip, biteVolume);
  lastMode_ = mode;

  const bool inWater = c->InWater();
  if (inWater && !wasInWater_) {
    Once(splashClip, splashVolume);
    // A full stride must pass before the first paddle, which keeps it off the splash.
    strideLeft_ = strideSeconds;
  }
  wasInWater_ = inWater;
  // Strides by distance, not by frame: the same paddles a second at any frame rate.
  const float speed = c->Velocity().Length();
  if (inWater && speed >= strideSpeed) {
    // Slower swimming drains the stride more slowly: at half of swimSpeed, 0.42 s lasts 0.84 s.
    // The 0.1 floor prevents division by zero.
    strideLeft_ -= Time::DeltaTime() * std::min(1.0f, speed / std::max(c->swimSpeed, 0.1f));
    if (strideLeft_ <= 0) {
      Once(paddleClip, paddleVolume);
      // Adding carries the overshoot into the next stride, keeping the rhythm independent of frame
      // length.
      strideLeft_ += strideSeconds;
      // After a frame longer than a whole stride, the missed paddles are dropped.
      if (strideLeft_ <= 0) strideLeft_ = strideSeconds;
    }
  }

  AudioSource* loop = flameVoice.Get();
  const ParticleSystem* fx = flame.Get();
  if (loop && loop->IsActiveAndEnabled()) {
    const bool burning = fx && fx->IsPlaying();
    if (burning && !loop->IsPlaying()) {
      loop->clip = flameClip;
      loop->loop = true;
      loop->volume = flameVolume;
      loop->Play();
    } else if (!burning && loop->IsPlaying()) {
      loop->Stop();
    }
  }
}

}  // namespace dc
