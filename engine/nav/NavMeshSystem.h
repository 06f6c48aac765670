// The navigation system: the scene's mesh, its settings and lookups.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/WorldSystem.h"

namespace dc {

class NavMeshAgent;
class NavMeshSource;
class NavMeshObstacle;
class Component;

/// How the navigation mesh is baked. The defaults suit a 200 m x 200 m outdoor scene with
/// creatures up to about a metre across, and bake such a scene in about a tenth of a second.
struct NavMeshSettings {
  float cellSize = 0.4f;          ///< horizontal size of a voxel, m
  float cellHeight = 0.2f;        ///< vertical size of a voxel, m
  float agentRadius = 0.5f;       ///< clearance from walls and obstacles, in whole cells up
  float agentHeight = 2.0f;       ///< clearance an agent needs above the ground
  float agentMaxClimb = 0.6f;     ///< step height agents walk up
  float agentMaxSlope = 45.0f;    ///< steepest walkable slope, degrees
  float regionMinSize = 8.0f;     ///< walkable islands smaller than this many cells a side vanish
  float regionMergeSize = 20.0f;  ///< small regions below this many cells a side are merged
  float edgeMaxLength = 12.0f;    ///< longest mesh edge along a wall, m
  float edgeMaxError = 1.3f;      ///< how far a mesh edge may stray from the wall, in cells
  float detailSampleDistance = 6.0f;  ///< height sampling step, in cells
  float detailSampleMaxError = 1.0f;  ///< height error allowed, in voxel heights
};

/// The scene's navigation: bakes one mesh from the enabled NavMeshSource and NavMeshObstacle
/// components on active objects, and steers the NavMeshAgent components over it in the
/// navigation phase (after the due sequences and delayed calls). One per world, kept across
/// scene loads; a scene's end drops its mesh and the next scene bakes its own on its first
/// frame. Only agents walking toward a destination take part in crowd steering.
class NavMeshSystem : public WorldSystem {
 public:
  /// Made by World::GetSystem; lives as long as its world.
  explicit NavMeshSystem(World& world);
  ~NavMeshSystem() override;
  NavMeshSystem(const NavMeshSystem&) = delete;
  NavMeshSystem& operator=(const NavMeshSystem&) = delete;

  /// The bake parameters in use.
  const NavMeshSettings& Settings() const;
  /// Replaces the bake parameters (out-of-range values are clamped with a log line); they
  /// take effect at the next bake, which is due on the next frame.
  void SetSettings(const NavMeshSettings& settings);

  /// Bakes now from the current sources and obstacles. Walking agents replan on the new mesh.
  /// False (and no mesh) when there is no walkable geometry.
  bool Bake();
  /// The same bake with the voxel work on a worker thread: the sources are read now, and the
  /// mesh is waited for and put in place the first time anything needs it (an agent, a query,
  /// another bake), so a scene can go on loading meanwhile. The mesh is the one Bake would make;
  /// `failLine`, when not empty, is logged if it gives none.
  void BakeAhead(std::string failLine = {});
  /// A baked mesh is in place.
  bool HasMesh() const;
  /// Sources or obstacles changed since the last bake; the next frame bakes.
  bool BakePending() const;
  /// How many bakes ran so far (each one replaces or clears the mesh).
  int BakeCount() const;
  /// The mesh point nearest to `point` no farther than `maxDistance` (infinity: anywhere).
  std::optional<Vec3> NearestPoint(Vec3 point, float maxDistance) const;
  /// Agents taking part in crowd steering right now (walking toward a destination).
  size_t SteeringAgentCount() const;

  /// Before the animation systems, so they see where agents went this frame.
  int Order() const override { return -10; }
  /// Bakes if sources changed since the last frame.
  void BeginFrame(World& world) override;
  /// The navigation phase: walking agents steer and move their objects.
  void AfterUpdate(World& world, float dt) override;
  /// Drops the old scene's mesh; the next scene bakes on its first frame.
  void SceneUnloaded(World& world) override;

 private:
  friend class NavMeshAgent;
  friend class NavMeshSource;
  friend class NavMeshObstacle;
  static void SourceChanged(const Component& source, bool enabled);
  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  bool RequestDestination(NavMeshAgent& agent, Vec3 target);
  bool WarpAgent(NavMeshAgent& agent, Vec3 position);
  void ResetAgentPath(NavMeshAgent& agent);
  float AgentRemainingDistance(const NavMeshAgent& agent) const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace dc
