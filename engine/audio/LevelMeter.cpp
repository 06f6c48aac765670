// A level meter: peak, loudness and full-scale samples of a stream, in dBFS.
#include "engine/audio/LevelMeter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dc {
namespace {
constexpr double kSoundingFloor = 3.1623e-4;  // -70 dBFS
constexpr int kLoudestBlocks = 8;             // 8 x 50 ms
}  // namespace

LevelMeter::LevelMeter(int sampleRate)
    : blockSize_(std::max(1, (sampleRate > 0 ? sampleRate : 44100) / 20)) {}

double LevelMeter::ToDb(double linear) {
  return linear > 0 ? 20 * std::log10(linear) : -std::numeric_limits<double>::infinity();
}

void LevelMeter::Add(const float* samples, int count) {
  if (!samples) return;
  for (int i = 0; i < count; ++i) {
    const float s = std::isfinite(samples[i]) ? samples[i] : 1.0f;  // a bad sample is a clip
    const float a = std::fabs(s);
    peak_ = std::max(peak_, a);
    fullScale_ += a >= kFullScale;
    blockSquares_ += static_cast<double>(s) * s;
    ++samples_;
    if (++inBlock_ == blockSize_) EndBlock();
  }
}

void LevelMeter::EndBlock() {
  const double meanSquare = blockSquares_ / blockSize_;
  blocks_.push_back(static_cast<float>(std::sqrt(meanSquare)));
  if (std::sqrt(meanSquare) > kSoundingFloor) {
    soundingSquares_ += meanSquare;
    ++soundingBlocks_;
  }
  // A stream shorter than the window is measured over what there is.
  const size_t n = blocks_.size();
  const size_t window = std::min<size_t>(n, kLoudestBlocks);
  double sum = 0;
  for (size_t k = n - window; k < n; ++k) sum += static_cast<double>(blocks_[k]) * blocks_[k];
  loudest_ = std::max(loudest_, std::sqrt(sum / static_cast<double>(window)));
  blockSquares_ = 0;
  inBlock_ = 0;
}

double LevelMeter::RmsDb() const {
  return soundingBlocks_ ? ToDb(std::sqrt(soundingSquares_ / soundingBlocks_))
                         : -std::numeric_limits<double>::infinity();
}

double LevelMeter::SoundingSeconds() const { return static_cast<double>(soundingBlocks_) / 20.0; }

}  // namespace dc
