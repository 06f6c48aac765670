// Tells the world's mixer, once a frame, what sources started, changed and stopped.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"

namespace dc {

class AudioSource;

/// The world's sound bookkeeping: which voices each source plays and how far they are. It tells
/// the mixer once after the late hooks (and once at the start of a frame) what started, changed
/// and stopped, and ends voices that ran out in real time, so IsPlaying needs no answer from the
/// audio thread. Without a mixer everything is tracked and nothing is heard.
class AudioSystem : public WorldSystem {
 public:
  /// Created by World::GetSystem on first use.
  explicit AudioSystem(World& world) : world_(world) {
    // Room for a busy scene's voices, so starting and stopping sounds in play allocates nothing.
    voices_.reserve(kVoicesAhead);
    pendingStops_.reserve(kVoicesAhead);
  }
  /// Stops, on the mixer, everything still playing.
  ~AudioSystem() override;

  /// Late in each phase, so sounds started by other systems go out in the same frame.
  int Order() const override { return 1000; }
  /// Ends voices that ran out during the last frame's real time, then sends pending changes.
  void BeginFrame(World& world) override;
  /// Sends the frame's final state.
  void AfterLateUpdate(World& world, float dt) override;
  /// Sends the stops of the old scene's sources.
  void SceneUnloaded(World& world) override;

  /// Replaces the mixer; voices playing on the old one are stopped there and start over on the
  /// new one. nullptr: silence.
  void SetMixer(std::shared_ptr<AudioMixer> mixer);
  /// The current mixer, or nullptr.
  const std::shared_ptr<AudioMixer>& Mixer() const { return mixer_; }
  /// Mutes every source but music ones (the player's sound switch); kept across loads. Voices
  /// go on silently, as a muted source's do.
  void SetEffectsMuted(bool muted) { effectsMuted_ = muted; }
  /// The sound switch is off.
  bool EffectsMuted() const { return effectsMuted_; }

  /// A library clip by recipe name, synthesised on first use and kept for the world's life;
  /// nullptr (with a log line) for an unknown name.
  AudioClipPtr NamedClip(std::string_view name);

  // Used by AudioSource.
  /// Adds a voice of `source`; the clip voice (`main`) replaces the source's previous one.
  void StartVoice(const AudioSource& source, const AudioClipPtr& clip, float volumeScale,
                  bool main);
  /// Ends the source's voices (only its clip voice when `mainOnly`).
  void StopVoices(Handle source, bool mainOnly);
  /// The source has a voice playing or about to start.
  bool IsPlaying(Handle source) const;
  /// Voices being tracked (playing or about to start).
  int VoiceCount() const { return static_cast<int>(voices_.size()); }

  /// Sends what changed to the mixer now.
  void Flush();

 private:
  struct Voice {
    VoiceId id = 0;
    Handle source;
    AudioClipPtr clip;
    float volumeScale = 1;
    bool main = false;
    bool sent = false;    // the mixer knows it
    bool warned = false;  // a bad volume or pitch was reported once
    double position = 0;  // seconds into the clip
    VoiceParams sentParams;
  };
  VoiceParams ParamsOf(const AudioSource& source, Voice& voice) const;
  void Advance(double realDt);
  // Compacts voices_ in place while walking it.
  void Keep(Voice& v, size_t& kept) {
    if (&voices_[kept] != &v) voices_[kept] = std::move(v);
    ++kept;
  }

  static constexpr size_t kVoicesAhead = 64;
  World& world_;
  std::shared_ptr<AudioMixer> mixer_;
  bool effectsMuted_ = false;
  std::vector<Voice> voices_;
  std::vector<VoiceId> pendingStops_;
  VoiceId nextId_ = 1;
  std::map<std::string, AudioClipPtr, std::less<>> named_;
};

/// Sound settings of the current world, as game code and app/ use them.
class Audio {
 public:
  /// Where the current world's sound goes (the desktop build passes its device mixer; headless
  /// runs a HeadlessMixer). Logs and does nothing without a world.
  static void SetMixer(std::shared_ptr<AudioMixer> mixer);
  /// The current world's mixer, or nullptr.
  static std::shared_ptr<AudioMixer> Mixer();
  /// Mutes every sound of the current world but music (AudioSource::music); nothing without
  /// a world.
  static void SetEffectsMuted(bool muted);
  /// The current world's effects are muted.
  static bool EffectsMuted();
  /// A library clip by recipe name (see SynthLibrary), cached by the current world.
  static AudioClipPtr Clip(std::string_view name);
};

}  // namespace dc
