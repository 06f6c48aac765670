// The stored music and sound choices run exactly the action their value names.
#include <gtest/gtest.h>

#include <string>

#include "audio/StoredSettings.h"
#include "core/Keys.h"
#include "engine/services/Prefs.h"
#include "support/GameStateTest.h"

namespace dc {
namespace {

class StoredSettings : public test::GameStateTest {};

struct SettingCase {
  int music, sound;
  const char* ran;  // the actions run, in order
};

TEST_F(StoredSettings, EachValueRunsItsActionMusicFirst) {
  const SettingCase cases[] = {
      {0, 0, "music-never "},        {1, 1, "music-on sound-on "}, {2, 2, "music-off sound-off "},
      {1, 2, "music-on sound-off "}, {7, -3, "music-never "},  // out of range reads as never chosen
  };
  for (const SettingCase& c : cases) {
    Prefs::SetInt(keys::Music, c.music);
    Prefs::SetInt(keys::Sound, c.sound);
    std::string ran;
    SettingActions a;
    a.musicOn = [&] { ran += "music-on "; };
    a.musicOff = [&] { ran += "music-off "; };
    a.musicNeverChosen = [&] { ran += "music-never "; };
    a.soundOn = [&] { ran += "sound-on "; };
    a.soundOff = [&] { ran += "sound-off "; };
    ApplyStoredSettings(a);
    EXPECT_EQ(ran, c.ran) << "Music " << c.music << ", Sound " << c.sound;
  }
  SettingActions none;  // empty actions are skipped
  ApplyStoredSettings(none);
}

}  // namespace
}  // namespace dc
