// A creature's stat: a base value with its modifiers applied.
#include "engine/creature/Stat.h"

#include <cmath>
#include <string>

#include "engine/math/Math.h"
#include "engine/services/Log.h"

namespace dc {

namespace {
// Keeps a value within 0 and its maximum by rejecting non-finite input before clamping, since
// clamping cannot be relied on to remove a NaN.
bool Usable(float v, const char* what) {
  if (std::isfinite(v)) return true;
  LogWarning(std::string("Stat: ") + what + " is not a finite number; the stat is unchanged");
  return false;
}
}  // namespace

Stat::Stat(float max) { SetMax(max, true); }

Stat::Stat(float value, float max) {
  // The bound comes first, because Set clamps to max_, which is still 0 here.
  SetMax(max);
  Set(value);
}

void Stat::Set(float value) {
  if (Usable(value, "value")) value_ = Clamp(value, 0.0f, max_);
}

void Stat::Add(float delta) {
  if (Usable(delta, "change")) value_ = Clamp(value_ + delta, 0.0f, max_);
}

void Stat::SetMax(float max, bool fill) {
  if (!Usable(max, "maximum")) return;
  if (max < 0) {
    LogWarning("Stat: maximum " + std::to_string(max) + " is negative; the stat is unchanged");
    return;
  }
  max_ = max;
  // Without fill, lowering the maximum to 50 cuts a value of 80 to 50, while raising it leaves 80.
  value_ = fill ? max_ : Clamp(value_, 0.0f, max_);
}

}  // namespace dc
