// The creatures' voices as synthesised: soft tones in phrases with a rest, since a creature
// loops its voice for as long as it is alarmed.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/audio/LevelMeter.h"
#include "scenes/SceneKit.h"

namespace dc {
namespace {

// How much of a clip's motion is sudden: the RMS of its second difference over that of its
// first. A smooth tone reads well under 0.5 (a sine at 2 kHz reads 0.3); a raw square or saw,
// whose every edge is a jump, reads over 1.
double Edginess(const std::vector<float>& s) {
  double d1 = 0, d2 = 0;
  for (size_t i = 2; i < s.size(); ++i) {
    const double a = s[i] - s[i - 1], b = s[i - 1] - s[i - 2];
    d1 += a * a;
    d2 += (a - b) * (a - b);
  }
  return d1 > 0 ? std::sqrt(d2 / d1) : 0;
}

TEST(PreyVoices, AreSoftTonesInPhrasesWithARest) {
  const kit::Sounds& s = kit::SharedSounds();
  const std::pair<const char*, AudioClipPtr> voices[] = {
      {"cluck", s.cluck}, {"quack", s.quack}, {"squeak", s.squeak}, {"scream", s.scream},
      {"yell", s.yell},   {"bray", s.bray},   {"growl", s.growl}};
  for (const auto& [name, clip] : voices) {
    SCOPED_TRACE(name);
    ASSERT_NE(clip, nullptr);
    const std::vector<float>& data = clip->Data();
    EXPECT_LT(Edginess(data), 0.6) << "no raw square or saw edges";
    LevelMeter m;
    m.Add(data.data(), static_cast<int>(data.size()));
    EXPECT_LE(m.PeakDb(), -6) << "a voice leaves room for a flock";
    EXPECT_GT(clip->Length(), 1.0f) << "a phrase, not a tone that buzzes when looped";
    EXPECT_LT(m.SoundingSeconds(), 0.75 * clip->Length()) << "the phrase ends in a rest";
  }
}

}  // namespace
}  // namespace dc
