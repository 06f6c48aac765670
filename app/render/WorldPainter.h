#pragma once

#include <array>

#include "app/render/SceneRenderer.h"
#include "app/render/TextureCache.h"

namespace dc {

class World;
class Object;

/// Turns the live world into the renderer's lists each frame: every active object with a mesh,
/// its world matrix (computed down the tree, once per object), colour and picture; the particles;
/// and the live camera as a SceneView.
class WorldPainter {
 public:
  explicit WorldPainter(TextureCache& textures) : textures_(textures) {}
  /// Fills `renderer`'s lists from `world`.
  void Collect(World& world, SceneRenderer& renderer);
  /// The view of the live camera for a `width` x `height` framebuffer.
  SceneView View(World& world, int width, int height) const;

 private:
  void Visit(const Object& o, const Mat4& parent, SceneRenderer& renderer);
  GLuint DemoTextureId(int which);

  TextureCache& textures_;
  std::array<GLuint, 8> demoTextures_{};
};

}  // namespace dc
