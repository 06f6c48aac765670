// Walks the world into draw lists: solid batches, see-through meshes, water, particles.
#pragma once

#include "app/frontend/MeshBuilder.h"
#include "app/render/SceneRenderer.h"
#include "app/render/TextureCache.h"
#include "engine/render/MeshRenderer.h"

namespace dc {

/// The frontend's mesh of an engine primitive shape.
MeshShape ShapeOf(PrimitiveShape s);

class World;
class Object;

/// Turns the live world into the renderer's lists each frame: every active object with an
/// enabled MeshRenderer (world matrix computed down the tree once per object, its first
/// material's colour, texture and tiling), every particle of every active ParticleSystem, and
/// the main Camera (placed by its CameraBrain) as the SceneView. A material whose name starts
/// with "Water" is drawn as water, its planes finely divided so the waves can move. A renderer
/// with a shape mesh draws that mesh; scenery marked fadeWhenBlocking is drawn see-through
/// while it stands across the line from the camera to what the camera follows.
class WorldPainter {
 public:
  explicit WorldPainter(TextureCache& textures) : textures_(textures) {}
  /// Fills `renderer`'s lists from `world`.
  void Collect(World& world, SceneRenderer& renderer);
  /// The view of the main camera for a `width` x `height` framebuffer; a fixed overview when
  /// the scene has no camera.
  SceneView View(World& world, int width, int height) const;

 private:
  void Visit(const Object& o, const Mat4& parent, SceneRenderer& renderer);
  /// How opaque a blocking piece of scenery is drawn this frame (1: not in the way).
  float BlockingAlpha(const Mat4& model, float radius) const;

  TextureCache& textures_;
  // This frame's line of sight: the camera and the point it looks after (none without a rig).
  bool hasSight_ = false;
  Vec3 eye_, target_;
};

}  // namespace dc
