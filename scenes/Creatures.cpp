// The creature templates of the play scenes: prey, people, beasts and jet-skis.
#include "scenes/Creatures.h"

#include <cmath>
#include <functional>
#include <vector>

#include "core/Anim.h"
#include "core/Creatures.h"
#include "core/Tags.h"
#include "creatures/EnemyController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PathFollower.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/MinimapMarker.h"
#include "engine/creature/HitVolume.h"
#include "engine/creature/StatModifier.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ShapeMesh.h"
#include "engine/scene/World.h"
#include "scenes/Terrain.h"
#include "scenes/WadeHeight.h"

namespace dc::cast {
namespace {

using kit::Node;
using kit::Part;
using PS = PrimitiveShape;
using MatPtr = std::shared_ptr<Material>;

// ---------------------------------------------------------------------------------------------
// Shapes. Every creature part is a faceted, lofted shape mesh built once for the run and shared
// by every creature of its kind: flat facets are the low-poly look of the whole world, and the
// meshes carry their own sizes, so each part's object keeps a scale of one with its origin at
// its pivot (a leg's hip, the jaw's hinge, the tail's root).

using Ring = LoftRing;

// Runs `build` at once on a new mesh and returns it, so the builder lambdas may capture locals by
// reference; nothing keeps `build` after the call.
ShapeMeshPtr Make(const char* name, const std::function<void(ShapeMesh&)>& build) {
  auto m = std::make_shared<ShapeMesh>(name, true);
  build(*m);
  return m;
}

// A leg hanging from its hip at the origin, `length` down, with a foot pointing forward.
ShapeMeshPtr LegDown(const char* name, float length, float top, float bottom, Vec3 foot) {
  // The limb starts at the origin, so turning the part swings the whole leg about its hip. `foot`
  // is the size of the foot blob, not a position, and arms use the same builder with a hand-sized
  // one.
  return Make(name, [=](ShapeMesh& m) {
    m.Limb({}, {0, -length, 0}, top, top * 1.08f, bottom, bottom, 6);
    // The blob sits just under the limb's end and a little forward. For the zebra, length 0.78 and
    // foot {0.13, 0.08, 0.15} put its centre at y = -0.804 and z = 0.0375.
    m.Blob({0, -length - foot.y * 0.3f, foot.z * 0.25f}, foot, 6, 2);
  });
}

// A crocodile's sprawled leg from its shoulder at the origin: out to the side (`side` -1 left,
// +1 right), down to a broad flat foot.
ShapeMeshPtr CrocLeg(const char* name, float side) {
  // `side` multiplies x alone, so the two legs are mirror images and need a mesh each; any value
  // other than -1 or +1 would also stretch the leg sideways.
  return Make(name, [=](ShapeMesh& m) {
    const Vec3 elbow{0.3f * side, -0.12f, 0.04f}, ankle{0.34f * side, -0.3f, 0.1f};
    m.Limb({}, elbow, 0.28f, 0.26f, 0.22f, 0.2f, 6);
    m.Limb(elbow, ankle, 0.2f, 0.2f, 0.17f, 0.17f, 6);
    m.Blob({0.37f * side, -0.33f, 0.2f}, {0.27f, 0.08f, 0.36f}, 6, 2);
  });
}

// A row of teeth pointing down (`dir` -1) or up (+1) along both edges of a jaw, half a jaw's
// width at `z` given by `halfWidth`.
ShapeMeshPtr Teeth(const char* name, float y, float dir, float z0, float z1, int perSide,
                   float (*halfWidth)(float)) {
  // `halfWidth` is a plain function pointer, so callers can pass only lambdas that capture
  // nothing. The mesh ends up with 2 * perSide teeth.
  return Make(name, [=](ShapeMesh& m) {
    for (int side = -1; side <= 1; side += 2)
      for (int i = 0; i < perSide; ++i) {
        // Spaces the teeth evenly with one on each end, which needs perSide of at least 2 because
        // the divisor is perSide - 1. The upper row, 0.15 to 1.3 with 7 a side, steps by about
        // 0.19, and its half width narrows from 0.291 to 0.222.
        const float z = z0 + (z1 - z0) * static_cast<float>(i) / static_cast<float>(perSide - 1);
        m.Tail({static_cast<float>(side) * halfWidth(z), y, z}, {0, dir, 0}, 0.1f, 0.06f, 0.06f, 0,
               4);
      }
  });
}

// One mesh per distinct part; sizes and pivots are baked in, materials are not. The same mesh
// therefore serves parts of different colours, such as the leg shared by chicken and duck or the
// torso shared by the three kinds of people.
struct Shapes {
  ShapeMeshPtr crocBody, crocTail, crocTailTip, crocLegL, crocLegR, crocHead, crocJaw, crocTeeth,
      crocLowerTeeth, crocTongue;
  ShapeMeshPtr chickenBody, chickenHead, beak, comb, birdLeg, duckBody, duckHead, bill, duckTail;
  ShapeMeshPtr rabbitBody, rabbitHead, rabbitFront, rabbitHind, rabbitEar;
  ShapeMeshPtr zebraBody, zebraHead, zebraLeg, zebraTail, mane, muzzle;
  ShapeMeshPtr torso, torsoLying, personHead, hair, legDown, armDown, legBack, armFore, legSeated,
      armSeated;
  ShapeMeshPtr houndBody, dogHead, wolfHead, houndLeg, dogTail, wolfTail;
  ShapeMeshPtr gorillaBody, gorillaHead, gorillaArm, gorillaLeg, gorillaChest, gorillaFace;
  ShapeMeshPtr jetHull;
};

// Models face +Z with Y up, and rings are listed from back to front. The numbers here and the part
// positions in the looks functions depend on each other: moving a pivot or a joint in one place
// opens a gap unless the other follows.
Shapes BuildShapes() {
  Shapes s;
  // The crocodile: long, flat and low, scutes along the back, a long snout with a hinged jaw.
  s.crocBody = Make("croc_body", [](ShapeMesh& m) {
    m.Loft({{-1.3f, 0.74f, 0.4f, 0.55f, -0.02f},
            {-0.7f, 1.08f, 0.5f, 0.5f},
            {0.1f, 1.2f, 0.54f, 0.45f},
            {0.85f, 1.02f, 0.48f, 0.5f},
            {1.45f, 0.74f, 0.38f, 0.6f, 0.02f}},
           10);
    // Two rows of six scutes at x = -0.2 and 0.2, running from z = -1.1 to z = -1.1 + 0.42 * 5 =
    // 1.0, inside the body's own length of -1.3 to 1.45.
    for (int i = 0; i < 6; ++i)
      for (float x : {-0.2f, 0.2f})
        m.Blob({x, 0.25f, -1.1f + 0.42f * static_cast<float>(i)}, {0.14f, 0.1f, 0.26f}, 4, 2);
  });
  s.crocTail = Make("croc_tail", [](ShapeMesh& m) {
    // The front ring lies at z = 0.05, ahead of the pivot, so the tail's root stays buried in the
    // body while it swings. CrocodileLooks hangs it at z = -1.28, which puts that ring at -1.23,
    // inside the body's end at -1.3. The tail tip overlaps the tail in the same way.
    m.Loft({{-1.35f, 0.42f, 0.29f, 0.65f}, {-0.7f, 0.56f, 0.34f, 0.6f}, {0.05f, 0.74f, 0.4f, 0.55f}},
           8);
    for (float z : {-0.3f, -0.75f, -1.15f}) m.Blob({0, 0.17f, z}, {0.1f, 0.13f, 0.3f}, 4, 2);
  });
  s.crocTailTip = Make("croc_tail_tip", [](ShapeMesh& m) {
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
    // Raised sockets for the eyes: CrocodileLooks places the eye spheres at x = -0.25 and 0.25,
    // just above these, so the two have to move together.
    for (float x : {-0.24f, 0.24f}) m.Blob({x, 0.15f, -0.12f}, {0.24f, 0.18f, 0.3f}, 6, 2);
    m.Blob({0, 0.06f, 1.24f}, {0.26f, 0.09f, 0.18f}, 6, 2);
  });
  // The hinge is the origin and the jaw reaches forward from it, so turning the part opens the
  // mouth.
  s.crocJaw = Make("croc_jaw", [](ShapeMesh& m) {
    m.Wedge({0, -0.1f, 0}, 1.72f, 0.74f, 0.2f, 0.44f, 0.12f, false, 8);
  });
  // The mouth's pink lining on the jaw, just proud of its top so the open mouth reads.
  s.crocTongue = Make("croc_tongue", [](ShapeMesh& m) {
    m.Wedge({0, -0.01f, 0.12f}, 1.35f, 0.52f, 0.04f, 0.26f, 0.03f, false, 6);
  });
  s.crocTeeth = Teeth("croc_teeth", -0.12f, -1, 0.15f, 1.3f, 7,
                      [](float z) { return 0.3f - 0.06f * z; });
  // These positions are in the jaw's space, whose hinge sits at z = -0.42 on the head. The row
  // from 0.55 to 1.6 therefore lies at 0.13 to 1.18 on the head, under the upper row's 0.15 to
  // 1.3.
  s.crocLowerTeeth = Teeth("croc_lower_teeth", -0.01f, 1, 0.55f, 1.6f, 6,
                           [](float z) { return 0.34f - 0.1f * z; });

  // Birds: plump bodies with the wings folded in, big round heads.
  s.chickenBody = Make("chicken_body", [](ShapeMesh& m) {
    m.Loft({{-0.22f, 0.2f, 0.2f, 1, 0.05f},
            {-0.1f, 0.34f, 0.32f, 1},
            {0.06f, 0.36f, 0.34f, 1},
            {0.18f, 0.26f, 0.28f, 1, 0.04f},
            {0.24f, 0.1f, 0.12f, 1, 0.08f}});
    for (float x : {-0.17f, 0.17f}) m.Blob({x, 0.02f, -0.03f}, {0.07f, 0.18f, 0.3f}, 6, 3);
    m.Ear({0, 0.06f, -0.18f}, {0, 0.26f, -0.3f}, 0.16f, 0.06f);
  });
  s.chickenHead = Make("chicken_head", [](ShapeMesh& m) { m.Blob({}, {0.24f, 0.27f, 0.25f}, 8, 4); });
  s.beak = Make("beak", [](ShapeMesh& m) {
    m.Wedge({}, 0.1f, 0.08f, 0.06f, 0.02f, 0.02f, false, 5);
  });
  s.comb = Make("comb", [](ShapeMesh& m) {
    for (int i = -1; i <= 1; ++i)
      m.Blob({0, i == 0 ? 0.02f : 0.0f, 0.05f * static_cast<float>(i)}, {0.045f, 0.1f, 0.07f}, 5,
             2);
  });
  // The foot lies about 0.18 below the hip, so the drop that each bird's looks pass to BirdLegs
  // has to leave roughly that height above the ground.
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
    // The neck is part of the head mesh and reaches down into the body, so it nods with the head.
    // The zebra and the hounds have theirs in the body mesh instead.
    m.Limb({0, -0.05f, -0.02f}, {0, -0.2f, -0.07f}, 0.12f, 0.12f, 0.15f, 0.15f, 6);
  });
  s.bill = Make("bill", [](ShapeMesh& m) {
    m.Wedge({}, 0.14f, 0.12f, 0.05f, 0.1f, 0.03f, true, 6);
  });
  s.duckTail = Make("duck_tail", [](ShapeMesh& m) {
    m.Ear({}, {0, 0.08f, -0.13f}, 0.15f, 0.05f);
  });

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
    m.Limb({}, {0, -0.12f, 0.02f}, 0.06f, 0.06f, 0.05f, 0.05f, 5);
  });
  s.rabbitHind = Make("rabbit_hind_leg", [](ShapeMesh& m) {
    m.Limb({}, {0, -0.07f, 0}, 0.08f, 0.08f, 0.07f, 0.07f, 5);
    m.Blob({0, -0.08f, 0.04f}, {0.08f, 0.05f, 0.2f}, 5, 3);
  });
  s.rabbitEar = Make("rabbit_ear", [](ShapeMesh& m) { m.Ear({}, {0, 0.28f, -0.03f}, 0.09f, 0.035f); });

  s.zebraBody = Make("zebra_body", [](ShapeMesh& m) {
    m.Loft({{-0.85f, 0.4f, 0.5f, 0.8f, 0.05f},
            {-0.65f, 0.66f, 0.74f, 0.85f},
            {0.1f, 0.64f, 0.72f, 0.85f, -0.02f},
            {0.6f, 0.6f, 0.7f, 0.85f, 0.02f},
            {0.85f, 0.42f, 0.55f, 0.85f, 0.08f}},
           10);
    // The neck belongs to the body and ends at y = 0.55, z = 1.0. With the body placed at y = 1.15
    // that is y = 1.70, where ZebraLooks puts the head at 1.72, so the head can nod without
    // pulling the neck along.
    m.Limb({0, 0.15f, 0.7f}, {0, 0.55f, 1.0f}, 0.34f, 0.5f, 0.26f, 0.36f, 8);
  });
  s.zebraHead = Make("zebra_head", [](ShapeMesh& m) {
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

  // People: upright lofted torsos (built along +Z, stood up), big heads, rounded limbs.
  const std::vector<Ring> torsoRings{{-0.32f, 0.38f, 0.24f, 0.6f},
                                     {-0.1f, 0.4f, 0.24f, 0.6f},
                                     {0.18f, 0.48f, 0.26f, 0.6f},
                                     {0.3f, 0.42f, 0.22f, 0.7f},
                                     {0.38f, 0.16f, 0.14f, 1}};
  // The -90 degree turn about x stands the rings upright: z from -0.32 to 0.38 becomes height.
  // With the body at y = 1.15 the torso spans 0.83 to 1.53, and its lower edge meets the hips that
  // PersonLooks hangs at -0.32.
  s.torso = Make("torso", [&](ShapeMesh& m) { m.Loft(torsoRings, 8, {}, {-90, 0, 0}); });
  s.torsoLying = Make("torso_lying", [&](ShapeMesh& m) {
    // Flattens a copy, leaving `torsoRings` as it was. No rotation is passed, so this torso stays
    // along Z for a swimmer lying face forward.
    std::vector<Ring> lying = torsoRings;
    for (Ring& r : lying) r.height *= 0.9f;
    m.Loft(lying, 8, {0, 0, -0.05f});
  });
  s.personHead = Make("person_head", [](ShapeMesh& m) { m.Blob({}, {0.34f, 0.38f, 0.34f}, 8, 5); });
  s.hair = Make("hair", [](ShapeMesh& m) { m.Blob({0, 0.08f, -0.03f}, {0.37f, 0.26f, 0.37f}, 8, 4); });
  s.legDown = LegDown("leg", 0.78f, 0.17f, 0.13f, {0.14f, 0.08f, 0.24f});
  s.armDown = LegDown("arm", 0.58f, 0.11f, 0.09f, {0.1f, 0.12f, 0.1f});
  // For the lying swimmer the straight leg runs back from the hip and the arm below runs forward
  // from the shoulder. Both are modelled in that pose, so their rest angles stay zero like those
  // of the hanging limbs.
  s.legBack = Make("leg_back", [](ShapeMesh& m) {
    m.Limb({}, {0, 0, -0.78f}, 0.15f, 0.14f, 0.12f, 0.12f, 6);
  });
  s.armFore = Make("arm_fore", [](ShapeMesh& m) {
    m.Limb({}, {0, 0, 0.55f}, 0.11f, 0.1f, 0.09f, 0.09f, 6);
  });
  // The thigh runs forward to the knee at {0, -0.05, 0.5} and the shin drops from that same point.
  // The bend is fixed in the mesh, which is why a seated rider's legs are not animated.
  s.legSeated = Make("leg_seated", [](ShapeMesh& m) {
    m.Limb({}, {0, -0.05f, 0.5f}, 0.17f, 0.18f, 0.14f, 0.15f, 6);
    m.Limb({0, -0.05f, 0.5f}, {0, -0.45f, 0.58f}, 0.14f, 0.15f, 0.12f, 0.12f, 6);
  });
  s.armSeated = Make("arm_seated", [](ShapeMesh& m) {
    m.Limb({}, {0, -0.2f, 0.5f}, 0.11f, 0.11f, 0.09f, 0.09f, 6);
  });

  // Dog and wolf (the wolf is the same build, larger): deep chest, neck, snout and ears.
  s.houndBody = Make("hound_body", [](ShapeMesh& m) {
    m.Loft({{-0.48f, 0.26f, 0.3f, 0.8f, 0.02f},
            {-0.3f, 0.34f, 0.36f, 0.8f},
            {0.1f, 0.38f, 0.42f, 0.8f, -0.01f},
            {0.36f, 0.36f, 0.4f, 0.8f, 0.02f},
            {0.5f, 0.24f, 0.3f, 0.8f, 0.05f}});
    m.Limb({0, 0.1f, 0.38f}, {0, 0.27f, 0.56f}, 0.2f, 0.24f, 0.18f, 0.2f, 6);
  });
  // One head for both hounds; only the ears differ. The wolf's tips rise to y = 0.3, while the
  // dog's hang down to y = -0.07. `wolf` is captured by value in the inner builder.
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
  s.gorillaChest = Make("gorilla_chest", [](ShapeMesh& m) { m.Blob({}, {0.55f, 0.5f, 0.1f}, 6, 3); });
  s.gorillaFace = Make("gorilla_face", [](ShapeMesh& m) { m.Blob({}, {0.36f, 0.3f, 0.14f}, 6, 3); });

  s.jetHull = Make("jetski_hull", [](ShapeMesh& m) {
    m.Loft({{-1.25f, 0.9f, 0.3f, 0.3f},
            {0, 1.0f, 0.36f, 0.35f},
            {0.9f, 0.8f, 0.34f, 0.4f, 0.02f},
            {1.45f, 0.3f, 0.2f, 0.6f, 0.06f},
            {1.62f, 0, 0, 1, 0.08f}},
           8);
  });
  return s;
}

// The shapes of every creature, built on first use and never changed.
const Shapes& SharedShapes() {
  // A function-local static is built exactly once, even if several threads make the first call.
  // The meshes are shared by pointer, so changing one afterwards would change each creature
  // already using it.
  static const Shapes shapes = BuildShapes();
  return shapes;
}

using kit::Shaped;

// ---------------------------------------------------------------------------------------------
// Looks. Each builds child 0 "Body" and child 1 "Head" on `root` (and child 2 where the kind
// has one) and returns what the animations need to know about the model.

struct Rig {
  // The clips write absolute local positions, not offsets, so these must equal the places where
  // the looks function put the parts. A mismatch would make the part jump as soon as the animator
  // runs.
  Vec3 body, head;                // rest positions of child 0 and child 1
  Vec3 headEuler;                 // rest angles of the head
  std::vector<std::string> legs;  // leg parts under the body, named "Body/<leg>"
  bool biped = false;             // legs swing in opposite pairs, one pair
  bool sprawl = false;            // legs stand out to the side and swing about the vertical
  float bob = 0.04f;              // how far the body rises in a stride
  float stride = 25;              // leg swing in degrees
  float wag = 0;                  // tail swing in degrees ("Body/Tail"), 0 for none
  bool calmWalks = false;         // path walkers: the calm pose is a walk
  bool seated = false;            // a jet-ski rider: sits until thrown off
};

// Adds both legs under the body and returns a rig with only `legs` and `biped` filled in; the
// caller still has to set `body` and `head`, and its own bob and stride.
Rig BirdLegs(Object* body, MatPtr legMat, float spread, float drop) {
  const Shapes& s = SharedShapes();
  Shaped(body, "LegL", s.birdLeg, legMat, {-spread, -drop, 0.02f});
  Shaped(body, "LegR", s.birdLeg, legMat, {spread, -drop, 0.02f});
  Rig r;
  r.legs = {"LegL", "LegR"};
  r.biped = true;
  return r;
}

// Takes the right eye's place and mirrors x for the left one, so `right.x` should be positive.
// `size` is the same along all three axes.
void Eyes(Object* head, MatPtr mat, Vec3 right, float size) {
  Part(head, "EyeL", PS::Sphere, mat, {-right.x, right.y, right.z}, Vec3::One() * size);
  Part(head, "EyeR", PS::Sphere, mat, right, Vec3::One() * size);
}

// Body has to be created first and Head second, because other code finds them as child 0 and child
// 1. Legs go under the body, at 0.32 - 0.14 = 0.18 above the ground, which the 0.17 leg just
// spans.
Rig ChickenLooks(Object& root, const kit::Palette& p) {
  const Shapes& s = SharedShapes();
  Object* body = Shaped(&root, "Body", s.chickenBody, p.chickenWhite, {0, 0.32f, 0});
  Rig r = BirdLegs(body, p.beak, 0.07f, 0.14f);
  Object* head = Shaped(&root, "Head", s.chickenHead, p.chickenWhite, {0, 0.58f, 0.16f});
  Shaped(head, "Beak", s.beak, p.beak, {0, -0.01f, 0.11f});
  Part(head, "Wattle", PS::Sphere, p.red, {0, -0.09f, 0.1f}, {0.045f, 0.08f, 0.045f});
  Eyes(head, p.black, {0.1f, 0.035f, 0.07f}, 0.045f);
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
  // An ungrouped pair would be two more children of the root; this node turns and scales both ears
  // together. It is child 2, after Body and Head.
  Object* ears = Node(*root.GetWorld(), &root, "Ears", {0, 0.47f, 0.16f});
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

// Four legs hanging from their hips under the body, front-left, front-right, back-left,
// back-right.
void FourLegs(Object* body, const ShapeMeshPtr& mesh, MatPtr mat, float halfWidth, float front,
              float back, float drop, Rig& r) {
  // Positions are in the body's space, with `drop` the depth of the hips below its centre. For the
  // zebra the hips are at 1.15 - 0.3 = 0.85, which leaves the 0.78 leg its ankle at 0.07.
  const struct {
    const char* name;
    float x, z;
  } legs[] = {{"LegFL", -halfWidth, front},
              {"LegFR", halfWidth, front},
              {"LegBL", -halfWidth, back},
              {"LegBR", halfWidth, back}};
  for (const auto& l : legs) Shaped(body, l.name, mesh, mat, {l.x, -drop, l.z});
  // The order matters: ClipMaker::Legs pairs entries 0 and 3, the front-left and back-right legs,
  // against entries 1 and 2.
  r.legs = {"LegFL", "LegFR", "LegBL", "LegBR"};
}

Rig ZebraLooks(Object& root, const kit::Palette& p) {
  const Shapes& s = SharedShapes();
  Rig r;
  Object* body = Shaped(&root, "Body", s.zebraBody, p.zebra, {0, 1.15f, 0});
  FourLegs(body, s.zebraLeg, p.zebra, 0.22f, 0.6f, -0.6f, 0.3f, r);
  Shaped(body, "Tail", s.zebraTail, p.horse, {0, 0.15f, -0.85f});
  Object* head = Shaped(&root, "Head", s.zebraHead, p.zebra, {0, 1.72f, 1.02f}, {35, 0, 0});
  Shaped(head, "Mane", s.mane, p.horse, {0, 0.2f, -0.22f});
  Shaped(head, "Muzzle", s.muzzle, p.black, {0, -0.03f, 0.5f});
  Eyes(head, p.black, {0.15f, 0.08f, 0.02f}, 0.06f);
  r.body = body->LocalPosition();
  r.head = head->LocalPosition();
  // Has to repeat the tilt given to the Head part above, because each clip sets the head's angles
  // outright; leaving it at zero would level the head once an animation plays.
  r.headEuler = {35, 0, 0};
  r.wag = 16;
  r.bob = 0.06f;
  r.stride = 28;
  return r;
}

// Meant for people only: the default covers Character3, but it would hand any other kind the
// yellow shirt as well.
MatPtr ShirtOf(Kind kind, const kit::Palette& p) {
  switch (kind) {
    case Kind::Character1:
      return p.shirtRed;
    case Kind::Character2:
      return p.shirtBlue;
    default:
      return p.shirtYellow;
  }
}

// A person standing (feet at the origin), swimming (lying at the water surface) or seated.
Rig PersonLooks(Object& root, const kit::Palette& p, Kind kind, Way way, bool seated) {
  const Shapes& s = SharedShapes();
  const MatPtr shirt = ShirtOf(kind, p);
  const MatPtr skin = kind == Kind::Character2 ? p.skinDark : p.skinLight;
  Rig r;
  r.biped = true;
  // A swimmer returns early and ignores `seated`. Its origin is the water surface instead of the
  // ground, so the body sits at y = -0.12 and the head at 0.1.
  if (way == Way::SwimPath) {
    Object* body = Shaped(&root, "Body", s.torsoLying, shirt, {0, -0.12f, 0});
    Shaped(body, "LegL", s.legBack, skin, {-0.1f, -0.02f, -0.3f});
    Shaped(body, "LegR", s.legBack, skin, {0.1f, -0.02f, -0.3f});
    Shaped(body, "ArmL", s.armFore, skin, {-0.27f, 0.02f, 0.22f});
    Shaped(body, "ArmR", s.armFore, skin, {0.27f, 0.02f, 0.22f});
    Object* head = Shaped(&root, "Head", s.personHead, skin, {0, 0.1f, 0.5f});
    Shaped(head, "Cap", s.hair, p.swimCap, {});
    r.body = body->LocalPosition();
    r.head = head->LocalPosition();
    // Only the legs kick; the arms are left out of the list, so they keep their forward reach.
    r.legs = {"LegL", "LegR"};
    r.bob = 0.05f;
    r.stride = 18;
    return r;
  }
  // Sitting lowers torso and head by the same amount, to 0.80 and 1.31, so the joint between them
  // is unchanged. The origin is still the point where the feet would stand.
  const float lift = seated ? -0.35f : 0.0f;
  Object* body = Shaped(&root, "Body", s.torso, shirt, {0, 1.15f + lift, 0});
  if (seated) {
    Shaped(body, "LegL", s.legSeated, p.trousers, {-0.11f, -0.3f, 0});
    Shaped(body, "LegR", s.legSeated, p.trousers, {0.11f, -0.3f, 0});
    Shaped(body, "ArmL", s.armSeated, skin, {-0.27f, 0.24f, 0});
    Shaped(body, "ArmR", s.armSeated, skin, {0.27f, 0.24f, 0});
  } else {
    Shaped(body, "LegL", s.legDown, p.trousers, {-0.11f, -0.32f, 0});
    Shaped(body, "LegR", s.legDown, p.trousers, {0.11f, -0.32f, 0});
    Shaped(body, "ArmL", s.armDown, skin, {-0.28f, 0.26f, 0}, {0, 0, -6});
    Shaped(body, "ArmR", s.armDown, skin, {0.28f, 0.26f, 0}, {0, 0, 6});
  }
  Object* head = Shaped(&root, "Head", s.personHead, skin, {0, 1.66f + lift, 0});
  Shaped(head, "Hair", s.hair, kind == Kind::Character3 ? p.orange : p.black, {});
  Eyes(head, p.black, {0.075f, 0.03f, 0.155f}, 0.05f);
  r.body = body->LocalPosition();
  r.head = head->LocalPosition();
  // An empty list keeps the clips from turning the seated legs, whose bend is part of the mesh.
  // Standing people swing their legs but not their arms.
  r.legs = seated ? std::vector<std::string>{} : std::vector<std::string>{"LegL", "LegR"};
  r.bob = 0.06f;
  r.stride = 30;
  r.seated = seated;
  return r;
}

Rig HoundLooks(Object& root, const kit::Palette& p, bool wolf) {
  const Shapes& s = SharedShapes();
  const MatPtr coat = wolf ? p.wolfGrey : p.dogBrown;
  // The wolf is the dog's build, larger: its body and head carry the scale.
  const float k = wolf ? 1.25f : 1.0f;
  Rig r;
  // The scale on the body carries down to its legs and tail, so positions inside it are the dog's
  // for both animals. The wolf's hips are at (0.55 - 0.12) * 1.25 = 0.5375 and its legs are 0.42 *
  // 1.25 = 0.525 long, so its feet still reach the ground.
  Object* body = Shaped(&root, "Body", s.houndBody, coat, {0, 0.55f * k, 0}, {}, k);
  FourLegs(body, s.houndLeg, coat, 0.12f, 0.32f, -0.32f, 0.12f, r);
  Shaped(body, "Tail", wolf ? s.wolfTail : s.dogTail, coat, {0, 0.1f, -0.47f});
  Object* head =
      Shaped(&root, "Head", wolf ? s.wolfHead : s.dogHead, coat, {0, 0.82f * k, 0.58f * k}, {}, k);
  Part(head, "Nose", PS::Sphere, p.black, {0, -0.0f, 0.37f}, {0.07f, 0.06f, 0.05f});
  Eyes(head, wolf ? p.yellow : p.black, {0.08f, 0.07f, 0.13f}, 0.055f);
  r.body = body->LocalPosition();
  r.head = head->LocalPosition();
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
  Shaped(body, "ArmL", s.gorillaArm, p.gorilla, {-0.56f, 0.45f, 0.05f}, {0, 0, -5});
  Shaped(body, "ArmR", s.gorillaArm, p.gorilla, {0.56f, 0.45f, 0.05f}, {0, 0, 5});
  Shaped(body, "LegL", s.gorillaLeg, p.gorilla, {-0.28f, -0.45f, 0});
  Shaped(body, "LegR", s.gorillaLeg, p.gorilla, {0.28f, -0.45f, 0});
  Object* head = Shaped(&root, "Head", s.gorillaHead, p.gorilla, {0, 1.95f, 0.12f});
  Shaped(head, "Face", s.gorillaFace, p.gorillaFace, {0, -0.06f, 0.22f});
  Eyes(head, p.red, {0.1f, 0.03f, 0.28f}, 0.06f);
  r.body = body->LocalPosition();
  r.head = head->LocalPosition();
  // The arms are listed as legs so that they swing too. With `biped` set, even entries move
  // together, so the left arm goes with the left leg and the right arm with the right leg.
  r.legs = {"LegL", "LegR", "ArmL", "ArmR"};
  r.bob = 0.08f;
  r.stride = 22;
  return r;
}

// ---------------------------------------------------------------------------------------------
// Animation: one state machine per kind, every clip driving the same channels so any state can
// follow any other.

AnimationKey Key(float t, Vec3 v) { return {t, v}; }

// Builds one clip for one rig. It keeps a reference to the rig, so it must not outlive it; the
// clip itself is shared and lives on in the controller's state.
struct ClipMaker {
  const Rig& rig;
  std::shared_ptr<AnimationClip> clip;

  ClipMaker(const Rig& r, std::string name, float length, bool loop) : rig(r) {
    clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
  }
  void Track(std::string path, AnimatedProperty prop, std::vector<AnimationKey> keys) {
    clip->AddTrack(std::move(path), prop, std::move(keys));
  }
  // The body and head rising by `bob` at mid-clip, head nodding by `nod` degrees.
  void Bob(float bob, float nod) {
    // The first and last keys are equal, so the clip repeats without a jump. At mid-clip the head
    // rises by the same amount as the body, which keeps the two joined.
    const float L = clip->length;
    const Vec3 up{0, bob, 0};
    Track("Body", AnimatedProperty::LocalPosition,
          {Key(0, rig.body), Key(L / 2, rig.body + up), Key(L, rig.body)});
    // A constant zero is still needed: Attack and Dead tilt the body, and a clip that left this
    // channel out would not bring it upright again.
    Track("Body", AnimatedProperty::LocalEulerAngles, {Key(0, {}), Key(L, {})});
    Track("Head", AnimatedProperty::LocalPosition,
          {Key(0, rig.head), Key(L / 2, rig.head + up), Key(L, rig.head)});
    Track("Head", AnimatedProperty::LocalEulerAngles,
          {Key(0, rig.headEuler), Key(L / 2, rig.headEuler + Vec3{nod, 0, 0}),
           Key(L, rig.headEuler)});
  }
  // Legs swinging by `swing` degrees, pairs in opposite phase.
  void Legs(float swing) {
    const float L = clip->length;
    for (size_t i = 0; i < rig.legs.size(); ++i) {
      // Quadrupeds: front-left with back-right; bipeds: left against right.
      const bool phase = rig.biped ? (i % 2 == 0) : (i == 0 || i == 3);
      // Half the legs start forward and half back, and at mid-clip they have changed places. A
      // chicken with stride 35 walks at 35 * 0.6 = 21 degrees, so its left leg goes 21, -21, 21
      // while the right goes -21, 21, -21.
      const float a = phase ? swing : -swing;
      // A sprawled leg swings its foot forward about the vertical: left legs one way, right
      // legs the other.
      auto at = [&](float deg) {
        // Odd entries are right legs, whose yaw is reversed. With a swing of 30 the front-left leg
        // starts at +30 and the back-right at -30 degrees of yaw; on opposite sides of the body
        // these are the same forward step, so the diagonal pair still moves together.
        return rig.sprawl ? Vec3{0, i % 2 == 0 ? deg : -deg, 0} : Vec3{deg, 0, 0};
      };
      Track("Body/" + rig.legs[i], AnimatedProperty::LocalEulerAngles,
            {Key(0, at(a)), Key(L / 2, at(-a)), Key(L, at(a))});
    }
  }
  // The tail ("Body/Tail") swinging side to side, `scale` times the kind's own swing; every
  // clip of a tailed kind drives it, so the tail settles when a still pose follows.
  void Wag(float scale) {
    // Kinds with wag 0 get no track at all. That includes the rabbit, which has a part called Tail
    // but does not swing it.
    if (rig.wag <= 0) return;
    const float L = clip->length, a = rig.wag * scale;
    // Starts and ends centred and reaches each side at a quarter and three quarters of the clip. A
    // running dog swings 28 * 1.5 = 42 degrees, out to one side at 0.1 s and to the other at 0.3
    // s.
    Track("Body/Tail", AnimatedProperty::LocalEulerAngles,
          {Key(0, {}), Key(L / 4, {0, a, 0}), Key(3 * L / 4, {0, -a, 0}), Key(L, {})});
  }
  void Still(Vec3 bodyPos, Vec3 bodyEuler, Vec3 headPos, Vec3 headEuler, float legAngle = 0) {
    const float L = clip->length;
    // The body takes its position from the first key, while its rotation, the head and the legs
    // move from rest to the given pose over the length of the clip. Passing the rest values, as
    // the seated idle does, gives a motionless clip.
    Track("Body", AnimatedProperty::LocalPosition, {Key(0, bodyPos), Key(L, bodyPos)});
    Track("Body", AnimatedProperty::LocalEulerAngles, {Key(0, {}), Key(L, bodyEuler)});
    Track("Head", AnimatedProperty::LocalPosition, {Key(0, rig.head), Key(L, headPos)});
    Track("Head", AnimatedProperty::LocalEulerAngles, {Key(0, rig.headEuler), Key(L, headEuler)});
    for (const std::string& leg : rig.legs)
      Track("Body/" + leg, AnimatedProperty::LocalEulerAngles,
            {Key(0, {}), Key(L, {legAngle, 0, 0})});
  }
};

// A point of the model turned about the world z axis through its feet by `deg`: the creature
// lying on its side.
Vec3 Fallen(Vec3 p, float deg) {
  // At 80 degrees a standing person's torso centre (0, 1.15) goes to about (-1.13, 0.20). Low
  // parts would sink into the ground, so the height is held at 0.08 or more: the enlarged
  // chicken's body, at 0.384, would otherwise end at 0.067.
  const float a = deg * 3.14159265f / 180.0f;
  return {p.x * std::cos(a) - p.y * std::sin(a),
          std::max(0.08f, p.x * std::sin(a) + p.y * std::cos(a)), p.z};
}

// Each kind gets the full set of states, even those it may not use, so the same animState numbers
// work for all creatures. The controller keeps the clips but not `rig`, which is only read during
// this call.
std::shared_ptr<const AnimatorController> MakeAnimator(const Rig& rig) {
  auto c = std::make_shared<AnimatorController>();
  c->parameters.push_back({std::string(anim_names::animState), AnimatorParameterType::Int, 0});

  // Call it only once the clip has all its tracks, wag included. `loop` is passed again for the
  // state, so it has to agree with the value given to the ClipMaker.
  auto state = [&](ClipMaker& m, bool loop) {
    c->states.push_back({m.clip->name, m.clip, loop, 1});
  };
  ClipMaker walk(rig, "Walk", 0.7f, true);
  walk.Bob(rig.bob, 4);
  walk.Legs(rig.stride * 0.6f);
  // Path walkers are moved along by their PathFollower while animState is still at its default of
  // 0, so for them Idle has the length, bob and leg swing of Walk; a still pose would make them
  // slide.
  ClipMaker idle(rig, "Idle", rig.calmWalks ? 0.7f : 1.6f, true);
  if (rig.calmWalks) {
    idle.Bob(rig.bob, 4);
    idle.Legs(rig.stride * 0.6f);
  } else if (rig.seated) {
    idle.Still(rig.body, {}, rig.head, rig.headEuler);
  } else {
    idle.Bob(rig.bob * 0.3f, 6);
    // A swing of zero still writes the leg channels, so legs caught in mid-stride by the change
    // from Run come back to hanging straight.
    idle.Legs(0);
  }
  ClipMaker run(rig, std::string(anim_names::Run), 0.4f, true);
  run.Bob(rig.bob * 1.6f, -6);
  run.Legs(rig.stride);
  ClipMaker alarm(rig, "Alarm", 0.5f, true);
  alarm.Bob(rig.bob * 3, -18);
  alarm.Legs(rig.stride * 0.3f);
  ClipMaker stand(rig, "Stand", 1.0f, true);
  stand.Still(rig.body, {}, rig.head, rig.headEuler + Vec3{-8, 0, 0});
  ClipMaker attack(rig, std::string(anim_names::Attack), 0.7f, false);
  {
    const Vec3 lunge{0, 0, 0.35f};
    // The lunge peaks at 0.25 s and takes the rest of the 0.7 s to draw back. The head goes 1.6
    // times as far as the body, 0.56 against 0.35, so the creature stretches towards its target.
    attack.Track("Body", AnimatedProperty::LocalPosition,
                 {Key(0, rig.body), Key(0.25f, rig.body + lunge), Key(0.7f, rig.body)});
    attack.Track("Body", AnimatedProperty::LocalEulerAngles,
                 {Key(0, {}), Key(0.25f, {12, 0, 0}), Key(0.7f, {})});
    attack.Track("Head", AnimatedProperty::LocalPosition,
                 {Key(0, rig.head), Key(0.25f, rig.head + lunge * 1.6f), Key(0.7f, rig.head)});
    attack.Track("Head", AnimatedProperty::LocalEulerAngles,
                 {Key(0, rig.headEuler), Key(0.25f, rig.headEuler + Vec3{22, 0, 0}),
                  Key(0.7f, rig.headEuler)});
    attack.Legs(rig.stride * 0.5f);
  }
  ClipMaker dead(rig, "Dead", 0.4f, false);
  // Body and Head are separate children of the root, so each is both turned by 80 degrees and
  // moved to where a fall of the whole figure would carry it. Without the move they would spin in
  // place and come apart.
  dead.Still(Fallen(rig.body, 80), {0, 0, 80}, Fallen(rig.head, 80), rig.headEuler + Vec3{0, 0, 80},
             20);
  ClipMaker swim(rig, "Swim", 0.8f, true);
  {
    // Lowers an upright figure into the water without moving its root. A seated rider's torso goes
    // from 0.80 to -0.10 and the head from 1.31 to 0.41, so only the head and shoulders show.
    const Vec3 sink{0, -0.9f, 0};
    swim.Track("Body", AnimatedProperty::LocalPosition,
               {Key(0, rig.body + sink), Key(0.4f, rig.body + sink + Vec3{0, 0.05f, 0}),
                Key(0.8f, rig.body + sink)});
    swim.Track("Body", AnimatedProperty::LocalEulerAngles, {Key(0, {}), Key(0.8f, {})});
    swim.Track("Head", AnimatedProperty::LocalPosition,
               {Key(0, rig.head + sink), Key(0.4f, rig.head + sink + Vec3{0, 0.05f, 0}),
                Key(0.8f, rig.head + sink)});
    swim.Track("Head", AnimatedProperty::LocalEulerAngles,
               {Key(0, rig.headEuler), Key(0.8f, rig.headEuler)});
    swim.Legs(rig.stride * 0.4f);
  }
  walk.Wag(1);
  idle.Wag(rig.calmWalks ? 1.0f : 0.3f);
  run.Wag(1.5f);
  alarm.Wag(2);
  // Scale 0 still writes the tail track, so a tail left to one side by Alarm or Run returns to the
  // centre.
  stand.Wag(0);
  attack.Wag(1);
  dead.Wag(0);
  swim.Wag(1.2f);
  state(idle, true);
  state(walk, true);
  state(run, true);
  state(alarm, true);
  state(stand, true);
  state(attack, false);
  state(dead, false);
  state(swim, true);
  c->defaultState = "Idle";

  // animState values and the poses they select.
  const struct {
    // Values 4 and 8 are used further down for Dead and Swim, so a new pose must take another
    // number. Attack has no number: no transition here leads into it, only out of it.
    int value;
    const char* to;
  } poses[] = {{0, "Idle"}, {1, "Run"}, {-1, "Alarm"}, {3, "Stand"}, {5, "Walk"}};
  // Each of these poses can change directly to any of the others, which makes 5 * 4 = 20
  // transitions. Dead and Swim are not listed, so animState going back to 0 does not bring a
  // creature out of them.
  const char* living[] = {"Idle", "Walk", "Run", "Alarm", "Stand"};
  for (const char* from : living)
    for (const auto& p : poses) {
      // Compares the text through string_view, because comparing two `const char*` would compare
      // addresses. Without the skip a pose would keep changing into itself while its value stays
      // set.
      if (std::string_view(from) == p.to) continue;
      AnimatorTransition t;
      t.from = from;
      t.to = p.to;
      t.conditions.push_back({std::string(anim_names::animState), AnimatorConditionMode::Equals,
                              static_cast<float>(p.value)});
      t.duration = 0.15f;
      c->transitions.push_back(t);
    }
  AnimatorTransition afterAttack;
  afterAttack.from = std::string(anim_names::Attack);
  afterAttack.to = std::string(anim_names::Run);
  // Has no condition: the attack clip plays to its end and then gives way to Run. Run is one of
  // the living poses, so if animState asks for another one, the change follows from there.
  afterAttack.exitTime = 1.0f;
  afterAttack.duration = 0.15f;
  c->transitions.push_back(afterAttack);
  AnimatorTransition toDead;
  // `from` is left empty, unlike the transitions above, so death is not tied to one starting pose
  // and does not have to wait for an attack to finish.
  toDead.to = "Dead";
  toDead.conditions.push_back(
      {std::string(anim_names::animState), AnimatorConditionMode::Equals, 4});
  toDead.duration = 0.15f;
  c->transitions.push_back(toDead);
  AnimatorTransition toSwim;
  // Also has no starting state, so a rider sitting in Idle can go straight to swimming. The blend
  // is twice as long as the others, 0.3 s, because the whole body drops by 0.9.
  toSwim.to = "Swim";
  toSwim.conditions.push_back(
      {std::string(anim_names::animState), AnimatorConditionMode::Equals, 8});
  toSwim.duration = 0.3f;
  c->transitions.push_back(toSwim);
  return c;
}

// ---------------------------------------------------------------------------------------------
// Behaviour.

struct KindInfo {
  // Full height of the agent; the collider's height is given separately in colliderSize.y, and the
  // two agree for each kind in InfoOf.
  float height = 1;     // collider height
  Vec3 colliderSize;    // collider box
  float radius = 0.5f;  // agent radius
  // Base pace before AddBehaviour raises it with the difficulty. `stoppingDistance` must stay
  // below `attackReach` for beasts, or they would halt before coming close enough to attack; the
  // dog stops at 2.0 and attacks from 3.2.
  float speed = 3, angularSpeed = 300, stoppingDistance = 1;
  // Base value; AddBehaviour adds 0.06 per step of difficulty for beasts only. A gorilla at
  // difficulty 10 has 1.4 + 0.6 = 2.0, which is ten bites of 0.2.
  float fullHealth = 1;
  bool aggressive = false, danger = false;
  // Left at 0 for prey and people, which have no attack volume either.
  float attackReach = 0;  // remaining path distance that starts an attack
  float damage = 0;       // per hit of its attack volume
  uint32_t markerColor = 0xFFFFFFFF;
  MarkerIcon icon = MarkerIcon::Dot;
};

// The designer values of each kind: collider and agent sizes, pace, health, temper, reach and
// the damage of its attack volume, and its minimap marker.
KindInfo InfoOf(Kind kind) {
  // Each case replaces the whole struct, so fields it does not name return to their defaults.
  // Marker colour and icon therefore have to be set after that assignment, not before it.
  KindInfo i{};
  switch (kind) {
    case Kind::Chicken:
      i = {.height = 0.7f,
           .colliderSize = {0.45f, 0.7f, 0.55f},
           .radius = 0.3f,
           .speed = 3.2f,
           .angularSpeed = 360,
           .stoppingDistance = 0.6f,
           .fullHealth = 1};
      i.markerColor = 0xFFFFFFFF;
      break;
    case Kind::Duck:
      i = {.height = 0.6f,
           .colliderSize = {0.45f, 0.6f, 0.6f},
           .radius = 0.3f,
           .speed = 2.8f,
           .angularSpeed = 360,
           .stoppingDistance = 0.6f,
           .fullHealth = 1};
      i.markerColor = 0x3CB371FF;
      break;
    case Kind::Rabbit:
      i = {.height = 0.6f,
           .colliderSize = {0.4f, 0.6f, 0.55f},
           .radius = 0.3f,
           .speed = 3.6f,
           .angularSpeed = 420,
           .stoppingDistance = 0.6f,
           .fullHealth = 1};
      i.markerColor = 0xB0A8A0FF;
      break;
    case Kind::Zebra:
      i = {.height = 2.0f,
           .colliderSize = {0.9f, 2.0f, 2.2f},
           .radius = 0.7f,
           .speed = 4.0f,
           .angularSpeed = 240,
           .stoppingDistance = 1.0f,
           .fullHealth = 1};
      i.markerColor = 0xF0F0F0FF;
      i.icon = MarkerIcon::Diamond;
      break;
    case Kind::Character1:
    case Kind::Character2:
    case Kind::Character3:
      i = {.height = 1.8f,
           .colliderSize = {0.7f, 1.8f, 0.6f},
           .radius = 0.4f,
           .speed = 3.0f,
           .angularSpeed = 300,
           .stoppingDistance = 0.8f,
           .fullHealth = 1};
      i.markerColor = 0xFFD27FFF;
      break;
    case Kind::Dog:
      i = {.height = 1.0f,
           .colliderSize = {0.7f, 1.0f, 1.3f},
           .radius = 0.5f,
           .speed = 4.4f,
           .angularSpeed = 300,
           .stoppingDistance = 2.0f,
           .fullHealth = 1,
           .aggressive = true,
           .danger = true,
           .attackReach = 3.2f,
           .damage = 5};
      i.markerColor = 0xFF8C00FF;
      break;
    case Kind::Wolf:
      i = {.height = 1.2f,
           .colliderSize = {0.8f, 1.2f, 1.6f},
           .radius = 0.6f,
           .speed = 4.8f,
           .angularSpeed = 300,
           .stoppingDistance = 2.2f,
           .fullHealth = 1,
           .aggressive = true,
           .danger = true,
           .attackReach = 3.4f,
           .damage = 6};
      i.markerColor = 0xFF5050FF;
      break;
    case Kind::Gorilla:
      i = {.height = 2.3f,
           .colliderSize = {1.6f, 2.3f, 1.0f},
           .radius = 0.8f,
           .speed = 3.9f,
           .angularSpeed = 240,
           .stoppingDistance = 2.4f,
           .fullHealth = 1.4f,
           .aggressive = true,
           .danger = true,
           .attackReach = 3.6f,
           .damage = 9};
      i.markerColor = 0xFF3030FF;
      break;
    case Kind::RivalCrocodile:
      i = {.height = 0.9f,
           .colliderSize = {1.3f, 0.9f, 4.4f},
           .radius = 0.9f,
           .speed = 4.2f,
           .angularSpeed = 200,
           .stoppingDistance = 2.8f,
           .fullHealth = 1.6f,
           .aggressive = true,
           .danger = false,
           .attackReach = 4.0f,
           .damage = 8};
      i.markerColor = 0xFF2020FF;
      break;
  }
  // Runs after the switch so that it overrides whatever icon the case chose: each aggressive kind
  // gets a square.
  if (i.aggressive) i.icon = MarkerIcon::Square;
  return i;
}

// Returns a reference into `s`, so the sound set has to outlive the result. Dog, wolf and gorilla
// share the growl through the default.
const AudioClipPtr& ScreamOf(Kind kind, const kit::Sounds& s) {
  switch (kind) {
    case Kind::Chicken:
      return s.cluck;
    case Kind::Duck:
      return s.quack;
    case Kind::Rabbit:
      return s.squeak;
    case Kind::Zebra:
      return s.bray;
    case Kind::Character1:
    case Kind::Character3:
      return s.scream;
    case Kind::Character2:
      return s.yell;
    case Kind::RivalCrocodile:
      return s.roar;
    default:
      return s.growl;
  }
}

bool IsPerson(Kind kind) {
  return kind == Kind::Character1 || kind == Kind::Character2 || kind == Kind::Character3;
}
bool IsSmallPrey(Kind kind) {
  return kind == Kind::Chicken || kind == Kind::Duck || kind == Kind::Rabbit;
}
// People, small prey and beasts do not overlap, and the zebra is in none of the three. It is
// tagged as a small enemy, but it is not enlarged, gives no energy when eaten and gets no
// WadeHeight.
bool IsBeast(Kind kind) {
  return kind == Kind::Dog || kind == Kind::Wolf || kind == Kind::Gorilla ||
         kind == Kind::RivalCrocodile;
}

// Small prey are drawn a fifth larger than their colliders, feet kept on the ground, so they
// read at play distance: every part of the model (not the root, which carries the collider)
// grows about the root's origin.
constexpr float kSmallPreyLooks = 1.2f;

// Only direct children are touched, because nested parts such as legs and beaks inherit the scale;
// scaling those too would enlarge them twice. The rig's positions and bob grow with the model,
// since the clips write them outright, while angles need no change.
Rig Enlarged(Object& root, Rig r) {
  for (Object* part : root.Children()) {
    part->SetLocalPosition(part->LocalPosition() * kSmallPreyLooks);
    part->SetLocalScale(part->LocalScale() * kSmallPreyLooks);
  }
  r.body = r.body * kSmallPreyLooks;
  r.head = r.head * kSmallPreyLooks;
  r.bob *= kSmallPreyLooks;
  return r;
}

Rig BuildLooks(const Cast& cast, Object& root, Kind kind, Way way, bool seated) {
  const kit::Palette& p = cast.pal;
  switch (kind) {
    case Kind::Chicken:
      return Enlarged(root, ChickenLooks(root, p));
    case Kind::Duck:
      return Enlarged(root, DuckLooks(root, p));
    case Kind::Rabbit:
      return Enlarged(root, RabbitLooks(root, p));
    case Kind::Zebra:
      return ZebraLooks(root, p);
    case Kind::Dog:
      return HoundLooks(root, p, false);
    case Kind::Wolf:
      return HoundLooks(root, p, true);
    case Kind::Gorilla:
      return GorillaLooks(root, p);
    case Kind::RivalCrocodile: {
      Rig r;
      CrocodileLooks(root, p.rival, p.rivalEye, p);
      // Relies on CrocodileLooks adding Body first and Head second to an empty root. The leg names
      // below must match the ones it uses, because the clips find the parts by path.
      r.body = root.Child(0)->LocalPosition();
      r.head = root.Child(1)->LocalPosition();
      r.legs = {"LegFL", "LegFR", "LegBL", "LegBR"};
      r.sprawl = true;
      r.wag = 12;
      r.bob = 0.03f;
      r.stride = 30;
      return r;
    }
    default:
      return PersonLooks(root, p, kind, way, seated);
  }
}

int AnimatorKey(Kind kind, Way way, bool seated) {
  // Packs the things a controller depends on into one number: way * 2 + seated has to stay below
  // 8, so the scheme has room for way values 0 to 3. Anything else that changes a rig would have
  // to be added here, or creatures would share the wrong clips.
  return static_cast<int>(kind) * 8 + static_cast<int>(way) * 2 + (seated ? 1 : 0);
}

// Behaviour shared by free creatures, path walkers and jet-ski riders.
EnemyController* AddBehaviour(const Cast& cast, Object& root, Kind kind, const Setup& setup,
                              Way way, const Rig& rig, bool seated) {
  // Path walkers get no agent, since their PathFollower moves them and two movers would fight over
  // the position. Jet-ski riders are passed as Free, so they do get one.
  const bool withAgent = way == Way::Free;
  const KindInfo info = InfoOf(kind);
  const kit::Sounds& sounds = kit::SharedSounds();
  root.SetTag(std::string(IsBeast(kind) ? tags::Enemy : tags::SmallEnemy));

  auto* body = root.AddComponent<Rigidbody>();
  // Moved by the agent or the path and not by forces, so gravity must not pull it through the
  // ground or the water.
  body->isKinematic = true;
  body->useGravity = false;
  auto* box = root.AddComponent<BoxCollider>();
  box->size = info.colliderSize;
  // Most roots are at the feet, so the box is raised by half its height, 0.9 for a person. A path
  // swimmer's root is at the water surface, so its box is centred there.
  box->center = {0, way == Way::SwimPath ? 0.0f : info.colliderSize.y / 2, 0};

  // Prey and people gain 2 percent of speed per step of difficulty, 1.28 times the base at 14.
  // Beasts use a steeper rate of their own further down.
  const float pace = 1.0f + 0.02f * static_cast<float>(setup.difficulty);
  if (withAgent) {
    auto* agent = root.AddComponent<NavMeshAgent>();
    agent->radius = info.radius;
    agent->height = info.height;
    agent->acceleration = 16;
    // Swimmers of the shallow lake float up instead of walking its bed out of sight; people
    // and the land beasts wade.
    if (IsSmallPrey(kind) || kind == Kind::RivalCrocodile)
      root.AddComponent<WadeHeight>()->floatDepth = kind == Kind::RivalCrocodile ? 0.4f : 0.1f;
  }

  int key = AnimatorKey(kind, way, seated);
  auto& animators = cast.animators;
  // The first creature of a key builds the controller and later ones share it, so a level full of
  // chickens has one set of clips. This holds because the looks of a given kind, way and seat give
  // the same rig each time.
  if (!animators.count(key)) {
    Rig r = rig;
    // Set on a copy, because the looks functions do not fill it in and `rig` is const. Seated
    // riders are excluded so that their calm pose stays a sitting one.
    r.calmWalks = way != Way::Free && !seated;
    animators[key] = MakeAnimator(r);
  }
  root.AddComponent<Animator>()->controller = animators[key];
  root.AddComponent<AudioSource>();

  auto* ec = root.AddComponent<EnemyController>();
  ec->animalBehavior = info.aggressive ? EnemyController::AnimalType::aggressive
                                       : EnemyController::AnimalType::defender;
  ec->modetype = setup.mode;
  ec->EnemyName = std::string(EnemyNameOf(kind));
  // Later levels' beasts take more bites (0.2 each) and hit harder.
  ec->FullHealth =
      info.fullHealth + (IsBeast(kind) ? 0.06f * static_cast<float>(setup.difficulty) : 0.0f);
  // Beasts gain 3 percent per step in place of the usual 2: a dog at difficulty 6 runs at 4.4 *
  // 1.18, about 5.2.
  ec->speed =
      info.speed * (IsBeast(kind) ? 1.0f + 0.03f * static_cast<float>(setup.difficulty) : pace);
  ec->angularSpeed = info.angularSpeed;
  ec->stoppingDistance = info.stoppingDistance;
  ec->minimumDistanceForAttack = info.attackReach;
  ec->attackTimer = 2;
  ec->ScreamSound = ScreamOf(kind, sounds);
  ec->EnemySound = sounds.cry;
  // True only for people on a path of the matching sort; free people and jet-ski riders have both
  // of these flags false.
  ec->IsRunCharacter = IsPerson(kind) && way == Way::RunPath;
  ec->IsSwimCharacter = IsPerson(kind) && way == Way::SwimPath;
  ec->IsRunAnimal =
      kind == Kind::Chicken || kind == Kind::Duck || kind == Kind::Rabbit || kind == Kind::Zebra;
  ec->IsDangerEnemy = info.danger;
  if (kind == Kind::RivalCrocodile) {
    ec->EnemyMaterial = cast.pal.rival;
    ec->EnemyTxture = kit::SharedTextures().rivalScarred;
    ec->EnemyCrocCheck = setup.crocCheck;
  }

  if (IsSmallPrey(kind)) {
    // Eating small prey feeds the crocodile.
    auto* feed = root.AddComponent<StatModifier>();
    // The target is read now, when the prey is dressed, so the crocodile has to be in `cast`
    // already. The Career scene builds it before its levels for this reason.
    feed->target = cast.crocodile;
    feed->changes.push_back({StatTarget::Custom, "Energy", StatOperation::Add, 12});
  }
  auto* marker = root.AddComponent<MinimapMarker>();
  marker->color = info.markerColor;
  marker->icon = info.icon;
  marker->size = IsBeast(kind) ? 1.4f : 0.8f;

  if (IsBeast(kind)) {
    // The beast's bite or blow: active while it attacks (the Enemy controller switches it).
    const Vec3 reach{info.colliderSize.x + 0.8f, info.colliderSize.y + 0.4f, 1.8f};
    // Added after the looks, so Body and Head keep their places as children 0 and 1. For the dog
    // the volume is centred at z = 0.65 + 0.6 = 1.25 and 1.8 deep, so it covers 0.35 to 2.15, from
    // inside its own collider to well ahead of it.
    Object* jaws = Node(*root.GetWorld(), &root, "AttackVolume",
                        {0, info.colliderSize.y / 2, info.colliderSize.z / 2 + 0.6f});
    auto* trigger = jaws->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = reach;
    auto* hit = jaws->AddComponent<HitVolume>();
    // A dog at difficulty 6 does 5 + 1.2 = 6.2 damage per hit. The 2 s cooldown below equals the
    // controller's attackTimer, so change the two together.
    hit->damage = info.damage + 0.2f * static_cast<float>(setup.difficulty);
    hit->cooldown = 2;
    hit->hurtWhileInside = true;
    jaws->SetActive(false);
    ec->AttackTriggers.push_back(jaws);
  }
  return ec;
}

}  // namespace

// The name serves twice: as the controller's EnemyName and as the name of the spawned object.
// Callers copy the view into a string of their own.
std::string_view EnemyNameOf(Kind kind) {
  switch (kind) {
    case Kind::Chicken:
      return creature_names::Chicken;
    case Kind::Duck:
      return creature_names::duck;
    case Kind::Rabbit:
      return creature_names::Rabbit;
    case Kind::Zebra:
      return creature_names::Zebra;
    case Kind::Character1:
      return creature_names::Character1;
    case Kind::Character2:
      return creature_names::Character2;
    case Kind::Character3:
      return creature_names::Character3;
    case Kind::Dog:
      return creature_names::dog;
    case Kind::Wolf:
      return creature_names::Wolf;
    case Kind::Gorilla:
      return creature_names::Gorilla;
    case Kind::RivalCrocodile:
      return creature_names::EnemyCrocodile;
  }
  // Reached only for a value outside the enumerators; the result is an empty name.
  return {};
}

// Expects a root without children or these components. Looks come first, because the parts must be
// children 0 and 1 and the rig they return is what the animator is built from.
void Dress(const Cast& cast, Object& root, Kind kind, const Setup& setup) {
  // People walk or swim their paths; animals on a path walk it on land.
  const Way way = IsPerson(kind) || setup.way != Way::SwimPath ? setup.way : Way::RunPath;
  // Uses the corrected `way`, not setup.way, and so must the calls below. An animal sent along a
  // swim path is treated as a walker throughout: standing model, raised collider and the walking
  // speed of 1.3.
  const Rig rig = BuildLooks(cast, root, kind, way, false);
  AddBehaviour(cast, root, kind, setup, way, rig, false);
  // Free creatures skip this and steer with the agent that AddBehaviour gave them. For path
  // creatures the follower starts at `startPoint`, so several can share one looping path without
  // standing in the same place.
  if (way != Way::Free) {
    auto* follower = root.AddComponent<PathFollower>();
    follower->SetPath(setup.path);
    follower->startPoint = setup.startPoint;
    follower->speed = way == Way::SwimPath ? 1.0f : 1.3f;
    follower->moveOnEnable = true;
    follower->loopType = LoopType::Loop;
    follower->turnSpeed = 360;
  }
}

Object* Spawn(const Cast& cast, Object* parent, Kind kind, const Setup& setup, Vec3 pos,
              float yaw) {
  Object* o = Node(cast.world, parent, std::string(EnemyNameOf(kind)), pos, {0, yaw, 0});
  Dress(cast, *o, kind, setup);
  return o;
}

Object* Template(const Cast& cast, Kind kind, const Setup& setup, std::string name) {
  // Dressed exactly like a spawned creature, but held by the world as a template for later copies,
  // so it takes no parent, position or yaw.
  Object* t = cast.world.CreateTemplate(std::move(name));
  Dress(cast, *t, kind, setup);
  return t;
}

// The root carries the collider, path and marker, with two children: the hull and the rider.
// `rider` should be one of the people, since the seated person model is used whatever the kind,
// while collider and sounds come from the kind itself.
void DressJetski(const Cast& cast, Object& root, int colour, Kind rider, ModeType mode,
                 Ref<Object> skiPath, Ref<Object> riderPath, int startPoint) {
  const kit::Palette& p = cast.pal;
  World& w = cast.world;
  // Cycles through the three paints, so callers can pass a running index: 0 is red, 1 blue, 2
  // green, 3 red again.
  const MatPtr paint = colour % 3 == 0   ? p.jetskiRed
                       : colour % 3 == 1 ? p.jetskiBlue
                                         : p.jetskiGreen;
  root.SetTag(std::string(tags::Jetski));
  auto* box = root.AddComponent<BoxCollider>();
  box->size = {1.3f, 1.2f, 2.8f};
  box->center = {0, 0.4f, 0};
  auto* follower = root.AddComponent<PathFollower>();
  follower->SetPath(skiPath);
  follower->startPoint = startPoint;
  follower->speed = 5.5f;
  follower->moveOnEnable = true;
  follower->loopType = LoopType::Loop;
  follower->turnSpeed = 120;
  auto* marker = root.AddComponent<MinimapMarker>();
  marker->color = 0x1E90FFFF;
  marker->icon = MarkerIcon::Diamond;

  Object* hull = Node(w, &root, "Hull");
  // The hull has a body of its own, apart from the root's collider. While it is kinematic and
  // without gravity it simply rides along with the root on the path.
  auto* hullBody = hull->AddComponent<Rigidbody>();
  hullBody->isKinematic = true;
  hullBody->useGravity = false;
  Shaped(hull, "Deck", SharedShapes().jetHull, paint, {0, 0.15f, 0});
  Part(hull, "Seat", PS::Box, p.seat, {0, 0.42f, -0.3f}, {0.45f, 0.18f, 1.1f});
  Part(hull, "Handlebar", PS::Box, p.seat, {0, 0.75f, 0.6f}, {0.8f, 0.08f, 0.08f});
  Part(hull, "Column", PS::Box, paint, {0, 0.5f, 0.65f}, {0.2f, 0.45f, 0.2f}, {-20, 0, 0});
  Part(hull, "Stripe", PS::Box, p.white, {0, 0.2f, 0}, {1.02f, 0.06f, 2.2f});

  // The rider is a child of the ski, so the ski's path carries it. At y = 0.35 its lowered torso,
  // at 0.80 in its own space, is centred 1.15 above the root, with the seat at 0.42 beneath it.
  Object* rideObj = Node(w, &root, std::string(EnemyNameOf(rider)), {0, 0.35f, -0.25f});
  const Rig rig = PersonLooks(*rideObj, p, rider, Way::Free, true);
  // Only the mode is filled in: the rider keeps the Setup defaults for the rest, so it does not
  // scale with a level's difficulty unless one is passed on here.
  Setup s;
  s.mode = mode;
  EnemyController* ec = AddBehaviour(cast, *rideObj, rider, s, Way::Free, rig, true);
  // Untouchable until its jet-ski is struck: the strike tags it prey and switches it on.
  rideObj->SetTag(std::string(tags::Untagged));
  // This and the tag above must come after AddBehaviour, which tags the rider as small prey and
  // adds the parts switched off here. The lookups are not checked for null: the agent exists only
  // because the rider was set up as Way::Free.
  ec->SetEnabled(false);
  rideObj->GetComponent<BoxCollider>()->SetEnabled(false);
  rideObj->GetComponent<NavMeshAgent>()->SetEnabled(false);
  rideObj->GetComponent<MinimapMarker>()->Hide();
  // A second path, separate from the ski's, for the rider's swim once thrown off; its 1.6 is far
  // slower than the ski's 5.5. It shares the ski's start index, so `startPoint` should suit both
  // paths.
  auto* swim = rideObj->AddComponent<PathFollower>();
  swim->SetPath(riderPath);
  swim->startPoint = startPoint;
  swim->speed = 1.6f;
  swim->loopType = LoopType::Loop;
  swim->turnSpeed = 240;
}

Object* SpawnJetski(const Cast& cast, Object* parent, int colour, Kind rider, ModeType mode,
                    Ref<Object> skiPath, Ref<Object> riderPath, int startPoint) {
  Vec3 pos{};
  float yaw = 0;
  // Puts the ski on its starting waypoint, facing the way the waypoint does, so it does not have
  // to jump there when it begins to move. With no path, or an index past the last waypoint, it
  // stays at zero with no turn. `startPoint` must not be negative.
  if (Object* path = skiPath.Get(); path && startPoint < path->ChildCount()) {
    pos = path->Child(startPoint)->Position();
    yaw = path->Child(startPoint)->EulerAngles().y;
  }
  Object* o = Node(cast.world, parent, "Jetski", pos, {0, yaw, 0});
  DressJetski(cast, *o, colour, rider, mode, skiPath, riderPath, startPoint);
  return o;
}

Object* Looks(const Cast& cast, Object* parent, Kind kind, std::string name, Vec3 pos, Vec3 euler,
              float scale) {
  // The model alone, for display: no tag, collider, controller or animator, so it stays in its
  // rest pose. A person comes out standing, because the way is Free and the seat is off.
  Object* o = Node(cast.world, parent, std::move(name), pos, euler, Vec3::One() * scale);
  BuildLooks(cast, *o, kind, Way::Free, false);
  return o;
}

Object* CrocodileLooks(Object& root, std::shared_ptr<Material> body, std::shared_ptr<Material> eye,
                       const kit::Palette& pal) {
  // Needs an empty root, so that Body becomes child 0 and Head child 1. The part names are fixed
  // as well, because animation tracks find the legs and tail by path, such as "Body/LegFL" or
  // "Body/Tail".
  const Shapes& s = SharedShapes();
  // Pivots: each leg at its shoulder or hip, the tail at its root, the jaw at its hinge, so the
  // animations turn each part about the joint it hangs from.
  Object* b = Shaped(&root, "Body", s.crocBody, body, {0, 0.42f, -0.2f});
  // The hind legs are 1.12 times as large and set slightly wider. The sign of x picks the left or
  // right mesh below, so no leg may have x = 0.
  const struct {
    const char* name;
    float x, z, scale;
  } legs[] = {{"LegFL", -0.5f, 0.78f, 1},
              {"LegFR", 0.5f, 0.78f, 1},
              {"LegBL", -0.52f, -0.72f, 1.12f},
              {"LegBR", 0.52f, -0.72f, 1.12f}};
  for (const auto& l : legs)
    Shaped(b, l.name, l.x < 0 ? s.crocLegL : s.crocLegR, body, {l.x, -0.08f, l.z}, {}, l.scale);
  // Two segments, the tip hanging from the tail, so a swing of the tail carries the tip along and
  // the tip can also bend by itself.
  Object* tail = Shaped(b, "Tail", s.crocTail, body, {0, -0.02f, -1.28f});
  Shaped(tail, "TailTip", s.crocTailTip, body, {0, -0.01f, -1.3f});

  // The head's back ring lands at 1.6 - 0.5 = 1.1, while the body's front ring is at 1.45 - 0.2 =
  // 1.25. The overlap of 0.15 hides the neck joint when the head turns.
  Object* head = Shaped(&root, "Head", s.crocHead, body, {0, 0.45f, 1.6f});
  Object* jaw = Shaped(head, "Jaw", s.crocJaw, body, {0, -0.16f, -0.42f});
  // Lower teeth and tongue are children of the jaw and drop with it when the mouth opens; the
  // upper teeth belong to the head and stay in place.
  Shaped(jaw, "LowerTeeth", s.crocLowerTeeth, pal.teeth, {});
  Shaped(jaw, "Tongue", s.crocTongue, pal.pink, {});
  Shaped(head, "Teeth", s.crocTeeth, pal.teeth, {});
  Part(head, "EyeL", PS::Sphere, eye, {-0.25f, 0.23f, -0.1f}, {0.18f, 0.18f, 0.18f});
  Part(head, "EyeR", PS::Sphere, eye, {0.25f, 0.23f, -0.1f}, {0.18f, 0.18f, 0.18f});
  // Handing back the head spares a caller the search for it, for instance to reach the jaw beneath
  // it; the rival's looks ignore the result and read the children by index.
  return head;
}

}  // namespace dc::cast
