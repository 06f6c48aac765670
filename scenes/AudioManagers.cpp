// The music and sound managers of the front scenes and the shared front clips.
#include "scenes/AudioManagers.h"

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "audio/TitleSting.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/scene/World.h"

namespace dc::kit {
namespace {

// Music sits under the effects so the click and the jingles stay clear.
constexpr float kMusicVolume = 0.55f;
constexpr float kSoundVolume = 0.9f;

FrontSounds Build() {
  FrontSounds s;
  s.menuMusic = SynthLibrary::Build("music_calm");
  s.playMusic = SynthLibrary::Build("music_action");
  s.click = SynthLibrary::Build("click");
  s.checkpoint = SynthLibrary::Build("chime");
  s.chest = SynthLibrary::Build("coin");
  s.jingleComplete = SynthLibrary::Build("jingle_complete");
  s.jingleFail = SynthLibrary::Build("jingle_fail");
  s.sting = SynthLibrary::Build("sting");
  return s;
}

}  // namespace

const FrontSounds& SharedFrontSounds() {
  static const FrontSounds sounds = Build();
  return sounds;
}

void AddAudioManagers(World& world) {
  const FrontSounds& s = SharedFrontSounds();
  {
    Object* o = world.CreateObject("MusicManager");
    auto* source = o->AddComponent<AudioSource>();
    source->loop = true;
    source->volume = kMusicVolume;
    source->music = true;  // the Music setting rules it, not the Sound one
    auto* m = o->AddComponent<MusicManager>();
    m->MainGameSound = s.playMusic;
    m->MainMenuSound = s.menuMusic;
  }
  {
    Object* o = world.CreateObject("SoundManager");
    o->AddComponent<AudioSource>()->volume = kSoundVolume;
    auto* m = o->AddComponent<SoundManager>();
    m->buttonSound = s.click;
    m->CheckPointSound = s.checkpoint;
    m->ChestSound = s.chest;
  }
}

void AddTitleSting(World& world) {
  Object* o = world.CreateObject("TitleSting");
  auto* source = o->AddComponent<AudioSource>();
  source->clip = SharedFrontSounds().sting;
  source->volume = kMusicVolume;
  source->music = true;
  o->AddComponent<TitleSting>()->source = source;
}

}  // namespace dc::kit
