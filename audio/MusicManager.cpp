// The background music manager.
#include "audio/MusicManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"

namespace dc {

// Drives background music through one source on the manager's own object. Each operation gets it
// through Source and does nothing when there is none. Switching clips leaves mute alone, so a new
// clip can start while muted.
void MusicManager::Awake() { ClaimSingleInstance(instance, this); }

void MusicManager::Start() { audiosource = GameObject().GetComponent<AudioSource>(); }

AudioSource* MusicManager::Source() {
  // A scene manager created before this one may ask for music before our first frame.
  if (!audiosource) audiosource = GameObject().GetComponent<AudioSource>();
  return audiosource.Get();
}

void MusicManager::PlayLooped(const AudioClipPtr& clip) {
  AudioSource* s = Source();
  if (!s) return;
  s->clip = nullptr;
  s->clip = clip;
  s->Play();
  s->loop = true;
}

void MusicManager::playGameMusic() { PlayLooped(MainGameSound); }

void MusicManager::playMenuMusic() { PlayLooped(MainMenuSound); }

void MusicManager::PauseMusic() {
  if (AudioSource* s = Source()) {
    s->mute = true;
    s->loop = false;
  }
}

void MusicManager::ResumeMusic() {
  if (AudioSource* s = Source()) {
    s->mute = false;
    s->loop = true;
    // With loop off during the pause the clip may have run out, so unmuting alone could leave
    // silence.
    s->Play();
  }
}

void MusicManager::ChangeVolume(float val) {
  if (AudioSource* s = Source()) s->volume = val;
}

// Leaves loop and playback untouched, unlike PauseMusic and ResumeMusic, so unmuting does not
// restart the clip.
void MusicManager::MusicControl(bool enable) {
  if (AudioSource* s = Source()) s->mute = !enable;
}

}  // namespace dc
