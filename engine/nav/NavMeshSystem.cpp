#include "engine/nav/NavMeshSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"

namespace dc {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// A stopping distance of 0 ends this close: the crowd slows down near the end and would
// otherwise creep toward it for ever.
constexpr float kArriveSlack = 0.05f;
// A destination moved by less than this slides the end of the current path instead of planning
// anew, so calling SetDestination every frame on a moving target stays cheap.
constexpr float kGlideMax = 1.5f;
// Sliding bends the path a little each time; plan afresh after this much in total.
constexpr float kGlideReplan = 8.0f;
// An object further than this from where its agent put it was moved by someone else.
constexpr float kMovedAside = 1e-3f;
constexpr int kMaxPathPolys = 256;
constexpr int kQueryNodes = 2048;
constexpr int kMinCrowd = 64;
// Grid side cap: a far larger scene would take seconds and hundreds of megabytes to bake.
constexpr int kMaxGridSide = 4096;
// How far an agent may stand from the mesh and still be put on it.
constexpr float kPlaceExtents[3] = {2.0f, 4.0f, 2.0f};
constexpr float kNearExtents[3] = {16.0f, 32.0f, 16.0f};

constexpr unsigned char kUpdateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                                       DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS |
                                       DT_CROWD_OPTIMIZE_TOPO;

struct F3 {
  float v[3];
  explicit F3(Vec3 p) : v{p.x, p.y, p.z} {}
  operator const float*() const { return v; }
  operator float*() { return v; }
};
Vec3 ToVec(const float* f) { return {f[0], f[1], f[2]}; }
bool Finite(Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
std::string Describe(Vec3 p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return buf;
}

struct Hole {
  std::vector<float> verts;  // convex footprint, x y z per corner
  float hmin = 0, hmax = 0;
};

struct BakeInput {
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<Hole> holes;
  int VertexCount() const { return static_cast<int>(verts.size() / 3); }
  int AddVertex(Vec3 p) {
    verts.insert(verts.end(), {p.x, p.y, p.z});
    return VertexCount() - 1;
  }
  Vec3 Vertex(int i) const { return ToVec(&verts[static_cast<size_t>(i) * 3]); }
  // Drops down-facing triangles at the very bottom of the geometry (the underside of the
  // ground): nothing lies below them, and they double the voxels of a large ground box.
  void DropFloorUndersides(float slack) {
    float low = kInf;
    for (size_t i = 1; i < verts.size(); i += 3) low = std::min(low, verts[i]);
    std::vector<int> kept;
    kept.reserve(tris.size());
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      Vec3 a = Vertex(tris[t]), b = Vertex(tris[t + 1]), c = Vertex(tris[t + 2]);
      bool under = Cross(b - a, c - a).y < 0 && std::max({a.y, b.y, c.y}) <= low + slack;
      if (!under) kept.insert(kept.end(), {tris[t], tris[t + 1], tris[t + 2]});
    }
    tris.swap(kept);
  }
  // Winds the triangle so the side facing `outward` is its front (the walkable side for Recast).
  void AddTriangle(int a, int b, int c, Vec3 outward) {
    Vec3 n = Cross(Vertex(b) - Vertex(a), Vertex(c) - Vertex(a));
    if (Dot(n, outward) < 0) std::swap(b, c);
    tris.insert(tris.end(), {a, b, c});
  }
};

void AddBoxSource(const NavMeshSource& s, const Object& o, BakeInput& in) {
  Vec3 h = Vec3(std::fabs(s.size.x), std::fabs(s.size.y), std::fabs(s.size.z)) * 0.5f;
  int base = in.VertexCount();
  Vec3 mid = o.TransformPoint(s.center);
  for (int i = 0; i < 8; ++i) {
    Vec3 local = s.center + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    in.AddVertex(o.TransformPoint(local));
  }
  // Corner bits: 1 = +x, 2 = +y, 4 = +z.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  for (const auto& f : kFaces) {
    Vec3 faceMid = (in.Vertex(base + f[0]) + in.Vertex(base + f[2])) * 0.5f;
    Vec3 out = faceMid - mid;
    in.AddTriangle(base + f[0], base + f[1], base + f[2], out);
    in.AddTriangle(base + f[0], base + f[2], base + f[3], out);
  }
}

void AddTriangleSource(const NavMeshSource& s, const Object& o, BakeInput& in) {
  int base = in.VertexCount();
  int n = static_cast<int>(s.vertices.size());
  for (Vec3 v : s.vertices) in.AddVertex(o.TransformPoint(v));
  bool bad = s.triangles.size() % 3 != 0;
  for (size_t t = 0; t + 2 < s.triangles.size(); t += 3) {
    int a = s.triangles[t], b = s.triangles[t + 1], c = s.triangles[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
      bad = true;
      continue;
    }
    if (!Finite(in.Vertex(base + a)) || !Finite(in.Vertex(base + b)) ||
        !Finite(in.Vertex(base + c))) {
      bad = true;
      continue;
    }
    in.AddTriangle(base + a, base + b, base + c, Vec3::Up());
  }
  if (bad)
    LogWarning("NavMeshSource on \"" + o.Name() +
               "\": triangles with bad indices or corners were left out");
}

// The obstacle's footprint on the ground: the convex hull of its corners seen from above.
Hole ObstacleHole(const NavMeshObstacle& ob, const Object& o, float climb) {
  Vec3 h = Vec3(std::fabs(ob.size.x), std::fabs(ob.size.y), std::fabs(ob.size.z)) * 0.5f;
  std::vector<Vec3> pts;
  float ymin = kInf, ymax = -kInf;
  for (int i = 0; i < 8; ++i) {
    Vec3 p = o.TransformPoint(ob.center +
                              Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
    pts.push_back(p);
  }
  std::sort(pts.begin(), pts.end(),
            [](Vec3 a, Vec3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
  auto cross = [](Vec3 o, Vec3 a, Vec3 b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
  };
  std::vector<Vec3> hull(pts.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  hull.resize(k > 1 ? k - 1 : k);
  Hole hole;
  for (Vec3 p : hull) hole.verts.insert(hole.verts.end(), {p.x, ymin, p.z});
  // Ground the obstacle stands on (or floats a step above) lies a little below its bottom.
  hole.hmin = ymin - climb;
  hole.hmax = ymax;
  return hole;
}

struct RecastScratch {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  rcPolyMeshDetail* dmesh = nullptr;
  ~RecastScratch() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};

void FillConfig(const NavMeshSettings& s, float cs, float ch, rcConfig& cfg) {
  cfg.cs = cs;
  cfg.ch = ch;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / ch)));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = ch * s.detailSampleMaxError;
}

// `cellHeight` receives the voxel height used (wider than asked for a very tall scene).
dtNavMesh* BuildNavMesh(const NavMeshSettings& s, const BakeInput& in, float* cellHeight) {
  rcContext ctx(false);
  rcConfig cfg{};
  const int nv = in.VertexCount();
  const int nt = static_cast<int>(in.tris.size() / 3);
  if (nv == 0 || nt == 0) return nullptr;
  rcCalcBounds(in.verts.data(), nv, cfg.bmin, cfg.bmax);
  cfg.bmax[1] += s.agentHeight;  // headroom above the highest floor
  float cs = s.cellSize, ch = s.cellHeight;
  float side = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
  if (side / cs > kMaxGridSide) {
    cs = side / kMaxGridSide;
    LogWarning("navigation bake: the walkable area is " + std::to_string(static_cast<int>(side)) +
               " m across; cells widened to " + std::to_string(cs) + " m");
  }
  float tall = cfg.bmax[1] - cfg.bmin[1];
  if (tall / ch > RC_SPAN_MAX_HEIGHT - 1) {
    ch = tall / (RC_SPAN_MAX_HEIGHT - 1);
    LogWarning("navigation bake: the walkable geometry is " +
               std::to_string(static_cast<int>(tall)) + " m tall; cells heightened to " +
               std::to_string(ch) + " m");
  }
  FillConfig(s, cs, ch, cfg);
  *cellHeight = ch;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  RecastScratch r;
  r.solid = rcAllocHeightfield();
  if (!r.solid || !rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
    return nullptr;
  std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, in.verts.data(), nv, in.tris.data(), nt,
                          areas.data());
  if (!rcRasterizeTriangles(&ctx, in.verts.data(), nv, in.tris.data(), areas.data(), nt, *r.solid,
                            cfg.walkableClimb))
    return nullptr;
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.solid);

  r.chf = rcAllocCompactHeightfield();
  if (!r.chf ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.chf))
    return nullptr;
  rcFreeHeightField(r.solid);
  r.solid = nullptr;
  // Holes are cut before eroding, so agents keep their radius from obstacles too.
  for (const Hole& h : in.holes)
    if (h.verts.size() >= 9)
      rcMarkConvexPolyArea(&ctx, h.verts.data(), static_cast<int>(h.verts.size() / 3), h.hmin,
                           h.hmax, RC_NULL_AREA, *r.chf);
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf)) return nullptr;
  if (!rcBuildDistanceField(&ctx, *r.chf)) return nullptr;
  if (!rcBuildRegions(&ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;

  r.cset = rcAllocContourSet();
  if (!r.cset ||
      !rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.cset))
    return nullptr;
  r.pmesh = rcAllocPolyMesh();
  if (!r.pmesh || !rcBuildPolyMesh(&ctx, *r.cset, cfg.maxVertsPerPoly, *r.pmesh)) return nullptr;
  r.dmesh = rcAllocPolyMeshDetail();
  if (!r.dmesh || !rcBuildPolyMeshDetail(&ctx, *r.pmesh, *r.chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *r.dmesh))
    return nullptr;
  if (r.pmesh->npolys == 0) return nullptr;
  if (r.pmesh->nverts >= 0xffff) {
    LogWarning("navigation bake: the mesh has too many corners; raise the cell size");
    return nullptr;
  }
  for (int i = 0; i < r.pmesh->npolys; ++i)
    r.pmesh->flags[i] = r.pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

  dtNavMeshCreateParams p;
  std::memset(&p, 0, sizeof p);
  p.verts = r.pmesh->verts;
  p.vertCount = r.pmesh->nverts;
  p.polys = r.pmesh->polys;
  p.polyAreas = r.pmesh->areas;
  p.polyFlags = r.pmesh->flags;
  p.polyCount = r.pmesh->npolys;
  p.nvp = r.pmesh->nvp;
  p.detailMeshes = r.dmesh->meshes;
  p.detailVerts = r.dmesh->verts;
  p.detailVertsCount = r.dmesh->nverts;
  p.detailTris = r.dmesh->tris;
  p.detailTriCount = r.dmesh->ntris;
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentMaxClimb;
  rcVcopy(p.bmin, r.pmesh->bmin);
  rcVcopy(p.bmax, r.pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return nullptr;
  dtNavMesh* nav = dtAllocNavMesh();
  if (!nav || dtStatusFailed(nav->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    dtFreeNavMesh(nav);
    return nullptr;
  }
  return nav;
}

float Sanitize(float v, float lo, bool* bad) {
  if (std::isfinite(v) && v >= lo) return v;
  *bad = true;
  return lo;
}

}  // namespace

struct NavMeshSystem::Impl {
  explicit Impl(World& w) : world(w) {}
  ~Impl() { FreeMesh(); }

  World& world;
  NavMeshSettings settings;
  dtNavMesh* nav = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  int crowdCapacity = 0;
  int capacityHint = kMinCrowd;
  dtQueryFilter filter;
  float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
  // The baked surface lies one voxel above the walkable geometry; positions given to and taken
  // from Detour are shifted by this so bodies stand on the ground itself.
  float lift = 0;
  bool dirty = false;
  int bakeCount = 0;
  std::unordered_set<uint32_t> baked;  // serials of the sources and obstacles in the mesh
  std::vector<NavMeshAgent*> agents;   // enabled agents
  std::vector<NavMeshAgent*> moving;   // agents walking a path (or about to)
  std::vector<dtPolyRef> polyBuf = std::vector<dtPolyRef>(kMaxPathPolys);
  std::vector<float> straightBuf = std::vector<float>(kMaxPathPolys * 3);
  std::vector<unsigned char> straightFlags = std::vector<unsigned char>(kMaxPathPolys);
  std::vector<dtPolyRef> straightRefs = std::vector<dtPolyRef>(kMaxPathPolys);

  void FreeMesh() {
    for (NavMeshAgent* a : moving) a->rt_.crowdIndex = -1;
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(nav);
    crowd = nullptr;
    query = nullptr;
    nav = nullptr;
    crowdCapacity = 0;
  }

  F3 M(Vec3 world) const { return F3(world + Vec3::Up() * lift); }
  Vec3 W(const float* mesh) const { return ToVec(mesh) - Vec3::Up() * lift; }

  bool FindNearest(Vec3 p, const float* ext, dtPolyRef* ref, Vec3* out) const {
    if (!query) return false;
    F3 c = M(p);
    float pt[3];
    dtPolyRef r = 0;
    if (dtStatusFailed(query->findNearestPoly(c, ext, &filter, &r, pt)) || !r) return false;
    *ref = r;
    *out = W(pt);
    return true;
  }

  // The nearest mesh point however far: small boxes first, since most asks are close.
  bool FindNearestAnywhere(Vec3 p, dtPolyRef* ref, Vec3* out) const {
    if (FindNearest(p, kPlaceExtents, ref, out) || FindNearest(p, kNearExtents, ref, out))
      return true;
    F3 c = M(p);
    float ext[3];
    for (int k = 0; k < 3; ++k)
      ext[k] = std::max(std::fabs(c.v[k] - bmin[k]), std::fabs(c.v[k] - bmax[k])) + 1.0f;
    return FindNearest(p, ext, ref, out);
  }

  bool EnsureCrowd(size_t needed) {
    if (!nav) return false;
    if (crowd && static_cast<int>(needed) <= crowdCapacity) return true;
    int cap = std::max(capacityHint, crowdCapacity);
    while (cap < static_cast<int>(needed)) cap *= 2;
    // A bigger crowd starts empty: the walking agents rejoin and replan.
    for (NavMeshAgent* a : moving)
      if (a->rt_.crowdIndex >= 0) {
        a->rt_.crowdIndex = -1;
        a->rt_.needsPlan = true;
      }
    dtFreeCrowd(crowd);
    crowd = dtAllocCrowd();
    if (!crowd || !crowd->init(cap, settings.agentRadius * 2.0f, nav)) {
      dtFreeCrowd(crowd);
      crowd = nullptr;
      crowdCapacity = 0;
      return false;
    }
    dtObstacleAvoidanceParams ap = *crowd->getObstacleAvoidanceParams(0);
    ap.velBias = 0.5f;
    ap.adaptiveDivs = 5;
    ap.adaptiveRings = 2;
    ap.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &ap);
    crowdCapacity = cap;
    capacityHint = cap;
    return true;
  }

  void AddMoving(NavMeshAgent& a) {
    if (a.rt_.movingSlot >= 0) return;
    a.rt_.movingSlot = static_cast<int>(moving.size());
    moving.push_back(&a);
  }

  void DropMoving(NavMeshAgent& a) {
    auto& r = a.rt_;
    if (r.crowdIndex >= 0 && crowd) crowd->removeAgent(r.crowdIndex);
    r.crowdIndex = -1;
    r.nearEnd = false;
    r.velocity = Vec3();
    r.needsPlan = false;
    r.needsResolve = false;
    int slot = r.movingSlot;
    if (slot < 0) return;
    NavMeshAgent* last = moving.back();
    moving[static_cast<size_t>(slot)] = last;
    last->rt_.movingSlot = slot;
    moving.pop_back();
    r.movingSlot = -1;
  }

  void Fail(NavMeshAgent& a) {
    DropMoving(a);
    a.rt_.status = NavPathStatus::Invalid;
    a.rt_.hadPath = false;
  }

  void WarnOffMesh(NavMeshAgent& a, const std::string& why) {
    if (a.rt_.warnedOffMesh) return;
    a.rt_.warnedOffMesh = true;
    LogWarning("NavMeshAgent on \"" + a.GameObject().Name() + "\": " + why);
  }

  dtCrowdAgentParams Params(NavMeshAgent& a) {
    bool bad = false;
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof p);
    p.radius = Sanitize(a.radius, 0.05f, &bad);
    p.height = Sanitize(a.height, 0.1f, &bad);
    p.maxAcceleration = Sanitize(a.acceleration, 0.0f, &bad);
    p.maxSpeed = a.isStopped ? 0.0f : Sanitize(a.speed, 0.0f, &bad);
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    // Close to the end, avoidance would keep the body off an end at the mesh's rim.
    p.updateFlags = a.rt_.nearEnd
                        ? static_cast<unsigned char>(kUpdateFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE)
                        : kUpdateFlags;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    if (bad && !a.rt_.warnedValues) {
      a.rt_.warnedValues = true;
      LogWarning("NavMeshAgent on \"" + a.GameObject().Name() +
                 "\": speed, acceleration, radius and height must be finite and not negative; "
                 "using safe values");
    }
    auto& r = a.rt_;
    r.paramSpeed = a.isStopped ? 0.0f : a.speed;
    r.paramAccel = a.acceleration;
    r.paramRadius = a.radius;
    r.paramHeight = a.height;
    return p;
  }

  bool ParamsChanged(const NavMeshAgent& a) const {
    const auto& r = a.rt_;
    auto same = [](float x, float y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    return !same(a.isStopped ? 0.0f : a.speed, r.paramSpeed) ||
           !same(a.acceleration, r.paramAccel) || !same(a.radius, r.paramRadius) ||
           !same(a.height, r.paramHeight);
  }

  float Offset(const NavMeshAgent& a) const {
    return std::isfinite(a.baseOffset) ? a.baseOffset : a.rt_.appliedOffset;
  }

  // Nav-mesh foot point of the agent from where its object stands now.
  Vec3 Foot(const NavMeshAgent& a) const {
    return a.GameObject().Position() - Vec3::Up() * a.rt_.appliedOffset;
  }

  // The straight walk from `start` (on `startRef`) to `to` (on `toRef`) stays on the mesh.
  bool StraightClear(dtPolyRef startRef, Vec3 start, Vec3 to, dtPolyRef toRef) {
    if (startRef == toRef) return true;
    float t = 0, normal[3];
    dtPolyRef path[16];
    int n = 0;
    F3 s = M(start), e = M(to);
    if (dtStatusFailed(query->raycast(startRef, s, e, &filter, &t, normal, path, &n, 16)))
      return false;
    return t == FLT_MAX && n > 0 && path[n - 1] == toRef;
  }

  void SetNearEnd(NavMeshAgent& a, bool nearEnd) {
    if (a.rt_.nearEnd == nearEnd) return;
    a.rt_.nearEnd = nearEnd;
    dtCrowdAgentParams p = Params(a);
    crowd->updateAgentParameters(a.rt_.crowdIndex, &p);
  }

  void Plan(NavMeshAgent& a, bool keepEstimate) {
    auto& r = a.rt_;
    r.needsPlan = false;
    r.glided = 0;
    r.planned = r.target;
    r.hadPath = keepEstimate;
    r.status = NavPathStatus::Pending;
    r.closest = kInf;
    r.sinceCloser = 0;
    SetNearEnd(a, false);
    F3 t = M(r.target);
    if (!crowd->requestMoveTarget(r.crowdIndex, static_cast<dtPolyRef>(r.targetRef), t)) Fail(a);
  }

  // Slides the end of a valid path to the new target; false when the way there is blocked.
  bool Glide(NavMeshAgent& a) {
    auto& r = a.rt_;
    dtCrowdAgent* ag = crowd->getEditableAgent(r.crowdIndex);
    F3 t = M(r.target);
    if (!ag->corridor.moveTargetPosition(t, query, &filter)) return false;
    if (dtVdist2D(ag->corridor.getTarget(), t) > 0.01f) return false;
    // Sliding keeps the old end's height; put the end back on the surface.
    int n = ag->corridor.getPathCount();
    std::copy(ag->corridor.getPath(), ag->corridor.getPath() + n, polyBuf.begin());
    ag->corridor.setCorridor(t, polyBuf.data(), n);
    ag->targetRef = ag->corridor.getLastPoly();
    dtVcopy(ag->targetPos, t);
    r.closest = kInf;
    r.sinceCloser = 0;
    return true;
  }

  // Before the crowd update: joins, leaves, replans and retargets. False when `a` left the list.
  bool Prepare(NavMeshAgent& a) {
    auto& r = a.rt_;
    if (r.needsResolve) {
      r.needsResolve = false;
      dtPolyRef ref = 0;
      Vec3 pt;
      if (!nav || !FindNearestAnywhere(r.requested, &ref, &pt)) {
        WarnOffMesh(a, "there is no navigation mesh in this scene");
        Fail(a);
        return false;
      }
      r.target = pt;
      r.targetRef = ref;
      r.needsPlan = true;
    }
    Object& o = a.GameObject();
    Vec3 pos = o.Position();
    if (r.crowdIndex >= 0 && (pos - r.lastWritten).SqrLength() > kMovedAside * kMovedAside) {
      // Moved by someone else (a warp, a script): walk on from the new place.
      crowd->removeAgent(r.crowdIndex);
      r.crowdIndex = -1;
      r.needsPlan = true;
    }
    if (r.crowdIndex < 0) {
      dtPolyRef ref = 0;
      Vec3 foot;
      if (!FindNearest(pos - Vec3::Up() * r.appliedOffset, kPlaceExtents, &ref, &foot)) {
        WarnOffMesh(a, "standing at " + Describe(pos) + ", too far from the navigation mesh");
        Fail(a);
        return false;
      }
      dtCrowdAgentParams p = Params(a);
      F3 f = M(foot);
      r.crowdIndex = crowd->addAgent(f, &p);
      if (r.crowdIndex < 0) {
        Fail(a);
        return false;
      }
      r.lastWritten = pos;
      r.needsPlan = true;
    } else if (ParamsChanged(a)) {
      dtCrowdAgentParams p = Params(a);
      crowd->updateAgentParameters(r.crowdIndex, &p);
    }
    if (r.needsPlan) {
      Plan(a, r.hadPath);
    } else if (!(r.target == r.planned)) {
      const dtCrowdAgent* ag = crowd->getAgent(r.crowdIndex);
      float d = Distance(r.target, r.planned);
      bool valid = ag->targetState == DT_CROWDAGENT_TARGET_VALID;
      if (valid && r.status == NavPathStatus::Complete && d <= kGlideMax &&
          r.glided + d <= kGlideReplan && Glide(a)) {
        r.glided += d;
        r.planned = r.target;
      } else if (valid || ag->targetState == DT_CROWDAGENT_TARGET_FAILED || d > kGlideMax) {
        Plan(a, (r.status == NavPathStatus::Complete || r.status == NavPathStatus::Partial ||
                 r.hadPath) &&
                    d <= kGlideMax);
      }
      // Otherwise a path is on its way; its end slides once it is there.
    }
    return r.movingSlot >= 0;
  }

  // Distance from the agent through the crowd's next corners; infinity when the path's end is
  // beyond them.
  static float CornerDistance(const dtCrowdAgent* ag) {
    if (ag->ncorners == 0) return dtVdist(ag->npos, ag->corridor.getTarget());
    float d = 0;
    const float* prev = ag->npos;
    for (int i = 0; i < ag->ncorners; ++i) {
      d += dtVdist(prev, &ag->cornerVerts[i * 3]);
      prev = &ag->cornerVerts[i * 3];
    }
    return (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) ? d : kInf;
  }

  // Turns the object about the vertical toward `motion` by at most `maxDeg`, keeping it
  // upright (a walking body does not pitch or roll with its path).
  static void TurnToward(Object& o, Vec3 motion, float maxDeg) {
    Vec3 f = o.Rotation() * Vec3::Forward();
    float yaw = std::atan2(f.x, f.z) * kRad2Deg;
    float want = std::atan2(motion.x, motion.z) * kRad2Deg;
    float delta = std::remainder(want - yaw, 360.0f);
    if (std::fabs(delta) < 1e-3f && std::fabs(f.y) < 1e-4f) return;
    o.SetRotation(Quat::AngleAxis(yaw + Clamp(delta, -maxDeg, maxDeg), Vec3::Up()));
  }

  // After the crowd update: moves the object, turns it, and stops the agent on arrival.
  bool Finish(NavMeshAgent& a, float dt) {
    auto& r = a.rt_;
    if (r.crowdIndex < 0) return true;
    const dtCrowdAgent* ag = crowd->getAgent(r.crowdIndex);
    bool valid = false;
    switch (ag->targetState) {
      case DT_CROWDAGENT_TARGET_VALID:
        valid = true;
        r.status = ag->corridor.getLastPoly() == ag->targetRef ? NavPathStatus::Complete
                                                               : NavPathStatus::Partial;
        r.hadPath = false;
        r.pathEnd = W(ag->corridor.getTarget());
        break;
      case DT_CROWDAGENT_TARGET_FAILED:
      case DT_CROWDAGENT_TARGET_NONE:
        // No way at all: stand still, say so in the status.
        Fail(a);
        return false;
      default:
        r.status = NavPathStatus::Pending;
        break;
    }
    Object& o = a.GameObject();
    float offset = Offset(a);
    Vec3 p = W(ag->npos) + Vec3::Up() * offset;
    o.SetPosition(p);
    r.lastWritten = p;
    r.appliedOffset = offset;
    r.velocity = ToVec(ag->vel);
    float turn = std::isfinite(a.angularSpeed) ? std::max(0.0f, a.angularSpeed) : 0.0f;
    if (r.velocity.x * r.velocity.x + r.velocity.z * r.velocity.z > 1e-4f && turn > 0)
      TurnToward(o, r.velocity, turn * dt);
    if (!valid) return true;
    float stop = std::isfinite(a.stoppingDistance) ? std::max(a.stoppingDistance, kArriveSlack)
                                                   : kArriveSlack;
    float left = CornerDistance(ag);
    if (left < r.closest - 0.01f) {
      r.closest = left;
      r.sinceCloser = 0;
    } else {
      r.sinceCloser += dt;
    }
    SetNearEnd(a, left <= 2.0f * a.radius);
    // Bodies crowding one end, or an end on the mesh's rim, may never be quite reached; within
    // the body's radius and no longer getting closer counts as there.
    bool rim = !a.isStopped && left <= std::max(a.radius, stop) && r.sinceCloser >= 0.5f;
    if (left <= stop || rim) {
      DropMoving(a);  // arrived: out of the crowd, the path and its end are kept
      return false;
    }
    return true;
  }

  float PathDistance(const dtCrowdAgent* ag) {
    float d = CornerDistance(ag);
    if (d < kInf) return d;
    int n = 0;
    if (dtStatusFailed(query->findStraightPath(
            ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(), ag->corridor.getPathCount(),
            straightBuf.data(), straightFlags.data(), straightRefs.data(), &n, kMaxPathPolys)) ||
        n == 0)
      return dtVdist(ag->npos, ag->corridor.getTarget());
    d = dtVdist(ag->npos, &straightBuf[0]);
    for (int i = 1; i < n; ++i) d += dtVdist(&straightBuf[(i - 1) * 3], &straightBuf[i * 3]);
    // A path cut short by the corridor's length limit still has the rest to go.
    return d + dtVdist(&straightBuf[(n - 1) * 3], ag->corridor.getTarget());
  }

  void ApplyIdleOffsets() {
    for (NavMeshAgent* a : agents) {
      auto& r = a->rt_;
      if (r.crowdIndex >= 0 || a->baseOffset == r.appliedOffset) continue;
      if (!std::isfinite(a->baseOffset)) {
        if (!r.warnedValues) {
          r.warnedValues = true;
          LogWarning("NavMeshAgent on \"" + a->GameObject().Name() +
                     "\": baseOffset must be finite; ignored");
        }
        continue;
      }
      Object& o = a->GameObject();
      Vec3 before = o.Position();
      Vec3 after = before + Vec3::Up() * (a->baseOffset - r.appliedOffset);
      o.SetPosition(after);
      if ((before - r.lastWritten).SqrLength() <= kMovedAside * kMovedAside) r.lastWritten = after;
      r.appliedOffset = a->baseOffset;
    }
  }
};

NavMeshSystem::NavMeshSystem(World& world) : impl_(std::make_unique<Impl>(world)) {}

NavMeshSystem::~NavMeshSystem() {
  for (NavMeshAgent* a : impl_->agents) {
    a->rt_.agentSlot = a->rt_.movingSlot = a->rt_.crowdIndex = -1;
    a->rt_.status = NavPathStatus::None;
  }
}

const NavMeshSettings& NavMeshSystem::Settings() const { return impl_->settings; }

void NavMeshSystem::SetSettings(const NavMeshSettings& s) {
  NavMeshSettings v = s;
  bool bad = false;
  auto fix = [&bad](float& f, float lo, float hi) {
    if (!std::isfinite(f) || f < lo || f > hi) {
      bad = true;
      f = std::isfinite(f) ? Clamp(f, lo, hi) : lo;
    }
  };
  fix(v.cellSize, 0.05f, 10.0f);
  fix(v.cellHeight, 0.05f, 10.0f);
  fix(v.agentRadius, 0.0f, 50.0f);
  fix(v.agentHeight, 0.1f, 100.0f);
  fix(v.agentMaxClimb, 0.0f, 100.0f);
  fix(v.agentMaxSlope, 0.0f, 89.0f);
  fix(v.regionMinSize, 0.0f, 1000.0f);
  fix(v.regionMergeSize, 0.0f, 1000.0f);
  fix(v.edgeMaxLength, 0.0f, 1000.0f);
  fix(v.edgeMaxError, 0.1f, 100.0f);
  fix(v.detailSampleDistance, 0.0f, 100.0f);
  fix(v.detailSampleMaxError, 0.0f, 100.0f);
  if (bad) LogWarning("navigation settings out of range were clamped");
  impl_->settings = v;
  impl_->dirty = true;
}

bool NavMeshSystem::Bake() {
  Impl& m = *impl_;
  BakeInput in;
  m.baked.clear();
  auto live = [](const Component* c) {
    return c->Enabled() && !c->GameObject().IsPendingDestroy();
  };
  for (NavMeshSource* s : m.world.FindAll<NavMeshSource>()) {
    if (!live(s)) continue;
    m.baked.insert(s->GetHandle().serial);
    if (s->shape == NavMeshSource::Shape::Box)
      AddBoxSource(*s, s->GameObject(), in);
    else
      AddTriangleSource(*s, s->GameObject(), in);
  }
  const float climb = m.settings.agentMaxClimb + m.settings.cellHeight;
  for (NavMeshObstacle* ob : m.world.FindAll<NavMeshObstacle>()) {
    if (!live(ob)) continue;
    m.baked.insert(ob->GetHandle().serial);
    in.holes.push_back(ObstacleHole(*ob, ob->GameObject(), climb));
  }
  for (size_t i = 0; i < in.verts.size(); ++i)
    if (!std::isfinite(in.verts[i])) {
      LogWarning("navigation bake: a source has a position that is not finite; no mesh");
      in.tris.clear();
      break;
    }

  in.DropFloorUndersides(m.settings.cellHeight);

  // Walking agents rejoin the new mesh and plan again; standing ones keep their state.
  for (NavMeshAgent* a : m.moving) {
    a->rt_.needsResolve = true;
    a->rt_.needsPlan = true;
  }
  m.FreeMesh();
  m.dirty = false;
  ++m.bakeCount;
  m.nav = BuildNavMesh(m.settings, in, &m.lift);
  if (!m.nav) return false;
  m.query = dtAllocNavMeshQuery();
  if (!m.query || dtStatusFailed(m.query->init(m.nav, kQueryNodes))) {
    m.FreeMesh();
    return false;
  }
  const dtMeshTile* tile = static_cast<const dtNavMesh*>(m.nav)->getTile(0);
  if (tile && tile->header) {
    dtVcopy(m.bmin, tile->header->bmin);
    dtVcopy(m.bmax, tile->header->bmax);
  }
  return true;
}

bool NavMeshSystem::HasMesh() const { return impl_->nav != nullptr; }
bool NavMeshSystem::BakePending() const { return impl_->dirty; }
int NavMeshSystem::BakeCount() const { return impl_->bakeCount; }

std::optional<Vec3> NavMeshSystem::NearestPoint(Vec3 point, float maxDistance) const {
  const Impl& m = *impl_;
  if (!Finite(point) || std::isnan(maxDistance) || maxDistance < 0) return std::nullopt;
  dtPolyRef ref = 0;
  Vec3 out;
  bool found;
  if (std::isinf(maxDistance)) {
    found = m.FindNearestAnywhere(point, &ref, &out);
  } else {
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    found = m.FindNearest(point, ext, &ref, &out) && Distance(point, out) <= maxDistance;
  }
  return found ? std::optional<Vec3>(out) : std::nullopt;
}

size_t NavMeshSystem::SteeringAgentCount() const {
  size_t n = 0;
  for (NavMeshAgent* a : impl_->moving) n += a->rt_.crowdIndex >= 0;
  return n;
}

void NavMeshSystem::BeginFrame(World&) {
  if (impl_->dirty) Bake();
}

void NavMeshSystem::AfterUpdate(World&, float dt) {
  Impl& m = *impl_;
  if (m.dirty) Bake();  // sources changed in this frame's hooks
  if (dt > 0 && !m.moving.empty()) {
    if (!m.EnsureCrowd(m.moving.size())) {
      // No mesh: every walking agent finds out it has nowhere to walk.
      while (!m.moving.empty()) {
        NavMeshAgent& a = *m.moving.back();
        m.WarnOffMesh(a, "there is no navigation mesh in this scene");
        m.Fail(a);
      }
    } else {
      for (size_t i = 0; i < m.moving.size();)
        if (m.Prepare(*m.moving[i])) ++i;
      bool any = false;
      for (NavMeshAgent* a : m.moving) any |= a->rt_.crowdIndex >= 0;
      if (any) {
        m.crowd->update(dt, nullptr);
        for (size_t i = 0; i < m.moving.size();)
          if (m.Finish(*m.moving[i], dt)) ++i;
      }
    }
  }
  m.ApplyIdleOffsets();
}

void NavMeshSystem::SceneUnloaded(World&) {
  Impl& m = *impl_;
  // Agents kept across the load lose their old scene's paths.
  while (!m.moving.empty()) ResetAgentPath(*m.moving.back());
  for (NavMeshAgent* a : m.agents) ResetAgentPath(*a);
  m.FreeMesh();
  m.baked.clear();
  m.dirty = true;  // the next scene bakes on its first frame
}

void NavMeshSystem::SourceChanged(const Component& source, bool enabled) {
  World* w = source.GameObject().GetWorld();
  if (!w) return;
  // Disabling never creates the system: a world without one has no mesh to change.
  NavMeshSystem* s = enabled ? &w->GetSystem<NavMeshSystem>() : w->FindSystem<NavMeshSystem>();
  if (!s) return;
  bool inMesh = s->impl_->baked.count(source.GetHandle().serial) > 0;
  if (enabled != inMesh) s->impl_->dirty = true;
}

void NavMeshSystem::AddAgent(NavMeshAgent& a) {
  auto& r = a.rt_;
  if (r.agentSlot >= 0) return;
  r = NavMeshAgent::Runtime();
  r.appliedOffset = std::isfinite(a.baseOffset) ? a.baseOffset : 0.0f;
  r.lastWritten = a.GameObject().Position();
  r.agentSlot = static_cast<int>(impl_->agents.size());
  impl_->agents.push_back(&a);
}

void NavMeshSystem::RemoveAgent(NavMeshAgent& a) {
  auto& r = a.rt_;
  if (r.agentSlot < 0) return;
  ResetAgentPath(a);
  auto& list = impl_->agents;
  NavMeshAgent* last = list.back();
  list[static_cast<size_t>(r.agentSlot)] = last;
  last->rt_.agentSlot = r.agentSlot;
  list.pop_back();
  r.agentSlot = -1;
}

bool NavMeshSystem::RequestDestination(NavMeshAgent& a, Vec3 target) {
  Impl& m = *impl_;
  auto& r = a.rt_;
  if (r.agentSlot < 0) return false;
  if (!Finite(target)) {
    if (!r.warnedValues) {
      r.warnedValues = true;
      LogWarning("NavMeshAgent on \"" + a.GameObject().Name() +
                 "\": SetDestination needs a finite point; ignored");
    }
    return false;
  }
  bool known = r.hasDestination && (r.status == NavPathStatus::Complete ||
                                    r.status == NavPathStatus::Partial || r.hadPath);
  r.requested = target;
  r.hasDestination = true;
  if (m.dirty) {
    // The mesh is rebaked before agents move this frame; place the destination then.
    r.needsResolve = true;
    r.needsPlan = true;
    r.hadPath = false;
    r.status = NavPathStatus::Pending;
    m.AddMoving(a);
    return true;
  }
  dtPolyRef ref = 0;
  Vec3 pt;
  if (!m.nav || !m.FindNearestAnywhere(target, &ref, &pt)) {
    m.WarnOffMesh(a, "there is no navigation mesh in this scene");
    m.Fail(a);
    return false;
  }
  float moved = Distance(pt, r.target);
  if (r.movingSlot < 0) {
    Vec3 pos = a.GameObject().Position();
    bool inPlace = (pos - r.lastWritten).SqrLength() <= kMovedAside * kMovedAside;
    // Asked again for where it already stands: nothing to plan (a creature told every frame
    // to go to an unreachable point stays put cheaply).
    if (known && inPlace && moved < 0.01f) return true;
    Vec3 foot = pos - Vec3::Up() * r.appliedOffset;
    dtPolyRef footRef = 0;
    Vec3 onMesh;
    if (!m.FindNearest(foot, kPlaceExtents, &footRef, &onMesh)) {
      m.WarnOffMesh(a, "standing at " + Describe(pos) + ", too far from the navigation mesh");
      m.Fail(a);
      return false;
    }
    float stop = std::isfinite(a.stoppingDistance) ? std::max(a.stoppingDistance, kArriveSlack)
                                                   : kArriveSlack;
    if (Distance(foot, pt) <= stop && m.StraightClear(footRef, onMesh, pt, ref)) {
      // Already within reach: it has arrived without joining the crowd.
      r.target = r.pathEnd = pt;
      r.targetRef = ref;
      r.status = NavPathStatus::Complete;
      r.hadPath = false;
      r.lastWritten = pos;
      r.velocity = Vec3();
      return true;
    }
  }
  r.target = pt;
  r.targetRef = ref;
  if (r.crowdIndex >= 0 && !r.needsPlan) return true;  // retargeted before the crowd update
  r.needsPlan = true;
  r.hadPath = known && moved <= kGlideMax;
  r.status = NavPathStatus::Pending;
  m.AddMoving(a);
  return true;
}

bool NavMeshSystem::WarpAgent(NavMeshAgent& a, Vec3 position) {
  Impl& m = *impl_;
  auto& r = a.rt_;
  if (r.agentSlot < 0) return false;
  if (m.dirty) Bake();
  dtPolyRef ref = 0;
  Vec3 pt;
  if (!Finite(position) || !m.FindNearest(position, kPlaceExtents, &ref, &pt)) {
    LogWarning("NavMeshAgent on \"" + a.GameObject().Name() + "\": Warp to " + Describe(position) +
               " found no navigation mesh near it");
    return false;
  }
  ResetAgentPath(a);
  float offset = m.Offset(a);
  Vec3 p = pt + Vec3::Up() * offset;
  a.GameObject().SetPosition(p);
  r.appliedOffset = offset;
  r.lastWritten = p;
  return true;
}

void NavMeshSystem::ResetAgentPath(NavMeshAgent& a) {
  impl_->DropMoving(a);
  auto& r = a.rt_;
  r.status = NavPathStatus::None;
  r.hasDestination = false;
  r.hadPath = false;
}

float NavMeshSystem::AgentRemainingDistance(const NavMeshAgent& a) const {
  Impl& m = *impl_;
  const auto& r = a.rt_;
  if (r.agentSlot < 0 || !r.hasDestination) return kInf;
  switch (r.status) {
    case NavPathStatus::None:
    case NavPathStatus::Invalid:
      return kInf;
    case NavPathStatus::Pending:
      // Replanning from a known path to a nearby point: the straight way is a fair guess.
      return r.hadPath ? Distance(m.Foot(a), r.target) : kInf;
    default:
      break;
  }
  if (r.crowdIndex >= 0 && m.crowd) {
    const dtCrowdAgent* ag = m.crowd->getAgent(r.crowdIndex);
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) return m.PathDistance(ag);
    return Distance(m.Foot(a), r.target);
  }
  return Distance(m.Foot(a), r.pathEnd);
}

}  // namespace dc
