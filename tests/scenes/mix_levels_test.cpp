// The mix as a player hears it, measured through the headless mixer's meters in real play: a
// minute of Destruction never reaches full scale and is never dead quiet, the prey sit under the
// effects, and a fresh install hears the win jingle. Each run prints its levels table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "app/runner/Autoplayer.h"
#include "audio/MixKinds.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "core/Keys.h"
#include "core/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/scene/World.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "menu/MenuMngerScpt.h"
#include "scenes/AudioManagers.h"
#include "scenes/GameScenes.h"
#include "support/GameStateTest.h"

namespace dc {
namespace {

constexpr double kFrame = 1.0 / 60;

class MixLevels : public test::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    Random::Seed(7);
    ResetManagers();
    world = std::make_unique<World>();
    RegisterGameScenes(*world);
    world->GetSystem<AudioSystem>().SetMixer(mixer);
    // As the menu leaves them: the managers live on and the menu music plays.
    kit::AddAudioManagers(*world);
    world->Step(kFrame);
    MusicManager::instance->playMenuMusic();
    mixer->StartMetering(mix_kinds::KindOf);
  }
  void TearDown() override {
    world.reset();
    ResetManagers();
    GameStateTest::TearDown();
  }
  static void ResetManagers() {
    MusicManager::instance.Reset();
    SoundManager::instance.Reset();
    MenuMngerScpt::instance.Reset();
  }

  // Plays `scene` with the bot for `seconds` of real time spent in it; a level that ends is
  // followed by the next one (the result screen never gets a frame), so the whole time is play.
  void PlayFor(std::string_view scene, std::string_view levelKey, double seconds) {
    double played = 0;
    while (played < seconds) {
      ASSERT_TRUE(world->LoadSceneNow(scene));
      Autoplayer bot;
      bot.Attach(*world);
      while (played < seconds && world->ActiveSceneName() == scene) {
        world->Step(kFrame);
        bot.AfterFrame();
        played += kFrame;
      }
      Prefs::SetInt(levelKey, (Prefs::GetInt(levelKey) + 1) % 10);
    }
    mixer->RenderToNow();
  }

  // Prints the levels of the mix and of each kind, as the audio notes' table has them.
  void PrintTable(const char* what) const {
    std::printf("[ mix levels: %s ]\n  %-9s %9s %9s %12s %10s %10s\n", what, "kind", "peak dB",
                "RMS dB", "loudest dB", "sounding s", "full scale");
    auto row = [](const std::string& name, const LevelMeter& m) {
      std::printf("  %-9s %9.1f %9.1f %12.1f %10.1f %10lld\n", name.c_str(), m.PeakDb(), m.RmsDb(),
                  m.LoudestDb(), m.SoundingSeconds(), static_cast<long long>(m.FullScaleSamples()));
    };
    for (const std::string& kind : mixer->Kinds()) row(kind, *mixer->KindLevels(kind));
    row("mix", mixer->MixLevels());
  }
  const LevelMeter& Kind(std::string_view kind) const {
    static const LevelMeter silent;
    const LevelMeter* m = mixer->KindLevels(kind);
    return m ? *m : silent;
  }

  std::shared_ptr<HeadlessMixer> mixer = std::make_shared<HeadlessMixer>();
  std::unique_ptr<World> world;
};

TEST_F(MixLevels, AMinuteOfDestructionNeverReachesFullScaleAndIsNeverDeadQuiet) {
  Prefs::SetInt(keys::CurrentMode, 1);
  Prefs::SetInt(keys::DestructionLevelSelct, 0);
  Prefs::SetInt(keys::SecondTimeRun, 1);
  PlayFor(scene_names::DestructionMode, keys::DestructionLevelSelct, 60);
  PrintTable("60 s of Destruction");

  const LevelMeter& mix = mixer->MixLevels();
  EXPECT_GE(mix.Samples(), 59 * 44100);
  EXPECT_EQ(mix.FullScaleSamples(), 0);
  EXPECT_LE(mix.Peak(), PeakLimiter::kCeiling + 1e-6f);
  EXPECT_GT(Kind(mix_kinds::Effects).SoundingSeconds(), 5) << "props were smashed";
  // The air goes on under everything, whatever the music setting: no 50 ms of it is silent
  // once the field is built.
  const LevelMeter& air = Kind(mix_kinds::Ambience);
  ASSERT_GT(air.Samples(), 55 * 44100) << "Destruction has an ambience from its start";
  for (size_t b = 0; b < air.BlockRms().size(); ++b)
    ASSERT_GT(LevelMeter::ToDb(air.BlockRms()[b]), -60) << "silent at " << b * 0.05 << " s";
}

TEST_F(MixLevels, PreySitUnderTheEffectsAndOverTheAmbience) {
  Prefs::SetInt(keys::CurrentMode, 2);
  Prefs::SetInt(keys::CareerLevelSelct, 0);
  Prefs::SetInt(keys::SecondTimeRun, 1);
  Prefs::SetInt(keys::FirstTimeRun, 1);
  Prefs::SetInt(keys::CrocLvlStore, 1);
  Prefs::SetInt(keys::TargetLevlTxt, 300);
  PlayFor(scene_names::CareerAndQuestMode, keys::CareerLevelSelct, 40);
  PrintTable("40 s of the farm (Career 0)");

  const LevelMeter& prey = Kind(mix_kinds::Prey);
  const LevelMeter& air = Kind(mix_kinds::Ambience);
  const LevelMeter& fx = Kind(mix_kinds::Effects);
  ASSERT_GT(prey.SoundingSeconds(), 3) << "the flock was heard";
  EXPECT_LE(prey.LoudestDb(), -22) << "a flock calls, it does not buzz";
  EXPECT_LT(prey.RmsDb(), fx.RmsDb()) << "the crocodile's moves stay on top";
  EXPECT_GT(prey.RmsDb(), air.RmsDb()) << "a creature's call stands out of the air";
  EXPECT_GE(air.RmsDb(), -40) << "the air is there to be missed when gone";
  EXPECT_LE(air.LoudestDb(), -28) << "and no more";
  EXPECT_EQ(mixer->MixLevels().FullScaleSamples(), 0);
}

TEST_F(MixLevels, AFreshInstallHearsTheWinJingleAndThenTheMenuMusic) {
  // Nothing stored but the choice the menu makes: music and sound were never chosen.
  Prefs::SetInt(keys::CurrentMode, 2);
  ASSERT_TRUE(world->LoadSceneNow(scene_names::CareerAndQuestMode));
  Autoplayer bot;
  bot.Attach(*world);
  for (int i = 0; i < 400 * 60 && !bot.Finished(); ++i) {
    world->Step(kFrame);
    bot.AfterFrame();
  }
  ASSERT_EQ(bot.Report().outcome, AutoplayReport::Outcome::Won) << bot.Report().Line();
  for (int i = 0; i < 12; ++i) world->Step(kFrame);
  EXPECT_TRUE(mixer->IsAudible("jingle_complete"));
  EXPECT_FALSE(mixer->IsAudible("music_action")) << "the play music makes way for the jingle";
  for (int i = 0; i < 60; ++i) world->Step(kFrame);
  EXPECT_FALSE(mixer->IsAudible("jingle_complete"));
  EXPECT_TRUE(mixer->IsAudible("music_calm")) << "then the menu music";
  EXPECT_EQ(Prefs::GetInt(keys::Music), keys::setting_values::NeverChosen) << "no choice stored";
  mixer->RenderToNow();
  EXPECT_GT(Kind(mix_kinds::Music).SoundingSeconds(), 1.0);
}

}  // namespace
}  // namespace dc
