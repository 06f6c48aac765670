// The engine's textures uploaded to GL on first use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "app/render/Gl.h"

namespace dc {

class Texture;

/// GL textures for the engine's Texture pictures, each uploaded once (by its run-unique id) and
/// deleted once the picture itself is gone. Textures clamp at their edges (interface pictures);
/// the world binds RepeatSampler() to tile them. Needs a current GL context for its whole life.
class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// Creates the white texture and the repeating sampler.
  void Init();
  /// The GL texture of `texture`, uploaded on first use; White() for none.
  GLuint Get(const std::shared_ptr<const Texture>& texture);
  /// Deletes the GL textures of pictures nobody holds any more; call once in a while.
  void Sweep();
  /// A 1x1 white texture (untextured surfaces and plain images).
  GLuint White() const { return white_; }
  /// Samples with repeat and mipmaps (meshes tile their textures).
  GLuint RepeatSampler() const { return repeat_; }
  /// Pictures uploaded and not yet swept.
  size_t Count() const { return textures_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Texture> picture;
    GLuint gl = 0;
  };
  std::unordered_map<uint64_t, Entry> textures_;
  GLuint white_ = 0;
  GLuint repeat_ = 0;
};

}  // namespace dc
