// Maps window events (keys, mouse, fingers, pad) onto the engine's input state.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/input/InputState.h"
#include "engine/math/Math.h"

namespace dc {

/// The physical keys the desktop build listens to (everything else is ignored).
enum class DeviceKey : uint8_t {
  W,
  A,
  S,
  D,
  Up,
  Down,
  Left,
  Right,
  J,
  K,
  C,
  Escape,
  Space,
  Return,
  F1,
  F11,
  Count,
};

/// Gamepad buttons by position (A bottom, B right, X left, Y top): the engine's own.
using PadButton = GamepadButton;

/// What the player means, whichever device said it.
enum class GameAction : uint8_t {
  Bite,        ///< J, a left click on the world, pad A
  Fire,        ///< K, pad X; held: press and release both count
  Zoom,        ///< C, pad Y
  Back,        ///< Escape, pad B or Start: pause, and the back key of menus
  Inspector,   ///< F1: the developer inspector
  Fullscreen,  ///< F11
  Count,
};

/// Receives the mapped input. Positions are screen pixels, top-left origin, y down.
class InputSink {
 public:
  virtual ~InputSink() = default;
  /// A key the game may read directly changed.
  virtual void Key(DeviceKey key, bool down) = 0;
  /// Mouse button 0 (left), 1 (right), 2 (middle).
  virtual void MouseButton(int button, bool down) = 0;
  virtual void Pointer(Vec2 position) = 0;
  /// Fingers: real ones from 1 up, kStickFinger for the right stick's drag; 0 is left to the
  /// sink's mouse emulation.
  virtual void TouchDown(int finger, Vec2 position) = 0;
  virtual void TouchMove(int finger, Vec2 position) = 0;
  virtual void TouchUp(int finger, Vec2 position) = 0;
  virtual void TouchCancel(int finger) = 0;
  virtual void Pad(PadButton button, bool down) = 0;
  /// Sticks in -1..1, +y up, raw (the sink applies its dead zone).
  virtual void Sticks(Vec2 left, Vec2 right) = 0;
  /// A game action went down or up; an action held by two devices goes up when both let go.
  virtual void Action(GameAction action, bool down) = 0;
  /// Focus lost: everything held is let go.
  virtual void ReleaseAll() = 0;
};

/// Maps device events to the game's controls: WASD/arrows and the left stick move, mouse drag or
/// the right stick turn the camera (the stick drives a virtual finger, so it is the same touch
/// drag a phone gives), J / left click on the world / pad A bite, K / pad X fire (held), C / pad
/// Y zoom, Escape / pad B / Start go back, F1 inspector, F11 fullscreen. Main thread only.
class InputMapper {
 public:
  /// The finger id the right stick drags with.
  static constexpr int kStickFinger = 1000;
  /// A left click bites only when the button comes up within this many seconds...
  static constexpr double kClickSeconds = 0.35;
  /// ...and this many pixels of where it went down (otherwise it was a camera drag).
  static constexpr float kClickSlop = 8;
  /// Stick deflections shorter than this are at rest (the virtual finger lifts).
  static constexpr float kStickRest = 0.2f;
  /// Screen pixels per second the virtual finger moves at full deflection.
  static constexpr float kStickDragSpeed = 900;

  explicit InputMapper(InputSink& sink) : sink_(sink) {}

  /// Says whether a point is over the interface (a click there taps a button, not the world).
  void SetInterfaceHitTest(std::function<bool(Vec2)> overInterface) {
    overInterface_ = std::move(overInterface);
  }

  void KeyEvent(DeviceKey key, bool down);
  /// `now` is real seconds; positions in screen pixels.
  void MouseButtonEvent(int button, bool down, Vec2 position, double now);
  void MouseMoveEvent(Vec2 position);
  /// Real fingers by any id the device gives; they reach the sink as 1, 2, ...
  void FingerDown(int64_t deviceFinger, Vec2 position);
  void FingerMove(int64_t deviceFinger, Vec2 position);
  void FingerUp(int64_t deviceFinger, Vec2 position);
  void PadButtonEvent(PadButton button, bool down);
  /// Raw stick values in -1..1, +y up.
  void PadSticks(Vec2 left, Vec2 right);
  /// A gamepad went away: its buttons and sticks are let go.
  void PadRemoved();
  void FocusLost();
  /// Once a frame before the world steps: moves the right stick's virtual finger.
  void Frame(float realDt, Vec2 screenSize);

 private:
  enum Source : uint8_t { kFromKey = 1, kFromPad = 2, kFromMouse = 4 };
  void SetAction(GameAction action, Source source, bool down);
  int FingerSlot(int64_t deviceFinger, bool create);

  InputSink& sink_;
  std::function<bool(Vec2)> overInterface_;
  std::array<uint8_t, static_cast<size_t>(GameAction::Count)> actionSources_{};
  std::array<bool, static_cast<size_t>(DeviceKey::Count)> keys_{};
  std::array<bool, static_cast<size_t>(PadButton::Count)> pad_{};
  bool leftDown_ = false;
  Vec2 leftDownAt_;
  double leftDownTime_ = 0;
  bool leftOverInterface_ = false;
  Vec2 rightStick_;
  bool stickFingerDown_ = false;
  Vec2 stickFinger_;
  static constexpr int kMaxFingers = 10;
  std::array<int64_t, kMaxFingers> fingers_{};
  std::array<bool, kMaxFingers> fingerUsed_{};
};

}  // namespace dc
