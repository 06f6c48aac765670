// The physics world's queries: colliders touching a sphere, the nearest one along a ray.
#include "engine/physics/PhysicsRecords.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace dc {
namespace detail {
namespace {

// Turns the sphere's centre into the box's axes and clamps it to the half extents, which gives the
// nearest point of the box. With half extents of 1 and a local centre of (3, 0, 0), that point is
// (1, 0, 0) and a radius of 2 just touches. A centre inside the box gives distance 0.
bool SphereTouchesBox(const Box& b, Vec3 center, float radius) {
  Vec3 d = b.r.Inverse() * (center - b.c);
  Vec3 q{Clamp(d.x, -b.h.x, b.h.x), Clamp(d.y, -b.h.y, b.h.y), Clamp(d.z, -b.h.z, b.h.z)};
  return (d - q).SqrLength() <= radius * radius;
}

/// Slab test in the box's axes; false when the origin is inside or the box is out of reach.
bool RayHitsBox(const Box& b, Vec3 origin, Vec3 dir, float maxDistance, float& t, Vec3& normal) {
  Quat inv = b.r.Inverse();
  Vec3 o = inv * (origin - b.c);
  Vec3 d = inv * dir;
  const float oa[3] = {o.x, o.y, o.z}, da[3] = {d.x, d.y, d.z}, ha[3] = {b.h.x, b.h.y, b.h.z};
  // An origin on the surface counts as inside too, so a ray does not hit the box it starts on.
  if (std::fabs(o.x) <= b.h.x && std::fabs(o.y) <= b.h.y && std::fabs(o.z) <= b.h.z) return false;
  float tmin = 0, tmax = maxDistance;
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    // The ray runs along this slab, and a division would blow up. Either it misses the box, or the
    // slab sets no limit.
    if (std::fabs(da[i]) < 1e-9f) {
      if (std::fabs(oa[i]) > ha[i]) return false;
      continue;
    }
    // With half extent 1, origin -5 and direction 1, the slab is entered at 4 and left at 6, and
    // the normal's sign is -1, back towards the origin.
    float t1 = (-ha[i] - oa[i]) / da[i], t2 = (ha[i] - oa[i]) / da[i];
    float s = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = s;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (axis < 0) return false;
  Vec3 n;
  (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
  t = tmin;
  normal = b.r * n;
  return true;
}

// Serves both broadphase tests. The broadphase knows a body as one object, so a body is opened
// into its members here and the callers test their boxes one by one.
struct Candidates : btBroadphaseRayCallback {
  std::vector<ColliderRec*> found;
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == kColliderTag) {
      found.push_back(static_cast<ColliderRec*>(const_cast<void*>(o->getUserPointer())));
    } else if (o->getUserIndex() == kBodyTag) {
      auto* b = static_cast<const BodyRec*>(o->getUserPointer());
      found.insert(found.end(), b->members.begin(), b->members.end());
    }
    return true;
  }
};


}  // namespace

std::vector<Collider*> OverlapSphereIn(btBroadphaseInterface& broadphase, Vec3 center,
                                       float radius) {
  Candidates cb;
  Vec3 r{radius, radius, radius};
  broadphase.aabbTest(B(center - r), B(center + r), cb);
  std::vector<ColliderRec*> hits;
  for (ColliderRec* rec : cb.found)
    if (!rec->retired && SphereTouchesBox(BoxOf(*rec), center, radius)) hits.push_back(rec);
  std::sort(hits.begin(), hits.end(), [](auto* x, auto* y) { return x->order < y->order; });
  // Sorting by creation order has put repeats of a record side by side, as unique needs.
  hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
  std::vector<Collider*> out;
  out.reserve(hits.size());
  for (ColliderRec* rec : hits) out.push_back(rec->collider);
  return out;
}

bool RaycastIn(btBroadphaseInterface& broadphase, Vec3 origin, Vec3 dir, float reach,
               RaycastHit& hit, bool triggers) {
  Candidates cb;
  btVector3 from = B(origin), to = B(origin + dir * reach);
  btVector3 d = B(dir);
  for (int i = 0; i < 3; ++i) {
    // A zero component gets a huge inverse instead of a division by zero.
    cb.m_rayDirectionInverse[i] = d[i] == 0 ? BT_LARGE_FLOAT : 1.0f / d[i];
    cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0;
  }
  cb.m_lambda_max = reach;
  broadphase.rayTest(from, to, cb);
  ColliderRec* best = nullptr;
  float bestT = 0;
  Vec3 bestN;
  for (ColliderRec* rec : cb.found) {
    if (rec->retired || (rec->trigger && !triggers)) continue;
    float t;
    Vec3 n;
    if (!RayHitsBox(BoxOf(*rec), origin, dir, reach, t, n)) continue;
    // The tie rule keeps the result independent of the order in which the broadphase reports
    // candidates.
    if (!best || t < bestT || (t == bestT && rec->order < best->order)) {
      best = rec;
      bestT = t;
      bestN = n;
    }
  }
  if (!best) return false;
  hit.collider = best->collider;
  hit.rigidbody = best->attached ? best->attached->rb : nullptr;
  hit.point = origin + dir * bestT;
  hit.normal = bestN;
  hit.distance = bestT;
  return true;
}

}  // namespace detail
}  // namespace dc
