// The burn's sound: the flame's volume plays it once for each creature it sets alight, and
// never for one already burnt or dying, or for anything that is not a creature.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/FlameBurnSound.h"
#include "audio/PlaySounds.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/audio/Synth.h"
#include "tests/creatures/CrocFixture.h"

namespace dc {
namespace {

TEST(BurnSound, IsHeardOnceForEachCreatureTheFlameSetsAlight) {
  test::CrocScene s(2);
  auto mixer = std::make_shared<HeadlessMixer>();
  s.world.GetSystem<AudioSystem>().SetMixer(mixer);
  Object* ear = s.world.CreateObject("Sounds", s.croc);
  auto* sounds = ear->AddComponent<PlaySounds>();
  sounds->voice = ear->AddComponent<AudioSource>();
  sounds->burnClip = SynthLibrary::Build("burn");
  auto* burn = s.fireVolume->AddComponent<FlameBurnSound>();
  burn->sounds = sounds;

  struct Case {
    const char* name;
    const char* tag;
    bool dying;  // already killed by bites, its carcass still in the world
    int burns;   // burn sounds the flame makes for it
  };
  const Case cases[] = {{"Wolf", "Enemy", false, 1},
                        {"Chicken", "SmallEnemy", false, 1},
                        {"dog", "Enemy", true, 0},
                        {"Crate", "Untagged", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* o = s.MakeCreature({.name = c.name, .mode = ModeType::Career, .tag = c.tag});
    s.world.Step(test::kFrame);  // the creature comes alive
    if (c.dying) s.Controller(o).isalive = false;
    const int before = mixer->StartCount("burn");
    // As the volume's components hear it: the sound first, then the detector.
    for (int again = 0; again < 2; ++again) {
      burn->OnTriggerEnter(s.ColliderOf(o));
      s.Burn(o);
      s.world.Step(test::kFrame);
    }
    EXPECT_EQ(mixer->StartCount("burn") - before, c.burns) << "entered twice, burnt once";
    s.Run(6.5);  // the crocodile is free again
  }
}

}  // namespace
}  // namespace dc
