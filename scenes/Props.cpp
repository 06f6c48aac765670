// Props of the lake country: trees, rocks, huts, fences and the farm buildings.
#include "scenes/Props.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/Anim.h"
#include "core/Tags.h"
#include "creatures/CheckScript.h"
#include "creatures/Rotater.h"
#include "creatures/materialChangerscpt.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/camera/MinimapMarker.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShapeMesh.h"
#include "engine/scene/World.h"
#include "scenes/CollisionLayers.h"
#include "scenes/Creatures.h"

namespace dc::props {
namespace {

using kit::Node;
using kit::Part;
using PS = PrimitiveShape;
using MatPtr = std::shared_ptr<Material>;

// Marks only navigation: no collider is added here, so a prop that must also stop bodies needs one
// of its own.
void Obstacle(Object* o, Vec3 centre, Vec3 size) {
  auto* ob = o->AddComponent<NavMeshObstacle>();
  ob->center = centre;
  ob->size = size;
}

// Returns the box so that a caller can adjust it further, as WaterVolume does with the layer.
BoxCollider* Trigger(Object* o, Vec3 centre, Vec3 size) {
  auto* box = o->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->center = centre;
  box->size = size;
  return box;
}

AnimationKey K(float t, Vec3 v) { return {t, v}; }

// Scenery shapes: faceted like the creatures, built once for the run, each a unit-sized mesh
// centred like the primitives so a part's scale is its size.
struct SceneryShapes {
  ShapeMeshPtr crown, tier, canopy, rock;
};

const SceneryShapes& Scenery() {
  // The lambda runs once, on the first call. Every tree and rock then shares these meshes, so a
  // change to one shape shows on all the props that use it.
  static const SceneryShapes shapes = [] {
    SceneryShapes s;
    auto crown = std::make_shared<ShapeMesh>("crown");
    // Kept to about one unit across, so the part's scale reads as its size: a crown scaled {2.9,
    // 2.5, 2.9} is about 2.9 wide and 2.5 tall before the tree's own scale.
    crown->Blob({0, 0.02f, 0}, {0.96f, 0.9f, 0.96f}, 9, 4)
        .Blob({0.24f, -0.16f, 0.18f}, {0.55f, 0.48f, 0.55f}, 7, 3)
        .Blob({-0.26f, -0.12f, -0.14f}, {0.52f, 0.46f, 0.52f}, 7, 3);
    s.crown = crown;
    // A fir tier: a short skirt under a cone, stood up along Y.
    auto tier = std::make_shared<ShapeMesh>("fir_tier");
    // The sections widen from 0.78 at the bottom to full width at -0.32, then narrow to a point at
    // 0.5. The -90 turn about X brings the loft's axis upright.
    tier->Loft({{-0.5f, 0.78f, 0.78f, 1}, {-0.32f, 1, 1, 1}, {0.5f, 0, 0}}, 8, {}, {-90, 0, 0});
    s.tier = tier;
    auto canopy = std::make_shared<ShapeMesh>("canopy");
    // Broadest low down at -0.2 and still 0.3 wide at the top, so it closes in a flat cap rather
    // than a point.
    canopy->Loft({{-0.5f, 0.7f, 0.7f, 1}, {-0.2f, 1, 1, 1}, {0.3f, 0.82f, 0.82f, 1},
                  {0.5f, 0.3f, 0.3f, 1}},
                 10, {}, {-90, 0, 0});
    s.canopy = canopy;
    auto rock = std::make_shared<ShapeMesh>("rock");
    rock->Blob({}, {1, 1, 1}, 7, 3, {0, 20, 0});
    s.rock = rock;
    return s;
  }();
  return shapes;
}

// A part of the scenery the camera sees through while it stands in the way of the player.
Object* Scenic(Object* o) {
  // The object must already carry a MeshRenderer, as the result is used without a test. Passing
  // the object back lets the call wrap Part directly.
  o->GetComponent<MeshRenderer>()->fadeWhenBlocking = true;
  return o;
}

// Does for a built mesh what Part does for a primitive, and also marks the piece as see-through
// when it blocks the view. The parent must be in a world.
Object* ShapedPart(Object* parent, std::string name, const ShapeMeshPtr& mesh, MatPtr mat,
                   Vec3 pos, Vec3 scale, Vec3 euler = {}) {
  Object* o = Node(*parent->GetWorld(), parent, std::move(name), pos, euler, scale);
  o->AddComponent<MeshRenderer>(mesh, std::move(mat));
  return Scenic(o);
}

}  // namespace

// The yaw comes from the position, so neighbouring trees face different ways yet a scene looks the
// same on each build. At x = 2, z = 3 it is 74 + 33 = 107 degrees.
Object* Tree(const kit::Palette& pal, Object* parent, Vec3 pos, float scale, TreeStyle style) {
  Object* t = Node(*parent->GetWorld(), parent, "Tree", pos, {0, pos.x * 37 + pos.z * 11, 0},
                   Vec3::One() * scale);
  switch (style) {
    case TreeStyle::Round:
      // A part is placed by its centre, so a trunk 2.4 tall stands at y = 1.2 to touch the ground.
      // The crown below spans 2.05 to 4.55 and so swallows the trunk's top.
      Scenic(Part(t, "Trunk", PS::Cylinder, pal.bark, {0, 1.2f, 0}, {0.45f, 2.4f, 0.45f}));
      ShapedPart(t, "Crown", Scenery().crown, pal.leaves, {0, 3.3f, 0}, {2.9f, 2.5f, 2.9f});
      // The same mesh again, smaller, darker and turned 140 degrees, so its facets do not line up
      // with those of the main crown.
      ShapedPart(t, "CrownSide", Scenery().crown, pal.darkLeaves, {0.75f, 2.8f, 0.4f},
                 {1.6f, 1.4f, 1.6f}, {0, 140, 0});
      break;
    case TreeStyle::Pine:
      Scenic(Part(t, "Trunk", PS::Cylinder, pal.bark, {0, 1.0f, 0}, {0.4f, 2.0f, 0.4f}));
      for (int i = 0; i < 3; ++i) {
        // Each tier is narrower than the one below: k runs 1, 0.74, 0.48, giving widths of 2.9,
        // 2.15 and 1.39.
        const float k = 1.0f - 0.26f * static_cast<float>(i);
        // The tiers are 1.6 tall but only 1.0 apart, so each overlaps the next by 0.6 and no gap
        // shows between them. The added turn of 22.5 degrees staggers their edges.
        ShapedPart(t, "Tier" + std::to_string(i), Scenery().tier, pal.darkLeaves,
                   {0, 2.3f + 1.0f * static_cast<float>(i), 0}, {2.9f * k, 1.6f, 2.9f * k},
                   {0, 22.5f * static_cast<float>(i), 0});
      }
      break;
    case TreeStyle::Acacia:
      Scenic(Part(t, "Trunk", PS::Cylinder, pal.bark, {0, 1.6f, 0}, {0.35f, 3.2f, 0.35f},
                  {0, 0, 6}));
      // The canopy's underside is at 3.05 and the leaning trunk tops out near 3.19, so the trunk
      // ends inside the leaves.
      ShapedPart(t, "Canopy", Scenery().canopy, pal.leaves, {0.2f, 3.45f, 0}, {4.4f, 0.8f, 4.4f});
      break;
  }
  // One footprint serves every style. It is sized near the trunk and not the crown, so paths may
  // run beneath the leaves.
  Obstacle(t, {0, 1, 0}, {0.9f, 2, 0.9f});
  return t;
}

Object* Rock(const kit::Palette& pal, Object* parent, Vec3 pos, float scale, float yaw) {
  Object* r = Node(*parent->GetWorld(), parent, "Rock", pos, {0, yaw, 0}, Vec3::One() * scale);
  // The centre sits at 0.4 with a height of 1.0, which sinks the stone 0.1 into the ground and
  // hides its rounded underside.
  ShapedPart(r, "Stone", Scenery().rock, pal.rock, {0, 0.4f, 0}, {1.6f, 1.0f, 1.3f});
  ShapedPart(r, "Chip", Scenery().rock, pal.rock, {0.6f, 0.25f, 0.3f}, {0.7f, 0.5f, 0.6f},
             {0, 60, 0});
  Obstacle(r, {0, 0.5f, 0}, {1.5f, 1, 1.2f});
  return r;
}

Object* Hut(const kit::Palette& pal, Object* parent, Vec3 pos, float yaw) {
  Object* h = Node(*parent->GetWorld(), parent, "Hut", pos, {0, yaw, 0});
  Scenic(Part(h, "Walls", PS::Box, pal.hutWall, {0, 1.25f, 0}, {4.0f, 2.5f, 4.0f}));
  // Each slab is 2.9 long and tilted 38 degrees, so it reaches about 1.14 sideways and 0.89 up
  // from its centre. The inner ends therefore meet near x = 0 at a height of about 4.04, and the
  // outer ends overhang the walls by about 0.24. Changing the tilt or length means moving the
  // centres too.
  Scenic(Part(h, "RoofLeft", PS::Box, pal.thatch, {-1.1f, 3.15f, 0}, {2.9f, 0.25f, 4.6f},
              {0, 0, 38}));
  Scenic(Part(h, "RoofRight", PS::Box, pal.thatch, {1.1f, 3.15f, 0}, {2.9f, 0.25f, 4.6f},
              {0, 0, -38}));
  // The wall's face is at z = 2.0. Centring the thin door at 2.01 makes it stand slightly proud,
  // so the two surfaces do not fight for the same depth. The windows use the same offset on the
  // side walls.
  Part(h, "Door", PS::Box, pal.plank, {0, 0.9f, 2.01f}, {0.9f, 1.8f, 0.05f});
  Part(h, "WindowL", PS::Box, pal.glass, {-2.01f, 1.5f, 0}, {0.05f, 0.7f, 0.8f});
  Part(h, "WindowR", PS::Box, pal.glass, {2.01f, 1.5f, 0}, {0.05f, 0.7f, 0.8f});
  // Slightly wider than the 4.0 walls, leaving a 0.1 margin on each side.
  Obstacle(h, {0, 1.25f, 0}, {4.2f, 2.5f, 4.2f});
  return h;
}

Object* Fence(const kit::Palette& pal, Object* parent, Vec3 a, Vec3 b) {
  const Vec3 d = b - a;
  const float len = d.Length();
  // The fence is built along its own Z axis, hence x before z: a run straight along +X gives 90
  // degrees. Only the yaw is set, so `a` and `b` should be at the same height.
  const float yaw = std::atan2(d.x, d.z) * 180.0f / 3.14159265f;
  Object* f = Node(*parent->GetWorld(), parent, "Fence", (a + b) * 0.5f, {0, yaw, 0});
  // At least two posts, which also keeps the division by posts - 1 below away from zero. A 7 m
  // fence gets 3 + 1 = 4 posts.
  const int posts = std::max(2, static_cast<int>(len / 2.0f) + 1);
  for (int i = 0; i < posts; ++i) {
    // Spreads the posts evenly from end to end: for 7 m and 4 posts they stand at -3.5, -1.17,
    // 1.17 and 3.5, so both ends always have one.
    const float z = -len / 2 + len * static_cast<float>(i) / static_cast<float>(posts - 1);
    Part(f, "Post" + std::to_string(i), PS::Box, pal.fence, {0, 0.5f, z}, {0.12f, 1.0f, 0.12f});
  }
  Part(f, "RailTop", PS::Box, pal.fence, {0, 0.8f, 0}, {0.06f, 0.1f, len});
  Part(f, "RailLow", PS::Box, pal.fence, {0, 0.4f, 0}, {0.06f, 0.1f, len});
  return f;
}

Object* ForestEdge(const kit::Palette& pal, Object* parent, float half) {
  Object* belt = Node(*parent->GetWorld(), parent, "ForestEdge");
  // Counts on through both rows and all four sides, so the wobble does not start over on each
  // side. It depends on nothing else, so the same `half` always gives the same belt.
  int n = 0;
  for (int row = 0; row < 2; ++row) {
    // With a half side of 100 the rows stand at 102.5 and 107, both outside the land.
    const float d = half + 2.5f + static_cast<float>(row) * 4.5f;
    const float step = 5.5f;
    for (int side = 0; side < 4; ++side)
      for (float t = -d; t < d; t += step, ++n) {
        // A fixed wobble in place and size keeps the belt from looking planted by a machine.
        const float wob = std::sin(static_cast<float>(n) * 12.9898f) * 0.5f + 0.5f;
        // The back row is shifted by half a step, 2.75, to stand behind the gaps of the front one.
        // The wobble moves a tree by up to 1 either way along the belt.
        const float along = t + (row ? step * 0.5f : 0) + (wob - 0.5f) * 2;
        const float out = d + (wob - 0.5f) * 1.5f;
        // Each side is the one before it turned a quarter. It begins at the corner where the last
        // one ended, and since `t` stops short of `d` the corners are not planted twice.
        const Vec3 pos = side == 0   ? Vec3{along, 0, out}
                         : side == 1 ? Vec3{out, 0, -along}
                         : side == 2 ? Vec3{-along, 0, -out}
                                     : Vec3{-out, 0, along};
        // Front trees are 9 to 15 tall and back ones 11 to 17, so the second row shows above the
        // first. The crown's width is 0.42 of this height.
        const float h = 9 + wob * 6 + static_cast<float>(row) * 2;
        Object* tree = Node(*parent->GetWorld(), belt, "Fir", pos, {0, wob * 360, 0});
        Scenic(Part(tree, "Crown", PS::Peak, row ? pal.darkLeaves : pal.leaves,
                    {0, h * 0.5f + 0.8f, 0}, {h * 0.42f, h, h * 0.42f}));
        Scenic(Part(tree, "Trunk", PS::Cylinder, pal.bark, {0, 0.6f, 0}, {0.7f, 1.6f, 0.7f}));
      }
  }
  return belt;
}

Object* Reeds(const kit::Palette& pal, Object* parent, Vec3 pos) {
  Object* r = Node(*parent->GetWorld(), parent, "Reeds", pos);
  for (int i = 0; i < 5; ++i) {
    // Steps of 1.3 radians place five stalks around most of a circle. Doubling the angle for the
    // lean tilts them in differing directions.
    const float a = static_cast<float>(i) * 1.3f;
    Part(r, "Stalk" + std::to_string(i), PS::Cylinder, pal.darkLeaves,
         {0.35f * std::cos(a), 0.6f, 0.35f * std::sin(a)},
         {0.06f, 1.2f + 0.1f * static_cast<float>(i), 0.06f},
         {8.0f * std::cos(a * 2), 0, 8.0f * std::sin(a * 2)});
  }
  return r;
}

Object* LilyPad(const kit::Palette& pal, Object* parent, Vec3 pos, float size) {
  Object* l = Node(*parent->GetWorld(), parent, "LilyPad", pos);
  // Just above the drawn water surface.
  Part(l, "Pad", PS::Cylinder, pal.lily, {0, 0.1f, 0}, {size, 0.02f, size});
  // The bloom's offset grows with the pad so it keeps its place on it, but its own size is fixed.
  // Its underside dips just below the pad's top, so it does not float.
  Part(l, "Bloom", PS::Sphere, pal.pink, {0.15f * size, 0.16f, 0}, {0.2f, 0.12f, 0.2f});
  return l;
}

Object* Flowers(const kit::Palette& pal, Object* parent, Vec3 pos, bool red) {
  Object* f = Node(*parent->GetWorld(), parent, "Flowers", pos);
  for (int i = 0; i < 6; ++i) {
    // 1.05 radians is close to 60 degrees, so the six blooms make a nearly even ring.
    const float a = static_cast<float>(i) * 1.05f;
    Part(f, "Bloom" + std::to_string(i), PS::Sphere, red ? pal.flowerRed : pal.flowerBlue,
         {0.5f * std::cos(a), 0.25f, 0.5f * std::sin(a)}, {0.18f, 0.14f, 0.18f});
  }
  return f;
}

Object* Waypoint(Object* parent, std::string name, Vec3 pos) {
  Object* w = Node(*parent->GetWorld(), parent, std::move(name), pos);
  w->SetTag(std::string(tags::Waypoint));
  // The box reaches from the ground to 2 m. A waypoint has no visible part, only this volume and
  // its tag.
  Trigger(w, {0, 1, 0}, {2.2f, 2, 2.2f});
  return w;
}

Object* WaterVolume(Object* parent, std::string name, Vec3 centre, Vec3 size, float yaw) {
  Object* w = Node(*parent->GetWorld(), parent, std::move(name), centre, {0, yaw, 0});
  w->SetTag(std::string(tags::Water));
  // The node carries the position and the yaw, so the box needs no offset and `size` is measured
  // along the turned axes.
  Trigger(w, {}, size)->layer = layers::Water;
  return w;
}

Object* Checkpoint(const kit::Palette& pal, Object* parent, int number, Vec3 pos, float yaw) {
  Object* c =
      Node(*parent->GetWorld(), parent, "Checkpoint" + std::to_string(number), pos, {0, yaw, 0});
  c->SetTag(std::string(tags::checkpoint));
  // Spans the opening between the posts and is 2.5 deep, far thicker than the 0.02 gate drawn
  // inside it. It starts 0.5 below ground, so uneven footing does not slip under it.
  Trigger(c, {0, 1.5f, 0}, {7, 4, 2.5f});
  Part(c, "PostL", PS::Cylinder, pal.red, {-3.4f, 1.8f, 0}, {0.3f, 3.6f, 0.3f});
  Part(c, "PostR", PS::Cylinder, pal.red, {3.4f, 1.8f, 0}, {0.3f, 3.6f, 0.3f});
  Part(c, "Banner", PS::Box, pal.checkpoint, {0, 3.5f, 0}, {7.0f, 0.7f, 0.1f});
  Part(c, "Gate", PS::Box, pal.checkpoint, {0, 1.6f, 0}, {6.6f, 3.0f, 0.02f});
  // A node of its own for the Rotater, so the tilt that stands the cube on a corner belongs to the
  // child and stays apart from the turning.
  Object* arrow = Node(*parent->GetWorld(), c, "Arrow", {0, 5, 0});
  Part(arrow, "Tip", PS::Box, pal.yellow, {0, 0, 0}, {0.8f, 0.8f, 0.8f}, {45, 0, 45});
  arrow->AddComponent<Rotater>();
  auto* marker = c->AddComponent<MinimapMarker>();
  marker->color = 0xFFD700FF;
  marker->icon = MarkerIcon::Star;
  marker->size = 1.5f;
  return c;
}

Object* Chest(const kit::Palette& pal, Object* parent, Vec3 pos, float yaw) {
  World& w = *parent->GetWorld();
  Object* c = Node(w, parent, "Chest", pos, {0, yaw, 0});
  c->SetTag(std::string(tags::chest));
  Trigger(c, {0, 0.6f, 0}, {2.4f, 1.8f, 2.0f});
  auto sparkle = [&](std::string name, ParticleColor colour, float speed) {
    // The turn of -90 degrees about X points the effect upwards out of the chest.
    Object* o = Node(w, c, std::move(name), {0, 0.9f, 0}, {-90, 0, 0});
    auto* ps = o->AddComponent<ParticleSystem>();
    // Nothing is emitted until the system is played from elsewhere. It then gives a single burst
    // of 24, because the steady rate is zero and looping is off.
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 1.2f;
    ps->burstCount = 24;
    ps->rateOverTime = 0;
    ps->startSpeed = speed;
    ps->startSize = 0.18f;
    ps->startLifetime = 1.0f;
    ps->gravityModifier = 0.5f;
    ps->shapeAngle = 35;
    ps->startColor = colour;
  };
  // The two effects must be created before any other child, since they are found by position as
  // children 0 and 1. Adding a part above these calls would shift them.
  sparkle("Coins", {1, 0.85f, 0.2f, 1}, 5);
  sparkle("Glow", {1, 1, 0.7f, 0.8f}, 2);
  Part(c, "Base", PS::Box, pal.plank, {0, 0.35f, 0}, {1.4f, 0.7f, 0.9f});
  Part(c, "Band", PS::Box, pal.gold, {0, 0.35f, 0}, {1.42f, 0.12f, 0.92f});
  // The hinge lies on the base's top back edge, and the lid's parts are offset forward from it.
  // Turning this one node therefore swings the lid about its back edge instead of its middle.
  Object* hinge = Node(w, c, "Lid", {0, 0.7f, -0.45f});
  Part(hinge, "Top", PS::Box, pal.plank, {0, 0.15f, 0.45f}, {1.4f, 0.3f, 0.9f});
  Part(hinge, "Lock", PS::Box, pal.gold, {0, 0.05f, 0.92f}, {0.2f, 0.2f, 0.05f});

  auto closed = std::make_shared<AnimationClip>();
  closed->name = "Closed";
  closed->length = 1;
  // The track finds its target by name, so "Lid" must match the hinge node above. Holding the
  // angles at zero keeps the chest shut in this state.
  closed->AddTrack("Lid", AnimatedProperty::LocalEulerAngles, {K(0, {}), K(1, {})});
  auto open = std::make_shared<AnimationClip>();
  open->name = "Open";
  open->length = 0.6f;
  // Turns the lid 105 degrees, a little past upright, so it rests leaning back.
  open->AddTrack("Lid", AnimatedProperty::LocalEulerAngles, {K(0, {}), K(0.6f, {-105, 0, 0})});
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->parameters.push_back({std::string(anim_names::Anima), AnimatorParameterType::Trigger, 0});
  ctrl->states = {{"Closed", closed, true, 1}, {"Open", open, false, 1}};
  // The only transition. With no way back to Closed, a chest that has been opened stays open. The
  // condition must name the same parameter as the one pushed above.
  AnimatorTransition t;
  t.from = "Closed";
  t.to = "Open";
  t.conditions.push_back({std::string(anim_names::Anima), AnimatorConditionMode::Trigger, 0});
  ctrl->transitions.push_back(t);
  c->AddComponent<Animator>()->controller = ctrl;

  auto* marker = c->AddComponent<MinimapMarker>();
  marker->color = 0xFFC000FF;
  marker->icon = MarkerIcon::Square;
  return c;
}

Object* SkinChanger(const kit::Palette& pal, Object* parent, std::string name, Vec3 pos,
                    std::shared_ptr<Texture> body, std::shared_ptr<Texture> eye) {
  World& w = *parent->GetWorld();
  Object* z = Node(w, parent, std::move(name), pos);
  z->SetTag(std::string(tags::skinchanger));
  Trigger(z, {0, 1, 0}, {5, 2.5f, 5});
  auto* skin = z->AddComponent<materialChangerscpt>();
  skin->Bodytexture = body;
  skin->Eyetexture = eye;
  Part(z, "Pad", PS::Cylinder, pal.skinPad, {0, 0.05f, 0}, {4.6f, 0.1f, 4.6f});
  // Wider than the pad but lower, so it shows as a gold ring 0.2 wide around it.
  Part(z, "Rim", PS::Cylinder, pal.gold, {0, 0.03f, 0}, {5.0f, 0.06f, 5.0f});

  // The statue wears the offered skin on its own materials, so it never changes with the player.
  auto statueBody = std::make_shared<Material>("statue_body");
  statueBody->mainTexture = body;
  auto statueEye = std::make_shared<Material>("statue_eye");
  statueEye->mainTexture = eye;
  // The node holds both the scale and the animated parts. The idle clips look for "Head" from
  // here, so the model has to be built under it.
  Object* plinth = Node(w, z, "Statue", {0, 0.6f, 0}, {}, Vec3::One() * 0.45f);
  cast::CrocodileLooks(*plinth, statueBody, statueEye, pal);
  plinth->AddComponent<Rotater>();

  // Idle moves picked at random by CheckScript at the end of each.
  auto idle = [&](std::string n, Vec3 headTurn) {
    // Starts and ends with the head straight and reaches the full turn halfway, at 0.75 s. All the
    // idles thus share an end pose, and one can follow another without a jerk.
    auto c = std::make_shared<AnimationClip>();
    c->name = n;
    c->length = 1.5f;
    c->AddTrack("Head", AnimatedProperty::LocalEulerAngles,
                {K(0, {}), K(0.75f, headTurn), K(1.5f, {})});
    return c;
  };
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->parameters.push_back(
      {std::string(anim_names::IdleAnimation), AnimatorParameterType::Int, 1});
  ctrl->states = {{"Idle1", idle("Idle1", {-15, 0, 0}), true, 1},
                  {"Idle2", idle("Idle2", {0, 25, 0}), true, 1},
                  {"Idle3", idle("Idle3", {0, -25, 0}), true, 1}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      // Leaves six transitions, one for each ordered pair. When the same idle is picked again no
      // condition matches, and the current state simply carries on.
      if (i == j) continue;
      AnimatorTransition t;
      t.from = "Idle" + std::to_string(i);
      t.to = "Idle" + std::to_string(j);
      t.conditions.push_back({std::string(anim_names::IdleAnimation), AnimatorConditionMode::Equals,
                              static_cast<float>(j)});
      // Taken as a share of the 1.5 s clip, this falls at about 1.485 s, after the event at 1.45 s
      // has made its pick. Moving either time needs a look at the other.
      t.exitTime = 0.99f;
      t.duration = 0.2f;
      ctrl->transitions.push_back(t);
    }
  auto* animator = plinth->AddComponent<Animator>();
  animator->controller = ctrl;
  auto* pick = plinth->AddComponent<CheckScript>();
  pick->PlayerAnima = animator;
  Ref<CheckScript> picker = pick;
  // Every idle needs its own event, since whichever one is playing has to ask for the next pick
  // before it ends.
  for (int i = 1; i <= 3; ++i)
    animator->AddEvent("Idle" + std::to_string(i),
                       {1.45f, [picker] { picker->ChangeAnimation(); }});

  auto* marker = z->AddComponent<MinimapMarker>();
  marker->color = 0xB45AFFFF;
  marker->icon = MarkerIcon::Diamond;
  return z;
}

}  // namespace dc::props
