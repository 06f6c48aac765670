// The sound-effect manager.
#include "audio/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Object.h"

namespace dc {

// Plays interface and pickup effects as one-shots on a single source found on its own object. Once
// does nothing without a source and plays nothing for an empty clip. PauseSound and ResumeSound
// switch two mutes together, the global effects mute and this source's own; the global one changes
// even when no source exists.
void SoundManager::Awake() {
  ClaimSingleInstance(instance, this);
  if (auto* s = GameObject().GetComponent<AudioSource>()) s->loop = false;
}

void SoundManager::Start() { audiosource = GameObject().GetComponent<AudioSource>(); }

AudioSource* SoundManager::Source() {
  // A call may come before Start, so the lookup is repeated until a source is found.
  if (!audiosource) audiosource = GameObject().GetComponent<AudioSource>();
  return audiosource.Get();
}

void SoundManager::Once(const AudioClipPtr& clip) {
  AudioSource* s = Source();
  if (!s) return;
  s->clip = nullptr;
  if (clip) s->PlayOneShot(clip);
}

void SoundManager::soundBttn() { Once(buttonSound); }
void SoundManager::ChkPointsound() { Once(CheckPointSound); }
void SoundManager::Chestsound() { Once(ChestSound); }

void SoundManager::PauseSound() {
  Audio::SetEffectsMuted(true);  // every sound of play goes quiet with the interface's
  if (AudioSource* s = Source()) s->mute = true;
}

void SoundManager::ResumeSound() {
  Audio::SetEffectsMuted(false);
  if (AudioSource* s = Source()) {
    s->mute = false;
    s->Play();  // the clip is empty after the one-shots: this only unmutes
  }
}

void SoundManager::SoundStop() {
  if (AudioSource* s = Source()) {
    s->clip = nullptr;
    s->Stop();
  }
}

}  // namespace dc
