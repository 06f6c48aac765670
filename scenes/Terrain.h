// The lake country's ground: its heights, the lake, the shore and the crocodile's height.
#pragma once

#include <vector>

#include "engine/math/Math.h"

// The lake country of the Career and Quest scene: flat land around a round, shallow lake whose
// bed rises to the shore. Creatures, the crocodile and the navigation mesh all read their
// heights from here, so what is drawn, walked and swum agrees.
namespace dc::terrain {

/// Half the side of the square of land, in metres (the land runs from -kHalfSize to kHalfSize).
inline constexpr float kHalfSize = 90.0f;
/// Height of the water surface.
inline constexpr float kWaterLevel = 0.0f;
/// Radius of the flat lake bed.
inline constexpr float kBedRadius = 26.0f;
/// Radius of the shoreline: the lake bed has risen to the land there.
inline constexpr float kShoreRadius = 34.0f;
/// Depth of the flat lake bed (shallow: people stand and swim in it).
inline constexpr float kBedHeight = -0.7f;
/// Radius of the sand beach drawn around the water.
inline constexpr float kBeachRadius = 39.0f;
/// Height the crocodile's body keeps while it swims (its back shows above the water).
inline constexpr float kSwimHeight = -0.28f;

/// Ground height at a world point: the lake bed, the shore slope or the land.
float GroundHeight(Vec3 p);

/// True where the ground lies below the water surface.
bool IsWater(Vec3 p);

/// The height the crocodile's body takes at a point: the ground, or the swimming height.
float CrocodileHeight(Vec3 p);

/// Keeps a point inside the land square, `margin` metres from its edge.
Vec3 ClampToLand(Vec3 p, float margin);

/// The player's wish to move (`move`, horizontal) at `p`, eased near the edge of the land: the
/// part heading out fades to nothing over the last `soft` metres before the `margin`, so the
/// crocodile slows into the forest belt instead of stopping dead; moving along or back in is
/// untouched.
Vec3 EaseAtEdge(Vec3 p, Vec3 move, float margin, float soft);

/// A world point at `x`, `z` on the ground.
Vec3 OnGround(float x, float z);

/// The walkable ground as a triangle list (`vertices`, three `triangles` indices each) on a grid
/// of `cell` metres, for the navigation bake.
void GroundMesh(float cell, std::vector<Vec3>& vertices, std::vector<int>& triangles);

}  // namespace dc::terrain
