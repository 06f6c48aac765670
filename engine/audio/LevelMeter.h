// A level meter: peak, loudness and full-scale samples of a stream, in dBFS.
#pragma once

#include <cstdint>
#include <vector>

namespace dc {

/// Reads a mono stream as a mixing desk's meter would. Loudness is the RMS of the 50 ms blocks
/// that sound (above -70 dBFS), so silence between sounds does not water it down; `LoudestDb`
/// is the loudest 400 ms stretch. Levels are in dBFS (0 is full scale; silence reads -inf).
class LevelMeter {
 public:
  /// A sample at or past this is at full scale (what a 16-bit output would clip to).
  static constexpr float kFullScale = 32767.0f / 32768.0f;

  /// A meter of a stream of `sampleRate` samples a second.
  explicit LevelMeter(int sampleRate = 44100);

  /// Reads `count` more samples.
  void Add(const float* samples, int count);

  /// Largest magnitude read (linear).
  float Peak() const { return peak_; }
  /// Peak in dBFS.
  double PeakDb() const { return ToDb(peak_); }
  /// RMS of the sounding blocks in dBFS.
  double RmsDb() const;
  /// RMS of the loudest 400 ms in dBFS.
  double LoudestDb() const { return ToDb(loudest_); }
  /// Samples at or past full scale.
  int64_t FullScaleSamples() const { return fullScale_; }
  /// Samples read.
  int64_t Samples() const { return samples_; }
  /// Seconds of complete blocks that sounded.
  double SoundingSeconds() const;
  /// The RMS of each complete block, in order (linear).
  const std::vector<float>& BlockRms() const { return blocks_; }
  /// Samples in a block.
  int BlockSize() const { return blockSize_; }

  /// 20 log10 of a linear level; -inf for 0.
  static double ToDb(double linear);

 private:
  void EndBlock();

  int blockSize_;
  float peak_ = 0;
  int64_t fullScale_ = 0;
  int64_t samples_ = 0;
  double blockSquares_ = 0;
  int inBlock_ = 0;
  double soundingSquares_ = 0;
  int64_t soundingBlocks_ = 0;
  double loudest_ = 0;
  std::vector<float> blocks_;
};

}  // namespace dc
