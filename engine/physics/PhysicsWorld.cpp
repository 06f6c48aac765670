// The physics world: records of colliders and bodies, their sync with Bullet, and the fixed step
// with its contact events.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>

#include "engine/physics/BoxOverlap.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactPairing.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"

namespace dc {

using namespace detail;  // the records and their helpers (PhysicsRecords.h)
using detail::BodyRec;
using detail::ColliderRec;
using detail::Kind;
using detail::PhysicsAccess;
using detail::Pose;

namespace {

/// True when the object or an ancestor is inactive or waits for its destruction.
bool Leaving(const Object* o) {
  for (const Object* p = o; p; p = p->Parent())
    if (p->IsPendingDestroy() || !p->ActiveInHierarchy()) return true;
  return false;
}

/// The object's world pose, composed like Object::Position/Rotation/LossyScale; false when the
/// object is leaving the world.
bool PoseOf(const Object* o, Pose& out) {
  if (o->IsPendingDestroy() || !o->ActiveInHierarchy()) return false;
  Vec3 pos = o->LocalPosition();
  Quat rot = o->LocalRotation();
  Vec3 scale = o->LocalScale();
  // Goes from the parent up, applying scale, then rotation, then translation at every level. A
  // local position of (1, 0, 0) under an unrotated parent at (10, 0, 0) with scale 2 becomes (12,
  // 0, 0).
  for (const Object* p = o->Parent(); p; p = p->Parent()) {
    if (p->IsPendingDestroy() || !p->ActiveInHierarchy()) return false;
    pos = p->LocalRotation() * Scale(p->LocalScale(), pos) + p->LocalPosition();
    // Normalised at every level so that rounding does not build up in deep hierarchies.
    rot = (p->LocalRotation() * rot).Normalized();
    scale = Scale(p->LocalScale(), scale);
  }
  out.pos = pos;
  out.rot = rot;
  out.scale = scale;
  return true;
}

// Poses that fail this are kept from Bullet: a record keeps its last pose, or starts from the
// default one.
bool Usable(const Pose& p) { return Finite(p.pos) && Finite(p.rot) && Finite(p.scale); }

// Gives each mix of kind and trigger flag its own bit. A static solid is bit 0 (1), a dynamic
// solid bit 4 (16) and a dynamic trigger bit 5 (32). The order of the Kind values matters here.
int GroupBit(Kind k, bool trigger) { return 1 << (static_cast<int>(k) * 2 + (trigger ? 1 : 0)); }

// A trigger pair needs one side that is not static, while a solid pair needs a dynamic side. A
// kinematic trigger therefore pairs with a static collider, but a kinematic solid does not.
// Swapping the sides gives the same answer, so the masks built from this agree.
bool ShouldPair(Kind ka, bool ta, Kind kb, bool tb) {
  if (ta || tb) return ka != Kind::Static || kb != Kind::Static;
  return ka == Kind::Dynamic || kb == Kind::Dynamic;
}

// Collects the groups that ShouldPair accepts. A static solid gets 8 + 16 + 32 = 56: kinematic
// triggers, dynamic solids and dynamic triggers.
int MaskFor(Kind k, bool trigger) {
  int mask = 0;
  for (Kind k2 : {Kind::Static, Kind::Kinematic, Kind::Dynamic})
    for (bool t2 : {false, true})
      if (ShouldPair(k, trigger, k2, t2)) mask |= GroupBit(k2, t2);
  return mask;
}

/// The body a Bullet object belongs to for the same-body rule.
const BodyRec* OwnerOf(const btCollisionObject* o) {
  if (o->getUserIndex() == kBodyTag) return static_cast<const BodyRec*>(o->getUserPointer());
  // May be null, for a collider with no body on its object or above it.
  if (o->getUserIndex() == kColliderTag)
    return static_cast<const ColliderRec*>(o->getUserPointer())->attached;
  return nullptr;
}

/// For each layer, the layers kept apart from it (PhysicsWorld::KeepLayersApart).
struct LayerTable {
  std::array<uint32_t, 32> apart{};
  bool any = false;

  /// True when some layer of `a` meets some layer of `b` (each a set of layer bits).
  bool Meet(uint32_t a, uint32_t b) const {
    if (!any) return true;
    for (uint32_t rest = a; rest; rest &= rest - 1)
      if (b & ~apart[static_cast<size_t>(std::countr_zero(rest))]) return true;
    return false;
  }
};

/// The layers of a Bullet object: a stand-alone collider's, or those of a body's members.
uint32_t LayersOf(const btCollisionObject* o) {
  if (o->getUserIndex() == kBodyTag)
    return static_cast<const BodyRec*>(o->getUserPointer())->layerBits;
  if (o->getUserIndex() == kColliderTag)
    return static_cast<const ColliderRec*>(o->getUserPointer())->layerBit;
  return ~0u;
}

/// Our groups and the layers kept apart decide which pairs exist; colliders of one body never
/// pair.
struct PairFilter : btOverlapFilterCallback {
  const LayerTable* layers = nullptr;

  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const BodyRec* a = OwnerOf(o0);
    const BodyRec* b = OwnerOf(o1);
    if (a && a == b) return false;
    return layers->Meet(LayersOf(o0), LayersOf(o1));
  }
};

btTransform ToBullet(Vec3 pos, Quat rot) { return btTransform(BQ(rot), B(pos)); }

// The caller takes ownership of the shape. A smallest half extent of 0.1 gives a margin of 0.02;
// from 0.2 upwards the cap of 0.04 holds.
btBoxShape* MakeBox(Vec3 half) {
  auto* s = new btBoxShape(B(half));
  // The default margin would eat into small boxes.
  float m = std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z}));
  // A Bullet box takes its margin out of the inner box, so the outer size stays at `half`.
  s->setMargin(m);
  return s;
}

// Keeps the order of the remaining entries, which the members list depends on. A record that is
// not in the list is no error.
void EraseOne(std::vector<ColliderRec*>& list, ColliderRec* r) {
  auto it = std::find(list.begin(), list.end(), r);
  if (it != list.end()) list.erase(it);
}

// Bullet scales velocity by (1 - damping) to the power of the step, so this form makes it decay as
// exp(-drag * time). A drag of 1 gives about 0.632, which leaves about 37% of the speed after one
// second. Zero, negative and NaN drag give no damping.
float DampingOf(float drag) { return drag > 0 ? 1.0f - std::exp(-drag) : 0.0f; }

// Bullet multiplies forces and impulses by this factor, so a 0 stops them from acting along that
// world axis.
btVector3 LinearFactor(RigidbodyConstraints c) {
  using RC = RigidbodyConstraints;
  return {HasConstraint(c, RC::FreezePositionX) ? 0.0f : 1.0f,
          HasConstraint(c, RC::FreezePositionY) ? 0.0f : 1.0f,
          HasConstraint(c, RC::FreezePositionZ) ? 0.0f : 1.0f};
}

btVector3 AngularFactor(RigidbodyConstraints c) {
  using RC = RigidbodyConstraints;
  return {HasConstraint(c, RC::FreezeRotationX) ? 0.0f : 1.0f,
          HasConstraint(c, RC::FreezeRotationY) ? 0.0f : 1.0f,
          HasConstraint(c, RC::FreezeRotationZ) ? 0.0f : 1.0f};
}

/// Carries the physics world to the near callback, which decides trigger pairs itself.
struct Dispatcher : btCollisionDispatcher {
  using btCollisionDispatcher::btCollisionDispatcher;
  // Bullet's near callback is a plain function pointer without user data, so the world is reached
  // through the dispatcher. The Impl constructor sets it.
  PhysicsWorld::Impl* owner = nullptr;
};

// How far ahead of a moving box its broadphase volume reaches, in half-sizes of the box: a whole
// size, so a walker is filed again in the tree once in many steps.
constexpr btScalar kMotionLead = 2.0f;

/// Bullet's world, with a kinematic velocity update that skips the bodies whose inputs are the
/// ones of their last update (the same pose, standing still, and the same step), and that in a
/// step without a free body only moves a walking body's "last pose" on.
struct DynamicsWorld : btDiscreteDynamicsWorld {
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  const std::vector<std::unique_ptr<BodyRec>>* bodies = nullptr;
  bool freeBodies = true;  // a dynamic body takes part in this step (set before the step)
  bool lead = false;       // the scene allows the broadphase lead

  void saveKinematicState(btScalar step) override {
    for (const auto& rec : *bodies) {
      BodyRec& b = *rec;
      btRigidBody* body = b.body;
      if (b.retired || !body || !body->isKinematicObject() ||
          body->getActivationState() == ISLAND_SLEEPING)
        continue;
      const bool still = !b.moved;
      b.moved = false;
      if (still && b.stillSaved && step == b.savedStep) continue;
      if (!still && !freeBodies && step != 0) {
        // Only a free body's contacts read a kinematic body's velocity (its events' too, and
        // it never sleeps), so with none in the step the velocity is left as it was; the last
        // pose moves on, so the first step with a free body works out the one of that step.
        body->setInterpolationWorldTransform(body->getWorldTransform());
      } else {
        body->saveKinematicState(step);
      }
      b.stillSaved = still;
      b.savedStep = step;
    }
  }

  /// Bullet's box update of the active objects, except that a kinematic object standing where
  /// its box was last worked out keeps that box. It is still marked as updated in this stage,
  /// exactly as Bullet marks an unchanged box, so the broadphase trees (and with them the order
  /// in which pairs are found) stay the ones a full update gives.
  void updateAabbs() override {
    auto& bp = *static_cast<btDbvtBroadphase*>(getBroadphase());
    // With the lead a walking creature leaves its tree volume (a tree update and a search for
    // new pairs) every few steps, not every step; see PhysicsWorld::SetKinematicLead.
    bp.m_prediction = lead && !freeBodies ? kMotionLead : 0;
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* o = m_collisionObjects[i];
      if (!o->isActive()) continue;  // every box is not forced (see the constructor)
      BoundsMark* mark = MarkOf(o);
      if (!mark) {
        updateSingleAabb(o);
        continue;
      }
      auto* proxy = static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
      if (mark->obj == o && proxy && proxy->stage != btDbvtBroadphase::STAGECOUNT &&
          SameTransform(mark->at, o->getWorldTransform())) {
        ++bp.m_updates_call;
        Unlink(proxy, bp.m_stageRoots[proxy->stage]);
        proxy->stage = bp.m_stageCurrent;
        Link(proxy, bp.m_stageRoots[bp.m_stageCurrent]);
        continue;
      }
      updateSingleAabb(o);
      mark->obj = o;
      mark->at = o->getWorldTransform();
    }
  }

 private:
  // Kinematic bodies and stand-alone kinematic colliders keep a mark; all else is updated.
  static BoundsMark* MarkOf(btCollisionObject* o) {
    if (!o->isKinematicObject()) return nullptr;
    if (o->getUserIndex() == kBodyTag) return &static_cast<BodyRec*>(o->getUserPointer())->bounds;
    if (o->getUserIndex() == kColliderTag)
      return &static_cast<ColliderRec*>(o->getUserPointer())->bounds;
    return nullptr;
  }
  static bool SameTransform(const btTransform& a, const btTransform& b) {
    return std::memcmp(&a, &b, sizeof(btTransform)) == 0;
  }
  // The broadphase's stage lists, as btDbvtBroadphase keeps them.
  static void Unlink(btDbvtProxy* item, btDbvtProxy*& list) {
    if (item->links[0])
      item->links[0]->links[1] = item->links[1];
    else
      list = item->links[1];
    if (item->links[1]) item->links[1]->links[0] = item->links[0];
  }
  static void Link(btDbvtProxy* item, btDbvtProxy*& list) {
    item->links[0] = nullptr;
    item->links[1] = list;
    if (list) list->links[0] = item;
    list = item;
  }
};

/// The world box of a box shape placed at `t`.
OrientedBox BoxAt(const btTransform& t, const btBoxShape& shape) {
  OrientedBox box;
  box.center = V(t.getOrigin());
  // The columns of the basis are the box's axes in world space.
  for (int k = 0; k < 3; ++k) box.axis[k] = V(t.getBasis().getColumn(k));
  box.half = V(shape.getHalfExtentsWithMargin());
  return box;
}

/// Calls fn(record, box) for each collider of a Bullet object: a stand-alone collider, a body's
/// one box, or each box of a body's compound shape (in its members' order).
template <class Fn>
void ForEachBox(const btCollisionObject* o, Fn&& fn) {
  const btTransform& t = o->getWorldTransform();
  if (o->getUserIndex() == kColliderTag) {
    auto* r = static_cast<ColliderRec*>(const_cast<void*>(o->getUserPointer()));
    fn(r, BoxAt(t, *static_cast<const btBoxShape*>(o->getCollisionShape())));
    return;
  }
  if (o->getUserIndex() != kBodyTag) return;
  auto* b = static_cast<BodyRec*>(const_cast<void*>(o->getUserPointer()));
  // For a single member the body's transform already holds the box's offset, so it is the place of
  // the box itself.
  if (b->members.size() == 1) {
    fn(b->members.front(), BoxAt(t, *static_cast<const btBoxShape*>(o->getCollisionShape())));
  } else if (b->members.size() > 1) {
    auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
    // Child shapes and members are matched by index, which holds because RebuildBody adds the
    // children in members order. The smaller count keeps the walk inside both lists.
    const int n = std::min(compound->getNumChildShapes(), static_cast<int>(b->members.size()));
    for (int i = 0; i < n; ++i)
      fn(b->members[static_cast<size_t>(i)],
         BoxAt(t * compound->getChildTransform(i),
               *static_cast<const btBoxShape*>(compound->getChildShape(i))));
  }
}

// Reads the flag BuildStandalone sets on triggers. Bodies do not carry it, since a trigger never
// becomes a member.
bool IsTrigger(const btCollisionObject* o) { return !o->hasContactResponse(); }

}  // namespace

constexpr size_t kPairRoom = 1024;
constexpr size_t kSpareRecords = 256;
// Records kept ready from a scene's first step for colliders that first enter in play.
constexpr size_t kReadyRecords = 32;

struct PhysicsWorld::Impl {
  using Pair = TouchingPair<ColliderRec*>;
  using EventType = ContactChange;
  // The velocities are copied when the event is made, since an earlier handler can change or
  // remove a body before this event is delivered.
  struct Event {
    EventType type;
    ColliderRec* a;  // created first
    ColliderRec* b;
    Vec3 point;
    Vec3 velA, velB;
  };

  explicit Impl(World& w) : world(w) {
    // Room for the pairs and events of a busy scene from the start: a step in play that touches
    // more than ever before does not grow them.
    for (auto* list : {&pairs, &current, &triggerTouching}) list->reserve(kPairRoom);
    changes.reserve(kPairRoom);
    spareColliders.reserve(kSpareRecords);
    events.reserve(kPairRoom);
    delivering.reserve(kPairRoom);
    dispatcher.owner = this;
    dispatcher.setNearCallback(&NearCallback);
    filter.layers = &layers;
    dynamics.bodies = &bodies;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    dynamics.setGravity(B(gravity));
    // Sleeping static colliders keep their boxes; the sync updates a moved one itself.
    dynamics.setForceUpdateAllAabbs(false);
  }

  // Clears the components' links so that they do not point at freed records, then takes the Bullet
  // objects out. This body runs before the members are destroyed, so `dynamics` is still there.
  // Retired records have already given up both.
  ~Impl() {
    for (auto& b : bodies)
      if (!b->retired) {
        PhysicsAccess::Rec(*b->rb) = nullptr;
        DropBody(*b);
      }
    for (auto& c : colliders)
      if (!c->retired) {
        PhysicsAccess::Rec(*c->collider) = nullptr;
        DropObject(*c);
      }
  }

  World& world;
  LayerTable layers;
  PairFilter filter;
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // Keeps pointers to the four objects declared above it, so it has to be declared after them;
  // that way it is also destroyed before them.
  DynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  Vec3 gravity{0, -9.81f, 0};

  std::vector<std::unique_ptr<ColliderRec>> colliders;  // order of entering the world
  std::vector<std::unique_ptr<ColliderRec>> spareColliders;  // retired, for reuse
  bool readySpares = true;  // the next step makes kReadyRecords spares (a scene's first step)
  std::vector<std::unique_ptr<BodyRec>> bodies;
  std::unordered_map<const Object*, BodyRec*> bodyByObject;
  int liveColliders = 0, liveBodies = 0;
  bool structureDirty = false;
  bool retiredAny = false;

  // GatherPairs fills `current`, DiffPairs compares it with `pairs` and then swaps the two.
  std::vector<Pair> pairs, current;   // touching pairs after the last step, sorted by key
  std::vector<Pair> triggerTouching;  // trigger pairs the step's near callback found
  std::vector<ContactEvent<ColliderRec*>> changes;
  std::vector<Event> events, delivering;

  // ---- records ----

  void MarkDirty(ColliderRec& r) {
    r.dirty = true;
    // Without this the record's own flag would go unnoticed, as RebuildDirty looks at this one
    // first.
    structureDirty = true;
  }
  void MarkDirty(BodyRec& b) {
    b.dirty = true;
    structureDirty = true;
  }

  // Starts at the object itself, so its own body wins over an ancestor's. It reads the map and not
  // the records' `attached`, so the answer holds even while rebuilds are pending.
  BodyRec* FindBody(const Object* o) const {
    for (const Object* p = o; p; p = p->Parent()) {
      auto it = bodyByObject.find(p);
      if (it != bodyByObject.end()) return it->second;
    }
    return nullptr;
  }

  // The object leaves the world before it is deleted, and the shape goes last because the object
  // uses it. Members have neither, and calling this twice does no harm.
  void DropObject(ColliderRec& r) {
    if (r.obj) {
      dynamics.removeCollisionObject(r.obj);
      delete r.obj;
      r.obj = nullptr;
    }
    delete r.shape;
    r.shape = nullptr;
  }

  // The order matters: the body goes before its shapes, and a compound before the boxes it refers
  // to. `shape` is a plain pointer into one of the two owners, so it is just cleared.
  void DropBody(BodyRec& b) {
    if (b.body) {
      dynamics.removeRigidBody(b.body);
      delete b.body;
      b.body = nullptr;
    }
    b.shape = nullptr;
    b.ownShape.reset();
    b.boxes.clear();
  }

  // The component's link is cleared first thing, so a later Remove finds no record and a later Add
  // makes a new one.
  void Retire(ColliderRec& r) {
    if (r.retired) return;
    r.retired = true;
    retiredAny = true;
    --liveColliders;
    if (r.collider) PhysicsAccess::Rec(*r.collider) = nullptr;
    r.collider = nullptr;
    DropObject(r);
    if (BodyRec* b = r.attached) {
      EraseOne(b->attached, &r);
      // The body's shape still contains this collider's box, so the body has to be rebuilt without
      // it.
      if (r.member) {
        EraseOne(b->members, &r);
        MarkDirty(*b);
      }
    }
    r.attached = nullptr;
    r.member = false;
  }

  void Retire(BodyRec& b) {
    if (b.retired) return;
    b.retired = true;
    retiredAny = true;
    --liveBodies;
    if (b.rb) PhysicsAccess::Rec(*b.rb) = nullptr;
    b.rb = nullptr;
    DropBody(b);
    auto it = bodyByObject.find(b.object);
    // Removes the entry just when it is this record's own.
    if (it != bodyByObject.end() && it->second == &b) bodyByObject.erase(it);
    std::vector<ColliderRec*> list;
    // Takes the list away first, because the loop below can retire colliders. Their `attached` is
    // cleared before that, so Retire does not reach back into this body.
    list.swap(b.attached);
    b.members.clear();
    for (ColliderRec* r : list) {
      r->attached = nullptr;
      r->member = false;
      // Colliders leaving with the body go now; the others fall back to an ancestor's body.
      if (Leaving(r->object))
        Retire(*r);
      else
        MarkDirty(*r);
    }
  }

  /// Still in the world; a collider whose object has just been asked to go leaves now.
  bool Alive(ColliderRec& r) {
    if (r.retired) return false;
    if (Leaving(r.object)) {
      // The body goes first and takes its leaving colliders along, normally including `r`. The
      // Retire below then returns at once.
      if (r.attached && Leaving(r.attached->object)) Retire(*r.attached);
      Retire(r);
      return false;
    }
    return true;
  }

  // ---- Bullet objects ----

  struct Fields {
    Vec3 center, size;
  };
  /// The collider's centre and size, with a log line (once) and a safe value for bad ones.
  Fields FieldsOf(ColliderRec& r) {
    Fields f{r.collider->center, r.box->size};
    // The fallback is per field: a bad centre becomes zero and a bad size becomes one, while a
    // good value beside it is kept.
    if (Finite(f.center) && Finite(f.size)) return f;
    if (!r.warnedShape)
      LogWarning("BoxCollider on '" + r.object->Name() + "': centre and size must be finite");
    r.warnedShape = true;
    if (!Finite(f.center)) f.center = Vec3{};
    if (!Finite(f.size)) f.size = Vec3::One();
    return f;
  }

  /// The object's pose for Bullet, or false (with one log line) when it is not finite.
  bool PoseFor(const Object* o, const Pose& p, bool& warned) {
    if (Usable(p)) return true;
    if (!warned) LogWarning("'" + o->Name() + "' has no finite place; physics keeps its last one");
    warned = true;
    return false;
  }

  void BuildStandalone(ColliderRec& r) {
    DropObject(r);
    Kind kind = KindOf(r.attached);
    r.shape = MakeBox(HalfExtents(r, r.pose.scale));
    r.obj = new btCollisionObject();
    r.bounds.obj = nullptr;  // a new object may sit at the address of the one it replaces
    r.obj->setCollisionShape(r.shape);
    r.obj->setUserPointer(&r);
    r.obj->setUserIndex(kColliderTag);
    int flags = kind == Kind::Static ? btCollisionObject::CF_STATIC_OBJECT
                                     : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r.obj->setCollisionFlags(flags);
    r.obj->setWorldTransform(
        ToBullet(r.pose.pos + r.pose.rot * Scale(r.pose.scale, r.center), r.pose.rot));
    // A static collider sleeps: only moving things test against it.
    r.obj->forceActivationState(kind == Kind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    dynamics.addCollisionObject(r.obj, GroupBit(kind, r.trigger), MaskFor(kind, r.trigger));
  }

  void RebuildCollider(ColliderRec& r) {
    r.dirty = false;
    r.trigger = r.collider->isTrigger;
    r.layer = r.collider->layer;
    if (r.layer < 0 || r.layer > 31) {
      if (!r.warnedLayer)
        LogWarning("Collider on '" + r.object->Name() + "': layer " + std::to_string(r.layer) +
                   " is outside 0..31; it counts as layer 0");
      r.warnedLayer = true;
      r.layerBit = 1;
    } else {
      r.layerBit = 1u << r.layer;
    }
    Fields f = FieldsOf(r);
    r.center = f.center;
    r.size = f.size;
    BodyRec* a = FindBody(r.object);
    bool member = a && a->object == r.object && !r.trigger;
    if (r.attached != a) {
      if (BodyRec* old = r.attached) {
        EraseOne(old->attached, &r);
        if (r.member) {
          EraseOne(old->members, &r);
          MarkDirty(*old);
        }
      }
      r.member = false;
      r.attached = a;
      if (a) a->attached.push_back(&r);
    }
    if (member) {
      if (!r.member) {
        DropObject(r);
        auto& m = a->members;
        m.insert(std::upper_bound(m.begin(), m.end(), &r,
                                  [](auto* x, auto* y) { return x->order < y->order; }),
                 &r);
        r.member = true;
      }
      MarkDirty(*a);
    } else {
      if (r.member) {
        EraseOne(a->members, &r);
        MarkDirty(*a);
        r.member = false;
      }
      BuildStandalone(r);
    }
  }

  // Bullet's origin is the centre of mass, which for a single box is the box's centre. With a
  // centre of (0, 1, 0) and scale 2 the offset is (0, 2, 0), so an unrotated object at height 5
  // has its Bullet body at 7. WriteBack takes the offset off again.
  btTransform BodyTransform(const BodyRec& b) const {
    return ToBullet(b.pose.pos + b.pose.rot * b.offset, b.pose.rot);
  }

  // The flag is needed besides the value, because Bullet gives its world gravity to bodies without
  // the flag when they are added or the world's gravity changes.
  void ApplyGravity(BodyRec& b) {
    btRigidBody* body = b.body;
    if (b.gravity) {
      body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      body->setGravity(B(gravity));
    } else {
      body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body->setGravity(btVector3(0, 0, 0));
    }
  }

  // A tiny positive mass such as 0.0001 is raised to 0.001 without a word; zero, negative and
  // non-finite masses give 0.001 and one warning. `b.mass` keeps the raw value, so PollProperties
  // compares like with like.
  float SafeMass(BodyRec& b) {
    float m = b.mass;
    if (std::isfinite(m) && m > 0) return std::max(m, kMinMass);
    if (!b.warnedMass) {
      LogWarning("Rigidbody on '" + b.object->Name() + "': mass " + std::to_string(m) +
                 " is not positive; using " + std::to_string(kMinMass));
      b.warnedMass = true;
    }
    return kMinMass;
  }

  // Needs both the shape and the body in place, because the inertia comes from the shape.
  void SetMass(BodyRec& b) {
    btVector3 inertia(0, 0, 0);
    float m = SafeMass(b);
    b.shape->calculateLocalInertia(m, inertia);
    b.body->setMassProps(m, inertia);
    // setMassProps changes the inertia in the body's own axes; this carries it over to world axes.
    b.body->updateInertiaTensor();
    // Bullet stores gravity as a force, mass times acceleration, so it has to be set again for the
    // new mass.
    ApplyGravity(b);
  }

  void RebuildBody(BodyRec& b) {
    b.dirty = false;
    Rigidbody& rb = *b.rb;
    bool hadBody = b.body != nullptr;
    btVector3 lin = hadBody ? b.body->getLinearVelocity() : B(rb.velocity);
    btVector3 ang = hadBody ? b.body->getAngularVelocity() : B(rb.angularVelocity * kDeg2Rad);
    bool wasKinematic = b.kinematic;
    DropBody(b);

    b.kinematic = rb.isKinematic;
    b.gravity = rb.useGravity;
    b.mass = rb.mass;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.constraints = rb.constraints;
    if (hadBody && wasKinematic && !b.kinematic) {
      // A body let go keeps the velocity the game gave it, not its last sweep.
      lin = B(rb.velocity);
      ang = B(rb.angularVelocity * kDeg2Rad);
    }
    b.vel = rb.velocity;
    b.angVel = rb.angularVelocity;

    b.offset = Vec3{};
    if (b.members.empty()) {
      // Without a solid collider the body still moves, but touches nothing.
      b.ownShape = std::make_unique<btSphereShape>(kPlaceholderRadius);
      b.shape = b.ownShape.get();
    } else if (b.members.size() == 1) {
      ColliderRec& m = *b.members.front();
      Fields f = FieldsOf(m);
      m.center = f.center;
      m.size = f.size;
      b.boxes.emplace_back(MakeBox(HalfExtents(m, b.pose.scale)));
      b.shape = b.boxes.back().get();
      b.offset = Scale(b.pose.scale, m.center);
    } else {
      auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.members.size()));
      for (ColliderRec* m : b.members) {
        Fields f = FieldsOf(*m);
        m->center = f.center;
        m->size = f.size;
        b.boxes.emplace_back(MakeBox(HalfExtents(*m, b.pose.scale)));
        compound->addChildShape(ToBullet(Scale(b.pose.scale, m->center), Quat{}),
                                b.boxes.back().get());
      }
      b.shape = compound.get();
      b.ownShape = std::move(compound);
    }

    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.shape);
    info.m_startWorldTransform = BodyTransform(b);
    b.body = new btRigidBody(info);
    b.bounds.obj = nullptr;  // a new body may sit at the address of the one it replaces
    b.moved = true;
    b.stillSaved = false;
    btRigidBody* body = b.body;
    body->setUserPointer(&b);
    body->setUserIndex(kBodyTag);
    Kind kind = KindOf(&b);
    if (b.kinematic) {
      // Massless bodies start out static; a kinematic one must be swept and given velocity.
      body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                              btCollisionObject::CF_KINEMATIC_OBJECT);
      body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
      SetMass(b);
      if (!b.members.empty()) {
        // A fast small body (a bullet) is swept, so it stops at what it meets instead of
        // stepping past it; slower ones never pay for the sweep.
        float smallest = std::numeric_limits<float>::max();
        for (auto& box : b.boxes) {
          btVector3 h = box->getHalfExtentsWithMargin();
          smallest = std::min({smallest, h.x(), h.y(), h.z()});
        }
        body->setCcdMotionThreshold(smallest);
        body->setCcdSweptSphereRadius(0.9f * smallest);
      }
    }
    if (!b.gravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setDamping(DampingOf(b.drag), DampingOf(b.angularDrag));
    body->setLinearFactor(LinearFactor(b.constraints));
    body->setAngularFactor(AngularFactor(b.constraints));
    int group = b.members.empty() ? 0 : GroupBit(kind, false);
    int mask = b.members.empty() ? 0 : MaskFor(kind, false);
    b.layerBits = 0;
    for (const ColliderRec* m : b.members) b.layerBits |= m->layerBit;
    dynamics.addRigidBody(body, group, mask);
    if (!b.kinematic) {
      ApplyGravity(b);
      body->setLinearVelocity(lin);
      body->setAngularVelocity(ang);
    }
  }

  /// Every live collider and body built again before the next step or query, so Bullet finds
  /// their pairs afresh.
  void MarkAllDirty() {
    for (auto& r : colliders)
      if (!r->retired) MarkDirty(*r);
    for (auto& b : bodies)
      if (!b->retired) MarkDirty(*b);
  }

  void RebuildDirty() {
    if (!structureDirty) return;
    // Colliders come before bodies: rebuilding a collider edits the member lists and can mark
    // bodies dirty, and the second loop picks those up. Rebuilding a body marks nothing, so one
    // pass of each is enough and the flag can be cleared at the end.
    for (size_t i = 0; i < colliders.size(); ++i) {
      ColliderRec& r = *colliders[i];
      if (r.dirty && !r.retired) RebuildCollider(r);
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
      BodyRec& b = *bodies[i];
      if (b.dirty && !b.retired) RebuildBody(b);
    }
    structureDirty = false;
  }

  // ---- the step ----

  /// Field changes that need a rebuild, and requested moves (before the transform sync).
  void PollStructure() {
    for (size_t i = 0; i < bodies.size(); ++i) {
      BodyRec& b = *bodies[i];
      if (b.retired) continue;
      // Writes requested moves into the object's transform, so SyncPoses sees them as ordinary
      // movement in this same step.
      PhysicsAccess::ApplyMoves(*b.rb, *b.object);
      if (b.rb->isKinematic != b.kinematic) {
        MarkDirty(b);
        for (ColliderRec* r : b.attached)
          if (!r->member) MarkDirty(*r);
      }
    }
  }

  /// Brings Bullet into line with the transforms and collider fields. With `forQuery` the
  /// broadphase boxes of moved things are refreshed too (the step refreshes its own).
  void SyncPoses(bool forQuery) {
    for (size_t i = 0; i < colliders.size(); ++i) {
      ColliderRec& r = *colliders[i];
      if (r.retired) continue;
      if (r.collider->isTrigger != r.trigger || r.collider->layer != r.layer) MarkDirty(r);
      Fields f = FieldsOf(r);
      if (r.member) {
        // The body carries the pose; a changed shape rebuilds it.
        if (f.center != r.center || f.size != r.size) MarkDirty(*r.attached);
        continue;
      }
      Pose p;
      if (!PoseOf(r.object, p)) {
        Retire(r);
        continue;
      }
      if (!PoseFor(r.object, p, r.warnedPose)) continue;
      if (r.object->Parent() && FindBody(r.object) != r.attached) MarkDirty(r);
      if (f.size != r.size || p.scale != r.pose.scale) MarkDirty(r);
      if (r.dirty) {
        r.pose = p;
        continue;
      }
      if (p == r.pose && f.center == r.center) continue;
      r.pose = p;
      r.center = f.center;
      r.obj->setWorldTransform(ToBullet(p.pos + p.rot * Scale(p.scale, r.center), p.rot));
      if (forQuery || !r.attached) dynamics.updateSingleAabb(r.obj);
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
      BodyRec& b = *bodies[i];
      if (b.retired) continue;
      Pose p;
      if (!PoseOf(b.object, p)) {
        Retire(b);
        continue;
      }
      if (!PoseFor(b.object, p, b.warnedPose)) continue;
      if (p.scale != b.pose.scale) MarkDirty(b);
      if (b.dirty) {
        b.pose = p;
        continue;
      }
      if (p == b.pose) {
        if (forQuery && !b.kinematic && b.body->isActive()) dynamics.updateSingleAabb(b.body);
        continue;
      }
      float jump = Distance(p.pos, b.pose.pos);
      b.pose = p;
      btTransform t = BodyTransform(b);
      b.body->setWorldTransform(t);
      b.moved = true;
      // A dynamic body moved by the game is placed there; so is a kinematic one that jumped.
      if (!b.kinematic || jump > kTeleportDistance) b.body->setInterpolationWorldTransform(t);
      if (!b.kinematic) b.body->activate(true);
      if (forQuery) dynamics.updateSingleAabb(b.body);
    }
  }

  /// Field changes applied in place, and the forces of this step; notes whether a free body
  /// takes part in it.
  void PollProperties() {
    bool free = false;
    for (size_t i = 0; i < bodies.size(); ++i) {
      BodyRec& b = *bodies[i];
      if (b.retired) continue;
      Rigidbody& rb = *b.rb;
      btRigidBody* body = b.body;
      if (body && !body->isStaticOrKinematicObject()) free = true;
      if (rb.useGravity != b.gravity) {
        b.gravity = rb.useGravity;
        if (!b.kinematic) {
          ApplyGravity(b);
          body->activate(true);
        }
      }
      if (rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
        body->setDamping(DampingOf(b.drag), DampingOf(b.angularDrag));
      }
      if (rb.constraints != b.constraints) {
        b.constraints = rb.constraints;
        body->setLinearFactor(LinearFactor(b.constraints));
        body->setAngularFactor(AngularFactor(b.constraints));
        body->activate(true);
      }
      Vec3& force = PhysicsAccess::Force(rb);
      Vec3& torque = PhysicsAccess::Torque(rb);
      if (!b.kinematic) {
        if (rb.mass != b.mass) {
          b.mass = rb.mass;
          SetMass(b);
        }
        if (rb.velocity != b.vel) {
          if (Finite(rb.velocity)) {
            body->setLinearVelocity(B(rb.velocity));
            body->activate(true);
          } else {
            LogWarning("Rigidbody on '" + b.object->Name() + "': velocity is not finite");
            rb.velocity = b.vel;
          }
          b.vel = rb.velocity;
        }
        if (rb.angularVelocity != b.angVel) {
          if (Finite(rb.angularVelocity)) {
            body->setAngularVelocity(B(rb.angularVelocity * kDeg2Rad));
            body->activate(true);
          } else {
            LogWarning("Rigidbody on '" + b.object->Name() + "': angular velocity is not finite");
            rb.angularVelocity = b.angVel;
          }
          b.angVel = rb.angularVelocity;
        }
        if (force != Vec3{} && Finite(force)) {
          body->applyCentralForce(B(force));
          body->activate(true);
        }
        if (torque != Vec3{} && Finite(torque)) {
          body->applyTorque(B(torque));
          body->activate(true);
        }
      }
      b.preVel = b.kinematic ? Vec3{} : b.vel;
      force = torque = Vec3{};
    }
    dynamics.freeBodies = free;
  }

  void WriteBack() {
    for (size_t i = 0; i < bodies.size(); ++i) {
      BodyRec& b = *bodies[i];
      if (b.retired || b.kinematic) continue;
      btRigidBody* body = b.body;
      // A sleeping body has not moved, so its object's transform is left alone.
      if (body->isActive()) {
        const btTransform& t = body->getWorldTransform();
        Quat q = Q(t.getRotation());
        b.object->SetRotation(q);
        // Undoes the shift from BodyTransform: Bullet holds the box's centre, while the object
        // wants its own origin.
        b.object->SetPosition(V(t.getOrigin()) - q * b.offset);
        // Reads the pose back through the hierarchy instead of copying Bullet's. Rounding in the
        // change to local values would otherwise look like a move by the game in the next
        // SyncPoses.
        PoseOf(b.object, b.pose);
      }
      // Sets field and record to the same value, so that PollProperties can tell a later write
      // from the step's own result.
      b.vel = b.rb->velocity = V(body->getLinearVelocity());
      b.angVel = b.rb->angularVelocity = V(body->getAngularVelocity()) * kRad2Deg;
    }
  }

  void Purge() {
    if (!retiredAny) return;
    retiredAny = false;
    auto gone = [](const Pair& p) { return p.first->retired || p.second->retired; };
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(), gone), pairs.end());
    // Retired records are kept for the next colliders that come (a creature's collider switched
    // back on in play), so that does not allocate.
    for (auto& r : colliders)
      if (r->retired && spareColliders.size() < spareColliders.capacity())
        spareColliders.push_back(std::move(r));
    colliders.erase(std::remove_if(colliders.begin(), colliders.end(),
                                   [](const auto& r) { return !r || r->retired; }),
                    colliders.end());
    bodies.erase(
        std::remove_if(bodies.begin(), bodies.end(), [](const auto& b) { return b->retired; }),
        bodies.end());
  }

  // `index` is the child box a contact point names. It counts just for a compound; a body with one
  // member returns that member whatever the index is, and an index out of range gives nullptr.
  static ColliderRec* Resolve(const btCollisionObject* o, int index) {
    if (o->getUserIndex() == kColliderTag)
      return static_cast<ColliderRec*>(const_cast<void*>(o->getUserPointer()));
    if (o->getUserIndex() != kBodyTag) return nullptr;
    auto* b = static_cast<BodyRec*>(const_cast<void*>(o->getUserPointer()));
    if (b->members.size() == 1) return b->members.front();
    if (index >= 0 && index < static_cast<int>(b->members.size())) return b->members[index];
    return nullptr;
  }

  static bool IsCompound(const btCollisionObject* o) {
    return o->getUserIndex() == kBodyTag &&
           static_cast<const BodyRec*>(o->getUserPointer())->members.size() > 1;
  }

  void AddPair(ColliderRec* a, ColliderRec* b, Vec3 point) {
    if (a == b || (a->attached && a->attached == b->attached)) return;
    // A body's members may sit on several layers: its pair with another object is kept for
    // the members that meet it.
    if (!layers.Meet(a->layerBit, b->layerBit)) return;
    bool trigger = a->trigger || b->trigger;
    if (trigger ? (!a->attached && !b->attached)
                : (KindOf(a->attached) != Kind::Dynamic && KindOf(b->attached) != Kind::Dynamic))
      return;
    current.push_back(Pair::Of(a, a->order, b, b->order, trigger, point));
  }

  /// Bullet's near callback: solid pairs go to its narrowphase; a pair with a trigger is
  /// decided here by the boxes' overlap, without contact points. A pair Bullet would not test
  /// now (both sides at rest) keeps what it was after the last step.
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d,
                           const btDispatcherInfo& info) {
    auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!IsTrigger(o0) && !IsTrigger(o1)) {
      btCollisionDispatcher::defaultNearCallback(pair, d, info);
      return;
    }
    static_cast<Dispatcher&>(d).owner->TriggerPair(o0, o1, d.needsCollision(o0, o1));
  }

  // Compares every box of one object with every box of the other, so a trigger over a body with
  // three boxes can give three pairs, one per member. It runs inside stepSimulation, while `pairs`
  // still holds the last step's result.
  void TriggerPair(const btCollisionObject* o0, const btCollisionObject* o1, bool test) {
    ForEachBox(o0, [&](ColliderRec* a, const OrientedBox& boxA) {
      ForEachBox(o1, [&](ColliderRec* b, const OrientedBox& boxB) {
        if (test) {
          if (BoxesOverlap(boxA, boxB))
            triggerTouching.push_back(
                Pair::Of(a, a->order, b, b->order, true, (boxA.center + boxB.center) * 0.5f));
          return;
        }
        const Pair p = Pair::Of(a, a->order, b, b->order, true, {});
        // The binary search relies on `pairs` being sorted by key, as SortTouching leaves it.
        auto it = std::lower_bound(pairs.begin(), pairs.end(), p,
                                   [](const Pair& x, const Pair& y) { return x.key < y.key; });
        // The entry must also have been a trigger pair; a solid contact with the same key says
        // nothing about trigger overlap.
        if (it != pairs.end() && it->key == p.key && it->trigger) triggerTouching.push_back(*it);
      });
    });
  }

  void GatherPairs() {
    current.clear();
    for (const Pair& p : triggerTouching) AddPair(p.first, p.second, p.point);
    triggerTouching.clear();
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      int points = m->getNumContacts();
      // Bullet can keep a manifold without contact points for objects that are merely near each
      // other.
      if (points == 0) continue;
      const btCollisionObject* o0 = m->getBody0();
      const btCollisionObject* o1 = m->getBody1();
      // Without a compound the whole manifold is about one pair of colliders, so the first point
      // that is close enough settles it. A gap of 0.005 counts as touching, 0.02 does not, and
      // overlap has a negative distance and counts.
      if (!IsCompound(o0) && !IsCompound(o1)) {
        ColliderRec* a = Resolve(o0, -1);
        ColliderRec* b = Resolve(o1, -1);
        if (!a || !b) continue;
        for (int k = 0; k < points; ++k) {
          const btManifoldPoint& pt = m->getContactPoint(k);
          if (pt.getDistance() <= kContactSlop) {
            AddPair(a, b, V((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f));
            break;
          }
        }
        continue;
      }
      // With a compound, points of one manifold can belong to different child boxes, so each is
      // resolved by itself. Repeats of a pair are removed by SortTouching.
      for (int k = 0; k < points; ++k) {
        const btManifoldPoint& pt = m->getContactPoint(k);
        ColliderRec* a = Resolve(o0, pt.m_index0);
        ColliderRec* b = Resolve(o1, pt.m_index1);
        if (!a || !b) continue;
        if (pt.getDistance() <= kContactSlop)
          AddPair(a, b, V((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f));
      }
    }
    // PairContacts walks both lists in step and needs them sorted and free of repeats.
    SortTouching(current);
  }

  // A collider without a body stands still. A kinematic body's velocity is the one Bullet derived
  // from its poses; a dynamic body's is the one from before the step, as contact has already
  // changed the current one.
  Vec3 VelocityOf(const ColliderRec& r) const {
    const BodyRec* b = r.attached;
    if (!b) return {};
    return b->kinematic ? V(b->body->getLinearVelocity()) : b->preVel;
  }

  /// Leaves and enters since the last step (ContactPairing.h), with the bodies' velocities of
  /// this moment for the enters.
  void DiffPairs() {
    PairContacts(pairs, current, changes);
    events.clear();
    for (const auto& c : changes) {
      const bool enter = c.change != ContactChange::TriggerExit;
      events.push_back({c.change, c.first, c.second, c.point, enter ? VelocityOf(*c.first) : Vec3{},
                        enter ? VelocityOf(*c.second) : Vec3{}});
    }
    // `pairs` is now the base for the next step; the old list in `current` is cleared by
    // GatherPairs.
    pairs.swap(current);
  }

  // Describes the contact from one side. If the other collider falls at (0, -5, 0) and this one
  // rests, the relative velocity is (0, -5, 0); the call for the other side swaps the velocities
  // and gets (0, 5, 0).
  static Collision CollisionFor(const ColliderRec& other, Vec3 point, Vec3 otherVel, Vec3 ownVel) {
    Collision c;
    c.collider = other.collider;
    c.gameObject = other.object;
    c.rigidbody = other.attached ? other.attached->rb : nullptr;
    c.point = point;
    c.relativeVelocity = otherVel - ownVel;
    return c;
  }

  void Deliver() {
    if (events.empty()) return;
    // Handlers may add, remove or move colliders and even run queries; walk a snapshot.
    delivering.swap(events);
    for (const Event& e : delivering) {
      // An earlier handler may have removed either side. The records can still be read, because a
      // retired one stays allocated until Purge.
      if (!Alive(*e.a) || !Alive(*e.b)) continue;
      switch (e.type) {
        case EventType::TriggerEnter:
          e.a->object->SendTriggerEnter(*e.b->collider);
          // The first handler may have destroyed or disabled either collider, so both are checked
          // again before the second side is told.
          if (Alive(*e.a) && Alive(*e.b)) e.b->object->SendTriggerEnter(*e.a->collider);
          break;
        case EventType::TriggerExit:
          e.a->object->SendTriggerExit(*e.b->collider);
          if (Alive(*e.a) && Alive(*e.b)) e.b->object->SendTriggerExit(*e.a->collider);
          break;
        case EventType::CollisionEnter:
          e.a->object->SendCollisionEnter(CollisionFor(*e.b, e.point, e.velB, e.velA));
          if (Alive(*e.a) && Alive(*e.b))
            e.b->object->SendCollisionEnter(CollisionFor(*e.a, e.point, e.velA, e.velB));
          break;
      }
    }
    delivering.clear();
  }

  // The order carries the result. Requested moves go into transforms, transforms into Bullet, and
  // rebuilds finish before properties and forces are applied to the bodies. WriteBack comes before
  // Deliver so that handlers see the new poses. Purge comes before the pairs are compared, so a
  // collider that has left causes no exit event.
  void Step(float dt) {
    PollStructure();
    SyncPoses(false);
    RebuildDirty();
    PollProperties();
    // With 0 substeps Bullet advances by exactly `dt` once, without its own clock or
    // interpolation.
    dynamics.stepSimulation(dt, 0);
    WriteBack();
    Purge();
    GatherPairs();
    DiffPairs();
    Deliver();
  }

  // Requested moves are not applied here, so a query does not see them before the next step.
  // Rebuilt objects get a current broadphase box when they are added.
  void Sync() {
    SyncPoses(true);
    RebuildDirty();
  }

  // ---- queries (PhysicsQueries.cpp), on poses brought up to date first ----

  std::vector<Collider*> OverlapSphere(Vec3 center, float radius) {
    // A radius of 0 is allowed and tests a single point.
    if (!Finite(center) || !std::isfinite(radius) || radius < 0) {
      LogWarning("OverlapSphere: centre and radius must be finite and the radius not negative");
      return {};
    }
    Sync();
    return detail::OverlapSphereIn(broadphase, center, radius);
  }

  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, bool triggers) {
    Vec3 dir = direction.Normalized();
    // An infinite distance is allowed and cut to kFarRay (100000) below. A NaN has to be caught
    // here, because it would pass the comparison with zero.
    if (!Finite(origin) || !Finite(direction) || dir == Vec3{} || std::isnan(maxDistance)) {
      LogWarning("Raycast: origin and direction must be finite and the direction not zero");
      return false;
    }
    if (maxDistance <= 0) return false;
    Sync();
    return detail::RaycastIn(broadphase, origin, dir, std::min(maxDistance, kFarRay), hit,
                             triggers);
  }
};

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(World&, float dt) {
  // The first step of a scene, after its load, makes the records that colliders switched on in
  // play (the fire's) will take, so they do not allocate then.
  if (impl_->readySpares) {
    impl_->readySpares = false;
    while (impl_->spareColliders.size() < kReadyRecords)
      impl_->spareColliders.push_back(std::make_unique<ColliderRec>());
  }
  if (dt > 0 && std::isfinite(dt)) impl_->Step(dt);
}

void PhysicsWorld::SceneUnloaded(World&) {
  impl_->dynamics.lead = false;
  if (impl_->layers.any) {
    impl_->layers = {};
    impl_->MarkAllDirty();  // what is kept across the load meets every layer again
  }
  impl_->readySpares = true;
  impl_->Purge();
  impl_->events.clear();
}

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

void PhysicsWorld::SetKinematicLead(bool on) { impl_->dynamics.lead = on; }

void PhysicsWorld::KeepLayersApart(int a, int b, bool apart) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    LogWarning("KeepLayersApart: layers " + std::to_string(a) + " and " + std::to_string(b) +
               " must be 0..31; nothing changed");
    return;
  }
  LayerTable& t = impl_->layers;
  const auto set = [&](int x, int y) {
    uint32_t& row = t.apart[static_cast<size_t>(x)];
    row = apart ? row | (1u << y) : row & ~(1u << y);
  };
  const LayerTable before = t;
  set(a, b);
  set(b, a);
  if (t.apart == before.apart) return;
  t.any = std::any_of(t.apart.begin(), t.apart.end(), [](uint32_t row) { return row != 0; });
  impl_->MarkAllDirty();
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius) {
  return impl_->OverlapSphere(center, radius);
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                           bool hitTriggers) {
  return impl_->Raycast(origin, direction, maxDistance, hit, hitTriggers);
}

Vec3 PhysicsWorld::Gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(Vec3 gravity) {
  if (!Finite(gravity)) {
    LogWarning("SetGravity: gravity must be finite");
    return;
  }
  impl_->gravity = gravity;
  // Bullet's own value is what newly added bodies get; the loop below sets the existing ones,
  // sleeping ones included, and wakes them.
  impl_->dynamics.setGravity(B(gravity));
  for (auto& b : impl_->bodies)
    if (!b->retired && b->body && !b->kinematic) {
      impl_->ApplyGravity(*b);
      b->body->activate(true);
    }
}

// Counted separately because `colliders` still contains retired records until the next Purge.
int PhysicsWorld::ColliderCount() const { return impl_->liveColliders; }
int PhysicsWorld::BodyCount() const { return impl_->liveBodies; }

void PhysicsWorld::Add(Collider& collider) {
  if (PhysicsAccess::Rec(collider)) return;
  Object* o = collider.GetObjectPtr();
  if (!o || Leaving(o)) return;
  auto* box = dynamic_cast<const BoxCollider*>(&collider);
  if (!box) {
    LogWarning("'" + o->Name() + "': only box colliders take part in physics; " +
               collider.TypeName() + " is ignored");
    return;
  }
  std::unique_ptr<ColliderRec> rec;
  if (impl_->spareColliders.empty()) {
    rec = std::make_unique<ColliderRec>();
  } else {
    rec = std::move(impl_->spareColliders.back());
    impl_->spareColliders.pop_back();
    *rec = ColliderRec{};
  }
  rec->collider = &collider;
  rec->box = box;
  rec->object = o;
  rec->order = collider.GetHandle().serial;
  if (!PoseOf(o, rec->pose) || !Usable(rec->pose)) rec->pose = Pose{};
  PhysicsAccess::Rec(collider) = rec.get();
  impl_->MarkDirty(*rec);
  impl_->colliders.push_back(std::move(rec));
  ++impl_->liveColliders;
}

void PhysicsWorld::Remove(Collider& collider) {
  // Without a record there is nothing to do, for instance when Alive has already retired the
  // collider.
  if (ColliderRec* r = PhysicsAccess::Rec(collider)) impl_->Retire(*r);
}

void PhysicsWorld::Add(Rigidbody& body) {
  if (PhysicsAccess::Rec(body)) return;
  Object* o = body.GetObjectPtr();
  if (!o || Leaving(o)) return;
  // An object has one body in the world. The second component gets no record, so calls such as
  // SleepBody do nothing for it.
  if (impl_->bodyByObject.count(o)) {
    LogWarning("'" + o->Name() + "' already has a rigid body; the second one is ignored");
    return;
  }
  auto rec = std::make_unique<BodyRec>();
  rec->rb = &body;
  rec->object = o;
  if (!PoseOf(o, rec->pose) || !Usable(rec->pose)) rec->pose = Pose{};
  PhysicsAccess::Rec(body) = rec.get();
  impl_->bodyByObject[o] = rec.get();
  impl_->MarkDirty(*rec);
  // Colliders here and below now belong to this body.
  for (Collider* c : o->GetComponentsInChildren<Collider>(true))
    if (ColliderRec* r = PhysicsAccess::Rec(*c)) impl_->MarkDirty(*r);
  impl_->bodies.push_back(std::move(rec));
  ++impl_->liveBodies;
}

void PhysicsWorld::Remove(Rigidbody& body) {
  // Done even without a record, so forces and moves requested earlier do not act if the body is
  // added again.
  PhysicsAccess::ClearPending(body);
  if (BodyRec* b = PhysicsAccess::Rec(body)) impl_->Retire(*b);
}

void PhysicsWorld::SleepBody(Rigidbody& body) {
  BodyRec* b = PhysicsAccess::Rec(body);
  // A dirty record may have no Bullet body yet, or one that is about to be replaced.
  if (!b || b->dirty || b->kinematic) return;
  // The component's velocity fields are not touched here; the next WriteBack copies the zeros into
  // them.
  b->body->setLinearVelocity(btVector3(0, 0, 0));
  b->body->setAngularVelocity(btVector3(0, 0, 0));
  b->body->forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::WakeBody(Rigidbody& body) {
  BodyRec* b = PhysicsAccess::Rec(body);
  if (b && !b->dirty && !b->kinematic) b->body->activate(true);
}

bool PhysicsWorld::IsBodySleeping(const Rigidbody& body) const {
  const BodyRec* b = PhysicsAccess::Rec(body);
  // A body still waiting for its first rebuild counts as awake.
  return b && b->body && !b->kinematic && b->body->getActivationState() == ISLAND_SLEEPING;
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider& collider) const {
  const Object* o = collider.GetObjectPtr();
  if (!o) return nullptr;
  // Searches the hierarchy as it is now, so a body added or removed since the last step is already
  // taken into account.
  BodyRec* b = impl_->FindBody(o);
  return b ? b->rb : nullptr;
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius) {
  World* w = World::Current();
  if (!w) return {};
  return w->GetSystem<PhysicsWorld>().OverlapSphere(center, radius);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                      bool hitTriggers) {
  World* w = World::Current();
  if (!w) return false;
  return w->GetSystem<PhysicsWorld>().Raycast(origin, direction, maxDistance, hit, hitTriggers);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit) {
  // Infinity passes the distance check and is cut to kFarRay, so the ray still has a finite end.
  return Raycast(origin, direction, std::numeric_limits<float>::infinity(), hit);
}

}  // namespace dc
