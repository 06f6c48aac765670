// The lake country's ground for any play scene: land, beach, shore, lake bed and water volumes.
#pragma once

#include "scenes/SceneKit.h"

namespace dc {

class Object;
class World;

namespace lake {

/// What a scene wants of the lake country's ground.
struct LandOptions {
  /// Adds the walkable ground (land, shore, shallow bed) as a navigation-mesh source.
  bool navigation = true;
  /// Adds the "Water" trigger volumes that cover the lake to its shore.
  bool waterVolumes = true;
  /// Triangle size of the navigation ground mesh.
  float navCell = 3.0f;
};

/// Builds "Ground" (grass, beach, water, deep water drawn with `pal`) and, by `options`, its
/// navigation source and the "WaterVolumes" root. Returns the "Ground" object.
Object* BuildLand(World& w, const kit::Palette& pal, const LandOptions& options = {});

}  // namespace lake
}  // namespace dc
