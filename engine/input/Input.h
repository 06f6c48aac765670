// The Input facade: keys, axes, touches and the pointer of this frame.
#pragma once

#include <string_view>

#include "engine/input/InputState.h"

namespace dc {

/// Read access to this frame's input of the current world, named as the game code uses it.
/// Values are latched at the frame start; with no world (or no input yet) everything reads idle.
class Input {
 public:
  /// Fingers on the screen this frame (with the mouse as finger 0).
  static int TouchCount();
  /// Touch i in touch order; an idle touch (with a log line) when i is out of range.
  static Touch GetTouch(int index);
  /// Held this frame.
  static bool GetKey(KeyCode key);
  /// Went down this frame.
  static bool GetKeyDown(KeyCode key);
  /// Went up this frame.
  static bool GetKeyUp(KeyCode key);
  /// Mouse button 0 (left), 1 (right) or 2 (middle) held, went down, went up this frame.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  /// Gamepad button held, went down, went up this frame.
  static bool GetButton(GamepadButton button);
  static bool GetButtonDown(GamepadButton button);
  static bool GetButtonUp(GamepadButton button);
  /// "Horizontal" (A/D, arrows, left stick x) or "Vertical" (S/W, arrows, left stick y, +1 up)
  /// in -1..1; other names read 0 and log once.
  static float GetAxis(std::string_view name);
  /// The movement input (keys and left stick), each axis in -1..1 and length at most 1.
  static Vec2 MoveAxis();
  /// The right stick (camera turning).
  static Vec2 LookAxis();
  /// Pointer in screen pixels, top-left origin, y down.
  static Vec2 MousePosition();
  /// Pointer movement since the last frame.
  static Vec2 MouseDelta();
  /// The whole state of this frame.
  static const InputState& State();
};

}  // namespace dc
