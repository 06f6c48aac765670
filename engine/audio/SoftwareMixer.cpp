// The software mixer: renders voices for the app's audio device under one mutex.
#include "engine/audio/SoftwareMixer.h"

#include <algorithm>
#include <cmath>

namespace dc {
namespace {
// Turns a table of voices into sound. Start, Change and Stop edit the table under the mutex; a
// render call takes the same mutex, lets SumVoices add the unfinished voices into scratch_, and
// hands out the sum with or without the limiter. Rendering moves positions and gains forward, so
// two render calls on one mixer give consecutive stretches of sound, not the same one twice.
constexpr float kRampSeconds = 0.005f;

float TargetGain(const VoiceParams& p) { return p.mute ? 0.0f : p.volume; }
}  // namespace

SoftwareMixer::SoftwareMixer(int sampleRate)
    : sampleRate_(sampleRate > 0 ? sampleRate : AudioClip::kDefaultSampleRate),
      limiter_(sampleRate_) {}

void SoftwareMixer::PurgeFinished() {
  std::erase_if(voices_, [](const Voice& v) { return v.finished; });
}

void SoftwareMixer::Start(VoiceId voice, const AudioClipPtr& clip, const VoiceParams& params) {
  // SumVoices relies on this: wrapping by the clip's length and reading data[i0] both need at
  // least one sample.
  if (!clip || clip->SampleCount() == 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  PurgeFinished();
  Voice v;
  v.id = voice;
  v.clip = clip;
  v.params = params;
  // Starting at the target keeps the clip's own attack; a ramp up from 0 would soften it.
  v.gain = TargetGain(params);
  voices_.push_back(std::move(v));
}

void SoftwareMixer::Change(VoiceId voice, const VoiceParams& params) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& v : voices_)
    if (v.id == voice) v.params = params;
}

void SoftwareMixer::Stop(VoiceId voice) {
  AudioClipPtr release;  // freed after the lock is dropped
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = voices_.begin(); it != voices_.end(); ++it)
    if (it->id == voice) {
      release = std::move(it->clip);
      voices_.erase(it);
      break;
    }
}

int SoftwareMixer::SoundingVoices() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.finished; }));
}

void SoftwareMixer::MixBuffer(float* out, int frames, int channels) {
  if (!out || frames <= 0 || channels <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  SumVoices(frames);
  for (int i = 0; i < frames; ++i) {
    // One limiter step per frame, not per channel, or the gain would recover faster with more
    // channels.
    const float s = limiter_.Process(scratch_[static_cast<size_t>(i)]);
    for (int c = 0; c < channels; ++c) out[i * channels + c] = s;
  }
}

void SoftwareMixer::MixSum(float* out, int frames) {
  if (!out || frames <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  SumVoices(frames);
  std::copy(scratch_.begin(), scratch_.end(), out);
}

void SoftwareMixer::SumVoices(int frames) {
  scratch_.assign(static_cast<size_t>(frames), 0.0f);
  const float ramp = 1.0f / (kRampSeconds * sampleRate_);
  for (Voice& v : voices_) {
    if (v.finished) continue;
    const std::vector<float>& data = v.clip->Data();
    const double n = static_cast<double>(data.size());
    // Clip samples per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz mixer moves 0.5. A
    // negative pitch becomes 0, so the position cannot run below the first sample.
    const double step = std::clamp(v.params.pitch, 0.0f, 3.0f) * v.clip->SampleRate() / sampleRate_;
    const float target = TargetGain(v.params);
    for (int i = 0; i < frames; ++i) {
      if (v.position >= n) {
        if (!v.params.loop) {
          v.finished = true;
          break;
        }
        v.position = std::fmod(v.position, n);
      }
      const size_t i0 = static_cast<size_t>(v.position);
      size_t i1 = i0 + 1;
      // The last sample blends into the first when looping, which hides the seam; otherwise it
      // blends with itself.
      if (i1 >= data.size()) i1 = v.params.loop ? 0 : i0;
      const float frac = static_cast<float>(v.position - static_cast<double>(i0));
      const float s = data[i0] + (data[i1] - data[i0]) * frac;
      v.gain = v.gain < target ? std::min(target, v.gain + ramp) : std::max(target, v.gain - ramp);
      scratch_[static_cast<size_t>(i)] += s * v.gain;
      v.position += step;
    }
  }
}

}  // namespace dc
