// The first-play tutorial of a reduced Career scene, which has no Career manager to show it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class Object;

/// A Career level's opening freezes the first play ever behind the tutorial; in a scene without
/// the Career manager nothing would show it or let play go on. While the game is frozen, the
/// pause menu is closed and the tutorial was never passed, this shows `panel`; Continue()
/// (its button) stores the tutorial as passed, thaws the game and hides the panel.
class TutorialGate : public Component {
 public:
  /// The tutorial panel.
  Ref<Object> panel;
  /// The pause menu: a pause is not a tutorial freeze.
  Ref<Object> pausePanel;

  /// Shows the panel during a tutorial freeze.
  void Update() override;
  /// The panel's button: "SecondTimeRun" 1, saved, time scale 1, panel hidden.
  void Continue();
};

}  // namespace dc
