// The navigation system's state and the Detour crowd's steering of walking agents.
#pragma once

// Internal to engine/nav: shared by the system (NavMeshSystem.cpp) and the agents' calls into
// it (NavMeshCrowd.cpp).

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <future>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBake.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"

#include "engine/nav/NavMeshSystem.h"

namespace dc {
namespace detail::nav {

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
inline Vec3 ToVec(const float* f) { return {f[0], f[1], f[2]}; }
inline bool Finite(Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
inline std::string Describe(Vec3 p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return buf;
}

inline float Sanitize(float v, float lo, bool* bad) {
  if (std::isfinite(v) && v >= lo) return v;
  *bad = true;
  return lo;
}

}  // namespace detail::nav

using namespace detail::nav;

struct NavMeshSystem::Impl {
  explicit Impl(World& w) : world(w) {}
  ~Impl() {
    Settle();
    FreeMesh();
  }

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
  // The last few bakes by their exact input, so loading a scene again (a replay, the next
  // level) reuses its mesh instead of voxelising the same ground once more.
  struct CachedBake {
    std::string key;
    std::vector<unsigned char> tile;
    float lift = 0;
  };
  std::vector<CachedBake> bakeCache;
  // A bake running on a worker thread (BakeAhead): its mesh, lift and log lines, put in place
  // by Settle before anything reads the mesh.
  struct BakeResult {
    std::string key;
    dtNavMesh* nav = nullptr;
    float lift = 0;
    std::vector<unsigned char> tile;
    std::vector<std::string> notes;
  };
  std::future<BakeResult> pendingBake;
  std::string pendingFailLine;  // logged when the background bake gives no mesh
  // What a bake reads from the world, gathered on the main thread.
  struct Gathered {
    BakeInput in;
    std::string key;
  };
  /// Reads the live sources and obstacles and drops the old mesh.
  Gathered Gather();
  /// Puts the cached mesh for `key` in place (`installed`: it has a query); false when none.
  bool FromCache(const std::string& key, bool* installed);
  /// Waits for a background bake and puts its mesh in place; nothing when none runs.
  void Settle();
  /// Puts a freshly built mesh in place (and keeps it in the cache); false without a mesh.
  bool Install(BakeResult result);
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

}  // namespace dc
