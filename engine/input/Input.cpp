// The Input facade: keys, axes, touches and the pointer of this frame.
#include "engine/input/Input.h"

#include <string>

#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"

namespace dc {
namespace {

// Answers static queries about this frame's input by reading the InputState latched by the current
// world's InputSystem. State() looks the world and system up anew on each call, so nothing from an
// earlier world is kept here. Key(), Mouse() and Pad() turn an index into a ButtonFrame, and the
// getters each pick one of its flags. When there is no world or system, State() hands out a static
// default state, so callers need no null check.
InputSystem* System() {
  World* w = World::Current();
  return w ? w->FindSystem<InputSystem>() : nullptr;
}

// An index past the array, such as KeyCode::Count itself, gets the static idle frame, so the
// returned reference is valid for any key value.
const ButtonFrame& Key(KeyCode key) {
  static const ButtonFrame kIdle;
  auto i = static_cast<size_t>(key);
  const InputState& s = Input::State();
  return i < s.keys.size() ? s.keys[i] : kIdle;
}

const ButtonFrame& Mouse(int button) {
  static const ButtonFrame kIdle;
  if (button < 0 || button >= InputState::kMouseButtons) return kIdle;
  return Input::State().mouseButtons[button];
}

const ButtonFrame& Pad(GamepadButton button) {
  static const ButtonFrame kIdle;
  auto i = static_cast<size_t>(button);
  const InputState& s = Input::State();
  return i < s.gamepadButtons.size() ? s.gamepadButtons[i] : kIdle;
}

}  // namespace

const InputState& Input::State() {
  static const InputState kIdle;
  InputSystem* s = System();
  return s ? s->State() : kIdle;
}

int Input::TouchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = State().touches;
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    LogWarning("Input::GetTouch(" + std::to_string(index) +
               ") out of range: " + std::to_string(touches.size()) + " touches");
    Touch idle;
    // A default Touch has the phase Began and would read as a fresh press of finger 0.
    idle.phase = TouchPhase::Canceled;
    return idle;
  }
  return touches[index];
}

bool Input::GetKey(KeyCode key) { return Key(key).held; }
bool Input::GetKeyDown(KeyCode key) { return Key(key).down; }
bool Input::GetKeyUp(KeyCode key) { return Key(key).up; }
bool Input::GetMouseButton(int button) { return Mouse(button).held; }
bool Input::GetMouseButtonDown(int button) { return Mouse(button).down; }
bool Input::GetMouseButtonUp(int button) { return Mouse(button).up; }
bool Input::GetButton(GamepadButton button) { return Pad(button).held; }
bool Input::GetButtonDown(GamepadButton button) { return Pad(button).down; }
bool Input::GetButtonUp(GamepadButton button) { return Pad(button).up; }

Vec2 Input::MoveAxis() {
  auto held = [](KeyCode a, KeyCode b) { return GetKey(a) || GetKey(b); };
  Vec2 keys{(held(KeyCode::D, KeyCode::RightArrow) ? 1.0f : 0.0f) -
                (held(KeyCode::A, KeyCode::LeftArrow) ? 1.0f : 0.0f),
            (held(KeyCode::W, KeyCode::UpArrow) ? 1.0f : 0.0f) -
                (held(KeyCode::S, KeyCode::DownArrow) ? 1.0f : 0.0f)};
  // Keys and stick add up: D with the stick fully right gives x = 2, which the clamp brings back
  // to 1. D and W together give (1, 1) with length 1.414, scaled to about (0.707, 0.707) so
  // diagonals are no faster.
  Vec2 v = keys + State().leftStick;
  v = {Clamp(v.x, -1, 1), Clamp(v.y, -1, 1)};
  float len = v.Length();
  return len > 1 ? v / len : v;
}

float Input::GetAxis(std::string_view name) {
  if (name == "Horizontal") return MoveAxis().x;
  if (name == "Vertical") return MoveAxis().y;
  // With no system there is nowhere to remember warned names, so the axis reads 0 without a log
  // line.
  if (InputSystem* s = System()) s->WarnUnknownAxis(name);
  return 0;
}

Vec2 Input::LookAxis() { return State().rightStick; }
Vec2 Input::MousePosition() { return State().mousePosition; }
Vec2 Input::MouseDelta() { return State().mouseDelta; }

}  // namespace dc
