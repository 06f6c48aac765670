// The engine's textures uploaded to GL on first use.
#include "app/render/TextureCache.h"

#include "engine/render/Texture.h"

namespace dc {
namespace {

// Keeps one GL texture per engine picture, keyed by the picture's id. Get uploads on a miss and
// afterwards returns the stored name; Sweep deletes entries whose picture has expired, which can
// happen because an entry holds only a weak reference. Init has to run before Get, which falls
// back to the white texture for a missing or empty picture.
GLuint Upload(int width, int height, const uint8_t* rgba) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

}  // namespace

TextureCache::~TextureCache() {
  for (auto& [id, e] : textures_) glDeleteTextures(1, &e.gl);
  glDeleteTextures(1, &white_);
  glDeleteSamplers(1, &repeat_);
}

void TextureCache::Init() {
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = Upload(1, 1, white);
  glGenSamplers(1, &repeat_);
  glSamplerParameteri(repeat_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glSamplerParameteri(repeat_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // A sampler bound to a texture unit overrides the texture's own settings, so one upload can
  // serve both clamped and tiled use.
  glSamplerParameteri(repeat_, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(repeat_, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

GLuint TextureCache::Get(const std::shared_ptr<const Texture>& texture) {
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return white_;
  auto it = textures_.find(texture->Id());
  if (it != textures_.end()) return it->second.gl;
  GLuint gl = Upload(texture->Width(), texture->Height(), texture->Pixels().data());
  textures_.emplace(texture->Id(), Entry{texture, gl});
  return gl;
}

void TextureCache::Sweep() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.picture.expired()) {
      glDeleteTextures(1, &it->second.gl);
      // erase returns the next entry, so the loop steps forward itself only when nothing was
      // removed.
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace dc
