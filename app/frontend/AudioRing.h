#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace dc {

/// A single-producer single-consumer queue of interleaved float samples between the main thread
/// (which mixes the game's sound once a frame) and the audio device's thread (which plays it).
/// Neither side blocks or allocates after construction.
class AudioRing {
 public:
  /// Holds up to `capacity` samples.
  explicit AudioRing(size_t capacity) : buffer_(capacity + 1) {}
  AudioRing(const AudioRing&) = delete;
  AudioRing& operator=(const AudioRing&) = delete;

  /// Producer: samples that can still be written.
  size_t Free() const;
  /// Consumer: samples waiting to be played.
  size_t Queued() const;
  /// Producer: appends up to `count` samples; returns how many fitted.
  size_t Write(const float* samples, size_t count);
  /// Consumer: fills `out` with `count` samples; what is missing is silence. Returns how many were
  /// real samples.
  size_t Read(float* out, size_t count);

 private:
  std::vector<float> buffer_;
  std::atomic<size_t> head_{0};  // next write, owned by the producer
  std::atomic<size_t> tail_{0};  // next read, owned by the consumer
};

}  // namespace dc
