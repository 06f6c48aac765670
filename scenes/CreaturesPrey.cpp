// The prey the crocodile catches whole: chicken, duck and rabbit (small prey) and the zebra.
#include "scenes/CreatureBuild.h"

#include "engine/scene/Object.h"

namespace dc::cast::build {
namespace {

using kit::Node;
using kit::Part;
using kit::Shaped;
using PS = PrimitiveShape;

// Handles to the finished meshes. Chicken and duck share `birdLeg`; the other parts belong to one
// animal each.
struct Shapes {
  ShapeMeshPtr chickenBody, chickenHead, beak, comb, birdLeg, duckBody, duckHead, bill, duckTail;
  ShapeMeshPtr rabbitBody, rabbitHead, rabbitFront, rabbitHind, rabbitEar;
  ShapeMeshPtr zebraBody, zebraHead, zebraLeg, zebraTail, mane, muzzle;
};

// Limbs and ears start at the origin, which becomes their joint when a Looks function places them.
// Sizes here are the plain ones; small prey are enlarged later, on the objects and not in the
// meshes.
Shapes BuildShapes() {
  Shapes s;
  // Birds: plump bodies with the wings folded in, big round heads.
  s.chickenBody = Make("chicken_body", [](ShapeMesh& m) {
    m.Loft({{-0.22f, 0.2f, 0.2f, 1, 0.05f},
            {-0.1f, 0.34f, 0.32f, 1},
            {0.06f, 0.36f, 0.34f, 1},
            {0.18f, 0.26f, 0.28f, 1, 0.04f},
            {0.24f, 0.1f, 0.12f, 1, 0.08f}});
    // The wings are part of the body mesh, one on each side, so they cannot be moved separately.
    for (float x : {-0.17f, 0.17f}) m.Blob({x, 0.02f, -0.03f}, {0.07f, 0.18f, 0.3f}, 6, 3);
    m.Ear({0, 0.06f, -0.18f}, {0, 0.26f, -0.3f}, 0.16f, 0.06f);
  });
  s.chickenHead = Make("chicken_head", [](ShapeMesh& m) {
    m.Blob({}, {0.24f, 0.27f, 0.25f}, 8, 4);
  });
  s.beak =
      Make("beak", [](ShapeMesh& m) { m.Wedge({}, 0.1f, 0.08f, 0.06f, 0.02f, 0.02f, false, 5); });
  s.comb = Make("comb", [](ShapeMesh& m) {
    // Three lobes in a row at z -0.05, 0 and 0.05, the middle one raised by 0.02.
    for (int i = -1; i <= 1; ++i)
      m.Blob({0, i == 0 ? 0.02f : 0.0f, 0.05f * static_cast<float>(i)}, {0.045f, 0.1f, 0.07f}, 5,
             2);
  });
  // The hip is the origin and the foot's centre lies 0.18 below it, a length the `drop` given to
  // BirdLegs has to suit.
  s.birdLeg = Make("bird_leg", [](ShapeMesh& m) {
    m.Limb({}, {0, -0.17f, 0}, 0.045f, 0.045f, 0.035f, 0.035f, 5);
    m.Blob({0, -0.18f, 0.04f}, {0.08f, 0.03f, 0.12f}, 5, 2);
  });
  s.duckBody = Make("duck_body", [](ShapeMesh& m) {
    m.Loft({{-0.3f, 0.14f, 0.1f, 0.8f, 0.07f},
            {-0.18f, 0.32f, 0.24f, 0.9f, 0.02f},
            {0.02f, 0.36f, 0.28f, 1},
            {0.2f, 0.3f, 0.24f, 1},
            {0.28f, 0.14f, 0.14f, 1, 0.02f}});
    for (float x : {-0.16f, 0.16f}) m.Blob({x, 0.04f, -0.05f}, {0.07f, 0.15f, 0.34f}, 6, 3);
  });
  s.duckHead = Make("duck_head", [](ShapeMesh& m) {
    m.Blob({}, {0.22f, 0.23f, 0.24f}, 8, 4);
    // The neck belongs to the head mesh and slants down and back into the body, so it turns with
    // the head and covers the join.
    m.Limb({0, -0.05f, -0.02f}, {0, -0.2f, -0.07f}, 0.12f, 0.12f, 0.15f, 0.15f, 6);
  });
  s.bill =
      Make("bill", [](ShapeMesh& m) { m.Wedge({}, 0.14f, 0.12f, 0.05f, 0.1f, 0.03f, true, 6); });
  s.duckTail = Make("duck_tail", [](ShapeMesh& m) { m.Ear({}, {0, 0.08f, -0.13f}, 0.15f, 0.05f); });

  s.rabbitBody = Make("rabbit_body", [](ShapeMesh& m) {
    m.Loft({{-0.22f, 0.2f, 0.2f, 1, 0.02f},
            {-0.12f, 0.3f, 0.3f, 1, 0.02f},
            {0.04f, 0.28f, 0.26f, 1},
            {0.17f, 0.2f, 0.2f, 1, 0.04f},
            {0.22f, 0.1f, 0.1f, 1, 0.05f}});
    for (float x : {-0.1f, 0.1f}) m.Blob({x, -0.03f, -0.1f}, {0.1f, 0.18f, 0.22f}, 6, 3);
  });
  s.rabbitHead = Make("rabbit_head", [](ShapeMesh& m) {
    m.Blob({}, {0.24f, 0.22f, 0.24f}, 8, 4);
    m.Blob({0, -0.04f, 0.06f}, {0.2f, 0.12f, 0.14f}, 6, 3);
  });
  s.rabbitFront = Make("rabbit_front_leg", [](ShapeMesh& m) {
    // 0.12 long to match its placing: the rabbit's body at 0.2 less the hip's 0.08 leaves exactly
    // 0.12 down to the ground.
    m.Limb({}, {0, -0.12f, 0.02f}, 0.06f, 0.06f, 0.05f, 0.05f, 5);
  });
  s.rabbitHind = Make("rabbit_hind_leg", [](ShapeMesh& m) {
    m.Limb({}, {0, -0.07f, 0}, 0.08f, 0.08f, 0.07f, 0.07f, 5);
    m.Blob({0, -0.08f, 0.04f}, {0.08f, 0.05f, 0.2f}, 5, 3);
  });
  s.rabbitEar = Make("rabbit_ear", [](ShapeMesh& m) {
    m.Ear({}, {0, 0.28f, -0.03f}, 0.09f, 0.035f);
  });

  s.zebraBody = Make("zebra_body", [](ShapeMesh& m) {
    m.Loft({{-0.85f, 0.4f, 0.5f, 0.8f, 0.05f},
            {-0.65f, 0.66f, 0.74f, 0.85f},
            {0.1f, 0.64f, 0.72f, 0.85f, -0.02f},
            {0.6f, 0.6f, 0.7f, 0.85f, 0.02f},
            {0.85f, 0.42f, 0.55f, 0.85f, 0.08f}},
           10);
    // The neck ends at y 0.55, z 1.0 of the body, which is 1.7 above the ground once the body
    // stands at 1.15. ZebraLooks puts the head at 1.72 and 1.02, so move both together.
    m.Limb({0, 0.15f, 0.7f}, {0, 0.55f, 1.0f}, 0.34f, 0.5f, 0.26f, 0.36f, 8);
  });
  s.zebraHead = Make("zebra_head", [](ShapeMesh& m) {
    // Modelled level along Z; the downward pitch is given when the head is placed.
    m.Loft({{-0.35f, 0.28f, 0.36f, 0.8f},
            {0, 0.3f, 0.36f, 0.8f},
            {0.3f, 0.24f, 0.28f, 0.8f, -0.02f},
            {0.5f, 0.2f, 0.24f, 0.9f, -0.03f}});
    for (float x : {-1.0f, 1.0f})
      m.Ear({0.09f * x, 0.16f, -0.28f}, {0.12f * x, 0.38f, -0.32f}, 0.08f, 0.04f);
  });
  s.zebraLeg = LegDown("zebra_leg", 0.78f, 0.19f, 0.11f, {0.13f, 0.08f, 0.15f});
  s.zebraTail = Make("zebra_tail", [](ShapeMesh& m) {
    m.Limb({}, {0, -0.55f, -0.15f}, 0.07f, 0.07f, 0.05f, 0.05f, 5);
    m.Blob({0, -0.62f, -0.17f}, {0.1f, 0.2f, 0.1f}, 5, 3);
  });
  s.mane = Make("mane", [](ShapeMesh& m) { m.Blob({}, {0.07f, 0.14f, 0.52f}, 4, 3); });
  s.muzzle = Make("muzzle", [](ShapeMesh& m) { m.Blob({}, {0.23f, 0.22f, 0.15f}, 6, 3); });
  return s;
}

// The prey's shapes, built on first use and never changed.
const Shapes& SharedShapes() {
  // Built once on the first call, then shared by all prey until the program ends. A change to one
  // of these meshes would show on every animal using it.
  static const Shapes shapes = BuildShapes();
  return shapes;
}

// Hangs two legs on the body and starts the rig with their names. The callers then fill in rest
// pose, bob and stride, so this has to run once the body exists. For the chicken, 0.32 - 0.14 -
// 0.18 puts the feet at ground level.
Rig BirdLegs(Object* body, std::shared_ptr<Material> legMat, float spread, float drop) {
  const Shapes& s = SharedShapes();
  Shaped(body, "LegL", s.birdLeg, legMat, {-spread, -drop, 0.02f});
  Shaped(body, "LegR", s.birdLeg, legMat, {spread, -drop, 0.02f});
  Rig r;
  r.legs = {"LegL", "LegR"};
  r.biped = true;
  return r;
}

Rig ChickenLooks(Object& root, const kit::Palette& p) {
  const Shapes& s = SharedShapes();
  Object* body = Shaped(&root, "Body", s.chickenBody, p.chickenWhite, {0, 0.32f, 0});
  Rig r = BirdLegs(body, p.beak, 0.07f, 0.14f);
  Object* head = Shaped(&root, "Head", s.chickenHead, p.chickenWhite, {0, 0.58f, 0.16f});
  Shaped(head, "Beak", s.beak, p.beak, {0, -0.01f, 0.11f});
  Part(head, "Wattle", PS::Sphere, p.red, {0, -0.09f, 0.1f}, {0.045f, 0.08f, 0.045f});
  Eyes(head, p.black, {0.1f, 0.035f, 0.07f}, 0.045f);
  // Attached to the root and not to the head, and made third, because child 2 is the part that
  // gets burnt off. Creating another root child earlier would shift it.
  Shaped(&root, "Comb", s.comb, p.red, {0, 0.72f, 0.15f});
  r.body = body->LocalPosition();
  r.head = head->LocalPosition();
  r.bob = 0.03f;
  r.stride = 35;
  return r;
}

Rig DuckLooks(Object& root, const kit::Palette& p) {
  const Shapes& s = SharedShapes();
  Object* body = Shaped(&root, "Body", s.duckBody, p.duckBrown, {0, 0.26f, 0});
  Rig r = BirdLegs(body, p.beak, 0.08f, 0.1f);
  Object* head = Shaped(&root, "Head", s.duckHead, p.duckGreen, {0, 0.5f, 0.2f});
  Shaped(head, "Bill", s.bill, p.beak, {0, -0.03f, 0.1f});
  Part(head, "Collar", PS::Cylinder, p.white, {0, -0.13f, -0.04f}, {0.15f, 0.03f, 0.15f});
  Eyes(head, p.black, {0.09f, 0.04f, 0.06f}, 0.04f);
  // Child 2 of the root, the part burnt off a duck; it must stay the third one made.
  Shaped(&root, "TailFeathers", s.duckTail, p.duckGreen, {0, 0.32f, -0.27f});
  r.body = body->LocalPosition();
  r.head = head->LocalPosition();
  r.bob = 0.025f;
  r.stride = 30;
  return r;
}

Rig RabbitLooks(Object& root, const kit::Palette& p) {
  const Shapes& s = SharedShapes();
  Object* body = Shaped(&root, "Body", s.rabbitBody, p.rabbitGrey, {0, 0.2f, 0});
  Part(body, "Tail", PS::Sphere, p.white, {0, 0.05f, -0.23f}, {0.11f, 0.11f, 0.11f});
  Shaped(body, "LegFL", s.rabbitFront, p.rabbitGrey, {-0.07f, -0.08f, 0.13f});
  Shaped(body, "LegFR", s.rabbitFront, p.rabbitGrey, {0.07f, -0.08f, 0.13f});
  Shaped(body, "LegBL", s.rabbitHind, p.rabbitGrey, {-0.1f, -0.1f, -0.08f});
  Shaped(body, "LegBR", s.rabbitHind, p.rabbitGrey, {0.1f, -0.1f, -0.08f});
  Object* head = Shaped(&root, "Head", s.rabbitHead, p.rabbitGrey, {0, 0.38f, 0.2f});
  Part(head, "Nose", PS::Sphere, p.pink, {0, -0.01f, 0.125f}, {0.05f, 0.035f, 0.035f});
  Eyes(head, p.black, {0.09f, 0.035f, 0.075f}, 0.045f);
  // Gathers both ears under one node, so the pair counts as the single child 2 that is burnt off.
  // The root must already belong to a world, as the pointer is dereferenced at once.
  Object* ears = Node(*root.GetWorld(), &root, "Ears", {0, 0.47f, 0.16f});
  // The two ears share the same mesh and lean by equal and opposite angles.
  Shaped(ears, "EarL", s.rabbitEar, p.rabbitGrey, {-0.06f, 0, 0}, {-8, 0, 16});
  Shaped(ears, "EarR", s.rabbitEar, p.rabbitGrey, {0.06f, 0, 0}, {-8, 0, -16});
  Rig r;
  r.body = body->LocalPosition();
  r.head = head->LocalPosition();
  r.legs = {"LegFL", "LegFR", "LegBL", "LegBR"};
  r.bob = 0.08f;
  r.stride = 30;
  return r;
}

Rig ZebraLooks(Object& root, const kit::Palette& p) {
  const Shapes& s = SharedShapes();
  Rig r;
  Object* body = Shaped(&root, "Body", s.zebraBody, p.zebra, {0, 1.15f, 0});
  // Takes the rig as its last argument; the zebra's leg names are not set anywhere else in this
  // function.
  FourLegs(body, s.zebraLeg, p.zebra, 0.22f, 0.6f, -0.6f, 0.3f, r);
  Shaped(body, "Tail", s.zebraTail, p.horse, {0, 0.15f, -0.85f});
  // The 35 degree pitch is repeated in `headEuler` below. Keep the two equal, or the rig's rest
  // pose no longer matches the model. Mane, muzzle and eyes are children and tilt along.
  Object* head = Shaped(&root, "Head", s.zebraHead, p.zebra, {0, 1.72f, 1.02f}, {35, 0, 0});
  Shaped(head, "Mane", s.mane, p.horse, {0, 0.2f, -0.22f});
  Shaped(head, "Muzzle", s.muzzle, p.black, {0, -0.03f, 0.5f});
  Eyes(head, p.black, {0.15f, 0.08f, 0.02f}, 0.06f);
  r.body = body->LocalPosition();
  r.head = head->LocalPosition();
  r.headEuler = {35, 0, 0};
  r.wag = 16;
  r.bob = 0.06f;
  r.stride = 28;
  return r;
}

// Small prey are drawn a fifth larger than their colliders, feet kept on the ground, so they
// read at play distance: every part of the model (not the root, which carries the collider)
// grows about the root's origin.
constexpr float kSmallPreyLooks = 1.2f;

// Scales position and size by the same factor, so a point at height 0 stays at 0. A chicken's body
// rises from 0.32 to 0.384, and its feet, 0.32 below it, are then 0.384 below it. Call it once per
// model; a second call would enlarge it again.
Rig Enlarged(Object& root, Rig r) {
  // Visits the root's direct children alone. Deeper parts inherit the scale from them; scaling
  // those too would give 1.2 * 1.2 = 1.44.
  for (Object* part : root.Children()) {
    part->SetLocalPosition(part->LocalPosition() * kSmallPreyLooks);
    part->SetLocalScale(part->LocalScale() * kSmallPreyLooks);
  }
  // The rig was filled in before the parts were moved, so its rest positions and bob need the same
  // factor; a chicken's bob goes from 0.03 to 0.036. Stride and limb names stay as they are.
  r.body = r.body * kSmallPreyLooks;
  r.head = r.head * kSmallPreyLooks;
  r.bob *= kSmallPreyLooks;
  return r;
}

// The looks are built while the argument is evaluated, so the parts already exist when Enlarged
// walks over the root's children.
Rig Chicken(const Cast& cast, Object& root, Kind, Way, bool) {
  return Enlarged(root, ChickenLooks(root, cast.pal));
}
Rig Duck(const Cast& cast, Object& root, Kind, Way, bool) {
  return Enlarged(root, DuckLooks(root, cast.pal));
}
Rig Rabbit(const Cast& cast, Object& root, Kind, Way, bool) {
  return Enlarged(root, RabbitLooks(root, cast.pal));
}
// Drawn at the size it is modelled, without the enlargement small prey get.
Rig Zebra(const Cast& cast, Object& root, Kind, Way, bool) { return ZebraLooks(root, cast.pal); }

// Works on its own copy of the row and returns it with the marker filled in. Leaving out the icon
// gives a dot, as for the three small animals; the zebra asks for a diamond.
KindInfo Info(KindInfo i, std::uint32_t markerColor, MarkerIcon icon = MarkerIcon::Dot) {
  i.markerColor = markerColor;
  i.icon = icon;
  return i;
}

// Each row joins a kind to its looks function, its measures and its voice. Collider sizes are
// those of the model before enlargement, so a small animal's drawn shape may reach past its box.
// Small prey also set a float depth, which the zebra leaves at its default.
const KindBuild kKinds[] = {
    {Kind::Chicken, &Chicken,
     Info({.height = 0.7f,
           .colliderSize = {0.45f, 0.7f, 0.55f},
           .radius = 0.3f,
           .speed = 3.2f,
           .angularSpeed = 360,
           .stoppingDistance = 0.6f,
           .fullHealth = 1,
           .floatDepth = 0.1f},
          0xFFFFFFFF),
     &kit::Sounds::cluck},
    {Kind::Duck, &Duck,
     Info({.height = 0.6f,
           .colliderSize = {0.45f, 0.6f, 0.6f},
           .radius = 0.3f,
           .speed = 2.8f,
           .angularSpeed = 360,
           .stoppingDistance = 0.6f,
           .fullHealth = 1,
           .floatDepth = 0.1f},
          0x3CB371FF),
     &kit::Sounds::quack},
    {Kind::Rabbit, &Rabbit,
     Info({.height = 0.6f,
           .colliderSize = {0.4f, 0.6f, 0.55f},
           .radius = 0.3f,
           .speed = 3.6f,
           .angularSpeed = 420,
           .stoppingDistance = 0.6f,
           .fullHealth = 1,
           .floatDepth = 0.1f},
          0xB0A8A0FF),
     &kit::Sounds::squeak},
    {Kind::Zebra, &Zebra,
     Info({.height = 2.0f,
           .colliderSize = {0.9f, 2.0f, 2.2f},
           .radius = 0.7f,
           .speed = 4.0f,
           .angularSpeed = 240,
           .stoppingDistance = 1.0f,
           .fullHealth = 1},
          0xF0F0F0FF, MarkerIcon::Diamond),
     &kit::Sounds::bray},
};

}  // namespace

// A view of the static table, valid for the whole run; nothing is copied.
std::span<const KindBuild> PreyKinds() { return kKinds; }

}  // namespace dc::cast::build
