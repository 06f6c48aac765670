// The creatures' interface icons as vector glyphs.
#include "core/CreatureArt.h"

#include <memory>

namespace dc::creature_art {
namespace {

// Builds a glyph once for the run.
template <class Draw>
std::shared_ptr<const VectorGlyph> Once(Draw draw) {
  // Each lambda has its own closure type, so each icon function gets its own instantiation of this
  // template and with it its own static glyph. Passing the same type from two places, such as a
  // plain function pointer, would make both share the first drawing.
  static const std::shared_ptr<const VectorGlyph> glyph = [&] {
    auto g = std::make_shared<VectorGlyph>();
    // Runs while the static is initialised, so the shapes are added on the first call and later
    // calls skip the drawing.
    draw(*g);
    return g;
  }();
  return glyph;
}

}  // namespace

std::shared_ptr<const VectorGlyph> Chicken() {
  return Once([](VectorGlyph& g) {
    // y grows downwards: the feet end at 0.9 and the comb sits near -0.7. Shapes are listed back
    // to front, so the body, reaching down to 0.2 + 0.48 = 0.68, covers the leg tops at 0.55.
    g.Tri(-0.2f, 0.55f, -0.3f, 0.9f, -0.1f, 0.9f, {240, 160, 30});
    g.Tri(0.15f, 0.55f, 0.05f, 0.9f, 0.25f, 0.9f, {240, 160, 30});
    g.Ellipse(-0.05f, 0.2f, 0.62f, 0.48f, {250, 248, 240}, 0, true);
    g.Circle(0.38f, -0.35f, 0.32f, {250, 248, 240}, true);
    g.Circle(0.3f, -0.72f, 0.12f, {220, 40, 40});
    g.Circle(0.46f, -0.7f, 0.12f, {220, 40, 40});
    g.Tri(0.66f, -0.42f, 0.95f, -0.3f, 0.66f, -0.2f, {245, 170, 30});
    g.Ellipse(0.6f, -0.08f, 0.07f, 0.12f, {220, 40, 40});
    g.Eye(0.45f, -0.4f, 0.08f);
    g.Ellipse(-0.2f, 0.18f, 0.3f, 0.18f, {225, 222, 210}, -0.3f);
  });
}

std::shared_ptr<const VectorGlyph> Duck() {
  return Once([](VectorGlyph& g) {
    g.Ellipse(-0.1f, 0.3f, 0.7f, 0.42f, {150, 110, 70}, 0, true);
    g.Circle(0.38f, -0.3f, 0.32f, {30, 130, 75}, true);
    g.Ellipse(0.78f, -0.22f, 0.24f, 0.1f, {250, 175, 30});
    g.Ellipse(-0.2f, 0.22f, 0.34f, 0.18f, {120, 85, 55}, -0.2f);
    // The white collar covers the head's lower edge, at -0.3 + 0.32 = 0.02, where it meets the
    // body, so it has to come after both.
    g.Box(0.12f, -0.02f, 0.6f, 0.06f, {250, 250, 250}, 0.03f);
    g.Eye(0.46f, -0.38f, 0.08f);
  });
}

std::shared_ptr<const VectorGlyph> Rabbit() {
  return Once([](VectorGlyph& g) {
    g.Ellipse(-0.25f, -0.5f, 0.15f, 0.45f, {190, 182, 176}, -0.15f, true);
    g.Ellipse(0.25f, -0.5f, 0.15f, 0.45f, {190, 182, 176}, 0.15f, true);
    // The inner ears reuse the centre and tilt of the outer ones; change them in pairs or the pink
    // slips off the grey.
    g.Ellipse(-0.25f, -0.5f, 0.07f, 0.3f, {240, 170, 180}, -0.15f);
    g.Ellipse(0.25f, -0.5f, 0.07f, 0.3f, {240, 170, 180}, 0.15f);
    g.Circle(0, 0.3f, 0.5f, {190, 182, 176}, true);
    g.Eye(-0.18f, 0.2f);
    g.Eye(0.18f, 0.2f);
    g.Circle(0, 0.42f, 0.07f, {230, 120, 140});
  });
}

std::shared_ptr<const VectorGlyph> Zebra() {
  return Once([](VectorGlyph& g) {
    g.Ellipse(0, 0, 0.45f, 0.75f, {250, 250, 250}, 0, true);
    g.Tri(-0.4f, -0.55f, -0.2f, -0.95f, -0.1f, -0.55f, {40, 40, 40});
    g.Tri(0.4f, -0.55f, 0.2f, -0.95f, 0.1f, -0.55f, {40, 40, 40});
    // Each stripe drops 0.12 from left to right. The last ends at 0.15 + 0.12 = 0.27, just above
    // the muzzle, whose top is at 0.55 - 0.24 = 0.31.
    for (float y : {-0.45f, -0.15f, 0.15f}) g.Line(-0.42f, y, 0.42f, y + 0.12f, {30, 30, 30}, 0.1f);
    g.Ellipse(0, 0.55f, 0.36f, 0.24f, {70, 70, 74});
    g.Circle(-0.12f, 0.58f, 0.05f, {10, 10, 10});
    g.Circle(0.12f, 0.58f, 0.05f, {10, 10, 10});
    g.Eye(-0.22f, -0.25f, 0.08f);
    g.Eye(0.22f, -0.25f, 0.08f);
  });
}

std::shared_ptr<const VectorGlyph> Human() {
  return Once([](VectorGlyph& g) {
    // The rim is made by hand: this larger box shows 0.08 beyond the shirt at the sides and top,
    // and nothing at the bottom, where both end at 0.95.
    g.Box(-0.5f, 0.1f, 0.5f, 0.95f, VectorGlyph::kRim, 0.35f);
    g.Box(-0.42f, 0.18f, 0.42f, 0.95f, {210, 55, 55}, 0.3f);
    g.Circle(0, -0.4f, 0.38f, {240, 200, 160}, true);
    g.Ellipse(0, -0.7f, 0.36f, 0.16f, {90, 60, 40});
    g.Circle(-0.13f, -0.38f, 0.05f, {30, 30, 30});
    g.Circle(0.13f, -0.38f, 0.05f, {30, 30, 30});
    g.Curve(-0.12f, -0.2f, 0, -0.1f, 0.12f, -0.2f, {120, 50, 40}, 0.05f);
  });
}

std::shared_ptr<const VectorGlyph> Crocodile() {
  return Once([](VectorGlyph& g) {
    g.Ellipse(0, 0.05f, 0.95f, 0.32f, {70, 140, 60}, 0, true);
    g.Box(-0.8f, 0.1f, 0.85f, 0.3f, {50, 110, 45}, 0.1f);
    for (int i = 0; i < 6; ++i) {
      // Six teeth, 0.12 wide and 0.25 apart, start at -0.6. The last runs from 0.65 to 0.77,
      // inside the jaw's right end at 0.85.
      const float x = -0.6f + static_cast<float>(i) * 0.25f;
      g.Tri(x, 0.1f, x + 0.12f, 0.1f, x + 0.06f, 0.25f, {250, 250, 240});
    }
    g.Circle(-0.45f, -0.25f, 0.2f, {70, 140, 60}, true);
    g.Circle(-0.45f, -0.27f, 0.11f, {250, 210, 40});
    g.Ellipse(-0.45f, -0.27f, 0.03f, 0.09f, {20, 20, 20});
    g.Circle(0.78f, -0.08f, 0.05f, {20, 40, 20});
  });
}

std::shared_ptr<const VectorGlyph> Wolf() {
  return Once([](VectorGlyph& g) {
    g.Tri(-0.6f, -0.2f, -0.45f, -0.95f, -0.05f, -0.45f, {120, 120, 132});
    g.Tri(0.6f, -0.2f, 0.45f, -0.95f, 0.05f, -0.45f, {120, 120, 132});
    g.Tri(-0.45f, -0.3f, -0.42f, -0.75f, -0.18f, -0.45f, {220, 170, 170});
    g.Tri(0.45f, -0.3f, 0.42f, -0.75f, 0.18f, -0.45f, {220, 170, 170});
    // Drawn after the ears so that it hides the lower corners of the inner ears, which lie within
    // its 0.6 radius.
    g.Circle(0, 0, 0.6f, {150, 150, 162}, true);
    g.Ellipse(0, 0.35f, 0.34f, 0.3f, {225, 225, 230});
    g.Circle(0, 0.25f, 0.1f, {20, 20, 24});
    g.Eye(-0.25f, -0.12f);
    g.Eye(0.25f, -0.12f);
  });
}

std::shared_ptr<const VectorGlyph> Gorilla() {
  return Once([](VectorGlyph& g) {
    g.Circle(-0.6f, -0.05f, 0.2f, {60, 55, 52}, true);
    g.Circle(0.6f, -0.05f, 0.2f, {60, 55, 52}, true);
    g.Circle(0, 0, 0.65f, {60, 55, 52}, true);
    g.Ellipse(0, 0.15f, 0.45f, 0.42f, {120, 104, 94});
    // A fur-coloured brow laid over the top of the face patch, which starts at -0.27. It stops at
    // -0.12, right at the upper edge of the eyes.
    g.Box(-0.4f, -0.3f, 0.4f, -0.12f, {60, 55, 52}, 0.08f);
    g.Eye(-0.18f, -0.05f, 0.08f);
    g.Eye(0.18f, -0.05f, 0.08f);
    g.Circle(-0.08f, 0.25f, 0.05f, {30, 26, 24});
    g.Circle(0.08f, 0.25f, 0.05f, {30, 26, 24});
    g.Line(-0.2f, 0.42f, 0.2f, 0.42f, {30, 26, 24}, 0.06f);
  });
}

std::shared_ptr<const VectorGlyph> Dog() {
  return Once([](VectorGlyph& g) {
    g.Circle(0, 0, 0.6f, {190, 130, 70}, true);
    // Unlike the gorilla's, these ears follow the head, so they hang over its sides; the opposite
    // tilts mirror them.
    g.Ellipse(-0.6f, 0.05f, 0.18f, 0.45f, {120, 75, 40}, 0.3f, true);
    g.Ellipse(0.6f, 0.05f, 0.18f, 0.45f, {120, 75, 40}, -0.3f, true);
    g.Ellipse(0, 0.32f, 0.32f, 0.26f, {240, 220, 190});
    g.Ellipse(0, 0.2f, 0.12f, 0.08f, {20, 20, 24});
    g.Ellipse(0.05f, 0.58f, 0.09f, 0.12f, {230, 90, 110});
    g.Eye(-0.24f, -0.15f);
    g.Eye(0.24f, -0.15f);
  });
}

}  // namespace dc::creature_art
