// The breakable props of the Destruction scene: crates, barrels, fences, carts, market stalls,
// huts, haystacks, lamp posts and boats, each a `destruction` with its pieces.
#pragma once

#include <string_view>

#include "engine/math/Math.h"
#include "scenes/SceneKit.h"

namespace dc {

class Object;
class destruction;

namespace breakables {

/// The kinds of breakable prop.
enum class Kind { Crate, Barrel, Fence, LampPost, Haystack, Cart, MarketStall, Hut, Boat };

/// Number of kinds.
inline constexpr int kKindCount = 9;

/// A kind's designer row: its name, whether it is a large prop (100 points) or a small one (50),
/// and how many pieces it breaks into (4..12).
struct KindInfo {
  Kind kind;
  std::string_view name;
  bool large;
  int pieces;
};

/// The designer row of `kind`.
const KindInfo& Info(Kind kind);

/// Points a break of `kind` pays.
int PointsOf(Kind kind);

/// A breakable prop standing on the ground at `ground` (its footprint's centre), turned `yaw`
/// degrees, under `parent`: a dynamic body with a box collider round the whole prop, a renderer
/// for its core part and its other intact parts as HidingObjs, its pieces as inactive children
/// with bodies (each facing the prop's centre and tilted down, so the backward push throws it
/// up and out), a splinter effect as FX and its breaking sound. It does not break by itself.
destruction* Build(const kit::Palette& pal, Object* parent, Kind kind, Vec3 ground, float yaw);

}  // namespace breakables
}  // namespace dc
