// The sounds of play, heard through the headless mixer's record: every bite, catch and burn
// of a bot's play sounds, and the Sound setting silences all of it but the music.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/runner/Autoplayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "scene_play_fixture.h"

namespace dc {
namespace {

bool Ambience(std::string_view clip) {
  return clip == "wind" || clip == "birds" || clip == "water" || clip.starts_with("music");
}

// A voice other than the ambience or music (or, when given, of `clip` only) is heard at game
// time `t`: started by then (or within the frame after) and not yet stopped, unmuted and above
// silence.
bool HeardAt(const HeadlessMixer& mixer, double t, std::string_view clip = {}) {
  for (const MixerEvent& start : mixer.Events()) {
    if (start.kind != MixerEvent::Kind::Start || Ambience(start.clip)) continue;
    if (!clip.empty() && start.clip != clip) continue;
    if (start.gameTime > t + 0.05 || start.params.mute || start.params.volume < 0.05f) continue;
    bool stopped = false;
    for (const MixerEvent& e : mixer.Events())
      if (e.voice == start.voice && e.kind == MixerEvent::Kind::Stop && e.gameTime < t)
        stopped = true;
    if (!stopped) return true;
  }
  return false;
}

class PlaySoundsTest : public test::ScenePlay {
 protected:
  // Loads Career `level` with the bot playing and a mixer that records.
  void Start(int level) {
    Load(2, level);
    mixer = std::make_shared<HeadlessMixer>();
    world().GetSystem<AudioSystem>().SetMixer(mixer);
    bot = std::make_unique<Autoplayer>();
    bot->Attach(world());
  }
  // Steps the bot's play for `seconds` of game time (or to the result); `each` after a frame.
  void Play(double seconds, const std::function<void()>& each) {
    RunUntil(
        [&] {
          bot->AfterFrame();
          each();
          return false;
        },
        seconds);
  }

  std::shared_ptr<HeadlessMixer> mixer;
  std::unique_ptr<Autoplayer> bot;
};

TEST_F(PlaySoundsTest, EveryBiteCatchAndBurnOfTwentySecondsOfPlayIsHeard) {
  struct Case {
    const char* what;
    int level;
    int atLeast;       // moments the bot should reach in that time
    const char* clip;  // the sound each moment must have, or any
  };
  for (const Case& c :
       {Case{"bites of the wolf level", 9, 5, ""}, Case{"catches of the farm", 0, 3, ""},
        Case{"burns of the wildfire", 14, 6, "burn"}}) {
    SCOPED_TRACE(c.what);
    Start(c.level);
    PlayLevel();
    std::vector<double> moments;
    int pressed = 0;
    int credited = Level()->currentCareerTarget;
    const bool bites = c.level == 9;
    Play(20, [&] {
      if (bites && bot->Report().bites > pressed) moments.push_back(Now());
      pressed = bot->Report().bites;
      LevelManager* level = Level();
      if (!bites && level && level->currentCareerTarget > credited) moments.push_back(Now());
      if (level) credited = level->currentCareerTarget;
    });
    EXPECT_GE(static_cast<int>(moments.size()), c.atLeast);
    for (double t : moments) EXPECT_TRUE(HeardAt(*mixer, t, c.clip)) << "silent at " << t << " s";
  }
}

TEST_F(PlaySoundsTest, AmbienceIsQuietAndTheSoundSettingSilencesEverySoundOfPlay) {
  Start(9);
  PlayLevel();
  Play(8, [] {});
  for (std::string_view loop : {"wind", "birds", "water"}) {
    EXPECT_TRUE(mixer->IsAudible(loop)) << loop;
    if (const VoiceParams* p = mixer->Current(loop)) {
      EXPECT_LE(p->volume, 0.25f) << loop << " (its level in the mix: mix_levels_test)";
    }
  }

  Prefs::SetInt(keys::Sound, keys::setting_values::Off);
  Start(9);
  PlayLevel();
  Play(12, [] {});
  int heard = 0, started = 0;
  for (const MixerEvent& e : mixer->Events()) {
    if (e.clip.starts_with("music")) continue;
    started += e.kind == MixerEvent::Kind::Start;
    if (e.kind != MixerEvent::Kind::Stop && !e.params.mute) {
      ++heard;
      ADD_FAILURE() << e.clip << " heard at " << e.gameTime << " s with sounds off";
    }
  }
  EXPECT_GT(started, 5) << "play went on, silently";
  EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace dc
