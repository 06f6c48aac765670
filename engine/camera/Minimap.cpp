// The minimap: a top view around its target with the markers of this frame.
#include "engine/camera/Minimap.h"

#include <cmath>

#include "engine/scene/World.h"

namespace dc {
namespace {

// Projects marked objects onto the ground plane around a centre, turns them into the map's axes
// and scales them to a unit circle. VisibleMarkers recomputes everything from current poses on
// each call and stores nothing. The same map heading turns both the positions and the facings, so
// they stay in step.
float HeadingDegrees(const Object& o) {
  Vec3 f = o.Forward();
  // An object facing straight up or down has no compass direction; 0 stands in for it.
  if (f.x * f.x + f.z * f.z < 1e-12f) return 0;
  return std::atan2(f.x, f.z) * kRad2Deg;
}

const Object& Centre(const Minimap& m) {
  Object* t = m.target.Get();
  return t ? *t : m.GameObject();
}

}  // namespace

float Minimap::MapHeading() const { return rotateWithTarget ? HeadingDegrees(Centre(*this)) : 0; }

std::vector<MinimapBlip> Minimap::VisibleMarkers() const {
  std::vector<MinimapBlip> out;
  World* w = GameObject().GetWorld();
  if (!w) return out;
  // An unusable range becomes 1, which also keeps the division by r below valid.
  const float r = std::isfinite(range) && range > 0 ? range : 1;
  const Object& centre = Centre(*this);
  const Vec3 c = centre.Position();
  const float mapYaw = MapHeading();
  const float s = std::sin(mapYaw * kDeg2Rad), k = std::cos(mapYaw * kDeg2Rad);
  for (MinimapMarker* m : w->FindAll<MinimapMarker>()) {
    if (!m->Enabled() || m->IsHidden()) continue;
    const Object& o = m->GameObject();
    const Vec3 d = o.Position() - c;
    // The map's right and top are the heading's right (cos, -sin) and forward (sin, cos).
    MinimapBlip b;
    b.object = o.GetHandle();
    // Height is ignored. With the map heading at 90 degrees, s is 1 and k is 0, so a marker 10
    // units along +X lands at (0, 10), straight up the map.
    b.offset = {d.x * k - d.z * s, d.x * s + d.z * k};
    const float dist = b.offset.Length();
    if (dist > r) {
      if (!pinToEdge) continue;
      b.pinned = true;
      // Dividing by the distance keeps the direction and puts the point on the rim; offset still
      // holds the true distance.
      b.mapPoint = b.offset / dist;
    } else {
      b.mapPoint = b.offset / r;
    }
    // Wraps into -180 (excluded) to 180: an object at -170 on a map at 170 gives -340, then 20.
    float h = std::fmod(HeadingDegrees(o) - mapYaw, 360.0f);
    if (h > 180) h -= 360;
    if (h <= -180) h += 360;
    b.heading = h;
    b.color = m->color;
    b.icon = m->icon;
    b.size = m->size;
    out.push_back(b);
  }
  return out;
}

}  // namespace dc
