// How scenery standing between the camera and the player is faded.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"

namespace dc {
namespace {

// The camera at the origin looks at the player 10 m ahead along +z; a part of radius 2.
TEST(BlockingFade, FadesOnlyWhatStandsAcrossTheLineOfSight) {
  const Vec3 eye{0, 0, 0}, player{0, 0, 10};
  const struct {
    const char* what;
    Vec3 centre;
    float lo, hi;
  } cases[] = {
      {"right across the middle", {0, 0, 5}, 0.28f, 0.28f},
      {"around the camera itself", {0.5f, 0, 0}, 0.28f, 0.3f},
      {"its edge grazing the line", {1.8f, 0, 5}, 0.28f, 0.999f},
      {"beside the line", {3, 0, 5}, 1, 1},
      {"behind the player", {0, 0, 11}, 1, 1},
      {"behind the camera, out of reach", {0, 0, -3}, 1, 1},
  };
  for (const auto& c : cases) {
    const float a = BlockingFade(eye, player, c.centre, 2);
    EXPECT_GE(a, c.lo - 1e-4f) << c.what;
    EXPECT_LE(a, c.hi + 1e-4f) << c.what;
  }
  // Nearer the line is never more opaque: the fade eases in without a jump.
  float last = 0;
  for (float x = 0; x <= 2.2f; x += 0.05f) {
    const float a = BlockingFade(eye, player, {x, 0, 5}, 2);
    EXPECT_GE(a, last - 1e-5f) << x;
    last = a;
  }
  EXPECT_EQ(BlockingFade(eye, eye, {0, 0, 0}, 2), 1.0f) << "no line, nothing hides";
}

}  // namespace
}  // namespace dc
