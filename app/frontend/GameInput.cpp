// The game-input adapter: keys, pad and clicks pressed as the scene's action buttons.
#include "app/frontend/GameInput.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace dc {
namespace {

KeyCode KeyCodeOf(DeviceKey k) {
  switch (k) {
    case DeviceKey::W:
      return KeyCode::W;
    case DeviceKey::A:
      return KeyCode::A;
    case DeviceKey::S:
      return KeyCode::S;
    case DeviceKey::D:
      return KeyCode::D;
    case DeviceKey::Up:
      return KeyCode::UpArrow;
    case DeviceKey::Down:
      return KeyCode::DownArrow;
    case DeviceKey::Left:
      return KeyCode::LeftArrow;
    case DeviceKey::Right:
      return KeyCode::RightArrow;
    case DeviceKey::J:
      return KeyCode::J;
    case DeviceKey::K:
      return KeyCode::K;
    case DeviceKey::C:
      return KeyCode::C;
    case DeviceKey::Space:
      return KeyCode::Space;
    case DeviceKey::Return:
      return KeyCode::Return;
    case DeviceKey::F1:
      return KeyCode::F1;
    case DeviceKey::F11:
      return KeyCode::F11;
    // Escape reaches the game as the back action, whichever device gave it.
    case DeviceKey::Escape:
    case DeviceKey::Count:
      break;
  }
  return KeyCode::None;
}


}  // namespace

void ActionButtonSystem::Queue(GameAction action, bool down) {
  // Back is sent as a key by GameInput::Action, and the remaining actions have no button names
  // here, so they are dropped before they can reach the queue.
  if (action == GameAction::Bite || action == GameAction::Fire || action == GameAction::Zoom)
    queue_.push_back({action, down});
}

// Searches the world afresh on each call, so no button pointer has to outlive a frame. The names
// form the outer loop: a usable button with an earlier name wins even when one with a later name
// comes first in the world's list.
Button* ActionButtonSystem::Find(GameAction action) const {
  const std::vector<std::string>* list = action == GameAction::Bite   ? &names.bite
                                         : action == GameAction::Fire ? &names.fire
                                         : action == GameAction::Zoom ? &names.zoom
                                                                      : nullptr;
  if (!list) return nullptr;
  const std::vector<Button*> buttons = world_.FindAll<Button>();
  for (const std::string& name : *list)
    for (Button* b : buttons)
      if (b->IsUsable() && b->GameObject().Name() == name) return b;
  return nullptr;
}

void ActionButtonSystem::BeginFrame(World& world) {
  if (queue_.empty()) return;
  UiSystem& ui = world.GetSystem<UiSystem>();
  // One transition per action and frame, so a press and release typed between two frames still
  // reach the button as a press in one frame and a release in the next.
  std::array<bool, static_cast<size_t>(GameAction::Count)> touched{};
  // Postponed entries are packed to the front of the same vector. kept is at most i, so no unread
  // entry is overwritten. For a queued Bite press and release, this frame applies the press and
  // moves the release to slot 0, and the next frame applies it.
  size_t kept = 0;
  for (size_t i = 0; i < queue_.size(); ++i) {
    const Pending p = queue_[i];
    const size_t a = static_cast<size_t>(p.action);
    if (touched[a]) {
      queue_[kept++] = p;
      continue;
    }
    // Set even when the entry turns out to change nothing, so a press that finds no button still
    // uses up this action's turn for the frame. That press is dropped, not retried.
    touched[a] = true;
    // A separate pointer for each action lets holds overlap: Bite uses 2000, Fire 2001 and Zoom
    // 2002.
    const int pointer = kFirstPointer + static_cast<int>(a);
    if (p.down && !pressed_[a]) {
      if (Button* b = Find(p.action)) {
        const RectTransform* rt = b->GameObject().GetComponent<RectTransform>();
        const Vec2 at = rt ? rt->ScreenRect().Center() : Vec2{};
        ui.PointerDown(at, pointer);
        // Set once a button was found, whatever the interface did with the tap, so that each
        // PointerDown is later paired with a PointerUp.
        pressed_[a] = true;
        pressedAt_[a] = at;
      }
    } else if (!p.down && pressed_[a]) {
      // Releases at the remembered point instead of looking the button up again, since it may have
      // moved or stopped being usable while held.
      ui.PointerUp(pressedAt_[a], pointer);
      pressed_[a] = false;
    }
  }
  queue_.resize(kept);
}

// Sends no PointerUp for held actions. A release that arrives afterwards finds pressed_ false and
// is ignored.
void ActionButtonSystem::SceneUnloaded(World&) {
  queue_.clear();
  pressed_.fill(false);
}

void GameInput::Key(DeviceKey key, bool down) {
  KeyCode code = KeyCodeOf(key);
  // Keys without an engine code stop here. Escape is one of them, because sending it from here as
  // well as from Action would set the same key by two routes.
  if (code != KeyCode::None) world_.GetSystem<InputSystem>().SetKey(code, down);
}

void GameInput::MouseButton(int button, bool down) {
  world_.GetSystem<InputSystem>().SetMouseButton(button, down);
}

void GameInput::Pointer(Vec2 position) {
  world_.GetSystem<InputSystem>().SetMousePosition(position);
}

void GameInput::TouchDown(int finger, Vec2 position) {
  world_.GetSystem<InputSystem>().TouchDown(finger, position);
}

void GameInput::TouchMove(int finger, Vec2 position) {
  world_.GetSystem<InputSystem>().TouchMove(finger, position);
}

void GameInput::TouchUp(int finger, Vec2 position) {
  world_.GetSystem<InputSystem>().TouchUp(finger, position);
}

void GameInput::TouchCancel(int finger) { world_.GetSystem<InputSystem>().TouchCancel(finger); }

void GameInput::Pad(PadButton button, bool down) {
  if (button != PadButton::Count)
    world_.GetSystem<InputSystem>().SetGamepadButton(button, down);
}

void GameInput::Sticks(Vec2 left, Vec2 right) {
  world_.GetSystem<InputSystem>().SetSticks(left, right);
}

void GameInput::Action(GameAction action, bool down) {
  // Handled as a key, so Escape and the pad's back buttons look the same to the game.
  if (action == GameAction::Back) {
    world_.GetSystem<InputSystem>().SetKey(KeyCode::Escape, down);
    return;
  }
  world_.GetSystem<ActionButtonSystem>().Queue(action, down);
}

// The input system lets go at once, but the button releases wait in the queue for the next
// BeginFrame. A press still waiting there is applied first and its release a frame later; releases
// for actions that are not held do nothing.
void GameInput::ReleaseAll() {
  world_.GetSystem<InputSystem>().ReleaseAll();
  for (GameAction a : {GameAction::Bite, GameAction::Fire, GameAction::Zoom})
    world_.GetSystem<ActionButtonSystem>().Queue(a, false);
}

bool GameInput::OverInterface(Vec2 point) const {
  return world_.GetSystem<UiSystem>().HitTest(point).kind != UiHit::Kind::None;
}

}  // namespace dc
