// How the crocodile takes a creature, and the table of what each creature counts for.
#pragma once

namespace dc {

/// How the crocodile took a creature.
enum class TakenBy : int {
  /// Caught and eaten by the mouth trigger.
  Mouth = 0,
  /// Killed by the crocodile's bites.
  Bite = 1,
  /// Burnt by the fire breath.
  Fire = 2,
};

}  // namespace dc
