// Building the lake country's ground: land, beach, shore, lake bed, navigation and water volumes.
#include "scenes/LakeCountry.h"

#include <memory>
#include <string>

#include "engine/nav/NavMeshSource.h"
#include "engine/render/Material.h"
#include "engine/scene/World.h"
#include "scenes/Props.h"
#include "scenes/Terrain.h"

namespace dc::lake {

Object* BuildLand(World& w, const kit::Palette& pal, const LandOptions& options) {
  Object* ground = kit::Node(w, nullptr, "Ground");
  kit::Part(ground, "Grass", PrimitiveShape::Plane, pal.grass, {0, 0, 0},
            {2 * terrain::kHalfSize, 1, 2 * terrain::kHalfSize});
  // Each layer stands clear of the one below, so distant water does not flicker into the sand.
  kit::Part(ground, "Beach", PrimitiveShape::Cylinder, pal.sand, {0, 0.01f, 0},
            {2 * terrain::kBeachRadius, 0.02f, 2 * terrain::kBeachRadius});
  kit::Part(ground, "Water", PrimitiveShape::Cylinder, pal.water, {0, 0.04f, 0},
            {2 * terrain::kShoreRadius + 0.6f, 0.02f, 2 * terrain::kShoreRadius + 0.6f});
  auto deep = std::make_shared<Material>("lake_deep", Color{0.72f, 0.82f, 0.92f, 1});
  deep->mainTexture = pal.water->mainTexture;
  deep->mainTextureScale = {6, 6};
  kit::Part(ground, "DeepWater", PrimitiveShape::Cylinder, deep, {0, 0.07f, 0},
            {2 * terrain::kBedRadius, 0.02f, 2 * terrain::kBedRadius});

  // Walkable ground for the navigation mesh: the land, the shore and the shallow lake bed.
  if (options.navigation) {
    auto* walk = ground->AddComponent<NavMeshSource>();
    walk->shape = NavMeshSource::Shape::Triangles;
    terrain::GroundMesh(options.navCell, walk->vertices, walk->triangles);
  }

  // Water volumes: four overlapping strips that together cover the lake to its shore.
  if (!options.waterVolumes) return ground;
  Object* water = kit::Node(w, nullptr, "WaterVolumes");
  const float len = 2 * (terrain::kShoreRadius - 1.0f);
  for (int i = 0; i < 4; ++i)
    props::WaterVolume(water, "Water" + std::to_string(i), {0, -0.3f, 0}, {len, 2.0f, 28.0f},
                       45.0f * static_cast<float>(i));
  return ground;
}

}  // namespace dc::lake
