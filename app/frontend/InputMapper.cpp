// Maps window events (keys, mouse, fingers, pad) onto the engine's input state.
#include "app/frontend/InputMapper.h"

namespace dc {
namespace {

// Which action a key or pad button also stands for; Count when none.
GameAction KeyAction(DeviceKey key) {
  switch (key) {
    case DeviceKey::J:
      return GameAction::Bite;
    case DeviceKey::K:
      return GameAction::Fire;
    case DeviceKey::C:
      return GameAction::Zoom;
    case DeviceKey::Escape:
      return GameAction::Back;
    case DeviceKey::F1:
      return GameAction::Inspector;
    case DeviceKey::F11:
      return GameAction::Fullscreen;
    // Movement keys and the like end here. They still reach the sink through Key, just without an
    // action.
    default:
      return GameAction::Count;
  }
}

GameAction PadAction(PadButton button) {
  switch (button) {
    case PadButton::A:
      return GameAction::Bite;
    case PadButton::X:
      return GameAction::Fire;
    case PadButton::Y:
      return GameAction::Zoom;
    case PadButton::B:
    case PadButton::Start:
      return GameAction::Back;
    default:
      return GameAction::Count;
  }
}

}  // namespace

// Keeps one bit per source for each action and tells the sink when the mask changes between zero
// and nonzero. J sets Bite to 1 and pad A makes it 3; letting go of J leaves 2 and sends nothing,
// and letting go of A gives 0 and sends the release.
void InputMapper::SetAction(GameAction action, Source source, bool down) {
  if (action == GameAction::Count) return;
  uint8_t& held = actionSources_[static_cast<size_t>(action)];
  const bool was = held != 0;
  held = down ? static_cast<uint8_t>(held | source) : static_cast<uint8_t>(held & ~source);
  if (was != (held != 0)) sink_.Action(action, held != 0);
}

void InputMapper::KeyEvent(DeviceKey key, bool down) {
  if (key == DeviceKey::Count) return;
  bool& state = keys_[static_cast<size_t>(key)];
  if (state == down) return;  // key repeat
  state = down;
  sink_.Key(key, down);
  SetAction(KeyAction(key), kFromKey, down);
}

void InputMapper::MouseButtonEvent(int button, bool down, Vec2 position, double now) {
  if (button < 0 || button > 2) return;
  // The position goes first because a sink may start the left button's touch at the last pointer
  // it was given, as LatchedInput does.
  sink_.Pointer(position);
  sink_.MouseButton(button, down);
  if (button != 0) return;
  if (down) {
    leftDown_ = true;
    leftDownAt_ = position;
    leftDownTime_ = now;
    // Tested where the button goes down, so a press that began on the interface cannot become a
    // bite by sliding off it. Without a hit test the point counts as the world.
    leftOverInterface_ = overInterface_ && overInterface_(position);
    return;
  }
  // After FocusLost the release can arrive without a remembered press, and then it must not count
  // as a click.
  if (!leftDown_) return;
  leftDown_ = false;
  // A short, still click on the world is a bite; a drag turned the camera instead, and a click on
  // the interface belongs to its button.
  if (!leftOverInterface_ && now - leftDownTime_ <= kClickSeconds &&
      (position - leftDownAt_).Length() <= kClickSlop) {
    // Both edges are sent in one go, so the sink has to queue them to show a press. If J already
    // holds Bite, the mask goes 1, 5, 1 and the sink hears nothing.
    SetAction(GameAction::Bite, kFromMouse, true);
    SetAction(GameAction::Bite, kFromMouse, false);
  }
}

void InputMapper::MouseMoveEvent(Vec2 position) { sink_.Pointer(position); }

// Maps device ids to small stable slots. Known fingers are looked up first, so a repeated down
// does not take a second slot. If fingers 71 and 88 hold slots 0 and 1 and 71 lifts, the next new
// finger gets slot 0.
int InputMapper::FingerSlot(int64_t deviceFinger, bool create) {
  for (int i = 0; i < kMaxFingers; ++i)
    if (fingerUsed_[i] && fingers_[i] == deviceFinger) return i;
  if (!create) return -1;
  for (int i = 0; i < kMaxFingers; ++i)
    if (!fingerUsed_[i]) {
      fingerUsed_[i] = true;
      fingers_[i] = deviceFinger;
      return i;
    }
  return -1;  // more fingers than a phone tracks: the extra ones are ignored
}

void InputMapper::FingerDown(int64_t deviceFinger, Vec2 position) {
  int slot = FingerSlot(deviceFinger, true);
  // Shifted by one because finger 0 belongs to the mouse.
  if (slot >= 0) sink_.TouchDown(slot + 1, position);
}

void InputMapper::FingerMove(int64_t deviceFinger, Vec2 position) {
  int slot = FingerSlot(deviceFinger, false);
  if (slot >= 0) sink_.TouchMove(slot + 1, position);
}

void InputMapper::FingerUp(int64_t deviceFinger, Vec2 position) {
  int slot = FingerSlot(deviceFinger, false);
  if (slot < 0) return;
  fingerUsed_[slot] = false;
  sink_.TouchUp(slot + 1, position);
}

void InputMapper::PadButtonEvent(PadButton button, bool down) {
  if (button == PadButton::Count) return;
  bool& state = pad_[static_cast<size_t>(button)];
  if (state == down) return;
  state = down;
  sink_.Pad(button, down);
  SetAction(PadAction(button), kFromPad, down);
}

void InputMapper::PadSticks(Vec2 left, Vec2 right) {
  rightStick_ = right;
  sink_.Sticks(left, right);
}

void InputMapper::PadRemoved() {
  // Going through PadButtonEvent sends releases just for buttons that were down, and leaves an
  // action held if a key still holds it.
  for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
    PadButtonEvent(static_cast<PadButton>(b), false);
  // Clears rightStick_ too, otherwise the next Frame would put the virtual finger down again.
  PadSticks({}, {});
  if (stickFingerDown_) {
    stickFingerDown_ = false;
    sink_.TouchUp(kStickFinger, stickFinger_);
  }
}

// Forgets the held state without sending single releases, leaving them to the one ReleaseAll. A
// key's late release then matches its cleared state and is dropped.
void InputMapper::FocusLost() {
  keys_.fill(false);
  pad_.fill(false);
  actionSources_.fill(0);
  fingerUsed_.fill(false);
  leftDown_ = false;
  rightStick_ = {};
  stickFingerDown_ = false;
  sink_.ReleaseAll();
}

void InputMapper::Frame(float realDt, Vec2 screenSize) {
  const bool deflected = rightStick_.Length() >= kStickRest;
  if (!deflected) {
    if (stickFingerDown_) {
      stickFingerDown_ = false;
      sink_.TouchUp(kStickFinger, stickFinger_);
    }
    return;
  }
  // The first deflected frame just places the finger at the centre; dragging starts with the next
  // one, so the touch has a starting point to move from.
  if (!stickFingerDown_) {
    stickFingerDown_ = true;
    stickFinger_ = screenSize * 0.5f;
    sink_.TouchDown(kStickFinger, stickFinger_);
    return;
  }
  // Screen y grows downward while the stick's +y is up.
  stickFinger_ = stickFinger_ + Vec2{rightStick_.x, -rightStick_.y} * (kStickDragSpeed * realDt);
  // Keep the finger on the screen, recentring as a thumb would lift and put down again.
  if (stickFinger_.x < 0 || stickFinger_.y < 0 || stickFinger_.x > screenSize.x ||
      stickFinger_.y > screenSize.y) {
    // The lift carries the point beyond the edge, so the last step of the drag still reaches the
    // sink before the new touch starts.
    sink_.TouchUp(kStickFinger, stickFinger_);
    stickFinger_ = screenSize * 0.5f;
    sink_.TouchDown(kStickFinger, stickFinger_);
    return;
  }
  // At full deflection and a 0.016 second frame the finger has moved 900 * 0.016 = 14.4 pixels.
  sink_.TouchMove(kStickFinger, stickFinger_);
}

}  // namespace dc
