// Building the lake country's shared world pieces: paths, waypoints, props and far scenery.
#include "scenes/LakeWorld.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/scene/World.h"
#include "scenes/Props.h"
#include "scenes/Terrain.h"

namespace dc::lake {

namespace {

// ---------------------------------------------------------------------------------------------
// The layout.

// Path containers (GameManager.AIWaypointPath) by index: a loop of points around a centre.
// Start points drawn by the spawns reach 75, so every path has one point more than the
// highest start it can be given.
struct PathRow {
  const char* name;
  Vec2 centre;
  float radius;
  int points;
  float height;  // above the water surface for water paths, above the ground otherwise
  bool water;
};
const PathRow kPaths[] = {
    {"RunnersPath", {0, 0}, 44, 72, 0, false},       // 0 people running round the lake
    {"SwimmersPath", {0, 0}, 20, 76, 0, true},       // 1 people swimming in the lake
    {"JetskiPath", {0, 0}, 12, 61, 0, true},         // 2 jet-skis
    {"RidersPath", {0, 0}, 12.5f, 61, -0.2f, true},  // 3 thrown-off riders swim on
    {"ChickenPath", {24, 60}, 8, 31, 0, false},      // 4 the farm
    {"RabbitPath", {-6, -64}, 10, 16, 0, false},     // 5 the south meadow
    {"DuckPath", {-18, -18}, 6, 25, -0.12f, true},   // 6 ducks paddling near the south-west shore
    {"ZebraPath", {64, -4}, 12, 24, 0, false},       // 7 the savanna
};
constexpr int kPathRows = static_cast<int>(sizeof(kPaths) / sizeof(kPaths[0]));
// AIWaypointPath[8]: where replacement jet-skis are put into the lake.
const Vec3 kJetskiSpawnAt{0, -12, 90};  // x, z, yaw
// Ground kept free round a land path's point.
constexpr float kPathClear = 1.5f;

// Ordinary waypoints: a ring round the lake, alternating between two radii.
constexpr int kWaypointCount = 24;
constexpr float kWaypointStep = 15.0f;  // degrees between neighbours
constexpr float kWaypointInner = 50.0f, kWaypointOuter = 64.0f, kWaypointClear = 2.5f;
// Danger waypoints: far from the water; 0..4 are the quest fighters' spawn points.
const Vec2 kDangerPoints[] = {{-66, 18}, {-62, -24}, {66, -20},  {62, 24},
                              {-36, 74}, {36, -74},  {-78, -66}, {78, 66}};
constexpr float kDangerClear = 3.0f;

// Props keep this far from the runners' ring, and out of the beach and this margin past it.
constexpr float kRingMargin = 3.0f, kBeachMargin = 1.0f;

// Huts: (x, z, yaw), the village first, then the two lone huts outside it.
const Vec3 kHuts[] = {{-16, 54, 150}, {-4, 68, 180},  {10, 72, 200},  {-24, 68, 120},
                      {6, 54, 170},   {-30, 54, 100}, {-40, -66, 60}, {60, 58, 220}};
constexpr int kVillageHuts = 6;
constexpr float kHutRadius = 3.2f;

// Tree stands, scattered in order within their rectangles (x, z); a stand's trees are
// `scale + spread * r` times their usual size for a scatter draw r. Mixed stands draw pines
// below `pineBelow`, round crowns above.
struct StandRow {
  int count;
  Vec2 lo, hi;
  float spacing;
  float scale, spread;
  props::TreeStyle style;
  float pineBelow;  // mixed stand when > 0
};
const StandRow kStands[] = {
    {46, {-88, -62}, {-46, 72}, 2.4f, 0.85f, 0.5f, props::TreeStyle::Round, 0.45f},  // west forest
    {10, {48, -44}, {88, 40}, 3.0f, 0.9f, 0.4f, props::TreeStyle::Acacia, 0},        // the savanna
    {10, {42, 46}, {86, 86}, 2.4f, 0.9f, 0.4f, props::TreeStyle::Pine, 0},           // north-east
    {10, {-36, -88}, {40, -50}, 3.0f, 0.8f, 0.4f, props::TreeStyle::Round, 0},       // the south
};
// Boulders over the whole land: `scale + spread * r` times their size, turned r turns.
struct RockRow {
  int count;
  Vec2 lo, hi;
  float spacing, scale, spread;
};
const RockRow kRocks{14, {-80, -80}, {80, 80}, 1.6f, 0.7f, 0.8f};
// A stand gives up after this many draws per prop it wants.
constexpr int kTriesPerProp = 30;

// Pens: a square of fences round a centre (x, z), half its side, with a gate gap in two sides.
struct PenRow {
  Vec2 centre;
  float half;
};
const PenRow kFarmPen{{24, 60}, 10};
const PenRow kSouthPen{{8, -74}, 9};
constexpr float kGateGap = 2.5f;

// Reeds along the shore: `count` clumps just inside the shoreline.
constexpr int kReeds = 14;
constexpr float kReedStep = 0.45f, kReedStart = 0.2f, kReedSpread = 1.7f, kReedInset = 0.5f;

// Scenery: its own scatter stream.
constexpr uint32_t kScenerySeed = 77u;

// Deterministic scatter (the game's own random stream is left alone).
struct Scatter {
  uint32_t s;
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

Vec3 At(Vec2 p) { return terrain::OnGround(p.x, p.y); }

Vec2 WaypointAt(int i) {
  const float a = static_cast<float>(i) * kWaypointStep * kDeg2Rad;
  const float r = i % 2 == 0 ? kWaypointInner : kWaypointOuter;
  return {r * std::sin(a), r * std::cos(a)};
}

// Scatters up to `count` props of radius `spacing` in a rectangle; `make` gets the spot and a
// scatter draw.
template <typename Make>
void ScatterProps(PropLayout& layout, int count, Vec2 lo, Vec2 hi, float spacing, Make make) {
  for (int i = 0, tries = 0; i < count && tries < count * kTriesPerProp; ++tries) {
    const Vec2 p{layout.Range(lo.x, hi.x), layout.Range(lo.y, hi.y)};
    if (!layout.Place(p, spacing)) continue;
    make(p, layout.Next());
    ++i;
  }
}

void Pen(PropLayout& layout, const PenRow& pen, std::vector<Object*>& out) {
  const Vec2 c = pen.centre;
  const float half = pen.half;
  const Vec3 a0 = At({c.x - half, c.y - half}), a1 = At({c.x + half, c.y - half});
  const Vec3 a2 = At({c.x + half, c.y + half}), a3 = At({c.x - half, c.y + half});
  const Vec3 gap{0, 0, kGateGap};
  const kit::Palette& pal = layout.Pal();
  out.push_back(props::Fence(pal, layout.Root(), a0, a1));
  out.push_back(props::Fence(pal, layout.Root(), a1, a2 - gap));
  out.push_back(props::Fence(pal, layout.Root(), a2, a3));
  out.push_back(props::Fence(pal, layout.Root(), a3, a0 + gap));
}

}  // namespace

int PathPoints(int index) { return index >= 0 && index < kPathRows ? kPaths[index].points : 0; }

LakePaths BuildPaths(World& w, Ground& ground) {
  LakePaths out;
  out.root = kit::Node(w, nullptr, "AIWaypointPaths");
  for (const PathRow& row : kPaths) {
    Object* path = kit::Node(w, out.root, row.name);
    ground.clear.Add(row.centre, 0);
    for (int i = 0; i < row.points; ++i) {
      const float a = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(row.points);
      const Vec2 p{row.centre.x + row.radius * std::sin(a),
                   row.centre.y + row.radius * std::cos(a)};
      const float y = row.water ? terrain::kWaterLevel + row.height
                                : terrain::GroundHeight({p.x, 0, p.y}) + row.height;
      kit::Node(w, path, "Point" + std::to_string(i), {p.x, y, p.y}, {0, a * kRad2Deg + 90.0f, 0});
      if (!row.water) ground.clear.Add(p, kPathClear);
    }
    out.paths.push_back(path);
  }
  out.paths.push_back(kit::Node(w, out.root, "JetskiSpawn", {kJetskiSpawnAt.x, 0, kJetskiSpawnAt.y},
                                {0, kJetskiSpawnAt.z, 0}));
  return out;
}

LakeWaypoints BuildWaypoints(World& w, Ground& ground) {
  LakeWaypoints out;
  out.ordinary = kit::Node(w, nullptr, "AIWayPoints");
  for (int i = 0; i < kWaypointCount; ++i) {
    const Vec2 p = WaypointAt(i);
    props::Waypoint(out.ordinary, "Waypoint" + std::to_string(i), At(p));
    ground.clear.Add(p, kWaypointClear);
  }
  out.danger = kit::Node(w, nullptr, "DangerEnemyAIWaypoint");
  int n = 0;
  for (Vec2 p : kDangerPoints) {
    props::Waypoint(out.danger, "DangerPoint" + std::to_string(n++), At(p));
    ground.clear.Add(p, kDangerClear);
  }
  return out;
}

PropLayout::PropLayout(World& w, const kit::Palette& pal, Ground& ground,
                       const PropOptions& options)
    : pal_(pal),
      ground_(ground),
      root_(kit::Node(w, nullptr, "Props")),
      state_(options.seed),
      keepPathsOpen_(options.keepPathsOpen) {}

bool PropLayout::Place(Vec2 p, float r) {
  if (!ground_.clear.Free(p, r)) return false;
  if (keepPathsOpen_) {
    const float d = std::sqrt(p.x * p.x + p.y * p.y);
    if (std::fabs(d - kPaths[kRunnersPath].radius) < kRingMargin ||
        d < terrain::kBeachRadius + kBeachMargin)
      return false;
  }
  ground_.clear.Add(p, r);
  ground_.props.Add(p, r);
  return true;
}

float PropLayout::Next() {
  Scatter s{state_};
  const float v = s.Next();
  state_ = s.s;
  return v;
}

std::vector<Object*> BuildVillage(PropLayout& layout, const VillageOptions& options) {
  std::vector<Object*> out;
  int n = 0;
  for (const Vec3& h : kHuts) {
    if (n++ >= kVillageHuts && !options.outlying) break;
    if (layout.Place({h.x, h.y}, kHutRadius))
      out.push_back(props::Hut(layout.Pal(), layout.Root(), At({h.x, h.y}), h.z));
  }
  return out;
}

std::vector<Object*> BuildForest(PropLayout& layout, const ForestOptions& options) {
  std::vector<Object*> out;
  const kit::Palette& pal = layout.Pal();
  for (const StandRow& s : kStands)
    ScatterProps(layout, s.count, s.lo, s.hi, s.spacing, [&](Vec2 p, float r) {
      const props::TreeStyle style =
          s.pineBelow > 0 ? (r < s.pineBelow ? props::TreeStyle::Pine : props::TreeStyle::Round)
                          : s.style;
      out.push_back(props::Tree(pal, layout.Root(), At(p), s.scale + s.spread * r, style));
    });
  if (options.rocks)
    ScatterProps(layout, kRocks.count, kRocks.lo, kRocks.hi, kRocks.spacing, [&](Vec2 p, float r) {
      out.push_back(
          props::Rock(pal, layout.Root(), At(p), kRocks.scale + kRocks.spread * r, r * 360));
    });
  return out;
}

std::vector<Object*> BuildFarm(PropLayout& layout, const FarmOptions& options) {
  std::vector<Object*> out;
  Pen(layout, kFarmPen, out);
  if (options.southPen) Pen(layout, kSouthPen, out);
  return out;
}

std::vector<Object*> BuildShore(PropLayout& layout) {
  std::vector<Object*> out;
  for (int i = 0; i < kReeds; ++i) {
    const float ang = static_cast<float>(i) * kReedStep + kReedStart;
    const float r = terrain::kShoreRadius - kReedInset;
    out.push_back(
        props::Reeds(layout.Pal(), layout.Root(),
                     {r * std::sin(ang * kReedSpread), 0, r * std::cos(ang * kReedSpread)}));
  }
  return out;
}

Object* BuildScenery(World& w, const kit::Palette& pal) {
  Object* env = w.CreateTemplate("Scenery");
  auto hills = std::make_shared<Material>("hills", Color{0.36f, 0.56f, 0.3f, 1});
  kit::Part(env, "Hills", PrimitiveShape::Plane, hills, {0, -0.05f, 0}, {600, 1, 600});
  props::ForestEdge(pal, env, terrain::kHalfSize);
  Scatter rng{kScenerySeed};
  for (int i = 0; i < 18; ++i) {
    const float ang = static_cast<float>(i) * 20.0f * kDeg2Rad + rng.Range(-0.1f, 0.1f);
    const float r = 150 + rng.Range(0, 40);
    const float h = 30 + rng.Range(0, 35);
    // Craggy peaks standing on the ground, each turned its own way, snow on the summit.
    const float height = 1.4f * h, width = 60 + h * 0.5f;
    Object* m = kit::Part(env, "Mountain" + std::to_string(i), PrimitiveShape::Peak, pal.mountain,
                          {r * std::sin(ang), height * 0.5f - 1, r * std::cos(ang)},
                          {width, height, width}, {0, static_cast<float>(i) * 47, 0});
    kit::Part(m, "Snow", PrimitiveShape::Peak, pal.snow, {0, 0.33f, 0}, {0.36f, 0.34f, 0.36f});
  }
  for (int i = 0; i < 10; ++i) {
    Object* c = kit::Node(w, env, "Cloud" + std::to_string(i),
                          {rng.Range(-120, 120), 45 + rng.Range(0, 15), rng.Range(-120, 120)});
    for (int k = 0; k < 3; ++k)
      kit::Part(c, "Puff" + std::to_string(k), PrimitiveShape::Sphere, pal.cloud,
                {static_cast<float>(k) * 5 - 5, rng.Range(-1, 1), rng.Range(-2, 2)},
                {9, 4 + rng.Range(0, 2), 6});
  }
  for (int i = 0; i < 18; ++i) {
    const float ang = rng.Range(0, 6.28f), r = rng.Range(8, 30);
    props::LilyPad(pal, env, {r * std::sin(ang), terrain::kWaterLevel, r * std::cos(ang)},
                   0.8f + rng.Range(0, 0.8f));
  }
  for (int i = 0; i < 16; ++i) {
    const Vec2 p{rng.Range(-80, 80), rng.Range(-86, -46)};
    props::Flowers(pal, env, At(p), i % 2 == 0);
  }
  return env;
}

}  // namespace dc::lake
