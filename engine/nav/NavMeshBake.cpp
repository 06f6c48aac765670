// The navigation bake: sources and obstacles to walkable triangles and holes, then Recast and
// Detour to a mesh.
#include "engine/nav/NavMeshBake.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/scene/Object.h"
#include "engine/services/Log.h"

namespace dc {
namespace {

// Turns nav sources and obstacles into a Detour navigation mesh of one tile. GatherBakeInput
// places each shape in the world by its object, as triangles wound walkable side up and as
// obstacle holes, and its BakeInput then feeds both BuildNavMesh and BakeKey. BuildNavMesh runs
// the Recast stages, each consuming the one before, so their order is fixed. BakeKey and
// NavMeshFromTile let a caller recognise an equal input and rebuild its mesh from a saved tile
// without voxelising again.
constexpr float kInf = detail::kBakeInf;
// Grid side cap: a far larger scene would take seconds and hundreds of megabytes to bake.
constexpr int kMaxGridSide = 4096;

bool Finite(Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Adds all six faces, two triangles each, with the corners transformed one by one so rotation and
// scale carry over. Taking the absolute size makes a negative extent the same box as a positive
// one.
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
    // Pointing away from the transformed centre tells AddTriangle which side is outside, so the
    // winding in kFaces need not be right and a mirroring transform does no harm.
    Vec3 out = faceMid - mid;
    in.AddTriangle(base + f[0], base + f[1], base + f[2], out);
    in.AddTriangle(base + f[0], base + f[2], base + f[3], out);
  }
}

// Every kept triangle is wound to face up, whatever order the source lists its corners in.
// Trailing indices that make no full triple are dropped: 7 indices give two triangles and set
// `bad`.
void AddTriangleSource(const NavMeshSource& s, const Object& o, BakeInput& in) {
  int base = in.VertexCount();
  int n = static_cast<int>(s.vertices.size());
  for (Vec3 v : s.vertices) in.AddVertex(o.TransformPoint(v));
  bool bad = s.triangles.size() % 3 != 0;
  for (size_t t = 0; t + 2 < s.triangles.size(); t += 3) {
    int a = s.triangles[t], b = s.triangles[t + 1], c = s.triangles[t + 2];
    // The range test uses this source's own corner count; once `base` is added, a larger index
    // could name a corner of another source.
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
  // Sorting by x, then z, is what lets the two passes below build the hull as a lower and an upper
  // chain.
  std::sort(pts.begin(), pts.end(),
            [](Vec3 a, Vec3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
  // Twice the signed area of the triangle in the xz plane. The passes pop on zero as well as on a
  // wrong turn, which removes repeated and collinear points: an upright box's 8 corners fall on 4
  // spots and leave 4.
  auto cross = [](Vec3 o, Vec3 a, Vec3 b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
  };
  std::vector<Vec3> hull(pts.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // Walks back from the second to last point, since the last already ends the first chain; `t`
  // keeps this pass from popping into that chain.
  for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // The second pass ends on the starting point again, so the repeated last entry is cut.
  hull.resize(k > 1 ? k - 1 : k);
  Hole hole;
  for (Vec3 p : hull) hole.verts.insert(hole.verts.end(), {p.x, ymin, p.z});
  // Ground the obstacle stands on (or floats a step above) lies a little below its bottom.
  hole.hmin = ymin - climb;
  // Nothing above the obstacle's top is cut, so a floor passing higher over it stays walkable.
  hole.hmax = ymax;
  return hole;
}

// Owns the intermediate Recast objects, so each early return in BakeTile releases whatever was
// built so far.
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

// Converts metres to whole cells, rounding against the agent: height and radius up, climb down.
// With 0.3 m cells, a 2 m body needs 7 cells of headroom and a 0.4 m climb counts as 1 cell. It
// takes `cs` and `ch` separately because BakeTile may have enlarged them beyond the settings.
void FillConfig(const NavMeshSettings& s, float cs, float ch, rcConfig& cfg) {
  cfg.cs = cs;
  cfg.ch = ch;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / ch)));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  // Region sizes are side lengths in cells while Recast wants areas, so a size of 8 becomes 64
  // cells.
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = ch * s.detailSampleMaxError;
}

}  // namespace

namespace {
dtNavMesh* BakeTile(const NavMeshSettings& s, const BakeInput& in, float* cellHeight,
                    std::vector<unsigned char>* tileCopy, std::vector<std::string>* notes) {
  const auto warn = [notes](std::string line) {
    if (notes)
      notes->push_back(std::move(line));
    else
      LogWarning(line);
  };
  rcContext ctx(false);
  rcConfig cfg{};
  const int nv = in.VertexCount();
  const int nt = static_cast<int>(in.tris.size() / 3);
  // Returns before `*cellHeight` is written, so the caller's value stays as it was for an empty
  // input.
  if (nv == 0 || nt == 0) return nullptr;
  rcCalcBounds(in.verts.data(), nv, cfg.bmin, cfg.bmax);
  cfg.bmax[1] += s.agentHeight;  // headroom above the highest floor
  float cs = s.cellSize, ch = s.cellHeight;
  float side = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
  if (side / cs > kMaxGridSide) {
    // A side of 8192 m gives cells of 2 m here, however fine the settings ask for.
    cs = side / kMaxGridSide;
    warn("navigation bake: the walkable area is " + std::to_string(static_cast<int>(side)) +
               " m across; cells widened to " + std::to_string(cs) + " m");
  }
  float tall = cfg.bmax[1] - cfg.bmin[1];
  // A Recast span stores its heights in a limited number of bits, so the voxel height grows until
  // the whole geometry fits.
  if (tall / ch > RC_SPAN_MAX_HEIGHT - 1) {
    ch = tall / (RC_SPAN_MAX_HEIGHT - 1);
    warn("navigation bake: the walkable geometry is " +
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
  // Triangles too steep to walk keep area 0 but are still rasterised, so walls block the way
  // without becoming floor.
  std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, in.verts.data(), nv, in.tris.data(), nt,
                          areas.data());
  if (!rcRasterizeTriangles(&ctx, in.verts.data(), nv, in.tris.data(), areas.data(), nt, *r.solid,
                            cfg.walkableClimb))
    return nullptr;
  // This filter can make a span walkable, while the next two only take that away, so it has to run
  // before them.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.solid);

  r.chf = rcAllocCompactHeightfield();
  if (!r.chf ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.chf))
    return nullptr;
  rcFreeHeightField(r.solid);
  // Cleared so that RecastScratch does not free the heightfield a second time.
  r.solid = nullptr;
  // Holes are cut before eroding, so agents keep their radius from obstacles too.
  for (const Hole& h : in.holes)
    if (h.verts.size() >= 9)
      rcMarkConvexPolyArea(&ctx, h.verts.data(), static_cast<int>(h.verts.size() / 3), h.hmin,
                           h.hmax, RC_NULL_AREA, *r.chf);
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf)) return nullptr;
  // The region builder reads this distance field, so it must exist first and must follow the
  // erosion that changes the walkable area.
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
  // Corner indices are 16 bits wide with 0xffff reserved, and Detour refuses such a mesh; testing
  // here gives the caller a reason in the log.
  if (r.pmesh->nverts >= 0xffff) {
    warn("navigation bake: the mesh has too many corners; raise the cell size");
    return nullptr;
  }
  // Detour's default query filter skips polygons whose flags are all zero, so without this no
  // query would find the mesh.
  for (int i = 0; i < r.pmesh->npolys; ++i)
    r.pmesh->flags[i] = r.pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

  dtNavMeshCreateParams p;
  // Zeroing leaves the optional inputs, such as off-mesh connections, empty.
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
  // Unlike the cell counts in `cfg`, Detour takes these three in metres.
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
  // Copied before init, which takes over the buffer and writes polygon links into it.
  if (tileCopy) tileCopy->assign(data, data + size);
  dtNavMesh* nav = dtAllocNavMesh();
  if (!nav || dtStatusFailed(nav->init(data, size, DT_TILE_FREE_DATA))) {
    // A failed init has not taken the buffer, so it is freed here; after success DT_TILE_FREE_DATA
    // makes the mesh free it.
    dtFree(data);
    dtFreeNavMesh(nav);
    return nullptr;
  }
  return nav;
}
}  // namespace

// `cellHeight` must not be null, since the bake writes it without a test; `tile` and `notes` may
// be.
dtNavMesh* BuildNavMesh(const NavMeshSettings& s, const BakeInput& in, float* cellHeight,
                        std::vector<unsigned char>* tile, std::vector<std::string>* notes) {
  return BakeTile(s, in, cellHeight, tile, notes);
}

// Works on a copy, so one saved tile can be used again and again. Only the mesh comes back: the
// voxel height reported by BuildNavMesh has to be kept beside the tile.
dtNavMesh* NavMeshFromTile(const std::vector<unsigned char>& tile) {
  if (tile.empty()) return nullptr;
  // The buffer must come from dtAlloc because Detour releases it with its own dtFree.
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
  if (!data) return nullptr;
  std::copy(tile.begin(), tile.end(), data);
  dtNavMesh* nav = dtAllocNavMesh();
  if (!nav || dtStatusFailed(nav->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
    dtFree(data);
    dtFreeNavMesh(nav);
    return nullptr;
  }
  return nav;
}

// Compares by bytes, so the same shapes gathered in another order give a different key. A
// NavMeshSettings member that pointed to data elsewhere would add its address, not its contents.
std::string BakeKey(const NavMeshSettings& s, const BakeInput& in) {
  std::string key;
  const auto put = [&key](const void* p, size_t n) {
    key.append(static_cast<const char*>(p), n);
  };
  put(&s, sizeof s);
  // Leading with the counts fixes where each array ends, so different inputs cannot run together
  // into the same bytes.
  const size_t counts[3] = {in.verts.size(), in.tris.size(), in.holes.size()};
  put(counts, sizeof counts);
  put(in.verts.data(), in.verts.size() * sizeof(float));
  put(in.tris.data(), in.tris.size() * sizeof(int));
  for (const Hole& h : in.holes) {
    const size_t n = h.verts.size();
    put(&n, sizeof n);
    put(h.verts.data(), n * sizeof(float));
    put(&h.hmin, sizeof h.hmin);
    put(&h.hmax, sizeof h.hmax);
  }
  return key;
}
BakeInput GatherBakeInput(const NavMeshSettings& settings,
                          const std::vector<const NavMeshSource*>& sources,
                          const std::vector<const NavMeshObstacle*>& obstacles) {
  BakeInput in;
  for (const NavMeshSource* s : sources) {
    if (s->shape == NavMeshSource::Shape::Box)
      AddBoxSource(*s, s->GameObject(), in);
    else
      AddTriangleSource(*s, s->GameObject(), in);
  }
  // With a climb of 0.4 and cells of 0.2, an obstacle whose bottom is at height 1.0 cuts ground
  // from 0.4 upward.
  const float climb = settings.agentMaxClimb + settings.cellHeight;
  for (const NavMeshObstacle* ob : obstacles)
    in.holes.push_back(ObstacleHole(*ob, ob->GameObject(), climb));
  for (size_t i = 0; i < in.verts.size(); ++i)
    if (!std::isfinite(in.verts[i])) {
      LogWarning("navigation bake: a source has a position that is not finite; no mesh");
      // Without triangles BakeTile returns null at its first check, before the bad position can
      // reach the bounds and grid size.
      in.tris.clear();
      break;
    }
  // Comes after all sources are in, because the lowest height is taken over the whole geometry.
  in.DropFloorUndersides(settings.cellHeight);
  return in;
}

}  // namespace dc
