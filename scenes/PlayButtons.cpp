// Rebinding the play interface's buttons to a reduced play scene's manager.
#include "scenes/PlayButtons.h"

#include "engine/creature/CreatureController.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "scenes/Crocodile.h"

namespace dc::ui {
namespace {

// The old listeners go before the empty check, so an empty fn leaves the event doing nothing
// instead of keeping its earlier handler.
void Set(UiEvent& event, const std::function<void()>& fn) {
  event.RemoveAllListeners();
  if (fn) event.AddListener(fn);
}

Button* ButtonOf(Object* o) { return o ? o->GetComponent<Button>() : nullptr; }

void Click(Button* b, const std::function<void()>& fn) {
  if (b) Set(b->onClick, fn);
}

}  // namespace

void RebindButtons(const PlayInterface& ui, const PlayButtons& buttons,
                   Ref<CreatureController> crocodile) {
  Click(ButtonOf(ui.pauseButton), buttons.pause);
  Click(ButtonOf(ui.resumeButton), buttons.resume);
  // Replay and Menu have no field in PlayInterface, so they are found by name beside the resume
  // button; the names must match those Build gives them.
  if (Object* box = ui.resumeButton ? ui.resumeButton->Parent() : nullptr) {
    Click(ButtonOf(box->Find("Replay")), buttons.replay);
    Click(ButtonOf(box->Find("Menu")), buttons.menu);
  }
  Click(ButtonOf(ui.zoomButton), buttons.zoom);
  if (Button* fire = ui.fireButton) {
    // A fresh event replaces the old one whole, and the pin is added first, so the move is set
    // ahead of the manager's own press handler.
    UiEvent pressed;
    pressed.AddListener([crocodile] { crocodile->SetPinnedMode(croc::kFireMode); });
    if (buttons.firePress) pressed.AddListener(buttons.firePress);
    fire->onPress = pressed;
    Set(fire->onRelease, buttons.fireRelease);
    Object& f = fire->GameObject();
    // The fire button's ad cover is reached by position, as its second child; a child without a
    // Button gives null, which Click ignores.
    Click(f.ChildCount() > 1 ? ButtonOf(f.Child(1)) : nullptr, buttons.fireBadge);
  }
  if (Button* bite = ui.attackButton) {
    UiEvent pressed;
    pressed.AddListener([crocodile] { crocodile->SetPinnedMode(croc::kBiteMode); });
    if (buttons.bitePress) pressed.AddListener(buttons.bitePress);
    bite->onPress = pressed;
    Set(bite->onRelease, {});
  }
  if (ui.gameCanvas) Click(ButtonOf(ui.gameCanvas->Find("HealthRefill")), buttons.healthRefill);
  // Entry 0 is the hints, which have no button; entry 1 is the panel.
  if (ui.tutorial.size() > 1) Click(ButtonOf(ui.tutorial[1]->Find("GotIt")), buttons.tutorialDone);
  if (ui.objectivePanel)
    Click(ButtonOf(ui.objectivePanel->GameObject().Find("Close")), buttons.objectiveClose);
}

}  // namespace dc::ui
