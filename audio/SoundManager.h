#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Instance.h"

namespace dc {

/// Plays the interface and event sound effects; one instance survives scene loads. Until the
/// sound work lands its requests are accepted and do nothing.
class SoundManager : public Component {
 public:
  static inline Instance<SoundManager> instance;
  /// Plays the button click once.
  void soundBttn();
  /// Plays the checkpoint sound once.
  void ChkPointsound();
  /// Plays the chest sound once.
  void Chestsound();
  /// Silences the effects.
  void PauseSound();
  /// Restores the effects.
  void ResumeSound();
  /// Stops the effects.
  void SoundStop();
};

}  // namespace dc
