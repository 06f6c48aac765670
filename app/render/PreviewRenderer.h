// Draws the world's pending picture requests (PreviewShots) into textures their images show.
#pragma once

#include <memory>

#include "app/render/OffscreenTarget.h"
#include "app/render/SceneRenderer.h"
#include "app/render/TextureCache.h"

namespace dc {

class World;
class Object;

/// Fulfils the open world's picture requests: each pending one is drawn once with a renderer of
/// its own (so the main view's caches and shadow map stay untouched), read back, and handed to
/// the request as a texture. Created on the first request; needs a current GL context for its
/// whole life. A picture that cannot be drawn is logged once and its image keeps its fallback.
class PreviewRenderer {
 public:
  explicit PreviewRenderer(TextureCache& textures) : textures_(textures) {}
  /// Draws every pending request of `world`; leaves framebuffer 0 bound. Cheap when none waits.
  void Fulfil(World& world);

 private:
  void Visit(const Object& o, const Mat4& parent);
  TextureCache& textures_;
  std::unique_ptr<SceneRenderer> renderer_;
  OffscreenTarget target_;
  int targetWidth_ = 0, targetHeight_ = 0;
  bool broken_ = false;
};

}  // namespace dc
