// The beasts that fight back: dog, wolf, gorilla and the rival crocodile (whose model the
// player's crocodile shares).
#include "scenes/CreatureBuild.h"

#include "engine/scene/Object.h"

namespace dc::cast {
namespace build {
namespace {

using kit::Part;
using kit::Shaped;
using PS = PrimitiveShape;

// A crocodile's sprawled leg from its shoulder at the origin: out to the side (`side` -1 left,
// +1 right), down to a broad flat foot.
ShapeMeshPtr CrocLeg(const char* name, float side) {
  // Multiplying x by `side` mirrors the leg, so one routine serves both sides: at -1 the elbow
  // sits at x -0.3 and the ankle at x -0.34, at +1 at 0.3 and 0.34. The y and z values are the
  // same for both.
  return Make(name, [=](ShapeMesh& m) {
    const Vec3 elbow{0.3f * side, -0.12f, 0.04f}, ankle{0.34f * side, -0.3f, 0.1f};
    m.Limb({}, elbow, 0.28f, 0.26f, 0.22f, 0.2f, 6);
    // Starts at the elbow, where the upper limb ends, so the two pieces meet without a gap; move
    // the elbow in its one definition and both follow.
    m.Limb(elbow, ankle, 0.2f, 0.2f, 0.17f, 0.17f, 6);
    m.Blob({0.37f * side, -0.33f, 0.2f}, {0.27f, 0.08f, 0.36f}, 6, 2);
  });
}

// A row of teeth pointing down (`dir` -1) or up (+1) along both edges of a jaw, half a jaw's
// width at `z` given by `halfWidth`.
ShapeMeshPtr Teeth(const char* name, float y, float dir, float z0, float z1, int perSide,
                   float (*halfWidth)(float)) {
  // Needs `perSide` of at least 2, because the spacing divides by `perSide - 1`. The callers pass
  // 7 and 6.
  return Make(name, [=](ShapeMesh& m) {
    // Stepping by 2 gives -1 and then 1, skipping 0, so there is one pass for the left edge and
    // one for the right.
    for (int side = -1; side <= 1; side += 2)
      for (int i = 0; i < perSide; ++i) {
        // Spreads the teeth evenly with one exactly on each end. For the upper row (0.15 to 1.3, 7
        // teeth) the step is 1.15 / 6, about 0.19, so i = 0 gives 0.15, i = 3 gives 0.725 and i =
        // 6 gives 1.3.
        const float z = z0 + (z1 - z0) * static_cast<float>(i) / static_cast<float>(perSide - 1);
        // The half width is asked for at the tooth's own z, which lets the row follow the
        // narrowing snout: the upper teeth stand 0.291 from the middle at z 0.15 and 0.222 at z
        // 1.3.
        m.Tail({static_cast<float>(side) * halfWidth(z), y, z}, {0, dir, 0}, 0.1f, 0.06f, 0.06f, 0,
               4);
      }
  });
}

// Handles to the finished meshes. Dog and wolf share `houndBody` and `houndLeg` and differ in head
// and tail; the crocodile needs a left and a right leg because its legs sprawl sideways.
struct Shapes {
  ShapeMeshPtr crocBody, crocTail, crocTailTip, crocLegL, crocLegR, crocHead, crocJaw, crocTeeth,
      crocLowerTeeth, crocTongue;
  ShapeMeshPtr houndBody, dogHead, wolfHead, houndLeg, dogTail, wolfTail;
  ShapeMeshPtr gorillaBody, gorillaHead, gorillaArm, gorillaLeg, gorillaChest, gorillaFace;
};

// Makes the meshes without placing them. Limbs, tails and jaw are modelled from their joint at the
// origin, so the functions that assemble a creature can put that origin at the shoulder, hip or
// hinge.
Shapes BuildShapes() {
  Shapes s;
  // The crocodile: long, flat and low, scutes along the back, a long snout with a hinged jaw.
  s.crocBody = Make("croc_body", [](ShapeMesh& m) {
    // The rear ring has the same measures as the front ring of `croc_tail` (0.74, 0.4, 0.55), so
    // the outline runs on smoothly from body to tail. Change one and the other has to follow.
    m.Loft({{-1.3f, 0.74f, 0.4f, 0.55f, -0.02f},
            {-0.7f, 1.08f, 0.5f, 0.5f},
            {0.1f, 1.2f, 0.54f, 0.45f},
            {0.85f, 1.02f, 0.48f, 0.5f},
            {1.45f, 0.74f, 0.38f, 0.6f, 0.02f}},
           10);
    // Six pairs of scutes, 0.42 apart, from z -1.1 (i = 0) to z 1.0 (i = 5), at 0.2 either side of
    // the spine.
    for (int i = 0; i < 6; ++i)
      for (float x : {-0.2f, 0.2f})
        m.Blob({x, 0.25f, -1.1f + 0.42f * static_cast<float>(i)}, {0.14f, 0.1f, 0.26f}, 4, 2);
  });
  s.crocTail = Make("croc_tail", [](ShapeMesh& m) {
    // Reaches 0.05 ahead of its pivot, so the front end stays buried in the body when the tail
    // swings. Its rear ring matches the front ring of `croc_tail_tip` (0.42, 0.29, 0.65).
    m.Loft(
        {{-1.35f, 0.42f, 0.29f, 0.65f}, {-0.7f, 0.56f, 0.34f, 0.6f}, {0.05f, 0.74f, 0.4f, 0.55f}},
        8);
    for (float z : {-0.3f, -0.75f, -1.15f}) m.Blob({0, 0.17f, z}, {0.1f, 0.13f, 0.3f}, 4, 2);
  });
  s.crocTailTip = Make("croc_tail_tip", [](ShapeMesh& m) {
    // The first ring has no width or height, which closes the tail in a point.
    m.Loft({{-1.25f, 0, 0}, {-0.6f, 0.26f, 0.2f, 0.7f}, {0.05f, 0.42f, 0.29f, 0.65f}}, 8);
    for (float z : {-0.25f, -0.62f}) m.Blob({0, 0.12f, z}, {0.07f, 0.11f, 0.26f}, 4, 2);
  });
  s.crocLegL = CrocLeg("croc_leg_l", -1);
  s.crocLegR = CrocLeg("croc_leg_r", 1);
  s.crocHead = Make("croc_head", [](ShapeMesh& m) {
    m.Loft({{-0.5f, 0.74f, 0.34f, 0.5f},
            {-0.1f, 0.84f, 0.36f, 0.45f, 0.02f},
            {0.35f, 0.64f, 0.26f, 0.45f, -0.02f},
            {0.9f, 0.5f, 0.2f, 0.5f, -0.04f},
            {1.3f, 0.46f, 0.18f, 0.6f, -0.04f},
            {1.42f, 0.3f, 0.12f, 0.9f, -0.04f}},
           10);
    // Raised sockets just under the eye spheres, which CrocodileLooks places at x 0.25 either
    // side, y 0.23, z -0.1. Shift the two together.
    for (float x : {-0.24f, 0.24f}) m.Blob({x, 0.15f, -0.12f}, {0.24f, 0.18f, 0.3f}, 6, 2);
    m.Blob({0, 0.06f, 1.24f}, {0.26f, 0.09f, 0.18f}, 6, 2);
  });
  s.crocJaw = Make("croc_jaw", [](ShapeMesh& m) {
    m.Wedge({0, -0.1f, 0}, 1.72f, 0.74f, 0.2f, 0.44f, 0.12f, false, 8);
  });
  // The mouth's pink lining on the jaw, just proud of its top so the open mouth reads.
  s.crocTongue = Make("croc_tongue", [](ShapeMesh& m) {
    m.Wedge({0, -0.01f, 0.12f}, 1.35f, 0.52f, 0.04f, 0.26f, 0.03f, false, 6);
  });
  // Measured in the head's space, whereas the lower teeth are measured in the jaw's, whose hinge
  // lies 0.42 further back. The lower row's 0.55 to 1.6 is therefore 0.13 to 1.18 along the head,
  // which lines it up with the upper row's 0.15 to 1.3.
  s.crocTeeth =
      Teeth("croc_teeth", -0.12f, -1, 0.15f, 1.3f, 7, [](float z) { return 0.3f - 0.06f * z; });
  s.crocLowerTeeth = Teeth("croc_lower_teeth", -0.01f, 1, 0.55f, 1.6f, 6,
                           [](float z) { return 0.34f - 0.1f * z; });

  // Dog and wolf (the wolf is the same build, larger): deep chest, neck, snout and ears.
  s.houndBody = Make("hound_body", [](ShapeMesh& m) {
    m.Loft({{-0.48f, 0.26f, 0.3f, 0.8f, 0.02f},
            {-0.3f, 0.34f, 0.36f, 0.8f},
            {0.1f, 0.38f, 0.42f, 0.8f, -0.01f},
            {0.36f, 0.36f, 0.4f, 0.8f, 0.02f},
            {0.5f, 0.24f, 0.3f, 0.8f, 0.05f}});
    // The neck ends at y 0.27, z 0.56 of the body, practically at the head's centre: HoundLooks
    // puts the head 0.82 - 0.55 = 0.27 above the body and 0.58 in front of it, both multiplied by
    // the same scale.
    m.Limb({0, 0.1f, 0.38f}, {0, 0.27f, 0.56f}, 0.2f, 0.24f, 0.18f, 0.2f, 6);
  });
  auto houndHead = [](const char* name, bool wolf) {
    return Make(name, [wolf](ShapeMesh& m) {
      m.Blob({0, 0.02f, 0}, {0.3f, 0.28f, 0.3f}, 8, 4);
      m.Wedge({0, -0.04f, 0.1f}, 0.24f, 0.17f, 0.15f, 0.12f, 0.1f, true, 6);
      for (float x : {-1.0f, 1.0f})
        if (wolf)
          m.Ear({0.09f * x, 0.12f, -0.04f}, {0.11f * x, 0.3f, -0.06f}, 0.1f, 0.04f);
        else
          m.Ear({0.12f * x, 0.1f, -0.04f}, {0.17f * x, -0.07f, -0.02f}, 0.1f, 0.03f);
    });
  };
  s.dogHead = houndHead("dog_head", false);
  s.wolfHead = houndHead("wolf_head", true);
  s.houndLeg = LegDown("hound_leg", 0.42f, 0.12f, 0.08f, {0.1f, 0.06f, 0.13f});
  s.dogTail = Make("dog_tail", [](ShapeMesh& m) {
    m.Limb({}, {0, 0.3f, -0.2f}, 0.08f, 0.08f, 0.04f, 0.04f, 5);
  });
  s.wolfTail = Make("wolf_tail", [](ShapeMesh& m) {
    m.Limb({}, {0, -0.25f, -0.32f}, 0.12f, 0.12f, 0.09f, 0.09f, 5);
  });

  s.gorillaBody = Make("gorilla_body", [](ShapeMesh& m) {
    // The rings are laid out along Z and the -90 degree turn stands them upright, so a ring's
    // first number ends up as its height: with the body placed at 1.2 the trunk spans 0.8 to 1.84
    // above the ground.
    m.Loft({{-0.4f, 0.7f, 0.5f, 0.8f},
            {-0.1f, 0.9f, 0.62f, 0.8f},
            {0.3f, 1.05f, 0.7f, 0.8f},
            {0.5f, 0.9f, 0.6f, 0.8f},
            {0.64f, 0.5f, 0.4f, 0.9f}},
           8, {}, {-90, 0, 0});
  });
  s.gorillaHead = Make("gorilla_head", [](ShapeMesh& m) {
    m.Blob({}, {0.6f, 0.55f, 0.55f}, 8, 4);
    m.Blob({0, 0.1f, 0.22f}, {0.46f, 0.1f, 0.14f}, 6, 2);
    m.Blob({0, 0.2f, -0.05f}, {0.3f, 0.3f, 0.4f}, 6, 3);
  });
  s.gorillaArm = LegDown("gorilla_arm", 1.15f, 0.3f, 0.24f, {0.26f, 0.22f, 0.28f});
  s.gorillaLeg = LegDown("gorilla_leg", 0.62f, 0.34f, 0.28f, {0.28f, 0.12f, 0.36f});
  s.gorillaChest = Make("gorilla_chest", [](ShapeMesh& m) {
    m.Blob({}, {0.55f, 0.5f, 0.1f}, 6, 3);
  });
  s.gorillaFace = Make("gorilla_face", [](ShapeMesh& m) {
    m.Blob({}, {0.36f, 0.3f, 0.14f}, 6, 3);
  });
  return s;
}

// The beasts' shapes, built on first use and never changed.
const Shapes& SharedShapes() {
  // A function-local static is initialised once, on the first call, even if several threads arrive
  // together. It lives until the program ends, so the returned reference stays valid and the
  // creatures share the same meshes.
  static const Shapes shapes = BuildShapes();
  return shapes;
}

// Expects an empty root: Body is made first and Head second, which gives them the child places 0
// and 1 that the creature layout promises.
Rig HoundLooks(Object& root, const kit::Palette& p, bool wolf) {
  const Shapes& s = SharedShapes();
  const std::shared_ptr<Material> coat = wolf ? p.wolfGrey : p.dogBrown;
  // The wolf is the dog's build, larger: its body and head carry the scale.
  const float k = wolf ? 1.25f : 1.0f;
  Rig r;
  // The height is multiplied by `k` as well as the mesh, otherwise the larger wolf would sink into
  // the ground: 0.55 becomes 0.6875 for the wolf. Legs and tail hang from the body and take its
  // scale from there.
  Object* body = Shaped(&root, "Body", s.houndBody, coat, {0, 0.55f * k, 0}, {}, k);
  FourLegs(body, s.houndLeg, coat, 0.12f, 0.32f, -0.32f, 0.12f, r);
  Shaped(body, "Tail", wolf ? s.wolfTail : s.dogTail, coat, {0, 0.1f, -0.47f});
  Object* head =
      Shaped(&root, "Head", wolf ? s.wolfHead : s.dogHead, coat, {0, 0.82f * k, 0.58f * k}, {}, k);
  Part(head, "Nose", PS::Sphere, p.black, {0, -0.0f, 0.37f}, {0.07f, 0.06f, 0.05f});
  Eyes(head, wolf ? p.yellow : p.black, {0.08f, 0.07f, 0.13f}, 0.055f);
  // Read back from the placed objects instead of repeating the numbers, so the rig's rest pose
  // stays right when a placement above changes.
  r.body = body->LocalPosition();
  r.head = head->LocalPosition();
  // A distance, so it grows with the model (0.0625 for the wolf), while the stride below is the
  // same for both sizes.
  r.bob = 0.05f * k;
  r.stride = 32;
  r.wag = wolf ? 12 : 28;
  return r;
}

Rig GorillaLooks(Object& root, const kit::Palette& p) {
  const Shapes& s = SharedShapes();
  Rig r;
  r.biped = true;
  Object* body = Shaped(&root, "Body", s.gorillaBody, p.gorilla, {0, 1.2f, 0});
  Shaped(body, "Chest", s.gorillaChest, p.gorillaFace, {0, 0.08f, 0.33f});
  // The arms lean by equal and opposite angles, which keeps the pose symmetrical.
  Shaped(body, "ArmL", s.gorillaArm, p.gorilla, {-0.56f, 0.45f, 0.05f}, {0, 0, -5});
  Shaped(body, "ArmR", s.gorillaArm, p.gorilla, {0.56f, 0.45f, 0.05f}, {0, 0, 5});
  Shaped(body, "LegL", s.gorillaLeg, p.gorilla, {-0.28f, -0.45f, 0});
  Shaped(body, "LegR", s.gorillaLeg, p.gorilla, {0.28f, -0.45f, 0});
  Object* head = Shaped(&root, "Head", s.gorillaHead, p.gorilla, {0, 1.95f, 0.12f});
  Shaped(head, "Face", s.gorillaFace, p.gorillaFace, {0, -0.06f, 0.22f});
  Eyes(head, p.red, {0.1f, 0.03f, 0.28f}, 0.06f);
  r.body = body->LocalPosition();
  r.head = head->LocalPosition();
  // The arms are listed with the legs, so the rig treats all four as limbs. The strings must equal
  // the names given to the parts above; the compiler does not catch a mismatch.
  r.legs = {"LegL", "LegR", "ArmL", "ArmR"};
  r.bob = 0.08f;
  r.stride = 22;
  return r;
}

// Adapts the shared hound builder to the signature the kind table stores. Kind, way and seating
// are unnamed because a beast looks the same whatever they are.
Rig Dog(const Cast& cast, Object& root, Kind, Way, bool) {
  return HoundLooks(root, cast.pal, false);
}
Rig Wolf(const Cast& cast, Object& root, Kind, Way, bool) {
  return HoundLooks(root, cast.pal, true);
}
Rig Gorilla(const Cast& cast, Object& root, Kind, Way, bool) {
  return GorillaLooks(root, cast.pal);
}
Rig RivalCrocodile(const Cast& cast, Object& root, Kind, Way, bool) {
  const kit::Palette& p = cast.pal;
  Rig r;
  CrocodileLooks(root, p.rival, p.rivalEye, p);
  // Indexing works because CrocodileLooks makes Body first and Head second. On a root that already
  // had children, these two lines would read the wrong parts.
  r.body = root.Child(0)->LocalPosition();
  r.head = root.Child(1)->LocalPosition();
  r.legs = {"LegFL", "LegFR", "LegBL", "LegBR"};
  r.sprawl = true;
  r.wag = 12;
  r.bob = 0.03f;
  r.stride = 30;
  return r;
}

// Beasts are aggressive and show a square on the minimap.
const KindBuild kKinds[] = {
    {Kind::Dog,
     &Dog,
     {.height = 1.0f,
      .colliderSize = {0.7f, 1.0f, 1.3f},
      .radius = 0.5f,
      .speed = 4.4f,
      .angularSpeed = 300,
      .stoppingDistance = 2.0f,
      .fullHealth = 1,
      .aggressive = true,
      .danger = true,
      .attackReach = 3.2f,
      .damage = 5,
      .markerColor = 0xFF8C00FF,
      .icon = MarkerIcon::Square},
     &kit::Sounds::growl},
    {Kind::Wolf,
     &Wolf,
     {.height = 1.2f,
      .colliderSize = {0.8f, 1.2f, 1.6f},
      .radius = 0.6f,
      .speed = 4.8f,
      .angularSpeed = 300,
      .stoppingDistance = 2.2f,
      .fullHealth = 1,
      .aggressive = true,
      .danger = true,
      .attackReach = 3.4f,
      .damage = 6,
      .markerColor = 0xFF5050FF,
      .icon = MarkerIcon::Square},
     &kit::Sounds::growl},
    {Kind::Gorilla,
     &Gorilla,
     {.height = 2.3f,
      .colliderSize = {1.6f, 2.3f, 1.0f},
      .radius = 0.8f,
      .speed = 3.9f,
      .angularSpeed = 240,
      .stoppingDistance = 2.4f,
      .fullHealth = 1.4f,
      .aggressive = true,
      .danger = true,
      .attackReach = 3.6f,
      .damage = 9,
      .markerColor = 0xFF3030FF,
      .icon = MarkerIcon::Square},
     &kit::Sounds::growl},
    {Kind::RivalCrocodile,
     &RivalCrocodile,
     {.height = 0.9f,
      .colliderSize = {1.3f, 0.9f, 4.4f},
      .radius = 0.9f,
      .speed = 4.2f,
      .angularSpeed = 200,
      .stoppingDistance = 2.8f,
      .fullHealth = 1.6f,
      .aggressive = true,
      .danger = false,
      .attackReach = 4.0f,
      .damage = 8,
      .markerColor = 0xFF2020FF,
      .icon = MarkerIcon::Square,
      .floatDepth = 0.4f},
     &kit::Sounds::roar},
};

}  // namespace

// A view of the static table, not a copy; it stays valid for the life of the program.
std::span<const KindBuild> BeastKinds() { return kKinds; }

}  // namespace build

using kit::Part;
using kit::Shaped;
using PS = PrimitiveShape;

// The caller chooses the skin and eye materials, while teeth and lining come from the palette.
// Nothing about movement is set here; RivalCrocodile adds that in its rig.
Object* CrocodileLooks(Object& root, std::shared_ptr<Material> body, std::shared_ptr<Material> eye,
                       const kit::Palette& pal) {
  const build::Shapes& s = build::SharedShapes();
  // Pivots: each leg at its shoulder or hip, the tail at its root, the jaw at its hinge, so the
  // animations turn each part about the joint it hangs from.
  Object* b = Shaped(&root, "Body", s.crocBody, body, {0, 0.42f, -0.2f});
  // The hind legs are 1.12 times the front ones. Scaling acts about the shoulder or hip, so the
  // joint stays put and the foot's centre drops from 0.33 to about 0.37 below it.
  const struct {
    const char* name;
    float x, z, scale;
  } legs[] = {{"LegFL", -0.5f, 0.78f, 1},
              {"LegFR", 0.5f, 0.78f, 1},
              {"LegBL", -0.52f, -0.72f, 1.12f},
              {"LegBR", 0.52f, -0.72f, 1.12f}};
  // The sign of x picks the mirrored mesh, so a leg on the negative side gets the one built with
  // `side` -1.
  for (const auto& l : legs)
    Shaped(b, l.name, l.x < 0 ? s.crocLegL : s.crocLegR, body, {l.x, -0.08f, l.z}, {}, l.scale);
  Object* tail = Shaped(b, "Tail", s.crocTail, body, {0, -0.02f, -1.28f});
  // A child of the tail, so swinging the tail carries the tip along, and the tip can bend further
  // by itself.
  Shaped(tail, "TailTip", s.crocTailTip, body, {0, -0.01f, -1.3f});

  // The head's rear ring lies at 1.6 - 0.5 = 1.1 and the body's front ring at 1.45 - 0.2 = 1.25,
  // so they overlap by 0.15 and hide the seam at the neck.
  Object* head = Shaped(&root, "Head", s.crocHead, body, {0, 0.45f, 1.6f});
  // The lower teeth and the tongue are parented to the jaw and open with it; the upper teeth
  // belong to the head and stay.
  Object* jaw = Shaped(head, "Jaw", s.crocJaw, body, {0, -0.16f, -0.42f});
  Shaped(jaw, "LowerTeeth", s.crocLowerTeeth, pal.teeth, {});
  Shaped(jaw, "Tongue", s.crocTongue, pal.pink, {});
  Shaped(head, "Teeth", s.crocTeeth, pal.teeth, {});
  Part(head, "EyeL", PS::Sphere, eye, {-0.25f, 0.23f, -0.1f}, {0.18f, 0.18f, 0.18f});
  Part(head, "EyeR", PS::Sphere, eye, {0.25f, 0.23f, -0.1f}, {0.18f, 0.18f, 0.18f});
  return head;
}

}  // namespace dc::cast
