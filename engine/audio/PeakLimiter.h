// The mix's peak limiter: a loud moment is turned down instead of clipped.
#pragma once

namespace dc {

/// A peak limiter for one mono stream. Below `ceiling` the signal passes unchanged; a sample
/// that would go past it pulls the gain down at once, so no output leaves ±ceiling, and the
/// gain then comes back towards 1 over `releaseSeconds`. Not thread-safe: one stream, one owner.
class PeakLimiter {
 public:
  /// The ceiling the mix keeps under: -1 dBFS, clear of full scale after any rounding.
  static constexpr float kCeiling = 0.891251f;

  /// A limiter for a stream of `sampleRate` samples a second.
  explicit PeakLimiter(int sampleRate, float ceiling = kCeiling, float releaseSeconds = 0.12f);

  /// The next output sample for input `x`; a non-finite input gives 0.
  float Process(float x);
  /// The gain applied to the last sample (1 while nothing is limited).
  float Gain() const { return gain_; }
  /// The ceiling in use.
  float Ceiling() const { return ceiling_; }

 private:
  float ceiling_;
  float recover_;  // share of the gap to 1 the gain keeps each sample
  float gain_ = 1;
};

}  // namespace dc
