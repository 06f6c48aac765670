#pragma once

#include <array>
#include <vector>

#include "app/frontend/InputMapper.h"

namespace dc {

/// Held state plus this frame's edges of one button.
struct EdgeButton {
  bool held = false;
  bool down = false;  ///< went down this frame
  bool up = false;    ///< went up this frame
};

/// One finger as seen this frame (screen pixels, y down).
struct FrameTouch {
  enum class Phase : uint8_t { Began, Moved, Stationary, Ended };
  int id = 0;
  Vec2 position;
  Vec2 delta;  ///< movement since the last frame
  Phase phase = Phase::Began;
};

/// The frontend's own view of one frame's input, for the frontend's scenes.
struct FrameInput {
  /// WASD / arrows / left stick, each axis -1..1, length at most 1, +y forward.
  Vec2 move;
  /// Right stick after the dead zone.
  Vec2 look;
  Vec2 pointer;
  std::array<EdgeButton, 3> mouse{};
  std::array<EdgeButton, static_cast<size_t>(GameAction::Count)> actions{};
  /// Oldest first; the left mouse button is finger 0.
  std::vector<FrameTouch> touches;

  const EdgeButton& Action(GameAction a) const { return actions[static_cast<size_t>(a)]; }
};

/// An InputSink that latches everything into one FrameInput per frame, so every hook of a frame
/// sees the same values. No edge is lost: a press and release between two frames show as down in
/// one frame and up in the next; a touch that begins and ends between frames shows Began, then
/// Ended.
class LatchedInput : public InputSink {
 public:
  /// Deflections shorter than this read as zero.
  static constexpr float kDeadZone = 0.15f;

  /// Latches the events since the last call; the result stays valid until the next call.
  const FrameInput& Latch();
  const FrameInput& State() const { return state_; }

  void Key(DeviceKey key, bool down) override;
  void MouseButton(int button, bool down) override;
  void Pointer(Vec2 position) override;
  void TouchDown(int finger, Vec2 position) override;
  void TouchMove(int finger, Vec2 position) override;
  void TouchUp(int finger, Vec2 position) override;
  void TouchCancel(int finger) override;
  void Pad(PadButton, bool) override {}
  void Sticks(Vec2 left, Vec2 right) override;
  void Action(GameAction action, bool down) override;
  void ReleaseAll() override;

 private:
  // Transitions not yet latched, one consumed per frame.
  struct Track {
    bool held = false;
    bool target = false;
    int queued = 0;
    std::array<bool, 8> queue{};
    void Set(bool down);
    EdgeButton Latch();
  };
  struct Finger {
    int id = 0;
    Vec2 position, reported;
    bool began = false, ended = false;
  };
  Finger* Live(int id);

  FrameInput state_;
  std::array<bool, static_cast<size_t>(DeviceKey::Count)> keys_{};
  std::array<Track, 3> mouse_{};
  std::array<Track, static_cast<size_t>(GameAction::Count)> actions_{};
  std::vector<Finger> fingers_;
  Vec2 pointer_, left_, right_;
};

}  // namespace dc
