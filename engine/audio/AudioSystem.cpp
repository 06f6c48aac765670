// Tells the world's mixer, once a frame, what sources started, changed and stopped.
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/math/Math.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"

namespace dc {
namespace {

// The object or one of its ancestors goes at the end of this frame.
bool GoingAway(const Object& o) {
  for (const Object* p = &o; p; p = p->Parent())
    if (p->IsPendingDestroy()) return true;
  return false;
}

}  // namespace

// The flush delivers stops still queued; the loop then ends each voice the mixer was told of, so
// none is left sounding.
AudioSystem::~AudioSystem() {
  Flush();
  if (mixer_)
    for (const Voice& v : voices_)
      if (v.sent) mixer_->Stop(v.id);
}

// Advancing first lets the stop of a voice that has just run out go out in the same call. Unscaled
// time keeps sounds running at time scale 0.
void AudioSystem::BeginFrame(World& world) {
  Advance(world.GetTime().unscaledDeltaTime);
  Flush();
}

void AudioSystem::AfterLateUpdate(World&, float) { Flush(); }

void AudioSystem::SceneUnloaded(World&) { Flush(); }

// The flush must come before the swap, or queued stops would go to a mixer that never started
// those voices. Clearing sent and position makes the next flush start the surviving voices on the
// new mixer from their beginning.
void AudioSystem::SetMixer(std::shared_ptr<AudioMixer> mixer) {
  if (mixer == mixer_) return;
  Flush();
  for (Voice& v : voices_) {
    if (v.sent && mixer_) mixer_->Stop(v.id);
    v.sent = false;
    v.position = 0;
  }
  mixer_ = std::move(mixer);
}

AudioClipPtr AudioSystem::NamedClip(std::string_view name) {
  if (auto it = named_.find(name); it != named_.end()) return it->second;
  AudioClipPtr clip = SynthLibrary::Build(name);
  // Only a successful build is cached, so an unknown name is looked up afresh on each call.
  if (clip) named_.emplace(std::string(name), clip);
  return clip;
}

void AudioSystem::StartVoice(const AudioSource& source, const AudioClipPtr& clip, float volumeScale,
                             bool main) {
  // Refused before the old main voice is stopped, so an empty clip does not cut off the one
  // playing. It also keeps a zero length out of the fmod in Advance.
  if (!clip || clip->SampleCount() == 0) {
    LogWarning("AudioSource on \"" + source.GameObject().Name() + "\": the clip is empty");
    return;
  }
  if (main) StopVoices(source.GetHandle(), true);
  // The mixer hears nothing yet: the voice waits unsent until Flush, which reads the source's
  // settings then, so a volume set just after Play still counts.
  Voice v;
  v.id = nextId_++;
  v.source = source.GetHandle();
  v.clip = clip;
  v.volumeScale = volumeScale;
  v.main = main;
  voices_.push_back(std::move(v));
}

void AudioSystem::StopVoices(Handle source, bool mainOnly) {
  std::erase_if(voices_, [&](const Voice& v) {
    if (v.source != source || (mainOnly && !v.main)) return false;
    // Only a voice the mixer knows needs a stop; an unsent one simply disappears.
    if (v.sent) pendingStops_.push_back(v.id);
    return true;
  });
}

bool AudioSystem::IsPlaying(Handle source) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.source == source; });
}

VoiceParams AudioSystem::ParamsOf(const AudioSource& source, Voice& voice) const {
  VoiceParams p;
  float volume = source.volume * voice.volumeScale;
  float pitch = source.pitch;
  // A finite volume outside 0..1 is clamped without a warning: 0.8 times a scale of 2 gives 1.6
  // and plays at 1. The warning appears once per voice, not each frame.
  bool bad = !std::isfinite(volume) || !std::isfinite(pitch) || pitch < 0 || pitch > 3;
  if (bad && !voice.warned) {
    voice.warned = true;
    LogWarning("AudioSource on \"" + source.GameObject().Name() + "\": volume " +
               std::to_string(volume) + " or pitch " + std::to_string(pitch) +
               " is out of range; using the nearest playable value");
  }
  p.volume = std::isfinite(volume) ? Clamp01(volume) : 0.0f;
  p.pitch = std::isfinite(pitch) ? Clamp(pitch, 0.0f, 3.0f) : 1.0f;
  p.loop = voice.main && source.loop;
  p.mute = source.mute || (effectsMuted_ && !source.music);
  return p;
}

void AudioSystem::Advance(double realDt) {
  size_t kept = 0;
  for (Voice& v : voices_) {
    bool over = false;
    if (v.sent) {
      // Uses the pitch last sent, which is what the mixer has been playing since. At pitch 2 a
      // one-second clip ends after half a second; at pitch 0 it never ends by itself.
      v.position += realDt * v.sentParams.pitch;
      const double length = v.clip->Length();
      if (v.position >= length) {
        if (v.sentParams.loop)
          v.position = std::fmod(v.position, length);
        else
          over = true;
      }
    }
    if (over)
      pendingStops_.push_back(v.id);
    else
      Keep(v, kept);
  }
  voices_.resize(kept);
}

void AudioSystem::Flush() {
  // Stops go out before starts, so a restarted clip's old voice ends before its new one begins.
  for (VoiceId id : pendingStops_)
    if (mixer_) mixer_->Stop(id);
  pendingStops_.clear();
  size_t kept = 0;
  for (Voice& v : voices_) {
    auto* source = dynamic_cast<AudioSource*>(world_.ComponentAt(v.source));
    // A clip swapped under a playing source ends that clip, as the designer would expect.
    if (!source || (v.main && source->clip != v.clip)) {
      if (v.sent && mixer_) mixer_->Stop(v.id);
      continue;
    }
    // A copy that destroys itself on creation (a second music manager) must not be heard.
    if (!v.sent && GoingAway(source->GameObject())) {
      // Kept unsent, so if its source is gone by a later flush the check above drops it without
      // the mixer hearing of it.
      Keep(v, kept);
      continue;
    }
    VoiceParams p = ParamsOf(*source, v);
    if (!v.sent) {
      if (mixer_) mixer_->Start(v.id, v.clip, p);
      // Marked sent even without a mixer, so Advance still ages the voice and IsPlaying turns
      // false on time.
      v.sent = true;
      v.sentParams = p;
    } else if (p != v.sentParams) {
      if (mixer_) mixer_->Change(v.id, p);
      v.sentParams = p;
    }
    Keep(v, kept);
  }
  voices_.resize(kept);
}

void Audio::SetMixer(std::shared_ptr<AudioMixer> mixer) {
  World* w = World::Current();
  if (!w) {
    LogWarning("Audio::SetMixer without a world; ignored");
    return;
  }
  w->GetSystem<AudioSystem>().SetMixer(std::move(mixer));
}

void Audio::SetEffectsMuted(bool muted) {
  if (World* w = World::Current()) w->GetSystem<AudioSystem>().SetEffectsMuted(muted);
}

bool Audio::EffectsMuted() {
  World* w = World::Current();
  return w && w->GetSystem<AudioSystem>().EffectsMuted();
}

std::shared_ptr<AudioMixer> Audio::Mixer() {
  World* w = World::Current();
  if (!w) return nullptr;
  AudioSystem* s = w->FindSystem<AudioSystem>();
  return s ? s->Mixer() : nullptr;
}

AudioClipPtr Audio::Clip(std::string_view name) {
  World* w = World::Current();
  // The cache of named clips belongs to the world's audio system, so without a world each call
  // goes straight to Build.
  if (!w) return SynthLibrary::Build(name);
  return w->GetSystem<AudioSystem>().NamedClip(name);
}

}  // namespace dc
