// Moves its object along a designer path made of a container's children.
#pragma once

#include "engine/anim/AnimationSystem.h"
#include "engine/scene/Ref.h"

namespace dc {

class Object;

/// Moves its object along a designer path: the points are the children of a path container
/// object, in sibling order (child 0, 1, 2...). The object heads from where it is to the start
/// point, then from point to point at `speed`, and at the last point stops, starts over at
/// point 0 or turns back (loopType). Stepped in the AfterUpdate phase in game time.
class PathFollower : public AnimatedComponent {
 public:
  /// Index of the point a start heads to first; out of range is clamped (with a log line).
  int startPoint = 0;
  /// Units per second (negative counts as 0); may change while moving.
  float speed = 1;
  /// Start moving from startPoint each time the component is enabled (at its next step, so a
  /// copy's path and start point set right after spawning are the ones used).
  bool moveOnEnable = false;
  /// At the last point: None stops, Loop heads to point 0, PingPong runs back.
  LoopType loopType = LoopType::Loop;
  /// Turn the object about its vertical axis to face where it is going.
  bool faceDirection = true;
  /// Degrees per second of that turn (0: face at once).
  float turnSpeed = 0;

  /// Sets the path container (may be empty). A follower that is moving restarts on the new
  /// path from startPoint at its next step.
  void SetPath(Ref<Object> container);
  /// The path container (empty when cleared or destroyed).
  Object* Path() const { return path_.Get(); }
  /// Starts moving now toward startPoint. A missing or empty path just leaves it stopped.
  void StartMove();
  /// Stops where it is; currentPoint keeps its value.
  void Stop();
  /// Forgets the path and stops; currentPoint keeps its value.
  void ClearPath();
  /// Moving or about to start.
  bool IsMoving() const { return moving_ || pendingStart_; }
  /// Index of the point it is heading to (or reached last).
  int CurrentPoint() const { return currentPoint_; }

  /// Registers; when moveOnEnable, starts from startPoint at the next step.
  void OnEnable() override;
  /// Moves speed * dt along the path, carrying over past each point reached.
  void AnimationStep(float dt) override;

 private:
  void Advance(int count);

  Ref<Object> path_;
  int currentPoint_ = 0;
  int direction_ = 1;
  bool moving_ = false;
  bool pendingStart_ = false;
};

}  // namespace dc
