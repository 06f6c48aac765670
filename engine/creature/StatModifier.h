// Stat changes the game applies by number: fill health, feed on a catch.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class Object;

/// Which stat a change acts on.
enum class StatTarget {
  Health,  ///< the DamageReceiver's health
  Custom,  ///< a named stat of the CreatureController (StatChange::name)
};

/// What a change does to its stat.
enum class StatOperation {
  Set,   ///< value = StatChange::value
  Add,   ///< value += StatChange::value (negative lowers)
  Fill,  ///< value = the stat's maximum
};

/// One configured change.
struct StatChange {
  StatTarget stat = StatTarget::Health;           ///< which stat
  std::string name;                               ///< the named stat, for StatTarget::Custom
  StatOperation operation = StatOperation::Fill;  ///< what happens to it
  float value = 0;                                ///< for Set and Add
};

/// A list of configured stat changes that the game applies by number (fill the crocodile's
/// health, feed it when it eats a prey). The stats belong to `target`: its DamageReceiver for
/// health and its CreatureController for named stats (on the object or its descendants).
class StatModifier : public Component {
 public:
  /// Whose stats change; left unset, this object's. A set target that is gone changes nothing.
  Ref<Object> target;
  /// The configured changes, numbered from 0.
  std::vector<StatChange> changes;

  /// Applies change number `i`; false (with a log line) when `i` is out of range or the stat
  /// cannot be found.
  bool ApplyChange(int i);
};

}  // namespace dc
