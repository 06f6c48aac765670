// The minimap: a top view around its target with the markers of this frame.
#include "engine/camera/Minimap.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/scene/World.h"

namespace dc {
namespace {

float HeadingDegrees(const Object& o) { return GroundHeading(o.Forward()); }

const Object& Centre(const Minimap& m) {
  Object* t = m.target.Get();
  return t ? *t : m.GameObject();
}

}  // namespace

Vec2 MinimapPoint(Vec3 offset, float mapHeading) {
  // The map's right and top are the heading's right (cos, -sin) and forward (sin, cos).
  const float s = std::sin(mapHeading * kDeg2Rad), k = std::cos(mapHeading * kDeg2Rad);
  return {offset.x * k - offset.z * s, offset.x * s + offset.z * k};
}

float GroundHeading(Vec3 f) {
  if (f.x * f.x + f.z * f.z < 1e-12f) return 0;
  return std::atan2(f.x, f.z) * kRad2Deg;
}

float Minimap::MapHeading() const {
  if (rotateWithCamera) {
    // The camera of this map's world: the one the player looks through and steers by.
    World* w = GameObject().GetWorld();
    Camera* main = w == World::Current() ? Camera::Main() : nullptr;
    return main ? HeadingDegrees(main->GameObject()) : 0;
  }
  return rotateWithTarget ? HeadingDegrees(Centre(*this)) : 0;
}

Vec2 Minimap::North() const { return MinimapPoint({0, 0, 1}, MapHeading()); }

std::vector<MinimapBlip> Minimap::VisibleMarkers() const {
  std::vector<MinimapBlip> out;
  World* w = GameObject().GetWorld();
  if (!w) return out;
  const float r = std::isfinite(range) && range > 0 ? range : 1;
  const Object& centre = Centre(*this);
  const Vec3 c = centre.Position();
  const float mapYaw = MapHeading();
  for (MinimapMarker* m : w->FindAll<MinimapMarker>()) {
    if (!m->Enabled() || m->IsHidden()) continue;
    const Object& o = m->GameObject();
    const Vec3 d = o.Position() - c;
    MinimapBlip b;
    b.object = o.GetHandle();
    b.offset = MinimapPoint(d, mapYaw);
    const float dist = b.offset.Length();
    if (dist > r) {
      if (!pinToEdge) continue;
      b.pinned = true;
      b.mapPoint = b.offset / dist;
    } else {
      b.mapPoint = b.offset / r;
    }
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
