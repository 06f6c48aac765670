// Audio clips: mono samples, synthesised at start or given, shared by every voice.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace dc {

/// Mono float samples in [-1, 1] at a sample rate; immutable once made.
class AudioClip {
 public:
  /// The rate every synthesised clip uses.
  static constexpr int kDefaultSampleRate = 44100;

  /// Takes the samples as they are; a rate of 0 or less is taken as the default rate.
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);
  /// A clip of `sampleCount` samples that `render` makes on a worker thread, started now; the
  /// first Data() waits for them (from any thread). `render` must return exactly that many
  /// samples and must not touch the world or the log.
  AudioClip(std::string name, int sampleRate, size_t sampleCount,
            std::function<std::vector<float>()> render);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  int SampleCount() const { return static_cast<int>(count_); }
  /// Length in seconds.
  float Length() const { return static_cast<float>(count_) / sampleRate_; }
  /// The samples; for a clip still being rendered, waits until they are done.
  const std::vector<float>& Data() const {
    if (deferred_) std::call_once(ready_, [this] { samples_ = pending_.get(); });
    return samples_;
  }

 private:
  std::string name_;
  int sampleRate_;
  size_t count_;
  bool deferred_ = false;
  mutable std::vector<float> samples_;
  mutable std::future<std::vector<float>> pending_;
  mutable std::once_flag ready_;
};

/// How components hold clips: a shared, immutable clip (empty means no clip).
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace dc
