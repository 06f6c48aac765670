// The music and sound managers every front scene holds, and the result screens' jingles.
#pragma once

#include "engine/audio/AudioClip.h"

namespace dc {

class World;

namespace kit {

/// The clips of the menus and result screens, synthesised once for the run.
struct FrontSounds {
  AudioClipPtr menuMusic, playMusic, click, checkpoint, chest, jingleComplete, jingleFail, sting;
};
/// The shared front clips.
const FrontSounds& SharedFrontSounds();

/// Adds the "MusicManager" and "SoundManager" roots with their sources and clips. In the first
/// scene that holds them they stay for the whole run; in every later scene they remove
/// themselves at once, so there is always one of each.
void AddAudioManagers(World& world);

/// Adds a "TitleSting" root that plays the splash's sting as the scene starts (unless the music
/// was turned off), at the music's level.
void AddTitleSting(World& world);

}  // namespace kit
}  // namespace dc
