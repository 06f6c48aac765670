// The level-failed screen's controller: reports the loss, plays the jingle, offers the exits.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace dc {

class AudioSource;

/// Controller of "LvlFailScene": applies the stored music and sound settings through the menu
/// controller's toggles, plays the failure jingle with music on, shows the ads and reports
/// "LevelFailed". Pays nothing and changes no progress key.
class LvlFail : public Component {
 public:
  /// The failure jingle.
  Ref<AudioSource> audiosource;

  /// The settings, the jingle, the ad sequence and the analytics report.
  void Start() override;
  /// Click, time scale 1, "MainMenu".
  void GoToMenu();
  /// Click, time scale 1, the lost level again.
  void Replay();
  /// Click, then the publisher's other games.
  void MoreGame();
  /// Does nothing (kept for the buttons that name it).
  void ButtonSounds();

 private:
  Routine ShowAd();
  Routine PlaySound();
};

}  // namespace dc
