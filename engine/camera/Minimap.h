// The minimap: a top view around its target with the markers of this frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/camera/MinimapMarker.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class Object;

/// One marker as the minimap shows it this frame.
struct MinimapBlip {
  Handle object;      ///< the marked object
  Vec2 offset;        ///< world units from the centre: x to the map's right, y to its top
  Vec2 mapPoint;      ///< offset / range: inside the unit circle (on it when pinned)
  float heading = 0;  ///< degrees the object faces, clockwise from the map's top
  uint32_t color = 0xFFFFFFFF;
  MarkerIcon icon = MarkerIcon::Dot;
  float size = 1;
  bool pinned = false;  ///< beyond the range, drawn on the rim
};

/// Where `offset` (world units from the map's centre) lies on a map whose top is the ground
/// heading `mapHeading` (degrees clockwise from north, +Z): x to the map's right, y to its top.
Vec2 MinimapPoint(Vec3 offset, float mapHeading);

/// The heading (degrees clockwise from +Z) of `forward` flattened onto the ground; 0 for a
/// forward that looks straight up or down.
float GroundHeading(Vec3 forward);

/// A top-down map centred on its target. Data only: app/ draws VisibleMarkers() where the
/// minimap's interface object is.
class Minimap : public Component {
 public:
  /// The centre of the map (empty: the minimap's own object).
  Ref<Object> target;
  /// World distance from the centre to the rim.
  float range = 60;
  /// The target's facing is the map's top; otherwise +Z (north) is.
  bool rotateWithTarget = true;
  /// The main camera's view on the ground is the map's top, the way the stick's and the keys'
  /// "up" moves the player; wins over rotateWithTarget. North without a main camera.
  bool rotateWithCamera = false;
  /// Markers beyond the range sit on the rim instead of disappearing.
  bool pinToEdge = false;

  /// Degrees the map is turned: the main camera's or the target's heading when rotating with
  /// it, else 0.
  float MapHeading() const;
  /// The direction of north (+Z) on the map as it is turned now: a unit vector, x right, y up.
  Vec2 North() const;
  /// Every shown marker (active, enabled, not hidden, within range unless pinned) in creation
  /// order of the markers.
  std::vector<MinimapBlip> VisibleMarkers() const;
};

}  // namespace dc
