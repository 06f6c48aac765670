// RGBA textures and PNG decoding with size caps.
#include "engine/render/Texture.h"

#include <atomic>

#include "engine/services/Log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace dc {
namespace {

std::atomic<uint64_t> g_nextTextureId{1};

std::shared_ptr<Texture> Refuse(const std::string& name, const std::string& why,
                                std::string* error) {
  std::string line = "texture '" + name + "' refused: " + why;
  if (error)
    *error = line;
  else
    LogWarning(line);
  return nullptr;
}

bool DimensionsOk(int w, int h) {
  return w > 0 && h > 0 && w <= Texture::kMaxDimension && h <= Texture::kMaxDimension;
}

}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> pixels, std::string name)
    : width_(width),
      height_(height),
      pixels_(std::move(pixels)),
      name_(std::move(name)),
      id_(g_nextTextureId.fetch_add(1, std::memory_order_relaxed)) {}

std::shared_ptr<Texture> Texture::FromRGBA(int width, int height, std::span<const uint8_t> rgba,
                                           std::string name) {
  if (!DimensionsOk(width, height)) {
    LogWarning("texture '" + name + "' refused: size " + std::to_string(width) + "x" +
               std::to_string(height) + " outside 1.." + std::to_string(kMaxDimension));
    return nullptr;
  }
  size_t expected = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  if (rgba.size() != expected) {
    LogWarning("texture '" + name + "' refused: " + std::to_string(rgba.size()) +
               " bytes of pixels, expected " + std::to_string(expected));
    return nullptr;
  }
  std::vector<uint8_t> pixels(rgba.begin(), rgba.end());
  return std::shared_ptr<Texture>(new Texture(width, height, std::move(pixels), std::move(name)));
}

std::shared_ptr<Texture> Texture::DecodePng(std::span<const uint8_t> bytes, std::string name,
                                            std::string* error) {
  if (bytes.empty()) return Refuse(name, "no data", error);
  if (bytes.size() > kMaxEncodedBytes)
    return Refuse(name,
                  std::to_string(bytes.size()) + " bytes exceeds the cap of " +
                      std::to_string(kMaxEncodedBytes),
                  error);
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  int len = static_cast<int>(bytes.size());  // below the byte cap, so it fits
  int w = 0, h = 0, comp = 0;
  // Read the header first: a small file may claim a huge picture.
  if (!stbi_info_from_memory(data, len, &w, &h, &comp))
    return Refuse(name, "not a PNG picture", error);
  if (!DimensionsOk(w, h))
    return Refuse(name,
                  "size " + std::to_string(w) + "x" + std::to_string(h) + " exceeds the cap of " +
                      std::to_string(kMaxDimension),
                  error);
  int dw = 0, dh = 0;
  stbi_uc* px = stbi_load_from_memory(data, len, &dw, &dh, &comp, 4);
  if (!px) {
    const char* why = stbi_failure_reason();
    return Refuse(name, std::string("PNG decode failed: ") + (why ? why : "unknown"), error);
  }
  size_t n = static_cast<size_t>(dw) * static_cast<size_t>(dh) * 4;
  std::vector<uint8_t> pixels(px, px + n);
  stbi_image_free(px);
  return std::shared_ptr<Texture>(new Texture(dw, dh, std::move(pixels), std::move(name)));
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return Color::FromRGBA8(p[0], p[1], p[2], p[3]);
}

}  // namespace dc
