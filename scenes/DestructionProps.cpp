// Builders of the breakable props: looks, pieces, collider, body, sound and splinter effect.
#include "scenes/DestructionProps.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "destruction/destruction.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace dc::breakables {
namespace {

using PS = PrimitiveShape;

// Designer rows: small props pay 50, large ones 100.
constexpr KindInfo kKinds[kKindCount] = {
    {Kind::Crate, "Crate", false, 6},         {Kind::Barrel, "Barrel", false, 6},
    {Kind::Fence, "Fence", false, 5},         {Kind::LampPost, "LampPost", false, 4},
    {Kind::Haystack, "Haystack", false, 8},   {Kind::Cart, "Cart", true, 10},
    {Kind::MarketStall, "MarketStall", true, 10}, {Kind::Hut, "Hut", true, 12},
    {Kind::Boat, "Boat", true, 8},
};

// How far each piece's forward axis is tilted down, so the backward push also lifts it.
constexpr float kPieceTilt = 30.0f;

// A smash sits a little under full level: a charge breaks several props at once.
constexpr float kSmashVolume = 0.5f;

// The breaking sound, synthesised once for the run and never changed.
const AudioClipPtr& SmashSound() {
  // The local static is built on the first call and later calls return the same clip, so all props
  // share it.
  static const AudioClipPtr clip = SynthLibrary::Build("smash");
  return clip;
}

// One part of a prop, in the prop's axes with the ground at y = 0.
struct Piece {
  PS shape;
  std::shared_ptr<Material> material;
  // Positions are measured from the footprint's centre on the ground, and Build subtracts the
  // pivot when it places a part. The euler angles count for intact parts alone, since Build gives
  // each broken piece its own rotation.
  Vec3 pos, scale, euler;
};

// The whole design of one prop kind.
struct Design {
  PS coreShape = PS::Box;
  std::shared_ptr<Material> core;
  // The core is drawn on the prop's root object, so this point becomes the origin from which the
  // collider, the other parts and the effect are offset.
  Vec3 corePos;  // where the unit core part sits (its pivot)
  Vec3 size;     // collider box, standing on the ground
  float mass = 50;
  std::vector<Piece> intact;  // the other intact parts (HidingObjs)
  // Build takes these in order and stops at the kind's piece count in kKinds, so a piece added to
  // a design also needs that count raised, up to 12.
  std::vector<Piece> pieces;  // the broken pieces
  std::shared_ptr<Material> dust;
};

// `n` pieces of `scale` spread over a w x d footprint at heights lo..hi (a ring in two layers).
void Scatter(Design& d, int n, PS shape, const std::shared_ptr<Material>& m, Vec3 scale, float w,
             float depth, float lo, float hi) {
  // Pieces are appended, so a design can call this twice or add more by hand. With n = 6 the first
  // angle is 30 degrees, which on a 1 x 1 footprint gives x = 0.32 * 0.5 = 0.16 and z = 0.32 *
  // 0.866 = 0.28. Even pieces sit at lo and odd ones at hi.
  for (int i = 0; i < n; ++i) {
    const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    const float layer = n > 1 ? static_cast<float>(i % 2) : 0.0f;
    const float y = lo + (hi - lo) * layer;
    d.pieces.push_back({shape, m, {0.32f * w * std::sin(a), y, 0.32f * depth * std::cos(a)},
                        scale, {}});
  }
}

Design CrateDesign(const kit::Palette& p) {
  Design d;
  d.core = p.plank;
  d.corePos = {0, 0.5f, 0};
  d.size = {1.0f, 1.0f, 1.0f};
  d.mass = 30;
  // The braces span 0.49 to 0.53 from the centre, so they stand out from the core's face at 0.5
  // instead of sharing its surface.
  d.intact = {{PS::Box, p.fence, {0, 0.5f, 0.51f}, {0.12f, 1.05f, 0.04f}, {0, 0, 45}},
              {PS::Box, p.fence, {0, 0.5f, -0.51f}, {0.12f, 1.05f, 0.04f}, {0, 0, -45}},
              {PS::Box, p.fence, {0, 1.0f, 0}, {1.04f, 0.06f, 0.12f}, {}}};
  Scatter(d, 6, PS::Box, p.plank, {0.5f, 0.08f, 0.3f}, 1.0f, 1.0f, 0.3f, 0.75f);
  d.dust = p.sand;
  return d;
}

Design BarrelDesign(const kit::Palette& p) {
  Design d;
  d.coreShape = PS::Cylinder;
  d.core = p.bark;
  d.corePos = {0, 0.5f, 0};
  d.size = {0.9f, 1.1f, 0.9f};
  d.mass = 30;
  // The hoops are 1.04 across against the core's 1.0, so they show as raised rings.
  d.intact = {{PS::Cylinder, p.black, {0, 0.25f, 0}, {1.04f, 0.06f, 1.04f}, {}},
              {PS::Cylinder, p.black, {0, 0.8f, 0}, {1.04f, 0.06f, 1.04f}, {}},
              {PS::Cylinder, p.plank, {0, 1.02f, 0}, {0.9f, 0.05f, 0.9f}, {}}};
  Scatter(d, 6, PS::Box, p.bark, {0.28f, 0.7f, 0.07f}, 0.9f, 0.9f, 0.45f, 0.55f);
  d.dust = p.sand;
  return d;
}

Design FenceDesign(const kit::Palette& p) {
  Design d;
  d.core = p.fence;
  d.corePos = {0, 0.5f, 0};
  d.size = {3.0f, 1.1f, 0.3f};
  d.mass = 25;
  d.intact = {{PS::Box, p.fence, {0, 0.75f, 0}, {3.0f, 0.12f, 0.06f}, {}},
              {PS::Box, p.fence, {0, 0.4f, 0}, {3.0f, 0.12f, 0.06f}, {}},
              {PS::Box, p.bark, {-1.4f, 0.55f, 0}, {0.14f, 1.1f, 0.14f}, {}},
              {PS::Box, p.bark, {1.4f, 0.55f, 0}, {0.14f, 1.1f, 0.14f}, {}}};
  // The pieces run along the rail at x = -1.2, -0.6, 0, 0.6 and 1.2. The small z of 0.05 gives the
  // middle one an outward direction too; without it Build would fall back to an arbitrary angle.
  for (int i = 0; i < 5; ++i) {
    const float x = -1.2f + 0.6f * static_cast<float>(i);
    d.pieces.push_back({PS::Box, i % 2 ? p.bark : p.fence, {x, 0.3f + 0.3f * float(i % 2), 0.05f},
                        {0.55f, 0.12f, 0.08f}, {}});
  }
  d.dust = p.sand;
  return d;
}

Design LampPostDesign(const kit::Palette& p) {
  Design d;
  d.coreShape = PS::Sphere;
  d.core = p.yellow;  // the lamp, a glowing ball on top
  d.corePos = {0, 3.0f, 0};
  d.size = {0.6f, 3.5f, 0.6f};
  d.mass = 40;
  d.intact = {{PS::Cylinder, p.black, {0, 1.3f, 0}, {0.18f, 2.6f, 0.18f}, {}},
              {PS::Cylinder, p.black, {0, 0.08f, 0}, {0.5f, 0.16f, 0.5f}, {}},
              {PS::Box, p.black, {0, 3.55f, 0}, {0.7f, 0.08f, 0.7f}, {}}};
  // The pieces are stacked up the post, each moved 0.15 to a different side (+z, +x, -z, -x).
  // Build reads the throw direction from that offset, so they fly apart in four directions.
  d.pieces = {{PS::Box, p.black, {0, 0.6f, 0.15f}, {0.16f, 0.9f, 0.16f}, {}},
              {PS::Box, p.black, {0.15f, 1.6f, 0}, {0.16f, 0.9f, 0.16f}, {}},
              {PS::Box, p.black, {0, 2.5f, -0.15f}, {0.16f, 0.8f, 0.16f}, {}},
              {PS::Sphere, p.yellow, {-0.15f, 3.1f, 0}, {0.45f, 0.45f, 0.45f}, {}}};
  d.dust = p.yellow;
  return d;
}

Design HaystackDesign(const kit::Palette& p) {
  Design d;
  d.coreShape = PS::Sphere;
  d.core = p.thatch;
  d.corePos = {0, 1.35f, 0};
  d.size = {1.8f, 1.6f, 1.8f};
  d.mass = 30;
  d.intact = {{PS::Sphere, p.thatch, {0, 0.65f, 0}, {1.8f, 1.3f, 1.8f}, {}},
              {PS::Cylinder, p.thatch, {0, 0.2f, 0}, {1.7f, 0.4f, 1.7f}, {}}};
  Scatter(d, 8, PS::Sphere, p.thatch, {0.55f, 0.4f, 0.55f}, 1.7f, 1.7f, 0.4f, 1.0f);
  d.dust = p.thatch;
  return d;
}

Design CartDesign(const kit::Palette& p) {
  Design d;
  d.core = p.plank;  // a crate riding on the bed
  d.corePos = {0, 1.4f, -0.3f};
  d.size = {1.9f, 1.9f, 3.0f};
  d.mass = 80;
  // The bed's top is at 0.85, just under the crate, whose bottom is at 0.9. A quarter turn about z
  // lays the wheels' axes along x, and at 0.9 across and centred 0.45 up they touch the ground.
  d.intact = {{PS::Box, p.plank, {0, 0.75f, 0}, {1.6f, 0.2f, 2.6f}, {}},
              {PS::Box, p.fence, {0.78f, 1.0f, 0}, {0.06f, 0.4f, 2.6f}, {}},
              {PS::Box, p.fence, {-0.78f, 1.0f, 0}, {0.06f, 0.4f, 2.6f}, {}},
              {PS::Cylinder, p.bark, {0.9f, 0.45f, 0.7f}, {0.9f, 0.1f, 0.9f}, {0, 0, 90}},
              {PS::Cylinder, p.bark, {-0.9f, 0.45f, 0.7f}, {0.9f, 0.1f, 0.9f}, {0, 0, 90}},
              {PS::Cylinder, p.bark, {0.9f, 0.45f, -0.7f}, {0.9f, 0.1f, 0.9f}, {0, 0, 90}},
              {PS::Cylinder, p.bark, {-0.9f, 0.45f, -0.7f}, {0.9f, 0.1f, 0.9f}, {0, 0, 90}},
              {PS::Box, p.fence, {0.4f, 0.7f, 1.8f}, {0.08f, 0.08f, 1.2f}, {}},
              {PS::Box, p.fence, {-0.4f, 0.7f, 1.8f}, {0.08f, 0.08f, 1.2f}, {}}};
  Scatter(d, 6, PS::Box, p.plank, {0.7f, 0.12f, 0.5f}, 1.6f, 2.6f, 0.7f, 1.2f);
  // The parity of i picks the side and i < 2 picks the end, which gives the four corners. With the
  // six planks this makes the ten pieces of the Cart row.
  for (int i = 0; i < 4; ++i)
    d.pieces.push_back({PS::Cylinder, p.bark,
                        {i % 2 ? 0.6f : -0.6f, 0.5f, i < 2 ? 0.7f : -0.7f},
                        {0.8f, 0.1f, 0.8f}, {}});
  d.dust = p.sand;
  return d;
}

Design MarketStallDesign(const kit::Palette& p) {
  Design d;
  d.core = p.plank;  // the counter's middle block
  d.corePos = {0, 0.5f, 0.3f};
  d.size = {2.6f, 2.6f, 1.8f};
  d.mass = 80;
  d.intact = {{PS::Box, p.plank, {0, 0.5f, 0.3f}, {2.4f, 1.0f, 0.9f}, {}},
              {PS::Box, p.fence, {-1.15f, 1.2f, -0.7f}, {0.1f, 2.4f, 0.1f}, {}},
              {PS::Box, p.fence, {1.15f, 1.2f, -0.7f}, {0.1f, 2.4f, 0.1f}, {}},
              {PS::Box, p.fence, {-1.15f, 1.2f, 0.75f}, {0.1f, 2.4f, 0.1f}, {}},
              {PS::Box, p.fence, {1.15f, 1.2f, 0.75f}, {0.1f, 2.4f, 0.1f}, {}}};
  // Four strips 0.6 wide, centred at x = -0.9, -0.3, 0.3 and 0.9, meet edge to edge as an awning
  // 2.4 wide. The colours alternate, starting with red.
  for (int i = 0; i < 4; ++i)
    d.intact.push_back({PS::Box, i % 2 ? p.white : p.red,
                        {-0.9f + 0.6f * static_cast<float>(i), 2.45f, 0}, {0.6f, 0.08f, 1.9f},
                        {-8, 0, 0}});
  // The fruit has a radius of 0.125, so at a height of 1.12 it rests on the counter's top at 1.0.
  d.intact.push_back({PS::Sphere, p.orange, {-0.6f, 1.12f, 0.3f}, {0.25f, 0.25f, 0.25f}, {}});
  d.intact.push_back({PS::Sphere, p.red, {-0.3f, 1.12f, 0.4f}, {0.25f, 0.25f, 0.25f}, {}});
  d.intact.push_back({PS::Sphere, p.yellow, {0.5f, 1.12f, 0.2f}, {0.25f, 0.25f, 0.25f}, {}});
  Scatter(d, 6, PS::Box, p.plank, {0.7f, 0.12f, 0.4f}, 2.4f, 1.6f, 0.4f, 1.0f);
  d.pieces.push_back({PS::Box, p.red, {-0.5f, 2.2f, 0.1f}, {0.6f, 0.06f, 0.9f}, {}});
  d.pieces.push_back({PS::Box, p.white, {0.5f, 2.2f, -0.1f}, {0.6f, 0.06f, 0.9f}, {}});
  d.pieces.push_back({PS::Sphere, p.orange, {-0.6f, 1.3f, 0.3f}, {0.25f, 0.25f, 0.25f}, {}});
  d.pieces.push_back({PS::Sphere, p.yellow, {0.5f, 1.3f, 0.2f}, {0.25f, 0.25f, 0.25f}, {}});
  d.dust = p.sand;
  return d;
}

Design HutDesign(const kit::Palette& p) {
  Design d;
  d.core = p.fence;  // the door
  d.corePos = {0, 0.5f, 1.45f};
  d.size = {3.2f, 3.2f, 3.2f};
  d.mass = 150;
  // The two roof slabs lean against each other. Half a slab is 1.05 long, and 1.05 * cos 38 is
  // about 0.83, so from x = -0.8 its upper end just passes the ridge at x = 0. Changing the angle
  // or the width opens or crosses the ridge.
  d.intact = {{PS::Box, p.hutWall, {0, 1.1f, 0}, {3.0f, 2.2f, 3.0f}, {}},
              {PS::Box, p.thatch, {-0.8f, 2.6f, 0}, {2.1f, 0.22f, 3.4f}, {0, 0, 38}},
              {PS::Box, p.thatch, {0.8f, 2.6f, 0}, {2.1f, 0.22f, 3.4f}, {0, 0, -38}},
              {PS::Box, p.black, {0.9f, 1.4f, 1.51f}, {0.5f, 0.5f, 0.02f}, {}}};
  // Eight wall pieces and four of thatch make twelve, which is also the most that Build will
  // place.
  Scatter(d, 8, PS::Box, p.hutWall, {0.8f, 0.7f, 0.15f}, 3.0f, 3.0f, 0.5f, 1.5f);
  Scatter(d, 4, PS::Box, p.thatch, {1.0f, 0.15f, 0.8f}, 2.0f, 2.0f, 2.3f, 2.6f);
  d.dust = p.hutWall;
  return d;
}

Design BoatDesign(const kit::Palette& p) {
  Design d;
  d.core = p.red;  // the bench
  d.corePos = {0, 0.5f, 0};
  d.size = {1.5f, 0.9f, 3.8f};
  d.mass = 60;
  // The second box is turned 45 degrees about the vertical, so that one corner points forward as
  // the bow.
  d.intact = {{PS::Box, p.plank, {0, 0.3f, 0}, {1.4f, 0.5f, 3.0f}, {}},
              {PS::Box, p.plank, {0, 0.35f, 1.7f}, {0.9f, 0.45f, 0.7f}, {0, 45, 0}},
              {PS::Box, p.red, {0, 0.56f, 0}, {1.44f, 0.06f, 3.04f}, {}},
              {PS::Box, p.bark, {0.75f, 0.6f, -0.3f}, {0.06f, 0.06f, 2.2f}, {0, 15, 0}}};
  Scatter(d, 8, PS::Box, p.plank, {0.6f, 0.1f, 0.7f}, 1.4f, 3.4f, 0.3f, 0.6f);
  d.dust = p.plank;
  return d;
}

// The switch has no default, so a compiler can warn when a new kind lacks a case. A value outside
// the enum gets the crate, in step with the row that Info falls back to.
Design DesignOf(const kit::Palette& p, Kind kind) {
  switch (kind) {
    case Kind::Crate:
      return CrateDesign(p);
    case Kind::Barrel:
      return BarrelDesign(p);
    case Kind::Fence:
      return FenceDesign(p);
    case Kind::LampPost:
      return LampPostDesign(p);
    case Kind::Haystack:
      return HaystackDesign(p);
    case Kind::Cart:
      return CartDesign(p);
    case Kind::MarketStall:
      return MarketStallDesign(p);
    case Kind::Hut:
      return HutDesign(p);
    case Kind::Boat:
      return BoatDesign(p);
  }
  return CrateDesign(p);
}

// Splinters and dust thrown out once when the prop breaks (plays when activated).
Object* SplinterEffect(Object* prop, const Design& d) {
  // The effect sits at half the collider's height above the ground. For the lamp post that is 1.75
  // - 3.0 = -1.25 from its pivot.
  Object* fx = kit::Node(*prop->GetWorld(), prop, "BreakFX", Vec3{0, d.size.y * 0.5f, 0} - d.corePos);
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->looping = false;
  ps->duration = 0.4f;
  ps->rateOverTime = 0;
  ps->burstCount = 30;
  ps->startSpeed = 4;
  ps->startLifetime = 0.9f;
  ps->startSize = 0.22f;
  ps->gravityModifier = 1.0f;
  ps->shapeAngle = 70;
  ps->shapeRadius = std::max(d.size.x, d.size.z) * 0.35f;
  // In world space the splinters keep to their own paths even if the prop's object moves after the
  // burst.
  ps->simulationSpace = ParticleSpace::World;
  const Color c = d.dust ? d.dust->color : Color::White();
  ps->startColor = {c.r * 0.9f, c.g * 0.8f, c.b * 0.7f, 1};
  ps->colorOverLifetime = true;
  ps->endColor = {c.r, c.g, c.b, 0};
  fx->SetActive(false);
  return fx;
}

}  // namespace

// Rows are found by their kind field, not by position, so the table's order is free. A kind with
// no row gets the first one, Crate.
const KindInfo& Info(Kind kind) {
  for (const KindInfo& k : kKinds)
    if (k.kind == kind) return k;
  return kKinds[0];
}

int PointsOf(Kind kind) { return Info(kind).large ? 100 : 50; }

// The parent must be non-null and belong to a world, as it is dereferenced at once. The design is
// a local recipe, used up here to make the objects.
destruction* Build(const kit::Palette& pal, Object* parent, Kind kind, Vec3 ground, float yaw) {
  World& w = *parent->GetWorld();
  const KindInfo& info = Info(kind);
  const Design d = DesignOf(pal, kind);
  // The pivot sits where the core part is drawn; every other part is placed from the ground.
  const Vec3 pivot = d.corePos;
  // The pivot's offset has to turn with the prop. The hut's door is 1.45 in front of its centre,
  // so at a yaw of 90 the pivot moves to +x; adding the offset unturned would shift the footprint
  // off `ground`.
  const Quat turn = Quat::Euler({0, yaw, 0});
  Object* prop = kit::Node(w, parent, std::string(info.name), ground + turn * pivot, {0, yaw, 0});
  prop->AddComponent<MeshRenderer>(d.coreShape, d.core);
  auto* box = prop->AddComponent<BoxCollider>();
  box->size = d.size;
  // The box is centred on the footprint, not on the pivot. For the hut the centre becomes (0, 1.6
  // - 0.5, -1.45), which puts its base back on the ground.
  box->center = Vec3{0, d.size.y * 0.5f, 0} - pivot;
  auto* body = prop->AddComponent<Rigidbody>();
  body->mass = d.mass;
  body->angularDrag = 0.5f;
  auto* sound = prop->AddComponent<AudioSource>();
  sound->clip = SmashSound();
  sound->volume = kSmashVolume;
  sound->playOnAwake = false;

  auto* breakable = prop->AddComponent<destruction>();
  breakable->AutoDestroy = false;
  // Exactly one of the two flags is set, from the same field that PointsOf reads, so size and
  // points agree.
  breakable->IsLargeProp = info.large;
  breakable->IsSmallProp = !info.large;
  int n = 0;
  for (const Piece& part : d.intact) {
    Object* o = kit::Part(prop, "Intact" + std::to_string(n++), part.shape, part.material,
                          part.pos - pivot, part.scale, part.euler);
    breakable->HidingObjs.push_back(o);
  }
  n = 0;
  // The clamp limits how many pieces are taken; it can't add any, so a design with fewer simply
  // yields fewer.
  const int count = std::clamp(info.pieces, 4, 12);
  for (const Piece& part : d.pieces) {
    if (n >= count) break;
    const Vec3 at = part.pos - pivot;
    // The direction is taken from the footprint's centre, before the pivot is subtracted; an
    // off-centre pivot such as the hut's door would otherwise skew it. A crate piece at (0.16,
    // 0.28) gets a yaw of about -150 degrees, which looks back at the centre. A piece on the axis
    // has no direction, so it gets a turn of 137.5 degrees per index.
    const Vec3 out{part.pos.x, 0, part.pos.z};
    // Facing the centre (so backwards is outward) and tilted down (so backwards also lifts).
    const float face = (out.x == 0 && out.z == 0)
                           ? static_cast<float>(n) * 137.5f
                           : std::atan2(-out.x, -out.z) * 57.29578f;
    Object* piece = kit::Part(prop, "Piece" + std::to_string(n++), part.shape, part.material, at,
                              part.scale, {kPieceTilt, face, 0});
    piece->AddComponent<BoxCollider>();
    auto* rb = piece->AddComponent<Rigidbody>();
    rb->mass = 1;
    rb->angularDrag = 0.8f;
    rb->drag = 0.1f;
    // Pieces have bodies and colliders of their own inside the prop's box, so they must stay
    // inactive while the prop is whole.
    piece->SetActive(false);
    breakable->Chunks.push_back(piece);
  }
  breakable->FX = SplinterEffect(prop, d);
  return breakable;
}

}  // namespace dc::breakables
