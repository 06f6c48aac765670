// The ten Destruction fields as the tables lay them out: on open land, apart, winnable, and
// each level its own place, later ones bigger.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "destruction/destruction.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "scenes/DestructionMode.h"
#include "scenes/DestructionProps.h"
#include "scenes/SceneKit.h"
#include "scenes/Terrain.h"

namespace dc {
namespace {

using destruction_levels::kCount;
using destruction_levels::PropSpot;

// A prop's footprint on the ground: centre, half sizes along its own axes, its axes.
struct Footprint {
  Vec2 centre, half, ax, az;
  std::array<Vec2, 4> Corners() const {
    std::array<Vec2, 4> c;
    int n = 0;
    for (float i : {1.0f, -1.0f})
      for (float j : {1.0f, -1.0f})
        c[n++] = {centre.x + ax.x * half.x * i + az.x * half.y * j,
                  centre.y + ax.y * half.x * i + az.y * half.y * j};
    return c;
  }
};

// Collider sizes of each kind, read from the builder itself.
std::array<Vec3, breakables::kKindCount> KindSizes() {
  World w;
  World::BuildScope scope(w);
  const kit::Palette pal = kit::MakePalette(w);
  Object* root = w.CreateObject("Props");
  std::array<Vec3, breakables::kKindCount> sizes{};
  for (int k = 0; k < breakables::kKindCount; ++k) {
    destruction* d = breakables::Build(pal, root, static_cast<breakables::Kind>(k), {}, 0);
    sizes[k] = d->GameObject().GetComponent<BoxCollider>()->size;
  }
  return sizes;
}

Footprint FootprintOf(const PropSpot& p, const std::array<Vec3, breakables::kKindCount>& sizes) {
  const Vec3 s = sizes[static_cast<int>(p.kind)];
  const float a = p.yaw * kDeg2Rad;
  // Turning by yaw takes the prop's +z to (sin, cos) and its +x to (cos, -sin) on the ground.
  return {p.at, {0.5f * s.x, 0.5f * s.z}, {std::cos(a), -std::sin(a)}, {std::sin(a), std::cos(a)}};
}

// Separating-axis test of two footprints, `gap` metres apart at least.
bool Overlap(const Footprint& a, const Footprint& b, float gap) {
  for (const Vec2 axis : {a.ax, a.az, b.ax, b.az}) {
    float loA = 1e9f, hiA = -1e9f, loB = 1e9f, hiB = -1e9f;
    for (const Vec2 c : a.Corners()) {
      const float d = c.x * axis.x + c.y * axis.y;
      loA = std::min(loA, d), hiA = std::max(hiA, d);
    }
    for (const Vec2 c : b.Corners()) {
      const float d = c.x * axis.x + c.y * axis.y;
      loB = std::min(loB, d), hiB = std::max(hiB, d);
    }
    if (hiA + gap <= loB || hiB + gap <= loA) return false;
  }
  return true;
}

Vec2 Centroid(const std::vector<PropSpot>& props) {
  Vec2 c{0, 0};
  for (const PropSpot& p : props) c = {c.x + p.at.x, c.y + p.at.y};
  const float n = static_cast<float>(props.size());
  return {c.x / n, c.y / n};
}

// Every prop stands whole on dry land inside the forest belt, no two touch, and the crocodile
// starts in the open: nothing is out of the crocodile's reach or pushed about at the start.
TEST(DestructionFields, PropsStandApartOnOpenLandAndTheStartIsClear) {
  const auto sizes = KindSizes();
  constexpr float kLandMargin = 6.0f, kApart = 0.05f, kStartClear = 3.0f;
  for (int level = 0; level < kCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::vector<PropSpot> props = destruction_levels::Props(level);
    std::vector<Footprint> feet;
    for (const PropSpot& p : props) feet.push_back(FootprintOf(p, sizes));
    const Vec2 spawn = destruction_levels::Spawn(level);
    EXPECT_FALSE(terrain::IsWater({spawn.x, 0, spawn.y}));
    for (size_t i = 0; i < feet.size(); ++i) {
      for (const Vec2 c : feet[i].Corners()) {
        EXPECT_FALSE(terrain::IsWater({c.x, 0, c.y})) << "prop " << i << " stands in the lake";
        EXPECT_LE(std::max(std::fabs(c.x), std::fabs(c.y)), terrain::kHalfSize - kLandMargin)
            << "prop " << i << " stands in the forest belt";
        EXPECT_GE(std::hypot(c.x - spawn.x, c.y - spawn.y), kStartClear)
            << "prop " << i << " crowds the start";
      }
      for (size_t j = i + 1; j < feet.size(); ++j)
        EXPECT_FALSE(Overlap(feet[i], feet[j], kApart)) << "props " << i << " and " << j;
    }
  }
}

// Each level plays in its own part of the lake country, later fields are bigger and pay more,
// and every field holds enough points that the target does not need every last prop.
TEST(DestructionFields, EachLevelHasItsOwnPlaceAndLaterOnesAreBigger) {
  constexpr float kApartCentres = 20.0f, kPointsOverTarget = 1.2f;
  std::vector<Vec2> centres;
  for (int level = 0; level < kCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::vector<PropSpot> props = destruction_levels::Props(level);
    ASSERT_FALSE(props.empty());
    centres.push_back(Centroid(props));
    EXPECT_GE(static_cast<float>(destruction_levels::PointsOnOffer(level)),
              kPointsOverTarget * static_cast<float>(destruction_levels::Level(level).target));
    for (int other = 0; other < level; ++other) {
      EXPECT_NE(destruction_levels::Place(level), destruction_levels::Place(other));
      const Vec2 a = centres[level], b = centres[other];
      EXPECT_GE(std::hypot(a.x - b.x, a.y - b.y), kApartCentres) << "like level " << other;
    }
    if (level == 0) continue;
    EXPECT_GE(props.size(), destruction_levels::Props(level - 1).size());
    EXPECT_GT(destruction_levels::PointsOnOffer(level),
              destruction_levels::PointsOnOffer(level - 1));
  }
}

// Targets rise with the level, and each row's par (the bot's slowest time) is within the share
// of the clock the level gives: half on the first five, rising to three quarters.
TEST(DestructionFields, TargetsLimitsAndParsFollowTheLevelsShare) {
  EXPECT_FLOAT_EQ(destruction_levels::ParShare(0), 0.5f);
  EXPECT_FLOAT_EQ(destruction_levels::ParShare(4), 0.5f);
  EXPECT_FLOAT_EQ(destruction_levels::ParShare(9), 0.75f);
  for (int level = 0; level < kCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const destruction_levels::LevelInfo& row = destruction_levels::Level(level);
    EXPECT_GT(row.par, 0);
    EXPECT_LE(row.par, destruction_levels::ParShare(level) * row.timeLimit);
    if (level == 0) continue;
    const destruction_levels::LevelInfo& before = destruction_levels::Level(level - 1);
    EXPECT_GT(row.target, before.target);
    EXPECT_GE(destruction_levels::ParShare(level), destruction_levels::ParShare(level - 1));
  }
}

}  // namespace
}  // namespace dc
