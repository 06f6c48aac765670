// RGBA textures and PNG decoding with size caps.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace dc {

/// An immutable RGBA8 picture (rows top to bottom) held by materials, images and the overlay
/// through std::shared_ptr. Drawing lives in app/, which uploads a texture once per Id().
/// Creation is thread-safe, so downloads may decode on their worker thread.
class Texture {
 public:
  /// Largest accepted width or height in pixels.
  static constexpr int kMaxDimension = 4096;
  /// Largest accepted encoded file in bytes.
  static constexpr size_t kMaxEncodedBytes = 16u << 20;

  /// A texture from `width` x `height` RGBA8 pixels; nullptr (and a log line) when the size is
  /// out of range or `rgba` does not hold exactly width*height*4 bytes.
  static std::shared_ptr<Texture> FromRGBA(int width, int height, std::span<const uint8_t> rgba,
                                           std::string name = "texture");
  /// Decodes PNG bytes. Refuses (nullptr) files over kMaxEncodedBytes, pictures wider or taller
  /// than kMaxDimension, chunk lists that run past the file or lack IEND, image data larger
  /// than the header allows or inflating past it (all checked before decoding), and anything
  /// not a valid PNG; empty IDAT chunks are dropped. Holds against any bytes (network input).
  /// The reason goes to `error` when given (safe off the main thread), else to the log.
  static std::shared_ptr<Texture> DecodePng(std::span<const uint8_t> bytes,
                                            std::string name = "png", std::string* error = nullptr);

  int Width() const { return width_; }
  int Height() const { return height_; }
  /// width*height*4 bytes, row-major from the top row.
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  /// The pixel at (x, y), y from the top; clear black outside the picture.
  Color GetPixel(int x, int y) const;
  const std::string& Name() const { return name_; }
  /// Unique per texture for the whole run (the renderer's cache key).
  uint64_t Id() const { return id_; }

 private:
  Texture(int width, int height, std::vector<uint8_t> pixels, std::string name);
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  std::string name_;
  uint64_t id_ = 0;
};

}  // namespace dc
