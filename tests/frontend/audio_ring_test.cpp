/*
 * Checks the ring that carries audio samples from a writer to a reader. One test follows exact
 * counts through a full, an underrun and a wrapped buffer on one thread; the other streams
 * numbered samples between two threads. Write and Read return how many samples they really moved,
 * and callers have to go on from that count.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "app/frontend/AudioRing.h"

namespace dc {
namespace {

TEST(AudioRing, FillsUpToCapacityAndPadsAnUnderrunWithSilence) {
  AudioRing ring(4);
  const float in[] = {1, 2, 3, 4, 5};
  // The fifth sample is refused and no older one is overwritten.
  EXPECT_EQ(ring.Write(in, 5), 4u);
  EXPECT_EQ(ring.Free(), 0u);
  float out[6] = {9, 9, 9, 9, 9, 9};
  EXPECT_EQ(ring.Read(out, 6), 4u);
  EXPECT_EQ(std::vector<float>(out, out + 6), (std::vector<float>{1, 2, 3, 4, 0, 0}));
  // Wrapping around the end keeps the order.
  EXPECT_EQ(ring.Write(in, 3), 3u);
  EXPECT_EQ(ring.Read(out, 2), 2u);
  // One sample is still unread, and these two run past the end of the four slots.
  EXPECT_EQ(ring.Write(in + 3, 2), 2u);
  EXPECT_EQ(ring.Read(out, 3), 3u);
  EXPECT_EQ(std::vector<float>(out, out + 3), (std::vector<float>{3, 4, 5}));
}

// The device thread must see every sample the main thread wrote, in order, none twice.
TEST(AudioRing, AProducerAndAConsumerOnTwoThreadsKeepTheStreamIntact) {
  AudioRing ring(64);
  const int total = 20000;
  std::thread producer([&] {
    int next = 0;
    while (next < total) {
      // Chunks of 17 and 13 do not divide 64, so the wrap falls at changing places within them.
      float chunk[17];
      int n = std::min(17, total - next);
      // Values start at 1, so a padded zero can never pass for a sample.
      for (int i = 0; i < n; ++i) chunk[i] = static_cast<float>(next + i + 1);
      size_t wrote = ring.Write(chunk, n);
      // Moves on only by what was accepted; the rest is built again in the next chunk.
      next += static_cast<int>(wrote);
      if (wrote == 0) std::this_thread::yield();
    }
  });
  int expected = 1;
  bool inOrder = true;
  while (expected <= total) {
    float buf[13];
    size_t got = ring.Read(buf, 13);
    for (size_t i = 0; i < got; ++i) inOrder &= buf[i] == static_cast<float>(expected++);
    if (got == 0) std::this_thread::yield();
  }
  producer.join();
  EXPECT_TRUE(inOrder);
}

}  // namespace
}  // namespace dc
