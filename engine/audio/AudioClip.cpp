// Audio clips: mono samples, synthesised at start or given, shared by every voice.
#include "engine/audio/AudioClip.h"

#include <utility>

namespace dc {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate),
      count_(samples.size()),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int sampleRate, size_t sampleCount,
                     std::function<std::vector<float>()> render)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate),
      count_(sampleCount),
      deferred_(true),
      pending_(std::async(std::launch::async, std::move(render))) {}

}  // namespace dc
