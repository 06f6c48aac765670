// The menus' pictures, rasterised once into RGBA textures.
#include "scenes/MenuArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/Texture.h"

namespace dc::menu_art {
namespace {

// Draws the menus' icons, buttons, level tiles and skin textures in code and hands them out as one
// shared set. Each drawn picture is a small shade function from a point (u, v) to a colour; Paint
// samples it across the pixels and turns the result into a texture. RoundRect and InStar supply
// the shape tests that several shades reuse, while the skins come from ProceduralTexture instead.
// Shared triggers Build on its first call, and later calls get the same Art back. Colour channels
// here are floats in 0..1 with alpha kept separate, not multiplied in.
struct Rgba {
  float r, g, b, a;
};

// Rasterises `shade(u, v)` (u, v in 0..1, v down) with 4x4 supersampling for smooth edges.
std::shared_ptr<Texture> Paint(int w, int h, const std::function<Rgba(float, float)>& shade,
                               std::string name) {
  // The cast comes first so that the whole product is computed in size_t rather than int.
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba sum{0, 0, 0, 0};
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          // Samples sit at the centres of a 4x4 grid inside the pixel, at offsets 0.125, 0.375,
          // 0.625 and 0.875, so u and v never reach exactly 0 or 1.
          const Rgba c = shade((static_cast<float>(x) + (sx + 0.5f) / 4) / static_cast<float>(w),
                               (static_cast<float>(y) + (sy + 0.5f) / 4) / static_cast<float>(h));
          // Colour is weighted by alpha so that transparent samples, which the shades return as
          // black, don't darken the edges.
          sum.r += c.r * c.a;
          sum.g += c.g * c.a;
          sum.b += c.b * c.a;
          sum.a += c.a;
        }
      const size_t i = (static_cast<size_t>(y) * w + x) * 4;
      const float a = sum.a / 16;
      const auto byte = [](float v) {
        return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
      };
      // Dividing by the summed alpha undoes the weighting. With 8 of 16 samples opaque white,
      // sum.r and sum.a are both 8, so red is 255 and alpha is 0.5, stored as 128. A pixel with no
      // coverage takes 0, which avoids dividing zero by zero.
      px[i] = byte(sum.a > 0 ? sum.r / sum.a : 0);
      px[i + 1] = byte(sum.a > 0 ? sum.g / sum.a : 0);
      px[i + 2] = byte(sum.a > 0 ? sum.b / sum.a : 0);
      px[i + 3] = byte(a);
    }
  return Texture::FromRGBA(w, h, px, std::move(name));
}

// Signed distance to a rounded rectangle of half size (hx, hy) and corner radius r.
float RoundRect(float x, float y, float hx, float hy, float r) {
  // Negative inside, zero on the outline, positive outside, in the units of the arguments. For a
  // 46 by 46 half size and radius 18, the point (46, 0) gives qx 18 and qy -28, so 18 + 0 - 18 =
  // 0; the centre gives 0 - 28 - 18 = -46.
  const float qx = std::fabs(x) - hx + r, qy = std::fabs(y) - hy + r;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A white face with a grey lip under it and a soft top highlight: tinted, it reads as raised.
std::shared_ptr<Texture> Face(int w, int h, float radius, std::string name) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  return Paint(
      w, h,
      [=](float u, float v) -> Rgba {
        // Works in pixels rather than 0..1, so the corner radius stays circular on a face that
        // isn't square.
        const float x = (u - 0.5f) * fw, y = (v - 0.5f) * fh;
        const float lip = fh * 0.08f;
        // The extra 1 taken off each half size keeps the outline a pixel clear of the texture's
        // border, leaving room for the smoothed edge.
        if (RoundRect(x, y - lip * 0.5f, fw / 2 - 1, fh / 2 - lip * 0.5f - 1, radius) <= 0) {
          if (RoundRect(x, y - lip, fw / 2 - 1, fh / 2 - lip - 1, radius) <= 0) {
            const float shine = v < 0.45f ? 1.0f : 0.9f;
            return {shine, shine, shine, 1};
          }
          return {0.55f, 0.55f, 0.58f, 1};
        }
        return {0, 0, 0, 0};
      },
      std::move(name));
}

bool InStar(float x, float y, float outer, float inner) {
  // Point-in-polygon on the ten corners of a five-pointed star centred on the origin.
  constexpr float kPi = 3.14159265f;
  float px[10], py[10];
  for (int k = 0; k < 10; ++k) {
    // Corners are 36 degrees apart and alternate between the outer and inner radius. Corner 0
    // lands at (0, -outer), which is the top tip because y points down.
    const float ang = static_cast<float>(k) * kPi / 5, len = k % 2 ? inner : outer;
    px[k] = std::sin(ang) * len;
    py[k] = -std::cos(ang) * len;
  }
  bool in = false;
  // Counts the edges crossed by a ray towards +x; an odd count means inside. Starting b at 9
  // closes the outline from the last corner to the first. The y test must stay ahead of the
  // division, since it rejects horizontal edges, whose divisor would be zero.
  for (int a = 0, b = 9; a < 10; b = a++)
    if ((py[a] > y) != (py[b] > y) && x < (px[b] - px[a]) * (y - py[a]) / (py[b] - py[a]) + px[a])
      in = !in;
  return in;
}

std::shared_ptr<Texture> Star(Rgba fill, Rgba edge, std::string name) {
  return Paint(
      96, 96,
      [=](float u, float v) -> Rgba {
        // The centre lies a little below the middle because a star reaches further up than down:
        // with radius 0.46 it spans v from 0.06 to about 0.89.
        const float x = u - 0.5f, y = v - 0.52f;
        // The smaller star is tested first; it lies within the larger one, which would otherwise
        // paint over it.
        if (InStar(x, y, 0.36f, 0.15f)) return fill;
        if (InStar(x, y, 0.46f, 0.2f)) return edge;
        return {0, 0, 0, 0};
      },
      std::move(name));
}

std::shared_ptr<Texture> Padlock() {
  return Paint(
      64, 64,
      [](float u, float v) -> Rgba {
        const float x = u - 0.5f, y = v;
        const Rgba metal{0.93f, 0.78f, 0.25f, 1}, dark{0.35f, 0.25f, 0.08f, 1};
        // Body, keyhole, then the shackle's ring above it.
        if (RoundRect(x, y - 0.68f, 0.3f, 0.24f, 0.06f) <= 0) {
          // A round hole of radius about 0.063 joined to a narrow slot running down from its
          // centre.
          const bool hole = (x * x + (y - 0.62f) * (y - 0.62f) < 0.004f) ||
                            (std::fabs(x) < 0.025f && y > 0.62f && y < 0.78f);
          return hole ? dark : metal;
        }
        // The ring is cut off at y 0.46 while the body starts at 0.44, so the shackle's ends run
        // into the body without a gap.
        const float d = std::sqrt(x * x + (y - 0.42f) * (y - 0.42f));
        if (y < 0.46f && d > 0.14f && d < 0.22f) return {0.8f, 0.82f, 0.86f, 1};
        return {0, 0, 0, 0};
      },
      "menu_padlock");
}

std::shared_ptr<Texture> Tick() {
  return Paint(
      64, 64,
      [](float u, float v) -> Rgba {
        // Distance to the two strokes of a check mark.
        auto seg = [&](float ax, float ay, float bx, float by) {
          const float dx = bx - ax, dy = by - ay;
          // Projects the point onto the stroke and clamps to its ends, which gives rounded tips.
          // The division needs the two end points to differ.
          const float t = std::clamp(((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
          const float ex = u - (ax + t * dx), ey = v - (ay + t * dy);
          return std::sqrt(ex * ex + ey * ey);
        };
        // Both strokes share the point (0.42, 0.74), so the nearer distance forms one joined
        // elbow. The mark is tested before the green disc so it shows on top.
        const float d = std::min(seg(0.2f, 0.52f, 0.42f, 0.74f), seg(0.42f, 0.74f, 0.8f, 0.28f));
        if (d < 0.08f) return {1, 1, 1, 1};
        const float r = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f));
        if (r < 0.48f) return {0.2f, 0.68f, 0.28f, 1};
        return {0, 0, 0, 0};
      },
      "menu_tick");
}

std::shared_ptr<Texture> Medal() {
  return Paint(
      64, 64,
      [](float u, float v) -> Rgba {
        // Two ribbon tails that spread towards the top. At v = 0 each covers distances 0.064 to
        // 0.244 from the middle; below v = 0.32 the inner bound turns negative and they merge.
        // Being tested first, the ribbon covers the top of the medal's rim.
        if (v < 0.42f && std::fabs(u - 0.5f) < 0.16f + (0.42f - v) * 0.2f &&
            std::fabs(u - 0.5f) > (0.42f - v) * 0.2f - 0.02f)
          return {0.85f, 0.2f, 0.2f, 1};
        const float r = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.64f) * (v - 0.64f));
        if (r < 0.22f) return InStar(u - 0.5f, v - 0.64f, 0.15f, 0.065f)
                                  ? Rgba{1, 0.95f, 0.6f, 1}
                                  : Rgba{0.95f, 0.72f, 0.18f, 1};
        if (r < 0.27f) return {0.7f, 0.5f, 0.1f, 1};
        return {0, 0, 0, 0};
      },
      "menu_medal");
}

std::shared_ptr<Texture> Gift() {
  return Paint(
      64, 64,
      [](float u, float v) -> Rgba {
        const Rgba box{0.3f, 0.62f, 0.95f, 1}, ribbon{0.98f, 0.85f, 0.2f, 1};
        // Order sets the layering: the ribbon and the wider lid band come before the box, which
        // would otherwise hide the upright strip.
        if (std::fabs(u - 0.5f) < 0.07f && v > 0.22f && v < 0.88f) return ribbon;
        if (v > 0.3f && v < 0.42f && std::fabs(u - 0.5f) < 0.4f) return ribbon;
        if (v > 0.42f && v < 0.88f && std::fabs(u - 0.5f) < 0.34f) return box;
        // The bow is two rings, each with a hole of radius 0.04, on either side of the upright
        // strip.
        const float l = std::hypot(u - 0.38f, v - 0.2f), r = std::hypot(u - 0.62f, v - 0.2f);
        if ((l < 0.1f && l > 0.04f) || (r < 0.1f && r > 0.04f)) return ribbon;
        return {0, 0, 0, 0};
      },
      "menu_gift");
}

std::shared_ptr<Texture> Coin() {
  return Paint(
      64, 64,
      [](float u, float v) -> Rgba {
        const float r = std::hypot(u - 0.5f, v - 0.5f);
        if (r > 0.47f) return {0, 0, 0, 0};
        if (r > 0.4f) return {0.78f, 0.52f, 0.08f, 1};
        // A raised star on the face, lit from the top left.
        if (InStar(u - 0.5f, v - 0.52f, 0.24f, 0.1f)) return {1, 0.93f, 0.55f, 1};
        // Brightness falls down the face, from 0.98 at v = 0.1 to 0.82 at v = 0.9.
        const float light = 0.9f + 0.2f * (0.5f - v);
        return {std::min(1.0f, 0.98f * light), 0.76f * light, 0.18f * light, 1};
      },
      "menu_coin");
}

// A level button's face: a rounded tile of `top` to `bottom` with a dark rim.
std::shared_ptr<Texture> Tile(Rgba top, Rgba bottom, std::string name) {
  return Paint(
      96, 96,
      [=](float u, float v) -> Rgba {
        const float x = (u - 0.5f) * 96, y = (v - 0.5f) * 96;
        // A half size of 46 in a 96 pixel tile leaves a 2 pixel clear margin, and distances from
        // -4 to 0 form the rim.
        const float d = RoundRect(x, y, 46, 46, 18);
        if (d > 0) return {0, 0, 0, 0};
        if (d > -4) return {top.r * 0.45f, top.g * 0.45f, top.b * 0.45f, 1};
        // Blends linearly over the tile's full height: a red of 0.36 at the top and 0.16 at the
        // bottom gives 0.26 halfway down.
        return {top.r + (bottom.r - top.r) * v, top.g + (bottom.g - top.g) * v,
                top.b + (bottom.b - top.b) * v, 1};
      },
      std::move(name));
}

// Arguments must be within 0..255, since the casts wrap anything larger; the result is fully
// opaque.
Color C(int r, int g, int b) {
  return Color::FromRGBA8(static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                          static_cast<uint8_t>(b), 255);
}

Art Build() {
  namespace pt = ProceduralTexture;
  Art a;
  a.face = Face(192, 72, 22, "menu_face");
  a.card = Face(192, 192, 26, "menu_card");
  a.round = Face(96, 96, 44, "menu_round");
  a.coin = Coin();
  a.starFull = Star({1, 0.82f, 0.15f, 1}, {0.7f, 0.45f, 0.05f, 1}, "menu_star_full");
  a.starEmpty = Star({0.35f, 0.37f, 0.42f, 1}, {0.2f, 0.21f, 0.25f, 1}, "menu_star_empty");
  a.padlock = Padlock();
  a.tick = Tick();
  a.medal = Medal();
  a.gift = Gift();
  a.adBadge = Tile({0.98f, 0.45f, 0.15f, 1}, {0.85f, 0.2f, 0.1f, 1}, "menu_ad_badge");
  a.levelPassed = Tile({0.36f, 0.8f, 0.36f, 1}, {0.16f, 0.55f, 0.2f, 1}, "menu_level_passed");
  a.levelCurrent = Tile({1, 0.84f, 0.3f, 1}, {0.93f, 0.58f, 0.1f, 1}, "menu_level_current");
  a.levelAdUnlock = Tile({0.62f, 0.46f, 0.92f, 1}, {0.4f, 0.26f, 0.72f, 1}, "menu_level_ad");
  a.levelAdPlay = Tile({0.5f, 0.52f, 0.58f, 1}, {0.32f, 0.34f, 0.4f, 1}, "menu_level_locked");

  // The eight skins: marsh, gold, jungle, night, desert, glacier, lava, royal.
  a.skinBody = {
      pt::Checker(64, 64, 8, C(70, 112, 52), C(58, 96, 44), "skin0_body"),
      pt::Checker(64, 64, 8, C(232, 184, 48), C(200, 150, 30), "skin1_body"),
      pt::Stripes(64, 64, 6, C(40, 90, 40), C(200, 120, 30), false, "skin2_body"),
      pt::Noise(64, 64, C(28, 30, 52), C(70, 60, 120), 41, 6, "skin3_body"),
      pt::Noise(64, 64, C(196, 160, 100), C(230, 200, 140), 42, 5, "skin4_body"),
      pt::Checker(64, 64, 8, C(170, 214, 240), C(120, 176, 220), "skin5_body"),
      pt::Noise(64, 64, C(40, 20, 16), C(230, 80, 20), 43, 4, "skin6_body"),
      pt::Stripes(64, 64, 5, C(110, 40, 150), C(236, 196, 60), true, "skin7_body"),
  };
  // Listed in the same order as skinBody, so one index picks a matching body and eye; a skin added
  // or moved in one list needs the same change in the other.
  a.skinEye = {
      pt::Gradient(16, 16, C(240, 210, 60), C(180, 120, 20), "skin0_eye"),
      pt::Gradient(16, 16, C(80, 200, 255), C(20, 80, 200), "skin1_eye"),
      pt::Gradient(16, 16, C(255, 80, 60), C(160, 20, 10), "skin2_eye"),
      pt::Gradient(16, 16, C(120, 255, 120), C(20, 150, 40), "skin3_eye"),
      pt::Gradient(16, 16, C(255, 140, 30), C(160, 60, 10), "skin4_eye"),
      pt::Gradient(16, 16, C(240, 250, 255), C(120, 170, 230), "skin5_eye"),
      pt::Gradient(16, 16, C(255, 240, 120), C(255, 120, 0), "skin6_eye"),
      pt::Gradient(16, 16, C(255, 120, 220), C(150, 30, 160), "skin7_eye"),
  };
  return a;
}

}  // namespace

const Art& Shared() {
  // A function-local static is initialised once, even if several threads call at the same time.
  // The first caller bears the cost of painting the whole set, and the returned reference stays
  // valid until the program's statics are destroyed.
  static const Art art = Build();
  return art;
}

}  // namespace dc::menu_art
