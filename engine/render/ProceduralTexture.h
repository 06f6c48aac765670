// Pictures made in code (solid, checks, noise and the like) for skins, ground and water.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace dc {

/// Pictures made in code for skins, ground and water (the game ships no art files). Every helper
/// is deterministic and returns nullptr (with a log line) for a size Texture refuses.
namespace ProceduralTexture {

/// One colour everywhere.
std::shared_ptr<Texture> Solid(int width, int height, Color color, std::string name = "solid");
/// Squares of `cell` pixels alternating between `a` (top-left) and `b`.
std::shared_ptr<Texture> Checker(int width, int height, int cell, Color a, Color b,
                                 std::string name = "checker");
/// Smooth value noise blended between `a` and `b`; `featureSize` is the size of a blob in
/// pixels, three octaves. The same seed gives the same picture.
std::shared_ptr<Texture> Noise(int width, int height, Color a, Color b, uint32_t seed,
                               float featureSize = 16, std::string name = "noise");
/// Bands of `stripe` pixels alternating `a` and `b`, vertical bands when `vertical`.
std::shared_ptr<Texture> Stripes(int width, int height, int stripe, Color a, Color b,
                                 bool vertical = false, std::string name = "stripes");
/// A blend from `top` (first row) to `bottom` (last row).
std::shared_ptr<Texture> Gradient(int width, int height, Color top, Color bottom,
                                  std::string name = "gradient");

}  // namespace ProceduralTexture
}  // namespace dc
