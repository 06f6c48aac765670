// The player's controls of the crocodile: move stick, bite, fire, zoom and pause keys.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class Object;
class Animator;
class CreatureController;
class OrbitFollowCamera;

/// The player's controls of the crocodile: the move stick (W/S, gamepad, or a drag that starts
/// in the lower-left part of the screen) steers the creature controller relative to the camera,
/// A and D turn the follow camera with the crocodile facing along it (on the spot when W and S
/// are up),
/// and the action keys press the on-screen buttons the way a finger would, so the blocker and
/// the fire lock stop them too: J / gamepad A bite, K / X breathe fire while held, C / Y zoom,
/// Escape / Start pause and resume, Space / B roar; the right stick, a right-button mouse drag
/// or a finger dragged over the open view (not on a button) turns the follow camera.
class CrocInput : public Component {
 public:
  /// The crocodile's controller; left empty, the one on this object.
  Ref<CreatureController> controller;
  /// The crocodile's animator; receives "Speed" (metres per second) and "InWater" for its
  /// walk, run and swim poses.
  Ref<Animator> animator;
  /// The bite button.
  Ref<Object> attackButton;
  /// The fire button (held).
  Ref<Object> fireButton;
  /// The camera zoom button.
  Ref<Object> zoomButton;
  /// The pause button, and the resume button of the pause panel.
  Ref<Object> pauseButton;
  /// See pauseButton.
  Ref<Object> resumeButton;
  /// The follow camera the look input (right stick, right-button mouse drag) turns.
  Ref<OrbitFollowCamera> camera;
  /// Degrees per second of full right-stick input.
  float lookSpeed = 120;
  /// Degrees per second A and D (or the arrow keys) turn the view and the crocodile with it.
  float keyTurnSpeed = 150;
  /// Degrees per pixel of mouse or finger drag.
  float dragSpeed = 0.3f;
  /// Pixels of drag for a full-speed stick.
  float stickRange = 90;
  /// Metres from the edge of the land the crocodile is kept within.
  float landMargin = 3;
  /// Metres inside that margin over which moving outward slows to nothing.
  float edgeSoftness = 8;

  /// Takes the controller on this object when none was set.
  void Awake() override;
  /// Reads this frame's input and steers.
  void Update() override;

 private:
  Vec2 StickInput();
  float LookDrag();
  void Tap(const Ref<Object>& button);
  Vec2 stickOrigin_;
  int stickFinger_ = -1;
  int lookFinger_ = -1;
  bool fireHeld_ = false;
};

}  // namespace dc
