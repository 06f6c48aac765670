#include "app/render/TextureCache.h"

namespace dc {
namespace {

GLuint Upload(int width, int height, const uint8_t* rgba) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return t;
}

}  // namespace

TextureCache::~TextureCache() {
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t);
  glDeleteTextures(1, &white_);
}

void TextureCache::Init() {
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = Upload(1, 1, white);
}

GLuint TextureCache::Get(uint64_t key, int width, int height, const uint8_t* rgba) {
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  if (width <= 0 || height <= 0 || !rgba) return white_;
  GLuint t = Upload(width, height, rgba);
  textures_.emplace(key, t);
  return t;
}

GLuint TextureCache::Find(uint64_t key) const {
  auto it = textures_.find(key);
  return it == textures_.end() ? 0 : it->second;
}

void TextureCache::Release(uint64_t key) {
  auto it = textures_.find(key);
  if (it == textures_.end()) return;
  glDeleteTextures(1, &it->second);
  textures_.erase(it);
}

}  // namespace dc
