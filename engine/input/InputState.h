// The input state latched once a frame: touches, keys, pointer, gamepad.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace dc {

/// The keys the game reads. Escape is also the back key of phones.
enum class KeyCode : uint8_t {
  None,
  Escape,
  Space,
  Return,
  W,
  A,
  S,
  D,
  J,
  K,
  C,
  F1,
  F11,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  Count,
};

/// Gamepad buttons by position (A bottom, B right, X left, Y top).
enum class GamepadButton : uint8_t {
  A,
  B,
  X,
  Y,
  LeftShoulder,
  RightShoulder,
  Back,
  Start,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  Count,
};

/// The life of a finger on the screen, one phase per frame.
enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

/// One finger as seen this frame. Screen pixels, origin at the top-left corner, y down.
struct Touch {
  /// Stable while the finger stays down; 0 is the mouse.
  int fingerId = 0;
  /// Where the finger is now.
  Vec2 position;
  /// Movement since the previous frame (zero in the Began frame).
  Vec2 deltaPosition;
  /// What the finger did this frame.
  TouchPhase phase = TouchPhase::Began;
};

/// Held state plus the edges of this frame for one button.
struct ButtonFrame {
  /// Down during this frame.
  bool held = false;
  bool down = false;  ///< went down this frame
  bool up = false;    ///< went up this frame
};

/// Everything the game reads of the player's input in one frame; latched at the frame start so
/// every hook of a frame sees the same values.
struct InputState {
  /// Left, right, middle.
  static constexpr int kMouseButtons = 3;

  /// Fingers in the order they touched (the first touch is the oldest still reported).
  std::vector<Touch> touches;
  /// Indexed by KeyCode, mouse button number and GamepadButton.
  std::array<ButtonFrame, static_cast<size_t>(KeyCode::Count)> keys{};
  std::array<ButtonFrame, kMouseButtons> mouseButtons{};
  std::array<ButtonFrame, static_cast<size_t>(GamepadButton::Count)> gamepadButtons{};
  /// Pointer in screen pixels (top-left origin, y down) and its movement since the last frame.
  Vec2 mousePosition;
  Vec2 mouseDelta;
  /// Sticks in -1..1, +y up, after the dead zone.
  Vec2 leftStick;
  Vec2 rightStick;
};

}  // namespace dc
