/*
 * Passes float samples from one writing thread to one reading thread through a circular buffer
 * without locks. Write and Read load their own index relaxed and the other side's with acquire,
 * then publish their own with a release store after touching the samples, so an index that has
 * become visible covers finished copies.
 */
#include "app/frontend/AudioRing.h"

#include <algorithm>

namespace dc {

size_t AudioRing::Queued() const {
  size_t h = head_.load(std::memory_order_acquire), t = tail_.load(std::memory_order_acquire);
  return h >= t ? h - t : buffer_.size() - t + h;
}

// One slot stays empty, because equal indices already mean an empty ring.
size_t AudioRing::Free() const { return buffer_.size() - 1 - Queued(); }

size_t AudioRing::Write(const float* samples, size_t count) {
  size_t h = head_.load(std::memory_order_relaxed);
  size_t t = tail_.load(std::memory_order_acquire);
  size_t free = buffer_.size() - 1 - (h >= t ? h - t : buffer_.size() - t + h);
  size_t n = std::min(count, free);
  for (size_t i = 0; i < n; ++i) {
    buffer_[h] = samples[i];
    h = h + 1 == buffer_.size() ? 0 : h + 1;
  }
  head_.store(h, std::memory_order_release);
  return n;
}

size_t AudioRing::Read(float* out, size_t count) {
  size_t t = tail_.load(std::memory_order_relaxed);
  size_t h = head_.load(std::memory_order_acquire);
  // With 5 slots, head 1 and tail 4 give 5 - 4 + 1 = 2 queued samples.
  size_t queued = h >= t ? h - t : buffer_.size() - t + h;
  size_t n = std::min(count, queued);
  for (size_t i = 0; i < n; ++i) {
    out[i] = buffer_[t];
    t = t + 1 == buffer_.size() ? 0 : t + 1;
  }
  tail_.store(t, std::memory_order_release);
  std::fill(out + n, out + count, 0.0f);
  return n;
}

}  // namespace dc
