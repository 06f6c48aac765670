#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Instance.h"

namespace dc {

/// Plays the menu and play music; one instance survives scene loads. Until the music work
/// lands its requests are accepted and do nothing, so callers can already make them.
class MusicManager : public Component {
 public:
  static inline Instance<MusicManager> instance;
  /// Switches to the play music and plays it looped.
  void playGameMusic();
  /// Switches to the menu music and plays it looped.
  void playMenuMusic();
  /// Silences the music.
  void PauseMusic();
  /// Restores the music.
  void ResumeMusic();
};

}  // namespace dc
