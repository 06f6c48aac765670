// The Career level's share of a taken creature, for every manager that plays Career levels.
#pragma once

#include "creatures/PlayHost.h"

namespace dc {

class LevelManager;

namespace crediting {

/// Credits `take` (a creature credited in Career) to `level` by the crediting table: a kill by
/// bites counts whatever the level's kind (and retextures the level's enemy crocodile), the
/// mouth and the flame by the rows' Career counts and the two-kind step. Without a level the
/// credit is dropped with a log line.
void CreditCareerLevel(LevelManager* level, const Take& take);

/// A bitten beast's carcass was eaten: a two-beast level (TwoEnemies) sends its second beast
/// at the crocodile, once, with its attack triggers on. Nothing without such a level.
void SendSecondBeast(LevelManager* level);

}  // namespace crediting
}  // namespace dc
