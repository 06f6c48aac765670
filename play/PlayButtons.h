// The play interface's buttons as every play manager serves them.
#pragma once

#include "engine/scene/Component.h"

namespace dc {

/// What the buttons of the play interface call; the interface builder binds to this alone. A
/// manager answers the buttons it serves; the rest do nothing.
class PlayButtons : public Component {
 public:
  /// Pause button.
  virtual void Paused() {}
  /// Pause menu: back to play.
  virtual void Resume() {}
  /// Pause menu: the same play scene again.
  virtual void Replay() {}
  /// Pause menu: the main menu.
  virtual void GoToMenu() {}
  /// Zoom button.
  virtual void ZoomSystem() {}
  /// Fire button pressed.
  virtual void FireBttonOn() {}
  /// Fire button released.
  virtual void FireBttonoff() {}
  /// The fire button's lock badge: a rewarded refill while the ration is spent.
  virtual void watchVideoFire() {}
  /// Bite button pressed.
  virtual void AttackBtton() {}
  /// The health bar's refill offer.
  virtual void WatchAdFullHealth() {}
  /// The objective panel's close button (the panel itself is hidden by the interface).
  virtual void ObjectiveClose() {}
  /// The tutorial's and the task button's continue.
  virtual void GameObjectiveOn() {}
  /// The skin offer's button.
  virtual void WatchVideoskinChnged() {}
  /// Claim button of quest slot `slot` (1..3).
  virtual void ClaimQuest(int slot) { (void)slot; }
};

}  // namespace dc
