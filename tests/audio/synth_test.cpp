/*
 * Renders sound recipes into clips and measures the samples: peak, RMS level and sign changes
 * stand in for loudness and pitch. OneTone supplies a minimal recipe that the tests alter one
 * property at a time, while the library tests walk the named recipes. Comparing whole sample
 * vectors shows that rendering is repeatable, that a broken tone leaves no trace, and that cached
 * clips match fresh ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Synth.h"
#include "engine/scene/World.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

float Peak(const AudioClip& c) {
  float p = 0;
  for (float s : c.Data()) p = std::max(p, std::fabs(s));
  return p;
}

// Measures samples from `from` up to but not including `to`; a negative `to` means the end of the
// clip, and an empty range gives 0.
float Rms(const AudioClip& c, int from = 0, int to = -1) {
  if (to < 0) to = c.SampleCount();
  double sum = 0;
  for (int i = from; i < to; ++i) sum += c.Data()[i] * c.Data()[i];
  return to > from ? static_cast<float>(std::sqrt(sum / (to - from))) : 0.0f;
}

// Zero counts as positive, so a wave that touches zero between two positive samples adds no
// change.
int SignChanges(const AudioClip& c, int from, int to) {
  int n = 0;
  for (int i = from + 1; i < to; ++i)
    if ((c.Data()[i - 1] < 0) != (c.Data()[i] < 0)) ++n;
  return n;
}

SynthRecipe OneTone(Wave wave, float freq, float freqEnd = 0, float seconds = 1) {
  SynthRecipe r;
  r.name = "test";
  Tone t;
  t.wave = wave;
  t.duration = seconds;
  t.frequency = freq;
  // An end frequency of 0 means no sweep: the steady 441 Hz cases below expect the same count at
  // both ends.
  t.frequencyEnd = freqEnd;
  t.volume = 0.5f;
  t.envelope = {0, 0, 1, 0};
  r.Add(t);
  return r;
}

TEST(SynthTest, EveryLibraryClipIsAudibleBoundedAndRepeatable) {
  // These names are listed by hand because the loop below only visits what the library still
  // contains and could not notice a missing sound.
  for (const char* needed : {"click", "chime", "roar", "splash", "bite", "fire", "burn", "sting",
                             "jingle_complete", "music_calm", "music_action"})
    EXPECT_NE(SynthLibrary::Find(needed), nullptr) << needed;

  for (const std::string& name : SynthLibrary::Names()) {
    const SynthRecipe* recipe = SynthLibrary::Find(name);
    ASSERT_NE(recipe, nullptr) << name;
    AudioClipPtr clip = SynthLibrary::Build(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->Name(), name);
    EXPECT_EQ(clip->SampleRate(), 44100) << name;
    EXPECT_EQ(clip->SampleCount(), std::lround(recipe->ResolvedLength() * 44100)) << name;
    EXPECT_GT(clip->Length(), 0.01f) << name;
    EXPECT_LE(clip->Length(), 12.0f) << name;
    EXPECT_GT(Peak(*clip), 0.05f) << name;
    EXPECT_LE(Peak(*clip), 1.0f) << name;
    EXPECT_GT(Rms(*clip), 0.005f) << name;
    EXPECT_EQ(SynthLibrary::Build(name)->Data(), clip->Data()) << name << " is not deterministic";
  }
}

TEST(SynthTest, MusicLoopsLastWholeBarsAndWrapTheirTails) {
  for (auto [name, bpm] : {std::pair{"music_calm", 96.0f}, std::pair{"music_action", 140.0f}}) {
    const SynthRecipe* r = SynthLibrary::Find(name);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->loop) << name;
    // Both loops are 16 beats long: 16 * 60 / 96 = 10 s and 16 * 60 / 140 = about 6.86 s. The
    // tolerance is a single sample, as a larger error would make the beat slip at each repeat.
    EXPECT_NEAR(SynthLibrary::Build(name)->Length(), 16 * 60 / bpm, 1.0f / 44100) << name;
    EXPECT_GT(r->ResolvedLength(), 4.0f) << name << " is a few seconds";
  }

  // A note held across the end of a loop comes back at its start; a one-shot clip just ends.
  SynthRecipe r = OneTone(Wave::Sine, 441, 0, 0.3f);
  // The tone runs from 0.4 to 0.7 s in a clip of 0.5 s, so 0.2 s, or 8820 samples, must wrap to
  // the start. The first 8000 lie inside that tail, where a sine of amplitude 0.5 has an RMS of
  // about 0.35. Without the loop they come before the tone and stay silent.
  r.tones[0].start = 0.4f;
  r.length = 0.5f;
  r.loop = true;
  AudioClipPtr looped = Synthesize(r);
  r.loop = false;
  AudioClipPtr cut = Synthesize(r);
  EXPECT_EQ(looped->SampleCount(), 22050);
  EXPECT_GT(Rms(*looped, 0, 8000), 0.3f);
  EXPECT_EQ(Rms(*cut, 0, 8000), 0.0f);
}

TEST(SynthTest, TonesSoundAtTheirFrequency) {
  // Sign changes in the first and the last tenth of a second: two a cycle. The sweep from 220 to
  // 880 Hz is exponential, so it averages 236 Hz early and 822 Hz late.
  struct Case {
    Wave wave;
    float from, to;
    // A tenth of a second at 441 Hz holds 44.1 cycles, hence 88 changes. A linear sweep would
    // average 847 Hz at the end and give about 169 changes, outside the tolerance of 3 around 164.
    int first, last;
  };
  const Case cases[] = {
      {Wave::Sine, 441, 0, 88, 88},    {Wave::Square, 441, 0, 88, 88},
      {Wave::Saw, 441, 0, 88, 88},     {Wave::Triangle, 441, 0, 88, 88},
      {Wave::Sine, 220, 880, 47, 164},
  };
  for (const Case& c : cases) {
    AudioClipPtr clip = Synthesize(OneTone(c.wave, c.from, c.to));
    ASSERT_EQ(clip->SampleCount(), 44100);
    EXPECT_NEAR(SignChanges(*clip, 0, 4410), c.first, 3) << static_cast<int>(c.wave);
    EXPECT_NEAR(SignChanges(*clip, 39690, 44100), c.last, 3) << static_cast<int>(c.wave);
  }
}

TEST(SynthTest, BadRecipesAreRepairedWithALogLine) {
  test::LogCapture log;
  EXPECT_EQ(SynthLibrary::Build("no such sound"), nullptr);
  EXPECT_TRUE(log.Contains("no such sound"));

  SynthRecipe r = OneTone(Wave::Sine, 441, 0, 0.5f);
  // The broken copy is appended after the good tone, so it has index 1, the number looked for in
  // the log.
  Tone broken = r.tones[0];
  broken.frequency = std::nanf("");
  r.Add(broken);
  AudioClipPtr clip = Synthesize(r);
  EXPECT_TRUE(log.Contains("tone 1"));
  EXPECT_EQ(clip->Data(), Synthesize(OneTone(Wave::Sine, 441, 0, 0.5f))->Data())
      << "the broken tone is left out, the good one stays";

  SynthRecipe tooLong = OneTone(Wave::Sine, 441, 0, 0.1f);
  // At 44100 samples a second this length would ask for 44 billion samples, so it has to be cut
  // before the clip is allocated.
  tooLong.length = 1e6f;
  EXPECT_EQ(Synthesize(tooLong)->Length(), SynthRecipe::kMaxLength);
  EXPECT_TRUE(log.Contains("length cut"));

  SynthRecipe loud = OneTone(Wave::Square, 441);
  loud.tones[0].volume = 1;
  // Three identical square waves at full volume line up exactly and would add up to 3 without
  // scaling.
  loud.Add(loud.tones[0]).Add(loud.tones[0]);
  EXPECT_LE(Peak(*Synthesize(loud)), 0.99f + 1e-6f) << "layers never clip inside a clip";
}

}  // namespace
}  // namespace dc

namespace dc {
namespace {

// A scene load must not render its sounds again, and the cache must never mix up two recipes.
TEST(SynthTest, CachedClipsOutliveSceneLoadsAndMatchTheirRecipeExactly) {
  World world;
  world.RegisterScene("Empty", [](World&) {});
  SynthRecipe a = OneTone(Wave::Sine, 441, 0, 0.5f);
  SynthRecipe b = a;
  // A cache keyed on name and length alone would hand back the clip of `a` for this recipe.
  b.tones[0].volume = 0.25f;  // same name and length, other content

  AudioClipPtr first = SynthesizeCached(a);
  ASSERT_TRUE(world.LoadSceneNow("Empty"));
  // Comparing the pointers shows that the very same clip came back; equal samples alone could also
  // come from a second render.
  EXPECT_EQ(SynthesizeCached(a), first);
  EXPECT_NE(SynthesizeCached(b), first);
  EXPECT_EQ(SynthesizeCached(b)->Data(), Synthesize(b)->Data());
  EXPECT_EQ(first->Data(), Synthesize(a)->Data());
}

}  // namespace
}  // namespace dc
