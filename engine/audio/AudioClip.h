// Audio clips: mono samples, synthesised at start or given, shared by every voice.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace dc {

/// Mono float samples in -1..1 at a fixed rate; immutable once built and shared by every source
/// and voice that plays it.
class AudioClip {
 public:
  /// The rate every synthesised clip uses.
  static constexpr int kDefaultSampleRate = 44100;

  /// Takes the samples as they are; a rate of 0 or less is taken as the default rate.
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  int SampleCount() const { return static_cast<int>(samples_.size()); }
  /// Length in seconds.
  float Length() const { return static_cast<float>(samples_.size()) / sampleRate_; }
  const std::vector<float>& Data() const { return samples_; }

 private:
  std::string name_;
  int sampleRate_;
  std::vector<float> samples_;
};

/// How components hold clips: a shared, immutable clip (empty means no clip).
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace dc
