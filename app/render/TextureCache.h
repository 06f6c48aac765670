#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "app/render/Gl.h"

namespace dc {

/// GL textures by a caller's key (a texture's run-unique id), each uploaded once. Needs a current
/// GL context for its whole life.
class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// Creates the 1x1 white texture untextured surfaces sample.
  void Init();
  /// The texture for `key`, uploading `rgba` (width*height*4 bytes, top row first) on first use.
  /// Repeats across the surface and is smoothed with mipmaps.
  GLuint Get(uint64_t key, int width, int height, const uint8_t* rgba);
  /// The texture for `key` if it was uploaded, else 0.
  GLuint Find(uint64_t key) const;
  /// Deletes the texture of `key` (its picture is gone).
  void Release(uint64_t key);
  GLuint White() const { return white_; }
  size_t Count() const { return textures_.size(); }

 private:
  std::unordered_map<uint64_t, GLuint> textures_;
  GLuint white_ = 0;
};

}  // namespace dc
