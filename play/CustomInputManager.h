// Button input entry on the manager's object, with its flags.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace dc {

class GameManager;

/// Button input entry on the manager's object; its flags have no effect elsewhere.
class CustomInputManager : public Component {
 public:
  /// Unused by code.
  float Horizontal = 0.0f;
  /// Unused by code.
  float Vertical = 0.0f;
  /// Unused by code.
  float TouchH = 0.0f;
  /// Unused by code.
  float TouchY = 0.0f;

 private:
  bool Attacking = false;
  bool Jumping = false;

 public:
  /// Unused by code.
  bool Eating = false;
  /// Unused by code.
  bool Sleeping = false;

 private:
  Ref<GameManager> GM;

 public:
  /// Takes the GameManager on the same object.
  void Start() override;
  /// Action button: "Attack" raises the attack flag; anything else does nothing.
  void Action(const std::string& Type);
  /// Clears the attack flag.
  void AttackStop();
  /// Does nothing.
  void Sprint(int status);
  /// Clears the "Attack" or "Jump" flag after 1.2 s; other types end at once. Unused by code.
  Routine NormalizeAction(std::string ActionType);
};

}  // namespace dc
