/*
 * Checks the mixer that turns voices into samples. Clips of known shape are started under ids, a
 * block of output is rendered, and samples are compared with values worked out by hand. Voice
 * settings are given in the order volume, pitch, loop, mute. Most tests call the mixer from a
 * single thread; the last one renders on a second thread while voices are edited.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/SoftwareMixer.h"

namespace dc {
namespace {

AudioClipPtr Constant(float value, int samples) {
  return std::make_shared<const AudioClip>("dc", 44100,
                                           std::vector<float>(static_cast<size_t>(samples), value));
}

// Rises from 1/samples to 1 and has no zero sample, so a zero in the output means that the voice
// is not sounding.
AudioClipPtr Ramp(int samples) {
  std::vector<float> s(static_cast<size_t>(samples));
  for (int i = 0; i < samples; ++i) s[static_cast<size_t>(i)] = static_cast<float>(i + 1) / samples;
  return std::make_shared<const AudioClip>("ramp", 44100, std::move(s));
}

std::vector<float> Render(SoftwareMixer& m, int frames, int channels = 1) {
  // Filled with a value far outside the unit range, so a sample that the mixer failed to write
  // shows up in the checks.
  std::vector<float> out(static_cast<size_t>(frames * channels), 99.0f);
  m.MixBuffer(out.data(), frames, channels);
  return out;
}

TEST(MixerTest, TwoVoicesAddUpWithoutLeavingTheUnitRange) {
  struct Case {
    float a, b;
    bool muteB;
    float lo, hi;  // bounds of every mixed sample
  };
  const Case cases[] = {
      {0.3f, 0.4f, false, 0.7f, 0.7f},   // quiet: an exact sum
      {0.9f, 0.9f, false, 0.95f, 1.0f},  // loud: limited, still louder than either voice
      {-0.9f, -1.0f, false, -1.0f, -0.95f},
      {0.5f, 0.9f, true, 0.5f, 0.5f},  // a muted voice adds nothing
  };
  for (const Case& c : cases) {
    SoftwareMixer m;
    m.Start(1, Constant(c.a, 4096), {1, 1, false, false});
    m.Start(2, Constant(c.b, 4096), {1, 1, false, c.muteB});
    // Renders 1024 frames of 4096-sample clips, so neither voice ends inside the block.
    for (float s : Render(m, 1024)) {
      ASSERT_GE(s, c.lo - 1e-6f) << c.a << " + " << c.b;
      ASSERT_LE(s, c.hi + 1e-6f) << c.a << " + " << c.b;
    }
  }
}

TEST(MixerTest, LimiterIsSmoothBoundedAndSafe) {
  // Below any allowed output, so the first comparison passes and the later ones test that the
  // curve never falls.
  float prev = -2;
  for (float x = -20; x <= 20; x += 0.01f) {
    float y = SoftwareMixer::Limit(x);
    ASSERT_LE(std::fabs(y), 1.0f) << x;
    ASSERT_GE(y, prev) << "never folds back at " << x;
    prev = y;
  }
  EXPECT_FLOAT_EQ(SoftwareMixer::Limit(0.8f), 0.8f);
  EXPECT_NEAR(SoftwareMixer::Limit(0.801f), 0.801f, 1e-5f) << "no kink at the knee";
  // Input that is not finite becomes silence, so one bad sample cannot reach the output as a
  // full-scale click.
  EXPECT_EQ(SoftwareMixer::Limit(std::nanf("")), 0.0f);
  EXPECT_EQ(SoftwareMixer::Limit(INFINITY), 0.0f);
}

TEST(MixerTest, VoicesPlayAtTheirPitchEndAndLoop) {
  struct Case {
    float pitch;
    bool loop;
    int soundingFrames;  // frames with signal out of 256
  };
  // A 100-sample clip lasts 100 divided by the pitch: 50 frames at pitch 2 and 200 at pitch 0.5. A
  // loop fills all 256.
  const Case cases[] = {{1, false, 100}, {2, false, 50}, {0.5f, false, 200}, {1, true, 256}};
  for (const Case& c : cases) {
    SoftwareMixer m;
    m.Start(1, Ramp(100), {0.5f, c.pitch, c.loop, false});
    std::vector<float> out = Render(m, 256);
    int sounding = 0;
    for (float s : out) sounding += s != 0;
    EXPECT_EQ(sounding, c.soundingFrames) << "pitch " << c.pitch;
    // Frame 10 at pitch 2 reads sample 20, whose value is 21/100; at volume 0.5 that is 0.105.
    EXPECT_NEAR(out[10], 0.5f * (10 * c.pitch + 1) / 100, 1e-5f) << "pitch " << c.pitch;
    EXPECT_EQ(m.SoundingVoices(), c.loop ? 1 : 0);
  }
}

TEST(MixerTest, ChangesApplyWithoutClicksAndStopsSilence) {
  SoftwareMixer m(48000);
  m.Start(7, Constant(0.5f, 48000), {1, 1, true, false});
  std::vector<float> stereo = Render(m, 64, 2);
  EXPECT_EQ(stereo[0], stereo[1]) << "every channel carries the mix";
  // Channels are interleaved, so index 126 is the first channel of the last frame, number 63.
  EXPECT_FLOAT_EQ(stereo[126], 0.5f);

  m.Change(7, {1, 1, true, true});
  std::vector<float> out = Render(m, 512);
  EXPECT_GT(out[0], 0.45f) << "a mute fades out over a few milliseconds";
  // 512 frames at 48000 per second are about 10.7 ms, so the fade must have ended by then.
  EXPECT_EQ(out[511], 0.0f);
  m.Change(7, {0.5f, 1, true, false});
  out = Render(m, 512);
  EXPECT_FLOAT_EQ(out[511], 0.25f);

  // Unlike a mute, a stop is expected to silence the voice from the very next sample.
  m.Stop(7);
  m.Stop(12345);  // unknown ids are ignored
  for (float s : Render(m, 64)) ASSERT_EQ(s, 0.0f);
}

TEST(MixerTest, AudioThreadMixesWhileTheMainThreadEditsVoices) {
  SoftwareMixer m;
  std::atomic<bool> done{false};
  std::atomic<bool> bounded{true};
  std::thread audio([&] {
    std::vector<float> buf(256);
    while (!done.load()) {
      m.MixBuffer(buf.data(), 256);
      // The test below is written as "not within 1" so that a NaN, which fails any comparison,
      // counts as out of bounds too.
      for (float s : buf)
        if (!(std::fabs(s) <= 1.0f)) bounded = false;
    }
  });
  AudioClipPtr clip = Constant(0.7f, 300);
  for (VoiceId id = 1; id <= 2000; ++id) {
    m.Start(id, clip, {1, 1.5f, id % 3 == 0, false});
    m.Change(id, {0.5f, 1, false, id % 2 == 0});
    // Keeps a window of eight ids: after the last round 1993 to 2000 have not been stopped. Some
    // may have ended by themselves, hence the upper bound below rather than an exact count.
    if (id > 8) m.Stop(id - 8);
  }
  done = true;
  audio.join();
  EXPECT_TRUE(bounded.load());
  EXPECT_LE(m.SoundingVoices(), 8);
}

}  // namespace
}  // namespace dc
