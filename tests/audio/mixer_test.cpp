/*
 * Renders short blocks from the software mixer and compares the samples with values worked out by
 * hand. Constant and Ramp build clips with known contents, voices are started, changed or stopped
 * by id, and Render mixes them into a buffer the test reads back. The peak limiter and the level
 * meter are also driven directly, and one test feeds the mixer's output to the meter. The last
 * test mixes on a second thread while the first one edits voices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/LevelMeter.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/audio/SoftwareMixer.h"

namespace dc {
namespace {

AudioClipPtr Constant(float value, int samples) {
  return std::make_shared<const AudioClip>("dc", 44100,
                                           std::vector<float>(static_cast<size_t>(samples), value));
}

// Samples run from 1/samples up to 1 and none is zero, so a zero in the output means no voice was
// sounding there.
AudioClipPtr Ramp(int samples) {
  std::vector<float> s(static_cast<size_t>(samples));
  for (int i = 0; i < samples; ++i) s[static_cast<size_t>(i)] = static_cast<float>(i + 1) / samples;
  return std::make_shared<const AudioClip>("ramp", 44100, std::move(s));
}

std::vector<float> Render(SoftwareMixer& m, int frames, int channels = 1) {
  // The buffer starts at 99, far outside the range of audio, so a sample MixBuffer left unwritten
  // would stand out.
  std::vector<float> out(static_cast<size_t>(frames * channels), 99.0f);
  m.MixBuffer(out.data(), frames, channels);
  return out;
}

TEST(MixerTest, TwoVoicesAddUpWithoutLeavingTheUnitRange) {
  struct Case {
    float a, b;
    bool muteB;
    // For 0.6 + 0.6 = 1.2 both bounds are kTop, so even the first sample must already be held at
    // the ceiling; a limiter that turned down gradually would fail here.
    float lo, hi;  // bounds of every mixed sample
  };
  constexpr float kTop = PeakLimiter::kCeiling;
  const Case cases[] = {
      {0.3f, 0.4f, false, 0.7f, 0.7f},  // quiet: an exact sum
      {0.6f, 0.6f, false, kTop, kTop},  // loud: held at the ceiling, never clipped
      {-0.9f, -1.0f, false, -kTop, -kTop},
      {0.5f, 0.9f, true, 0.5f, 0.5f},  // a muted voice adds nothing
  };
  for (const Case& c : cases) {
    SoftwareMixer m;
    m.Start(1, Constant(c.a, 4096), {1, 1, false, false});
    m.Start(2, Constant(c.b, 4096), {1, 1, false, c.muteB});
    for (float s : Render(m, 1024)) {
      ASSERT_GE(s, c.lo - 1e-6f) << c.a << " + " << c.b;
      ASSERT_LE(s, c.hi + 1e-6f) << c.a << " + " << c.b;
    }
  }
}

TEST(MixerTest, LimiterPassesQuietSoundKeepsPeaksUnderTheCeilingAndRecovers) {
  PeakLimiter lim(44100);
  EXPECT_FLOAT_EQ(lim.Process(0.5f), 0.5f) << "under the ceiling nothing changes";
  EXPECT_FLOAT_EQ(lim.Process(-0.89f), -0.89f);
  // A burst three times too loud, a sine at 441 Hz: every sample stays under the ceiling.
  float top = 0;
  // One cycle is 100 samples, so the burst holds about 44 cycles and meets its peak of 3 at i =
  // 25.
  for (int i = 0; i < 4410; ++i) {
    const float y = lim.Process(3 * std::sin(6.2831853f * 441 * i / 44100));
    top = std::max(top, std::fabs(y));
  }
  EXPECT_LE(top, PeakLimiter::kCeiling);
  EXPECT_GT(top, PeakLimiter::kCeiling * 0.99f) << "turned down to the ceiling, not below";
  // Then quiet again: the gain comes back within half a second, smoothly.
  float gain = lim.Gain(), steepest = 0;
  for (int i = 0; i < 22050; ++i) {
    lim.Process(0.1f);
    // The burst left the gain at about a third of the ceiling, so an instant return to 1 would
    // show up as one large step.
    steepest = std::max(steepest, lim.Gain() - gain);
    gain = lim.Gain();
  }
  EXPECT_GT(gain, 0.98f);
  EXPECT_LT(steepest, 0.001f) << "no jump in the gain as it recovers";
  EXPECT_EQ(lim.Process(std::nanf("")), 0.0f);
  EXPECT_EQ(lim.Process(INFINITY), 0.0f);
}

TEST(MixerTest, AStormOfLoudVoicesNeverReachesFullScale) {
  SoftwareMixer m;
  std::vector<float> loud(44100);
  for (size_t i = 0; i < loud.size(); ++i)
    loud[i] = 0.99f * std::sin(6.2831853f * 220 * static_cast<float>(i) / 44100 +
                               static_cast<float>(i % 7));
  auto clip = std::make_shared<const AudioClip>("loud", 44100, loud);
  // Pitches from 1.05 to 1.6 make the looping voices drift against each other; unlimited, their
  // sum could approach 12 * 0.99 = 11.88.
  for (VoiceId id = 1; id <= 12; ++id) m.Start(id, clip, {1, 1 + 0.05f * id, true, false});
  LevelMeter meter;
  std::vector<float> out(512);
  for (int b = 0; b < 172; ++b) {
    m.MixBuffer(out.data(), 512);
    meter.Add(out.data(), 512);
  }
  EXPECT_EQ(meter.FullScaleSamples(), 0);
  EXPECT_LE(meter.Peak(), PeakLimiter::kCeiling);
  EXPECT_GT(meter.RmsDb(), -16) << "still loud: limited, not silenced";

  // The plain sum a meter of one group reads is not limited.
  SoftwareMixer sum;
  sum.Start(1, Constant(0.7f, 4096), {1, 1, false, false});
  sum.Start(2, Constant(0.7f, 4096), {1, 1, false, false});
  sum.MixSum(out.data(), 64);
  EXPECT_FLOAT_EQ(out[63], 1.4f);
}

TEST(MixerTest, LevelMeterReadsPeakLoudnessAndFullScaleInDbfs) {
  LevelMeter m;
  std::vector<float> tone(44100), silence(44100, 0.0f);
  for (size_t i = 0; i < tone.size(); ++i)
    tone[i] = 0.5f * std::sin(6.2831853f * 1000 * static_cast<float>(i) / 44100);
  // An amplitude of 0.5 is -6.02 dB at its peak, and its RMS of 0.354 is -9.03 dB. Averaged over
  // all three seconds, the loudness would read about -13.8 dB instead.
  m.Add(silence.data(), 44100);
  m.Add(tone.data(), 44100);
  m.Add(silence.data(), 44100);
  EXPECT_NEAR(m.PeakDb(), -6.02, 0.05);
  EXPECT_NEAR(m.RmsDb(), -9.03, 0.1) << "the silence around the tone does not count";
  EXPECT_NEAR(m.LoudestDb(), -9.03, 0.1);
  EXPECT_NEAR(m.SoundingSeconds(), 1.0, 0.051);
  EXPECT_EQ(m.FullScaleSamples(), 0);
  const float clipped[] = {1.0f, -1.0f, 0.5f, std::nanf("")};
  m.Add(clipped, 4);
  EXPECT_EQ(m.FullScaleSamples(), 3) << "a broken sample counts as a clip";
  EXPECT_EQ(LevelMeter::ToDb(0), -INFINITY);
}

TEST(MixerTest, VoicesPlayAtTheirPitchEndAndLoop) {
  struct Case {
    float pitch;
    bool loop;
    // A voice that does not loop lasts 100 / pitch frames: 50 at pitch 2, 200 at pitch 0.5. A
    // looping one fills the whole block.
    int soundingFrames;  // frames with signal out of 256
  };
  const Case cases[] = {{1, false, 100}, {2, false, 50}, {0.5f, false, 200}, {1, true, 256}};
  for (const Case& c : cases) {
    SoftwareMixer m;
    m.Start(1, Ramp(100), {0.5f, c.pitch, c.loop, false});
    std::vector<float> out = Render(m, 256);
    int sounding = 0;
    for (float s : out) sounding += s != 0;
    EXPECT_EQ(sounding, c.soundingFrames) << "pitch " << c.pitch;
    // At pitch 2, frame 10 reads clip position 20, whose value is 21/100; half volume makes it
    // 0.105.
    EXPECT_NEAR(out[10], 0.5f * (10 * c.pitch + 1) / 100, 1e-5f) << "pitch " << c.pitch;
    EXPECT_EQ(m.SoundingVoices(), c.loop ? 1 : 0);
  }
}

TEST(MixerTest, ChangesApplyWithoutClicksAndStopsSilence) {
  SoftwareMixer m(48000);
  m.Start(7, Constant(0.5f, 48000), {1, 1, true, false});
  std::vector<float> stereo = Render(m, 64, 2);
  EXPECT_EQ(stereo[0], stereo[1]) << "every channel carries the mix";
  // With two interleaved channels, index 126 is the first channel of frame 63, the last one
  // rendered.
  EXPECT_FLOAT_EQ(stereo[126], 0.5f);

  m.Change(7, {1, 1, true, true});
  std::vector<float> out = Render(m, 512);
  EXPECT_GT(out[0], 0.45f) << "a mute fades out over a few milliseconds";
  EXPECT_EQ(out[511], 0.0f);
  // Unmuting and halving the volume in one change must settle at 0.5 * 0.5 = 0.25 within the
  // block, about 10.7 ms at 48 kHz.
  m.Change(7, {0.5f, 1, true, false});
  out = Render(m, 512);
  EXPECT_FLOAT_EQ(out[511], 0.25f);

  m.Stop(7);
  m.Stop(12345);  // unknown ids are ignored
  // Unlike the mute above, a stop is expected to be silent from the first frame.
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
      // The negated comparison also catches NaN, which a plain test for > 1 would let through. The
      // thread only sets a flag, and the main thread checks it after the join.
      for (float s : buf)
        if (!(std::fabs(s) <= 1.0f)) bounded = false;
    }
  });
  AudioClipPtr clip = Constant(0.7f, 300);
  for (VoiceId id = 1; id <= 2000; ++id) {
    m.Start(id, clip, {1, 1.5f, id % 3 == 0, false});
    m.Change(id, {0.5f, 1, false, id % 2 == 0});
    // Keeps a sliding window of voices: the last pass stops 1992, leaving at most 1993 to 2000.
    // Some of those may already have played out, hence an upper bound of 8 rather than an exact
    // count.
    if (id > 8) m.Stop(id - 8);
  }
  // The flag must be set before the join, or the audio loop would never end. The join must come
  // before the mixer and the flags go out of scope, since the thread uses them by reference.
  done = true;
  audio.join();
  EXPECT_TRUE(bounded.load());
  EXPECT_LE(m.SoundingVoices(), 8);
}

}  // namespace
}  // namespace dc
