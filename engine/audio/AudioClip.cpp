// Audio clips: mono samples, synthesised at start or given, shared by every voice.
#include "engine/audio/AudioClip.h"

namespace dc {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate),
      samples_(std::move(samples)) {}

}  // namespace dc
