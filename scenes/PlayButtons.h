// The play interface's buttons bound to a manager other than the Career and Quest one.
#pragma once

#include <functional>

#include "engine/scene/Ref.h"
#include "scenes/PlayInterface.h"

namespace dc {

class CreatureController;

namespace ui {

/// What each button of the play interface does; an empty binding leaves the button doing
/// nothing. The fire and bite buttons pin their move on the crocodile before their press.
struct PlayButtons {
  std::function<void()> pause, resume, replay, menu, zoom;
  std::function<void()> firePress, fireRelease, fireBadge, bitePress;
  std::function<void()> healthRefill, tutorialDone, objectiveClose;
};

/// Replaces the handlers `ui::Build` gave the buttons of `ui` with `buttons`, the fire and bite
/// presses preceded by pinning the crocodile's fire or bite move on `crocodile`.
void RebindButtons(const PlayInterface& ui, const PlayButtons& buttons,
                   Ref<CreatureController> crocodile);

}  // namespace ui
}  // namespace dc
