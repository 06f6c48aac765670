// The mix's peak limiter: a loud moment is turned down instead of clipped.
#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace dc {

PeakLimiter::PeakLimiter(int sampleRate, float ceiling, float releaseSeconds)
    : ceiling_(std::isfinite(ceiling) && ceiling > 0 ? std::min(ceiling, 1.0f) : kCeiling) {
  const float rate = sampleRate > 0 ? static_cast<float>(sampleRate) : 44100.0f;
  const float release =
      std::isfinite(releaseSeconds) && releaseSeconds > 0 ? releaseSeconds : 0.12f;
  recover_ = std::exp(-1.0f / (release * rate));
}

float PeakLimiter::Process(float x) {
  if (!std::isfinite(x)) return 0;
  // The gain comes back smoothly; a peak takes it down at once (no look-ahead, so no latency).
  gain_ = 1 - (1 - gain_) * recover_;
  const float a = std::fabs(x);
  if (a * gain_ > ceiling_) gain_ = ceiling_ / a;
  return std::clamp(x * gain_, -ceiling_, ceiling_);
}

}  // namespace dc
