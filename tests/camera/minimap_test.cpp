/*
 * Checks which markers a minimap lists and where it puts them relative to its target. The fixture
 * places a target at the origin and three markers around it, and the tests then change markers,
 * target or map settings. VisibleMarkers is asked directly and no world step is run, so each
 * change has to show at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/camera/Minimap.h"
#include "engine/scene/World.h"

namespace dc {
namespace {

class MinimapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    croc = world.CreateObject("croc");
    map = world.CreateObject("Minimap")->AddComponent<Minimap>();
    map->target = croc;
    map->range = 50;
    // With a range of 50, "far" at 100 starts outside. "right" is raised by 3 to show that height
    // does not enter the offset. The creation order here fixes the indices used in markers.
    for (auto [name, pos] : {std::pair{"ahead", Vec3{0, 0, 10}}, std::pair{"right", Vec3{10, 3, 0}},
                             std::pair{"far", Vec3{0, 0, 100}}}) {
      Object* o = world.CreateObject(name);
      o->SetPosition(pos);
      markers.push_back(o->AddComponent<MinimapMarker>());
    }
  }
  // name -> offset of every listed marker, in list order.
  std::vector<std::pair<std::string, Vec2>> Listed() const {
    std::vector<std::pair<std::string, Vec2>> out;
    for (const MinimapBlip& b : map->VisibleMarkers())
      out.emplace_back(world.ObjectAt(b.object)->Name(), b.offset);
    return out;
  }
  static void ExpectOffsets(const std::vector<std::pair<std::string, Vec2>>& got,
                            const std::vector<std::pair<std::string, Vec2>>& want,
                            const char* what) {
    // Fatal only for this helper: it stops the loop from indexing past the shorter list, and the
    // calling test goes on.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].first, want[i].first) << what;
      EXPECT_NEAR(got[i].second.x, want[i].second.x, 1e-4f) << what << " " << got[i].first;
      EXPECT_NEAR(got[i].second.y, want[i].second.y, 1e-4f) << what << " " << got[i].first;
    }
  }

  World world;
  Object* croc = nullptr;
  Minimap* map = nullptr;
  std::vector<MinimapMarker*> markers;  // ahead, right, far
};

TEST_F(MinimapTest, ListsShownMarkersRelativeToTheTarget) {
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<std::pair<std::string, Vec2>> want;
  };
  // Each case starts from the state the previous one left. Re-enabling "ahead" later still lists
  // it before "right", so the order does not depend on when a marker was enabled.
  const Case cases[] = {
      {"in range, north up", [] {}, {{"ahead", {0, 10}}, {"right", {10, 0}}}},
      {"caught creature hidden", [&] { markers[0]->Hide(); }, {{"right", {10, 0}}}},
      {"shown again", [&] { markers[0]->Show(); }, {{"ahead", {0, 10}}, {"right", {10, 0}}}},
      {"object inactive", [&] { markers[1]->GameObject().SetActive(false); }, {{"ahead", {0, 10}}}},
      {"component disabled",
       [&] {
         markers[1]->GameObject().SetActive(true);
         markers[0]->SetEnabled(false);
       },
       {{"right", {10, 0}}}},
      {"turns with the target",
       [&] {
         markers[0]->SetEnabled(true);
         // "ahead" still lies at world +Z, which is now to the target's left, hence (-10, 0).
         croc->SetEulerAngles({0, 90, 0});  // facing +X: "right" is now ahead
       },
       {{"ahead", {-10, 0}}, {"right", {0, 10}}}},
      {"follows the target",
       [&] {
         croc->SetEulerAngles({0, 0, 0});
         // "ahead" is now exactly 50 behind and still listed, so the range includes its limit.
         // "right" is about 60.8 away and drops out, while "far" comes in at 100 - 60 = 40.
         croc->SetPosition({0, 0, 60});
       },
       {{"ahead", {0, -50}}, {"far", {0, 40}}}},
  };
  for (const Case& c : cases) {
    c.act();
    ExpectOffsets(Listed(), c.want, c.what);
  }
}

TEST_F(MinimapTest, OutOfRangeMarkersArePinnedToTheRimWhenAsked) {
  map->pinToEdge = true;
  map->rotateWithTarget = false;
  // With rotation off, this half turn must have no effect; otherwise "ahead" would appear at -0.2.
  croc->SetEulerAngles({0, 180, 0});
  std::vector<MinimapBlip> blips = map->VisibleMarkers();
  ASSERT_EQ(blips.size(), 3u);
  EXPECT_FALSE(blips[0].pinned);
  // Map points are offsets divided by the range, so 10 / 50 gives 0.2 and the rim lies at 1.
  EXPECT_NEAR(blips[0].mapPoint.y, 0.2f, 1e-5f);
  EXPECT_TRUE(blips[2].pinned);
  EXPECT_NEAR(blips[2].mapPoint.x, 0, 1e-5f);
  // 100 / 50 would be 2; pinning pulls the blip back to the rim in the same direction.
  EXPECT_NEAR(blips[2].mapPoint.y, 1, 1e-5f);
}

}  // namespace
}  // namespace dc
