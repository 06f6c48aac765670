// The game-input adapter: keys, pad and clicks pressed as the scene's action buttons.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/frontend/InputMapper.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"

namespace dc {

class World;
class Button;

/// The on-screen buttons the desktop's action keys press, found by their object's name among
/// the usable buttons (first name first).
struct ActionButtonNames {
  std::vector<std::string> bite{"AttackBttn", "AttackButton", "BiteButton"};
  std::vector<std::string> fire{"FireBttn", "FireButton"};
  std::vector<std::string> zoom{"ZoomBttn", "ZoomButton", "CameraBttn"};
};

/// Presses and releases on-screen buttons for desktop actions, in the frame's begin phase right
/// after the interface routed the real taps, exactly as a finger on the button's centre would:
/// a button covered by a blocker or not interactable is not pressed, and a held action releases
/// the button it pressed.
class ActionButtonSystem : public WorldSystem {
 public:
  /// Created by World::GetSystem on first use.
  explicit ActionButtonSystem(World& world) : world_(world) {}
  /// Just after the interface's tap routing.
  int Order() const override { return -890; }
  /// Applies the queued presses and releases, one change per action and frame.
  void BeginFrame(World& world) override;
  /// Forgets queued and held presses with the old scene's buttons.
  void SceneUnloaded(World&) override;

  /// Queues a press (down) or release of the button `action` stands for.
  void Queue(GameAction action, bool down);
  /// The usable button `action` would press now, or nullptr.
  Button* Find(GameAction action) const;

  /// Which buttons the actions press.
  ActionButtonNames names;
  /// Interface pointer ids used for the actions' presses.
  static constexpr int kFirstPointer = 2000;

 private:
  struct Pending {
    GameAction action;
    bool down;
  };
  World& world_;
  std::vector<Pending> queue_;
  std::array<bool, static_cast<size_t>(GameAction::Count)> pressed_{};
  std::array<Vec2, static_cast<size_t>(GameAction::Count)> pressedAt_{};
};

/// The InputSink of a running game: keys, mouse, fingers, pad buttons and sticks go to the
/// world's InputSystem (the left mouse button is touch 0 there), Escape and pad B / Start go in
/// as the back key, and bite, fire and zoom press their on-screen buttons through the
/// ActionButtonSystem.
class GameInput : public InputSink {
 public:
  /// Feeds `world`, which must outlive this sink.
  explicit GameInput(World& world) : world_(world) {}

  void Key(DeviceKey key, bool down) override;
  void MouseButton(int button, bool down) override;
  void Pointer(Vec2 position) override;
  void TouchDown(int finger, Vec2 position) override;
  void TouchMove(int finger, Vec2 position) override;
  void TouchUp(int finger, Vec2 position) override;
  void TouchCancel(int finger) override;
  void Pad(PadButton button, bool down) override;
  void Sticks(Vec2 left, Vec2 right) override;
  void Action(GameAction action, bool down) override;
  void ReleaseAll() override;

  /// Whether a tap at `point` would land on the interface (not on the world).
  bool OverInterface(Vec2 point) const;

 private:
  World& world_;
};

}  // namespace dc
