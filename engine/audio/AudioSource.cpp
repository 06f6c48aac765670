// The audio source component: clip, volume, pitch, loop, play and stop.
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"

namespace dc {
namespace {

// The source's system, or nullptr for a stand-in reached through an empty reference.
AudioSystem* SystemOf(const AudioSource& s) {
  World* w = s.GameObject().GetWorld();
  return w ? &w->GetSystem<AudioSystem>() : nullptr;
}

// A true result also means there is a world, so the play calls use SystemOf's pointer unchecked.
// The world is tested first, so a source without one is refused with no log line.
bool CanPlay(const AudioSource& s, const char* what) {
  if (!s.GameObject().GetWorld()) return false;
  if (s.IsActiveAndEnabled()) return true;
  LogWarning(std::string("AudioSource.") + what + " on \"" + s.GameObject().Name() +
             "\": the source is disabled or its object inactive; nothing plays");
  return false;
}

}  // namespace

void AudioSource::Play() {
  if (!clip || !CanPlay(*this, "Play")) return;
  // As the main voice it replaces the clip already playing and leaves one-shots alone; the
  // source's own volume is applied later, at the flush.
  SystemOf(*this)->StartVoice(*this, clip, 1, true);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot) {
    if (GameObject().GetWorld())
      LogWarning("AudioSource.PlayOneShot on \"" + GameObject().Name() + "\" without a clip");
    return;
  }
  if (!CanPlay(*this, "PlayOneShot")) return;
  SystemOf(*this)->StartVoice(*this, oneShot, volumeScale, false);
}

void AudioSource::Stop() {
  // False takes one-shots along with the clip. A voice started and stopped before the next flush
  // is never heard.
  if (AudioSystem* s = SystemOf(*this)) s->StopVoices(GetHandle(), false);
}

bool AudioSource::IsPlaying() const {
  AudioSystem* s = SystemOf(*this);
  return s && s->IsPlaying(GetHandle());
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace dc
