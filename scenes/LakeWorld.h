// The lake country's shared world pieces: paths, waypoints, village, forest, farm, shore, scenery.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Ref.h"
#include "scenes/SceneKit.h"

// Builders any scene set in the lake country calls after lake::BuildLand. Paths and waypoints
// come first and mark their ground; the prop builders (village, forest, farm, shore, in that
// order for the usual look) share one `PropLayout`, so each keeps clear of what came before.
namespace dc {

class Object;
class World;

namespace lake {

/// Round spots of ground: a record of what stands where, asked whether a new spot is free.
struct KeepClear {
  /// The spots: centre on the ground (x, z) and radius.
  std::vector<std::pair<Vec2, float>> spots;
  /// Records a spot of radius `r` at `p`.
  void Add(Vec2 p, float r) { spots.push_back({p, r}); }
  /// True when a spot of radius `r` at `p` overlaps none recorded.
  bool Free(Vec2 p, float r) const {
    for (const auto& [q, qr] : spots) {
      const float dx = p.x - q.x, dy = p.y - q.y;
      if (dx * dx + dy * dy < (r + qr) * (r + qr)) return false;
    }
    return true;
  }
};

/// The ground record of one scene build: where props may not go, and where they went.
struct Ground {
  /// Kept free of props: paths, waypoints, whatever the scene reserves, and every placed prop.
  KeepClear clear;
  /// The props' own footprints (later creature placements avoid them).
  KeepClear props;
};

/// Path indices of `LakePaths::paths` (the order of GameManager.AIWaypointPath).
enum PathIndex : int {
  kRunnersPath = 0,
  kSwimmersPath,
  kJetskiPath,
  kRidersPath,
  kChickenPath,
  kRabbitPath,
  kDuckPath,
  kZebraPath,
  kJetskiSpawn,  ///< a single point: where replacement jet-skis are put into the lake
};

/// The number of points of path `index` (0 for the jet-ski spawn point).
int PathPoints(int index);

/// The paths a scene wires: "AIWaypointPaths" and its containers in `PathIndex` order.
struct LakePaths {
  /// The "AIWaypointPaths" root.
  Object* root = nullptr;
  /// The path containers (each child a point, facing along the loop), then the jet-ski spawn.
  std::vector<Ref<Object>> paths;
};

/// Builds the creatures' loop paths round the lake and over the land, and marks the land
/// paths' ground in `ground.clear`.
LakePaths BuildPaths(World& w, Ground& ground);

/// The waypoint containers a scene wires.
struct LakeWaypoints {
  /// "AIWayPoints": a ring round the lake; creatures flee along it and replacements appear on it.
  Object* ordinary = nullptr;
  /// "DangerEnemyAIWaypoint": far from the water; 0..4 are the quest fighters' spawn points.
  Object* danger = nullptr;
};

/// Builds both waypoint containers and marks their ground in `ground.clear`.
LakeWaypoints BuildWaypoints(World& w, Ground& ground);

/// What a scene wants of its props' placement.
struct PropOptions {
  /// Seed of the placement's own scatter stream (the game's random stream is left alone).
  uint32_t seed = 20240917u;
  /// Keeps the runners' ring round the lake and the beach free of props.
  bool keepPathsOpen = true;
};

/// The shared state of the prop builders: the "Props" root, the scatter stream, the ground.
class PropLayout {
 public:
  /// Creates the "Props" root in `w`; placements read and write `ground`.
  PropLayout(World& w, const kit::Palette& pal, Ground& ground, const PropOptions& options = {});
  /// The "Props" root every prop goes under.
  Object* Root() const { return root_; }
  /// The palette props are drawn with.
  const kit::Palette& Pal() const { return pal_; }
  /// True, and recorded in both of the ground's records, when a prop of radius `r` fits at `p`.
  bool Place(Vec2 p, float r);
  /// The next number in [0, 1) of the scatter stream.
  float Next();
  /// The next number in [lo, hi) of the scatter stream.
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  const kit::Palette& pal_;
  Ground& ground_;
  Object* root_;
  uint32_t state_;
  bool keepPathsOpen_;
};

/// What a scene wants of the village.
struct VillageOptions {
  /// Also the two lone huts outside the village (on the south-west meadow and to the north-east).
  bool outlying = true;
};
/// Builds the village's huts where they fit; returns the huts built.
std::vector<Object*> BuildVillage(PropLayout& layout, const VillageOptions& options = {});

/// What a scene wants of the woods.
struct ForestOptions {
  /// Also the boulders scattered over the whole land.
  bool rocks = true;
};
/// Scatters the western forest, the savanna's acacias, the north-east pines, the southern
/// trees and the boulders; returns the props built.
std::vector<Object*> BuildForest(PropLayout& layout, const ForestOptions& options = {});

/// What a scene wants of the farm.
struct FarmOptions {
  /// Also the south meadow's pen.
  bool southPen = true;
};
/// Builds the farm's pen round the chicken path and the south meadow's pen (fences with a
/// gate gap, looks only); returns the fences built.
std::vector<Object*> BuildFarm(PropLayout& layout, const FarmOptions& options = {});

/// Builds the reeds along the shore (looks only); returns them.
std::vector<Object*> BuildShore(PropLayout& layout);

/// Builds the far scenery as a template "Scenery" (hills, mountains, clouds, lily pads,
/// flowers): nothing in it is walked on or touched; the manager copies it in while loading.
Object* BuildScenery(World& w, const kit::Palette& pal);

}  // namespace lake
}  // namespace dc
