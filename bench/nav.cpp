// Navigation cost: our agents and bake beside the bare Detour crowd and Recast bake, on the same
// 200 m x 200 m scene with 100 obstacles, in the same binary.
//
//   Layer_AllSteer/N   every creature walks to destination after destination (our layer)
//   Bare_AllActive/N   the same creatures as bare dtCrowd agents, all active
//   Layer_TenthSteer/N a typical scene: a tenth walks, the rest stand (not crowd agents)
//   Bare_TenthActive/N the bare crowd with only that tenth added, for reference
//   Bake_Layer, Bake_Bare  the scene's navigation mesh baked through our layer and bare Recast

#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/scene/World.h"

namespace {

using dc::Vec3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kHalf = 100.0f;  // the scene spans -100..100 in x and z
constexpr int kObstacles = 100;
// Both sides first plan every path and settle, then time the same stretch of simulated play.
constexpr int kWarmUp = 120;
// Passed to Iterations, so the timed stretch is a fixed 240 frames, 4 seconds of play at kFrame,
// however fast the machine runs.
constexpr int kFrames = 240;

// An upright box. size holds full edge lengths, and yaw is the turn about y handed to Quat::Euler.
struct Block {
  Vec3 center, size;
  float yaw;
};

// The generator is local and its seed fixed, so each call returns the same list. Both sides call
// this separately and depend on that to get identical scenes.
std::vector<Block> SceneObstacles() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-90, 90), side(2, 6), tall(2, 4), yaw(0, 180);
  std::vector<Block> out;
  for (int i = 0; i < kObstacles; ++i) {
    // Braced lists evaluate left to right, so the draws come in a fixed order: x, z, width,
    // height, depth, yaw. Reordering them changes the whole scene.
    Block b{{pos(rng), 0, pos(rng)}, {side(rng), tall(rng), side(rng)}, yaw(rng)};
    // Lifts the box by half its height so its base rests on the ground at y = 0; a box 3 high gets
    // its centre at 1.5.
    b.center.y = b.size.y * 0.5f;
    out.push_back(b);
  }
  return out;
}

// One random walker: where it starts and the stream its destinations come from.
struct Walker {
  // Each walker has its own stream, seeded by its index (walker 7 uses 1007), so creature i draws
  // the same points on both sides, however many creatures there are.
  std::mt19937 rng;
  explicit Walker(int i) : rng(1000u + static_cast<unsigned>(i)) {}
  // Points stay 5 m inside the scene's edge but may land within an obstacle, so starts are snapped
  // to the mesh before use.
  Vec3 Next() {
    std::uniform_real_distribution<float> d(-95, 95);
    float x = d(rng);
    return {x, 0, d(rng)};
  }
};

// Doubles from 64 until n fits: 10 gives 64, 100 gives 128, 300 gives 512 and 1000 gives 1024.
int CrowdCapacity(int n) {
  int cap = 64;
  while (cap < n) cap *= 2;
  return cap;
}

// ---- Our layer -------------------------------------------------------------------------

struct LayerScene {
  dc::World world;
  // Entry i here and entry i in walkers belong to the same creature. The pointers refer to
  // components on objects created in world and are not freed here.
  std::vector<dc::NavMeshAgent*> agents;
  std::vector<Walker> walkers;
  // The first this many agents walk; the rest never receive a destination.
  int steering = 0;

  // steer must not exceed count, because the destination loops index agents and walkers up to it.
  LayerScene(int count, int steer) : steering(steer) {
    BuildGeometry(world);
    auto& nav = world.GetSystem<dc::NavMeshSystem>();
    // Has to follow BuildGeometry and come before the NearestPoint queries below, which look up
    // the baked mesh.
    nav.Bake();
    for (int i = 0; i < count; ++i) {
      walkers.emplace_back(i);
      // The walker's first draw is its start, so its destinations begin with the second; BareScene
      // uses the stream the same way. The infinite range lets the search reach any distance, and a
      // failed search falls back to a default Vec3.
      Vec3 start = nav.NearestPoint(walkers.back().Next(), INFINITY).value_or(Vec3());
      dc::Object* o = world.CreateObject("creature");
      o->SetPosition(start);
      dc::NavMeshAgent* a = o->AddComponent<dc::NavMeshAgent>();
      a->stoppingDistance = 0.5f;  // the bare loop retargets at half a metre too
      agents.push_back(a);
    }
    for (int i = 0; i < steering; ++i)
      agents[static_cast<size_t>(i)]->SetDestination(walkers[static_cast<size_t>(i)].Next());
    for (int f = 0; f < kWarmUp; ++f) Frame();
  }

  // Static so that the bake benchmarks can fill a world without creating agents or running the
  // warm-up.
  static void BuildGeometry(dc::World& w) {
    dc::Object* ground = w.CreateObject("ground");
    // The ground box is 1 high, so a centre at -0.5 puts its top at y = 0, where the obstacles
    // stand.
    ground->SetPosition({0, -0.5f, 0});
    ground->AddComponent<dc::NavMeshSource>()->size = {2 * kHalf, 1, 2 * kHalf};
    for (const Block& b : SceneObstacles()) {
      dc::Object* o = w.CreateObject("tree");
      o->SetPosition(b.center);
      o->SetRotation(dc::Quat::Euler(0, b.yaw, 0));
      o->AddComponent<dc::NavMeshObstacle>()->size = b.size;
    }
  }

  // Advances the world first, then hands out destinations, so a new one takes effect from the next
  // step.
  void Frame() {
    world.Step(kFrame);
    // Arrived (standing, nothing pending): off to the next place.
    for (int i = 0; i < steering; ++i) {
      dc::NavMeshAgent* a = agents[static_cast<size_t>(i)];
      // Both tests are needed: an agent whose path is still pending may also stand still, and
      // without the first test it would be sent elsewhere before setting off.
      if (!a->PathPending() && a->Velocity() == Vec3())
        a->SetDestination(walkers[static_cast<size_t>(i)].Next());
    }
  }
};

// The scene, with its bake and warm-up, is built before the timed loop. The division is whole:
// 1000 creatures with divisor 10 leave 100 walking.
void Layer(benchmark::State& state, int divisor) {
  int n = static_cast<int>(state.range(0));
  LayerScene scene(n, n / divisor);
  for (auto _ : state) scene.Frame();
  // Asks the system after the last frame, so the counter reports what it counts as steering then,
  // not the number requested.
  state.counters["steering"] =
      static_cast<double>(scene.world.GetSystem<dc::NavMeshSystem>().SteeringAgentCount());
}

void Layer_AllSteer(benchmark::State& state) { Layer(state, 1); }
void Layer_TenthSteer(benchmark::State& state) { Layer(state, 10); }

// ---- Bare Recast + Detour --------------------------------------------------------------

struct BareInput {
  // Flat x, y, z triples; tris holds three vertex indices per triangle.
  std::vector<float> verts;
  std::vector<int> tris;
  // An obstacle's footprint as four x, y, z corners, with the height range in which it blocks the
  // ground.
  struct Hole {
    float verts[12];
    float hmin, hmax;
  };
  std::vector<Hole> holes;
};

BareInput BareGeometry(const dc::NavMeshSettings& s) {
  BareInput in;
  // The ground: a 200 x 1 x 200 box with its top at 0, each face wound to face out.
  for (int i = 0; i < 8; ++i)
    in.verts.insert(in.verts.end(),
                    {i & 1 ? kHalf : -kHalf, i & 2 ? 0.0f : -1.0f, i & 4 ? kHalf : -kHalf});
  // Bits of a corner's index choose its side: bit 0 is +x, bit 1 the top, bit 2 +z, so corner 5 is
  // (100, -1, 100). Each row goes round one face's edge, which lets corners 0-1-2 and 0-2-3 split
  // it into two triangles.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  auto v = [&](int i) { return Vec3(in.verts[i * 3], in.verts[i * 3 + 1], in.verts[i * 3 + 2]); };
  for (const auto& f : kFaces) {
    // The middle of a face's diagonal minus the box centre points outward; for the top face this
    // is (0, 0.5, 0).
    Vec3 out = (v(f[0]) + v(f[2])) * 0.5f - Vec3(0, -0.5f, 0);
    for (int t = 0; t < 2; ++t) {
      int a = f[0], b = f[1 + t], c = f[2 + t];
      // Turns a triangle round when its normal points inward. Top triangle 2, 3, 7 has normal (0,
      // -40000, 0), so it becomes 2, 7, 3. Recast judges slope by the normal's y, so a ground
      // facing down would not count as walkable.
      if (dc::Dot(dc::Cross(v(b) - v(a), v(c) - v(a)), out) < 0) std::swap(b, c);
      in.tris.insert(in.tris.end(), {a, b, c});
    }
  }
  for (const Block& b : SceneObstacles()) {
    BareInput::Hole h;
    dc::Quat q = dc::Quat::Euler(0, b.yaw, 0);
    // The signs go round the rectangle in order, which keeps the outline convex and free of
    // crossings, as rcMarkConvexPolyArea needs.
    const float sx[4] = {-1, 1, 1, -1}, sz[4] = {-1, -1, 1, 1};
    for (int k = 0; k < 4; ++k) {
      Vec3 p = b.center + q * Vec3(sx[k] * b.size.x * 0.5f, 0, sz[k] * b.size.z * 0.5f);
      h.verts[k * 3] = p.x;
      h.verts[k * 3 + 1] = 0;
      h.verts[k * 3 + 2] = p.z;
    }
    // Starts below the ground by a climb and a cell, so that rounding heights to cells cannot
    // leave the floor under an obstacle outside the range. The base is at 0, so the height is also
    // the top.
    h.hmin = -(s.agentMaxClimb + s.cellHeight);
    h.hmax = b.size.y;
    in.holes.push_back(h);
  }
  return in;
}

// Runs the Recast stages in their required order and packs the result into a single-tile Detour
// mesh. The caller owns the mesh and releases it with dtFreeNavMesh.
dtNavMesh* BareBake(const dc::NavMeshSettings& s, const BareInput& in) {
  // False turns off Recast's logging and timers, keeping their cost out of the measurement.
  rcContext ctx(false);
  rcConfig cfg;
  std::memset(&cfg, 0, sizeof cfg);
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Recast wants these in whole cells. Height and radius round up and climb rounds down, so
  // rounding never makes the mesh more permissive than the settings: a 0.5 radius on 0.2 cells
  // would become 3 cells.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  // The settings give a region's side while Recast takes an area in cells, hence the square: a
  // side of 8 means 64 cells.
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  int nv = static_cast<int>(in.verts.size() / 3), nt = static_cast<int>(in.tris.size() / 3);
  rcCalcBounds(in.verts.data(), nv, cfg.bmin, cfg.bmax);
  cfg.bmax[1] += s.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcHeightfield* solid = rcAllocHeightfield();
  rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
  // Zero is RC_NULL_AREA. The marking call below writes only the triangles gentle enough to walk
  // on, so the others must already be zero.
  std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, in.verts.data(), nv, in.tris.data(), nt,
                          areas.data());
  rcRasterizeTriangles(&ctx, in.verts.data(), nv, in.tris.data(), areas.data(), nt, *solid,
                       cfg.walkableClimb);
  // The filters change which spans are walkable, so they must run before the compact heightfield
  // is built from the walkable ones.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf);
  rcFreeHeightField(solid);
  // Obstacles are cut out before the erosion, so that it keeps the agent's radius clear of them as
  // well as of the outer edge.
  for (const auto& h : in.holes)
    rcMarkConvexPolyArea(&ctx, h.verts, 4, h.hmin, h.hmax, RC_NULL_AREA, *chf);
  rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
  // rcBuildRegions grows its regions from this distance field, so it must be computed first.
  rcBuildDistanceField(&ctx, *chf);
  rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
  rcContourSet* cset = rcAllocContourSet();
  rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
  rcPolyMesh* pmesh = rcAllocPolyMesh();
  rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh);
  rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
  rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
  // Kept until now because the detail mesh samples its heights from the compact heightfield.
  rcFreeCompactHeightfield(chf);
  rcFreeContourSet(cset);
  // A default dtQueryFilter accepts a polygon only if it shares a flag bit with the filter, so
  // polygons left at 0 would be invisible to queries and the crowd.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = 1;

  dtNavMeshCreateParams p;
  std::memset(&p, 0, sizeof p);
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = pmesh->flags;
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  p.detailMeshes = dmesh->meshes;
  p.detailVerts = dmesh->verts;
  p.detailVertsCount = dmesh->nverts;
  p.detailTris = dmesh->tris;
  p.detailTriCount = dmesh->ntris;
  // These three are in world units, unlike the cell counts of the same names in cfg.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentMaxClimb;
  rcVcopy(p.bmin, pmesh->bmin);
  rcVcopy(p.bmax, pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  dtCreateNavMeshData(&p, &data, &size);
  // dtCreateNavMeshData has copied what it needs into data, so both source meshes can go.
  rcFreePolyMesh(pmesh);
  rcFreePolyMeshDetail(dmesh);
  dtNavMesh* nav = dtAllocNavMesh();
  // DT_TILE_FREE_DATA hands the buffer to the mesh, which frees it along with itself; do not free
  // data separately.
  nav->init(data, size, DT_TILE_FREE_DATA);
  return nav;
}

struct BareScene {
  dc::NavMeshSettings settings;
  dtNavMesh* nav = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  dtQueryFilter filter;
  std::vector<Walker> walkers;
  // Crowd indices of the active creatures only. They are the first ones created, so ids[i],
  // walkers[i] and bodies[i] all mean the same creature.
  std::vector<int> ids;
  std::vector<Vec3> bodies;  // where a game would put its objects

  BareScene(int count, int active) {
    nav = BareBake(settings, BareGeometry(settings));
    query = dtAllocNavMeshQuery();
    query->init(nav, 2048);
    crowd = dtAllocCrowd();
    // The second argument is the largest agent radius the crowd plans for, so it must not be below
    // p.radius.
    crowd->init(CrowdCapacity(active), settings.agentRadius * 2, nav);
    // The getter returns a const pointer, so slot 0 is copied, adjusted and written back. Agents
    // use this slot because the memset below leaves their obstacleAvoidanceType at 0.
    dtObstacleAvoidanceParams ap = *crowd->getObstacleAvoidanceParams(0);
    ap.velBias = 0.5f;
    ap.adaptiveDivs = 5;
    ap.adaptiveRings = 2;
    ap.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &ap);
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof p);
    p.radius = 0.5f;
    p.height = 2;
    p.maxAcceleration = 8;
    p.maxSpeed = 3.5f;
    // With a radius of 0.5 this is 6 m, and the path optimization range below is 15 m.
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    for (int i = 0; i < count; ++i) {
      walkers.emplace_back(i);
      Vec3 start = walkers.back().Next();
      if (i >= active) continue;
      dtPolyRef ref;
      float pos[3];
      Nearest(start, &ref, pos);
      // The id must be stored before Retarget(i), which reads ids[i].
      ids.push_back(crowd->addAgent(pos, &p));
      Retarget(i);
    }
    // Frame writes bodies[i] for each id, so the space must exist before the warm-up.
    bodies.resize(ids.size());
    for (int f = 0; f < kWarmUp; ++f) Frame();
  }
  // The crowd and the query hold pointers to the mesh, so it is freed last.
  ~BareScene() {
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(nav);
  }

  // Searches a small box first and a box eight times as wide only if that finds nothing. The sizes
  // are half extents, so the first reaches 2 m to each side. ref ends as 0 if both miss.
  void Nearest(Vec3 p, dtPolyRef* ref, float* out) {
    const float c[3] = {p.x, p.y, p.z}, near[3] = {2, 4, 2}, far[3] = {16, 32, 16};
    *ref = 0;
    query->findNearestPoly(c, near, &filter, ref, out);
    if (!*ref) query->findNearestPoly(c, far, &filter, ref, out);
  }
  void Retarget(int i) {
    dtPolyRef ref;
    float pos[3];
    Nearest(walkers[static_cast<size_t>(i)].Next(), &ref, pos);
    // This only files a request; the path is worked out during later crowd updates, and until then
    // the target is not in the VALID state.
    crowd->requestMoveTarget(ids[static_cast<size_t>(i)], ref, pos);
  }
  void Frame() {
    crowd->update(kFrame, nullptr);
    for (size_t i = 0; i < ids.size(); ++i) {
      const dtCrowdAgent* ag = crowd->getAgent(ids[i]);
      bodies[i] = {ag->npos[0], ag->npos[1], ag->npos[2]};
      // Distance is measured in x and z only. The VALID test keeps an agent still waiting for its
      // path from being retargeted.
      if (ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
          std::hypot(ag->npos[0] - ag->targetPos[0], ag->npos[2] - ag->targetPos[2]) < 0.5f)
        Retarget(static_cast<int>(i));
    }
  }
};

void Bare(benchmark::State& state, int divisor) {
  int n = static_cast<int>(state.range(0));
  BareScene scene(n, n / divisor);
  for (auto _ : state) {
    scene.Frame();
    benchmark::DoNotOptimize(scene.bodies.data());
  }
  state.counters["steering"] = static_cast<double>(scene.ids.size());
}

void Bare_AllActive(benchmark::State& state) { Bare(state, 1); }
void Bare_TenthActive(benchmark::State& state) { Bare(state, 10); }

// A cold bake: each iteration's world has no bake of this ground kept yet.
void Bake_Layer(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<dc::World>();
    LayerScene::BuildGeometry(*world);
    auto& nav = world->GetSystem<dc::NavMeshSystem>();
    state.ResumeTiming();
    // Only this call is timed: building the world and destroying it both fall in the paused parts.
    benchmark::DoNotOptimize(nav.Bake());
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}

// The same ground baked again in one world (a scene loaded once more): the kept bake.
void Bake_LayerAgain(benchmark::State& state) {
  dc::World world;
  LayerScene::BuildGeometry(world);
  auto& nav = world.GetSystem<dc::NavMeshSystem>();
  // Fills the kept bake outside the timing, so the loop measures repeats only.
  nav.Bake();
  for (auto _ : state) benchmark::DoNotOptimize(nav.Bake());
}

void Bake_Bare(benchmark::State& state) {
  dc::NavMeshSettings settings;
  for (auto _ : state) {
    // Geometry building and the final free are timed here, whereas Bake_Layer pauses for its setup
    // and teardown.
    BareInput in = BareGeometry(settings);
    dtNavMesh* nav = BareBake(settings, in);
    benchmark::DoNotOptimize(nav);
    dtFreeNavMesh(nav);
  }
}

BENCHMARK(Layer_AllSteer)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Bare_AllActive)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Layer_TenthSteer)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Bare_TenthActive)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Bake_LayerAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(Bake_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(Bake_Bare)->Unit(benchmark::kMillisecond);

}  // namespace
