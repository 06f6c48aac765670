// The menu controller's music and sound toggles: ticks, the stored choice on disk, the managers.
#include <gtest/gtest.h>

#include <memory>

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "core/Keys.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "engine/services/FileStore.h"
#include "engine/services/Prefs.h"
#include "menu/MenuMngerScpt.h"
#include "support/GameStateTest.h"

namespace dc {
namespace {

class MenuSettings : public test::GameStateTest {
 protected:
  // The managers are reached through static references that outlive a test, so both are cleared
  // before new ones are created. Prefs gets a store on a real file because the tests read that
  // file back.
  void SetUp() override {
    GameStateTest::SetUp();
    MusicManager::instance.Reset();
    SoundManager::instance.Reset();
    Prefs::Use(std::make_shared<FileStore>(path));
    Object* m = world.CreateObject("Music");
    musicSource = m->AddComponent<AudioSource>();
    m->AddComponent<MusicManager>();
    Object* s = world.CreateObject("Sound");
    soundSource = s->AddComponent<AudioSource>();
    s->AddComponent<SoundManager>();
    menu = world.CreateObject("Menu")->AddComponent<MenuMngerScpt>();
    // The list holds the addresses of the menu's own Ref fields, so the assignment fills those
    // fields and not copies of them.
    for (Ref<Object>* tick :
         {&menu->MusicOnTick, &menu->MusicOffTick, &menu->SoundOnTick, &menu->SoundOffTick})
      *tick = world.CreateObject("Tick");
  }
  // Runs before the fixture's members are destroyed, so Prefs lets go of its store while the
  // folder and the world still exist.
  void TearDown() override {
    Prefs::Use(nullptr);
    MusicManager::instance.Reset();
    SoundManager::instance.Reset();
    GameStateTest::TearDown();
  }
  // What a restart after a kill would read.
  int OnDisk(std::string_view key) {
    // A second store opened on the same path reads the file afresh instead of asking the one Prefs
    // is using.
    const FileStore store(path);
    const PrefMap& values = store.Values();
    const auto it = values.find(key);
    return it == values.end() ? 0 : std::get<std::int32_t>(it->second);
  }

  test::TempFolder folder;
  // Built from folder, so it must stay declared after it: members are initialised in the order
  // they are declared.
  std::filesystem::path path = folder.Path() / "prefs.dat";
  World world;
  AudioSource* musicSource = nullptr;
  AudioSource* soundSource = nullptr;
  MenuMngerScpt* menu = nullptr;
};

TEST_F(MenuSettings, EachToggleShowsItsTickAppliesItAndIsOnDiskAtOnce) {
  menu->MusicButtnOff();
  // The test calls no save between the toggle and this read, so the toggle itself has to get the
  // value written.
  EXPECT_EQ(OnDisk(keys::Music), keys::setting_values::Off);
  EXPECT_FALSE(menu->MusicOnTick->ActiveSelf());
  EXPECT_TRUE(menu->MusicOffTick->ActiveSelf());
  EXPECT_TRUE(musicSource->mute);

  menu->MusicButtnOn();
  EXPECT_EQ(OnDisk(keys::Music), keys::setting_values::On);
  EXPECT_TRUE(menu->MusicOnTick->ActiveSelf());
  EXPECT_FALSE(menu->MusicOffTick->ActiveSelf());
  EXPECT_FALSE(musicSource->mute);

  menu->SoundBttnOff();
  EXPECT_EQ(OnDisk(keys::Sound), keys::setting_values::Off);
  EXPECT_FALSE(menu->SoundOnTick->ActiveSelf());
  EXPECT_TRUE(menu->SoundOffTick->ActiveSelf());
  EXPECT_TRUE(soundSource->mute);

  menu->SoundBttnOn();
  EXPECT_EQ(OnDisk(keys::Sound), keys::setting_values::On);
  EXPECT_TRUE(menu->SoundOnTick->ActiveSelf());
  EXPECT_FALSE(menu->SoundOffTick->ActiveSelf());
  EXPECT_FALSE(soundSource->mute);
}

}  // namespace
}  // namespace dc
