// RGBA textures and PNG decoding with size caps.
#include "engine/render/Texture.h"

#include <atomic>
#include <memory>
#include <cstdlib>
#include <cstring>

#include "engine/services/Log.h"

namespace dc {
namespace {

// The largest block a picture within the caps needs: 16-bit RGBA rows at the largest size, with
// a filter byte a row. Every allocation of the decoder is held to it, whatever the file says.
constexpr size_t kMaxDecodeAllocation =
    static_cast<size_t>(Texture::kMaxDimension) * (Texture::kMaxDimension * 8 + 1) + (1u << 20);

void* CappedMalloc(size_t size) { return size > kMaxDecodeAllocation ? nullptr : std::malloc(size); }
void* CappedRealloc(void* p, size_t size) {
  return size > kMaxDecodeAllocation ? nullptr : std::realloc(p, size);
}

}  // namespace
}  // namespace dc

#define STBI_MALLOC(size) dc::CappedMalloc(size)
#define STBI_REALLOC(p, size) dc::CappedRealloc(p, size)
#define STBI_FREE(p) std::free(p)
#define STBI_MAX_DIMENSIONS 4096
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

static_assert(STBI_MAX_DIMENSIONS == Texture::kMaxDimension);

uint32_t ReadBE32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

bool IsChunk(const uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

// What the chunk walk found: the image data's zlib stream and the largest it may inflate to.
struct PngLayout {
  std::vector<uint8_t> rebuilt;  // the file without empty IDAT chunks, when it had any
  std::vector<uint8_t> idat;     // every IDAT chunk's data, in order
  size_t rawBound = 0;           // most bytes the image data may inflate to
};

// Walks the chunk list before the decoder sees the file: the header comes first and is sane,
// every length lies within the file, the image data totals no more than its header allows and
// the list ends in IEND. Empty IDAT chunks are dropped (the decoder mishandles them) and
// anything after IEND is ignored. False with `why` set when the file is refused.
bool WalkPngChunks(std::span<const uint8_t> bytes, PngLayout& out, std::string& why) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const size_t size = bytes.size();
  const uint8_t* data = bytes.data();
  if (size < 8 || std::memcmp(data, kSignature, 8) != 0) {
    why = "not a PNG picture";
    return false;
  }
  if (size < 8 + 12 + 13 || ReadBE32(data + 8) != 13 || !IsChunk(data + 12, "IHDR")) {
    why = "not a PNG picture (no header chunk)";
    return false;
  }
  const uint32_t w = ReadBE32(data + 16), h = ReadBE32(data + 20);
  const int depth = data[24], colour = data[25];
  if (w == 0 || h == 0 || w > static_cast<uint32_t>(Texture::kMaxDimension) ||
      h > static_cast<uint32_t>(Texture::kMaxDimension)) {
    why = "size " + std::to_string(w) + "x" + std::to_string(h) + " exceeds the cap of " +
          std::to_string(Texture::kMaxDimension);
    return false;
  }
  int channels = 0;
  switch (colour) {
    case 0: channels = 1; break;
    case 2: channels = 3; break;
    case 3: channels = 1; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default:
      why = "PNG header has colour type " + std::to_string(colour);
      return false;
  }
  if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16) {
    why = "PNG header has bit depth " + std::to_string(depth);
    return false;
  }
  // Rows of filter byte plus pixels; interlacing adds at most a few bytes a row.
  const size_t rowBytes = (static_cast<size_t>(w) * channels * depth + 7) / 8;
  out.rawBound = static_cast<size_t>(h) * (rowBytes + 1) + 4 * static_cast<size_t>(h) + 64;
  // Stored (uncompressed) deflate blocks cost 5 bytes per 64 KiB, zlib 6 more.
  const size_t idatCap = out.rawBound + out.rawBound / 1024 + 1024;

  size_t pos = 8, idatTotal = 0, end = 0;
  bool emptyIdat = false;
  while (end == 0) {
    if (size - pos < 12) {
      why = "PNG truncated: no IEND chunk";
      return false;
    }
    const uint32_t length = ReadBE32(data + pos);
    const uint8_t* type = data + pos + 4;
    if (length > size - pos - 12) {
      why = "PNG chunk length " + std::to_string(length) + " runs past the end of the file";
      return false;
    }
    if (IsChunk(type, "IDAT")) {
      if (length == 0) emptyIdat = true;
      idatTotal += length;
      if (idatTotal > idatCap) {
        why = "PNG image data over " + std::to_string(idatCap) + " bytes for a " +
              std::to_string(w) + "x" + std::to_string(h) + " picture";
        return false;
      }
      out.idat.insert(out.idat.end(), data + pos + 8, data + pos + 8 + length);
    } else if (IsChunk(type, "IEND")) {
      end = pos + 12 + length;
    }
    pos += 12 + static_cast<size_t>(length);
  }
  if (idatTotal == 0) {
    why = "PNG has no image data";
    return false;
  }
  if (emptyIdat) {
    out.rebuilt.assign(data, data + 8);
    for (size_t at = 8; at < end;) {
      const uint32_t length = ReadBE32(data + at);
      if (length != 0 || !IsChunk(data + at + 4, "IDAT"))
        out.rebuilt.insert(out.rebuilt.end(), data + at, data + at + 12 + length);
      at += 12 + static_cast<size_t>(length);
    }
  }
  return true;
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
  PngLayout layout;
  std::string why;
  if (!WalkPngChunks(bytes, layout, why)) return Refuse(name, why, error);
  // The image data must inflate within what its header allows, checked into a buffer of just
  // that size: a small file must not inflate without bound.
  {
    std::unique_ptr<char[]> inflated(new char[layout.rawBound]);
    if (stbi_zlib_decode_buffer(inflated.get(), static_cast<int>(layout.rawBound),
                                reinterpret_cast<const char*>(layout.idat.data()),
                                static_cast<int>(layout.idat.size())) < 0)
      return Refuse(name, "PNG image data does not inflate to the picture's size", error);
  }
  std::span<const uint8_t> clean = layout.rebuilt.empty() ? bytes : layout.rebuilt;
  const auto* data = reinterpret_cast<const stbi_uc*>(clean.data());
  int len = static_cast<int>(clean.size());  // below the byte cap, so it fits
  int w = 0, h = 0, comp = 0;
  if (!stbi_info_from_memory(data, len, &w, &h, &comp))
    return Refuse(name, "not a PNG picture", error);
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
