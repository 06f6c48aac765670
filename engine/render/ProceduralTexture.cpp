// Pictures made in code (solid, checks, noise and the like) for skins, ground and water.
#include "engine/render/ProceduralTexture.h"

#include <cmath>
#include <vector>

namespace dc::ProceduralTexture {
namespace {

// Builds through Texture::FromRGBA so a refused size logs in one place.
template <class F>
std::shared_ptr<Texture> Build(int width, int height, std::string name, F colorAt) {
  // A size outside the caps leaves px empty, so nothing is allocated for it; FromRGBA checks the
  // dimensions before the byte count, so the log names the bad size.
  std::vector<uint8_t> px;
  if (width > 0 && height > 0 && width <= Texture::kMaxDimension &&
      height <= Texture::kMaxDimension) {
    px.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // Shifting the packed value apart stores R, G, B, A in that order whatever the machine's
        // byte order.
        uint32_t c = colorAt(x, y).ToRGBA8();
        uint8_t* p = &px[(static_cast<size_t>(y) * width + x) * 4];
        p[0] = static_cast<uint8_t>(c >> 24);
        p[1] = static_cast<uint8_t>(c >> 16);
        p[2] = static_cast<uint8_t>(c >> 8);
        p[3] = static_cast<uint8_t>(c);
      }
  }
  return Texture::FromRGBA(width, height, px, std::move(name));
}

// Hashes a lattice point to 0..1, both ends included. Unsigned arithmetic gives negative
// coordinates and overflow a defined wraparound, and the 24 bits kept fit a float exactly.
float Hash01(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
               seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

float ValueNoise(float fx, float fy, uint32_t seed) {
  // Floor, unlike a plain cast, keeps tx and ty in 0..1 for negative coordinates too.
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  // Smoothstep flattens the slope at cell borders, which would otherwise show as creases: 0.25
  // becomes 0.15625, while 0 and 1 stay put.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  float a = Hash01(x0, y0, seed), b = Hash01(x0 + 1, y0, seed);
  float c = Hash01(x0, y0 + 1, seed), d = Hash01(x0 + 1, y0 + 1, seed);
  float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

}  // namespace

std::shared_ptr<Texture> Solid(int width, int height, Color color, std::string name) {
  return Build(width, height, std::move(name), [&](int, int) { return color; });
}

std::shared_ptr<Texture> Checker(int width, int height, int cell, Color a, Color b,
                                 std::string name) {
  // Guards the divisions below against zero. With cell 8, pixel (9, 3) gives 1 + 0, which is odd,
  // so it takes b.
  if (cell < 1) cell = 1;
  return Build(width, height, std::move(name),
               [&](int x, int y) { return ((x / cell + y / cell) % 2 == 0) ? a : b; });
}

std::shared_ptr<Texture> Noise(int width, int height, Color a, Color b, uint32_t seed,
                               float featureSize, std::string name) {
  // Written as a negation so that NaN also falls back to 1.
  if (!(featureSize >= 1)) featureSize = 1;
  return Build(width, height, std::move(name), [&](int x, int y) {
    // Each octave halves the blob size and the weight: a featureSize of 16 gives cells of 16, 8
    // and 4 pixels weighted 0.5, 0.25 and 0.125. Dividing by their sum, 0.875, brings v back to
    // 0..1.
    float v = 0, amplitude = 0.5f, total = 0, scale = 1 / featureSize;
    for (uint32_t octave = 0; octave < 3; ++octave) {
      v += ValueNoise(x * scale, y * scale, seed + octave * 101u) * amplitude;
      total += amplitude;
      amplitude *= 0.5f;
      scale *= 2;
    }
    return Lerp(a, b, v / total);
  });
}

std::shared_ptr<Texture> Stripes(int width, int height, int stripe, Color a, Color b, bool vertical,
                                 std::string name) {
  if (stripe < 1) stripe = 1;
  return Build(width, height, std::move(name),
               [&](int x, int y) { return (((vertical ? x : y) / stripe) % 2 == 0) ? a : b; });
}

std::shared_ptr<Texture> Gradient(int width, int height, Color top, Color bottom,
                                  std::string name) {
  return Build(width, height, std::move(name), [&](int, int y) {
    // A single row would divide zero by zero, so it takes top.
    return Lerp(top, bottom, height > 1 ? static_cast<float>(y) / (height - 1) : 0.0f);
  });
}

}  // namespace dc::ProceduralTexture
