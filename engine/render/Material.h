// Materials (colour, main texture, tiling) and the library of named ones.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"
#include "engine/scene/WorldSystem.h"

namespace dc {

/// How a surface looks: a main texture tinted by a colour. Renderers hold materials through
/// std::shared_ptr, so every renderer (and every copy of a template) that holds the same material
/// shows a change to it at once.
class Material {
 public:
  /// A material named `name` (for logs and the inspector), white, untextured.
  explicit Material(std::string name = "material", Color color = Color::White())
      : name(std::move(name)), color(color) {}

  /// The library key and the name in logs.
  std::string name;
  /// May be empty: the surface then shows `color` alone.
  std::shared_ptr<Texture> mainTexture;
  /// Tints the texture (or is the surface colour without one).
  Color color = Color::White();
  /// Texture repeats across the surface (ground, water) and its offset, in texture units.
  Vec2 mainTextureScale{1, 1};
  Vec2 mainTextureOffset{0, 0};
  /// Kept by the MaterialLibrary across scene loads (the crocodile's skin materials).
  bool keepAcrossLoads = false;
};

/// The world's named materials, so scenes can share one material by name. A material marked
/// keepAcrossLoads survives scene loads (with whatever texture the last scene gave it); the
/// others are dropped from the library when their scene unloads (renderers still holding one keep
/// it alive until they go).
class MaterialLibrary : public WorldSystem {
 public:
  explicit MaterialLibrary(World&) {}
  /// The material called `name`, created white and untextured on first use.
  std::shared_ptr<Material> Get(std::string_view name);
  /// The material called `name`, or nullptr.
  std::shared_ptr<Material> Find(std::string_view name) const;
  size_t Count() const { return materials_.size(); }
  /// Drops the materials not marked keepAcrossLoads.
  void SceneUnloaded(World&) override;

 private:
  std::vector<std::shared_ptr<Material>> materials_;  // creation order
};

}  // namespace dc
