// The software mixer: renders voices for the app's audio device under one mutex.
#pragma once

#include <mutex>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/PeakLimiter.h"

namespace dc {

/// The reference mixer: renders its voices into float buffers.
/// Threads: Start/Change/Stop come from the main thread, MixBuffer from the audio device's
/// thread. One mutex guards the voice table; the main thread holds it only to edit an entry, the
/// audio thread for one buffer. Clips are released on the main thread only (a finished voice
/// stays in the table, silent, until its Stop or the next Start), so the audio thread never frees
/// a clip.
class SoftwareMixer : public AudioMixer {
 public:
  /// Mixes at `sampleRate` output frames a second (clips are resampled to it).
  explicit SoftwareMixer(int sampleRate = AudioClip::kDefaultSampleRate);

  /// Adds the voice at the clip's start; empty clips are ignored. Main thread.
  void Start(VoiceId voice, const AudioClipPtr& clip, const VoiceParams& params) override;
  /// Takes effect within the next buffer, volume and mute ramped over 5 ms. Main thread.
  void Change(VoiceId voice, const VoiceParams& params) override;
  /// Drops the voice and its clip reference. Main thread.
  void Stop(VoiceId voice) override;

  /// Overwrites `frames` frames of `channels` interleaved samples with the mix of every voice
  /// (the same mono signal in each channel). The sum passes the peak limiter: unchanged while it
  /// stays under -1 dBFS, turned down (never clipped) when it would not. Safe to call from the
  /// audio thread.
  void MixBuffer(float* out, int frames, int channels = 1);
  /// Overwrites `frames` mono samples with the plain sum of the voices, before the limiter (what
  /// a level meter of one group of sounds reads). Safe to call from the audio thread.
  void MixSum(float* out, int frames);

  int SampleRate() const { return sampleRate_; }
  /// Voices still sounding (started, not stopped, not run to their end).
  int SoundingVoices() const;

 private:
  struct Voice {
    VoiceId id = 0;
    AudioClipPtr clip;
    VoiceParams params;
    double position = 0;  // in clip samples
    float gain = 0;       // ramps toward the target so volume and mute changes do not click
    bool finished = false;
  };
  void PurgeFinished();        // main thread, lock held
  void SumVoices(int frames);  // into scratch_, lock held

  const int sampleRate_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::vector<float> scratch_;  // audio thread only
  PeakLimiter limiter_;         // audio thread only
};

}  // namespace dc
