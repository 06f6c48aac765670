// Latches what the frontend fed in at the start of each frame.
#pragma once

#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/scene/WorldSystem.h"

namespace dc {

/// Collects input events from app/ (or tests, or the headless runner's script) and latches them
/// into one InputState at the start of each frame. Every edge is seen for exactly one frame: a
/// press and release that both arrive between two frames show as down in the first frame and up
/// in the next; a touch that begins and ends between two frames shows Began, then Ended.
/// Main thread only.
class InputSystem : public WorldSystem {
 public:
  explicit InputSystem(World&) {}
  /// Latches before every other system (the interface routes taps right after).
  int Order() const override { return -1000; }
  /// Latches the events fed since the last frame into State().
  void BeginFrame(World&) override;

  /// This frame's input.
  const InputState& State() const { return state_; }

  // Feeding. Positions are screen pixels, top-left origin, y down.
  /// A key went down or up (repeats of the same state are ignored).
  void SetKey(KeyCode key, bool down);
  /// Mouse buttons 0 (left), 1 (right), 2 (middle); the left button also drives touch 0 while
  /// emulateTouchWithMouse is set. Others are ignored.
  void SetMouseButton(int button, bool down);
  /// The pointer moved (drags finger 0 while the left button is down).
  void SetMousePosition(Vec2 position);
  /// Real fingers; app/ gives them ids from 1 up (0 is the mouse's emulated touch).
  void TouchDown(int fingerId, Vec2 position);
  /// A finger down moved, lifted, or was taken away by the system (no tap).
  void TouchMove(int fingerId, Vec2 position);
  void TouchUp(int fingerId, Vec2 position);
  void TouchCancel(int fingerId);
  /// A gamepad button went down or up.
  void SetGamepadButton(GamepadButton button, bool down);
  /// Raw stick values in -1..1 with +y up; the dead zone is applied when latched.
  void SetSticks(Vec2 left, Vec2 right);
  /// Releases every key, button and finger (focus lost, application paused).
  void ReleaseAll();

  /// The left mouse button acts as finger 0.
  bool emulateTouchWithMouse = true;
  /// Stick deflections shorter than this read as zero.
  float stickDeadZone = 0.15f;

  /// Logs an unknown axis name once per name (Input::GetAxis).
  void WarnUnknownAxis(std::string_view name);

 private:
  // Pending transitions of one button, consumed one per frame so no edge is lost.
  struct ButtonTrack {
    bool held = false;         // as last latched
    bool queuedState = false;  // after every queued transition
    std::deque<bool> queue;
    void Set(bool down);
    ButtonFrame Latch();
  };
  struct TouchTrack {
    int id = 0;
    Vec2 position;
    Vec2 reported;  // position of the last latched frame
    bool reportedBegan = false;
    bool ended = false;
    bool canceled = false;
  };
  TouchTrack* LiveTrack(int id);

  InputState state_;
  std::array<ButtonTrack, static_cast<size_t>(KeyCode::Count)> keys_{};
  std::array<ButtonTrack, InputState::kMouseButtons> mouse_{};
  std::array<ButtonTrack, static_cast<size_t>(GamepadButton::Count)> pad_{};
  std::vector<TouchTrack> touches_;
  Vec2 mousePosition_;
  Vec2 latchedMouse_;
  Vec2 leftStick_, rightStick_;
  std::set<std::string, std::less<>> warnedAxes_;
};

}  // namespace dc
