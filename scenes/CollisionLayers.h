// The collision layers the scenes put colliders on, and the pairs of them that never meet.
#pragma once

namespace dc::layers {

/// Water volumes (everything else stays on layer 0).
inline constexpr int Water = 1;
/// A creature's own box when the creature is no danger: nothing it carries listens to a water
/// volume, so the Career and Quest scene keeps the two apart and a crowd wading through the
/// lakes costs its pairs nothing.
inline constexpr int Calm = 2;

}  // namespace dc::layers
