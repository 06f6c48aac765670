// Scene lookup of the manager in the play scenes.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Instance.h"
#include "engine/scene/Ref.h"

namespace dc {

class Object;
class GameManager;

/// Scene lookup of the GameManager in the "CareerMode", "DestructionMode" and "QuestMode"
/// scenes; looks nothing up in "CareerAndQuestMode".
class GeneralObject : public Component {
 public:
  /// The last GeneralObject that started.
  static inline Instance<GeneralObject> instance;

  /// Object of the scene's first GameManager, or empty.
  Ref<Object> CurrentGamemnger;
  /// The scene's first GameManager, or empty.
  Ref<GameManager> GM;

  /// Sets instance; in the three named scenes finds the GameManager.
  void Start() override;
  /// Does nothing.
  void ComponentSet();
};

}  // namespace dc
