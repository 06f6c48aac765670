// The people (free, running a path, swimming a path) and the jet-skis they ride.
#include "scenes/CreatureBuild.h"

#include "core/Tags.h"
#include "creatures/EnemyController.h"
#include "engine/anim/PathFollower.h"
#include "engine/camera/MinimapMarker.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace dc::cast {
namespace build {
namespace {

using kit::Shaped;
using MatPtr = std::shared_ptr<Material>;
using Ring = LoftRing;

// Limbs come in one mesh per pose: hanging for standing people, stretched along Z for swimmers and
// bent for riders. PersonLooks picks the set, so no pose needs a limb to be bent at run time.
struct Shapes {
  ShapeMeshPtr torso, torsoLying, personHead, hair, legDown, armDown, legBack, armFore, legSeated,
      armSeated;
  ShapeMeshPtr jetHull;
};

Shapes BuildShapes() {
  Shapes s;
  // People: upright lofted torsos (built along +Z, stood up), big heads, rounded limbs.
  const std::vector<Ring> torsoRings{{-0.32f, 0.38f, 0.24f, 0.6f},
                                     {-0.1f, 0.4f, 0.24f, 0.6f},
                                     {0.18f, 0.48f, 0.26f, 0.6f},
                                     {0.3f, 0.42f, 0.22f, 0.7f},
                                     {0.38f, 0.16f, 0.14f, 1}};
  // The builder captures `torsoRings` by reference, so Make has to run it before this function
  // returns. The -90 degree turn stands the rings up: placed at 1.15, the torso spans 0.83 to 1.53
  // above the feet.
  s.torso = Make("torso", [&](ShapeMesh& m) { m.Loft(torsoRings, 8, {}, {-90, 0, 0}); });
  s.torsoLying = Make("torso_lying", [&](ShapeMesh& m) {
    // Works on a copy, so the upright rings keep their measures. Without the turn the torso stays
    // along +Z, lying face forward, and is a tenth flatter (0.24 becomes 0.216).
    std::vector<Ring> lying = torsoRings;
    for (Ring& r : lying) r.height *= 0.9f;
    m.Loft(lying, 8, {0, 0, -0.05f});
  });
  s.personHead = Make("person_head", [](ShapeMesh& m) { m.Blob({}, {0.34f, 0.38f, 0.34f}, 8, 5); });
  // Modelled around the head's centre, so it is attached without an offset. Swimmers wear the same
  // mesh as a cap in another material.
  s.hair = Make("hair", [](ShapeMesh& m) {
    m.Blob({0, 0.08f, -0.03f}, {0.37f, 0.26f, 0.37f}, 8, 4);
  });
  s.legDown = LegDown("leg", 0.78f, 0.17f, 0.13f, {0.14f, 0.08f, 0.24f});
  s.armDown = LegDown("arm", 0.58f, 0.11f, 0.09f, {0.1f, 0.12f, 0.1f});
  s.legBack = Make("leg_back", [](ShapeMesh& m) {
    m.Limb({}, {0, 0, -0.78f}, 0.15f, 0.14f, 0.12f, 0.12f, 6);
  });
  s.armFore = Make("arm_fore", [](ShapeMesh& m) {
    m.Limb({}, {0, 0, 0.55f}, 0.11f, 0.1f, 0.09f, 0.09f, 6);
  });
  s.legSeated = Make("leg_seated", [](ShapeMesh& m) {
    m.Limb({}, {0, -0.05f, 0.5f}, 0.17f, 0.18f, 0.14f, 0.15f, 6);
    // The shin starts exactly where the thigh ends, at the knee.
    m.Limb({0, -0.05f, 0.5f}, {0, -0.45f, 0.58f}, 0.14f, 0.15f, 0.12f, 0.12f, 6);
  });
  s.armSeated = Make("arm_seated", [](ShapeMesh& m) {
    m.Limb({}, {0, -0.2f, 0.5f}, 0.11f, 0.11f, 0.09f, 0.09f, 6);
  });

  s.jetHull = Make("jetski_hull", [](ShapeMesh& m) {
    // The last ring has no width or height and brings the bow to a point.
    m.Loft({{-1.25f, 0.9f, 0.3f, 0.3f},
            {0, 1.0f, 0.36f, 0.35f},
            {0.9f, 0.8f, 0.34f, 0.4f, 0.02f},
            {1.45f, 0.3f, 0.2f, 0.6f, 0.06f},
            {1.62f, 0, 0, 1, 0.08f}},
           8);
  });
  return s;
  return s;
}

// The people's and jet-skis' shapes, built on first use and never changed.
const Shapes& SharedShapes() {
  // Initialised once on the first call and kept until the program ends, so callers may hold the
  // reference.
  static const Shapes shapes = BuildShapes();
  return shapes;
}

MatPtr ShirtOf(Kind kind, const kit::Palette& p) {
  switch (kind) {
    case Kind::Character1:
      return p.shirtRed;
    case Kind::Character2:
      return p.shirtBlue;
    // Character3 lands here, as would any other kind handed to PersonLooks.
    default:
      return p.shirtYellow;
  }
}

// Shared by all three people, so a change here alters each of them. What tells them apart is the
// voice in the table and the colours PersonLooks picks by kind.
constexpr KindInfo kPerson{.height = 1.8f,
                           .colliderSize = {0.7f, 1.8f, 0.6f},
                           .radius = 0.4f,
                           .speed = 3.0f,
                           .angularSpeed = 300,
                           .stoppingDistance = 0.8f,
                           .fullHealth = 1,
                           .markerColor = 0xFFD27FFF};

const KindBuild kKinds[] = {
    {Kind::Character1, &PersonLooks, kPerson, &kit::Sounds::scream},
    {Kind::Character2, &PersonLooks, kPerson, &kit::Sounds::yell},
    {Kind::Character3, &PersonLooks, kPerson, &kit::Sounds::scream},
};

}  // namespace

std::span<const KindBuild> PeopleKinds() { return kKinds; }

// A person standing (feet at the origin), swimming (lying at the water surface) or seated.
Rig PersonLooks(const Cast& cast, Object& root, Kind kind, Way way, bool seated) {
  const kit::Palette& p = cast.pal;
  const Shapes& s = SharedShapes();
  const MatPtr shirt = ShirtOf(kind, p);
  const MatPtr skin = kind == Kind::Character2 ? p.skinDark : p.skinLight;
  Rig r;
  r.biped = true;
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
    // The swimmer's arms are left out of the rig's limbs; only the legs are named.
    r.legs = {"LegL", "LegR"};
    r.bob = 0.05f;
    r.stride = 18;
    return r;
  }
  // Lowers body and head by the same amount, so the neck keeps its length: 1.15 and 1.66 become
  // 0.8 and 1.31, still 0.51 apart.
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
  // A rider's list is empty, so the rig names no leg to swing and the bent legs are not treated as
  // walking ones.
  r.legs = seated ? std::vector<std::string>{} : std::vector<std::string>{"LegL", "LegR"};
  r.bob = 0.06f;
  r.stride = 30;
  r.seated = seated;
  return r;
}

}  // namespace build

using kit::Node;
using kit::Part;
using kit::Shaped;
using MatPtr = std::shared_ptr<Material>;
using PS = PrimitiveShape;

// Builds the hull first and the rider second, because the strike logic's layout relies on child 0
// and child 1. The root moves along the path and carries both; the rider is dressed like any free
// person and then switched off.
void DressJetski(const Cast& cast, Object& root, int colour, Kind rider, ModeType mode,
                 Ref<Object> skiPath, Ref<Object> riderPath, int startPoint) {
  const kit::Palette& p = cast.pal;
  World& w = cast.world;
  // Colours repeat in threes: 0 and 3 are red, 1 and 4 blue, 2 and 5 green. A negative number that
  // is not a multiple of 3 also ends up green, since its remainder is negative.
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
  // Set for the jet-ski's follower alone; the rider's follower further down does not ask to move
  // on being enabled.
  follower->moveOnEnable = true;
  follower->loopType = LoopType::Loop;
  follower->turnSpeed = 120;
  auto* marker = root.AddComponent<MinimapMarker>();
  marker->color = 0x1E90FFFF;
  marker->icon = MarkerIcon::Diamond;

  Object* hull = Node(w, &root, "Hull");
  auto* hullBody = hull->AddComponent<Rigidbody>();
  // Kinematic, so the physics does not push the hull about; it goes where the root's path follower
  // takes it.
  hullBody->isKinematic = true;
  hullBody->useGravity = false;
  Shaped(hull, "Deck", build::SharedShapes().jetHull, paint, {0, 0.15f, 0});
  Part(hull, "Seat", PS::Box, p.seat, {0, 0.42f, -0.3f}, {0.45f, 0.18f, 1.1f});
  Part(hull, "Handlebar", PS::Box, p.seat, {0, 0.75f, 0.6f}, {0.8f, 0.08f, 0.08f});
  Part(hull, "Column", PS::Box, paint, {0, 0.5f, 0.65f}, {0.2f, 0.45f, 0.2f}, {-20, 0, 0});
  Part(hull, "Stripe", PS::Box, p.white, {0, 0.2f, 0}, {1.02f, 0.06f, 2.2f});

  Object* rideObj = Node(w, &root, std::string(EnemyNameOf(rider)), {0, 0.35f, -0.25f});
  // `Way::Free` with `seated` true gives the sitting pose. The same way is passed to AddBehaviour,
  // and the navigation agent fetched below depends on it.
  const build::Rig rig = build::PersonLooks(cast, *rideObj, rider, Way::Free, true);
  // Just the mode is filled in. The rider's path is not put here, because it goes to a separate
  // follower below.
  Setup s;
  s.mode = mode;
  EnemyController* ec = build::AddBehaviour(cast, *rideObj, rider, s, Way::Free, rig, true);
  // Untouchable until its jet-ski is struck: the strike tags it prey and switches it on.
  rideObj->SetTag(std::string(tags::Untagged));
  ec->SetEnabled(false);
  // These lookups are used without a null check, so they must come after AddBehaviour, which has
  // to have added the collider, agent and marker.
  rideObj->GetComponent<BoxCollider>()->SetEnabled(false);
  rideObj->GetComponent<NavMeshAgent>()->SetEnabled(false);
  rideObj->GetComponent<MinimapMarker>()->Hide();
  auto* swim = rideObj->AddComponent<PathFollower>();
  swim->SetPath(riderPath);
  // The same index is used on both paths, so the rider's path needs a point matching the jet-ski's
  // start.
  swim->startPoint = startPoint;
  swim->speed = 1.6f;
  swim->loopType = LoopType::Loop;
  swim->turnSpeed = 240;
}

Object* SpawnJetski(const Cast& cast, Object* parent, int colour, Kind rider, ModeType mode,
                    Ref<Object> skiPath, Ref<Object> riderPath, int startPoint) {
  Vec3 pos{};
  float yaw = 0;
  // With no path, or a start point past its last child, the jet-ski is still built, at position
  // zero with yaw 0.
  if (Object* path = skiPath.Get(); path && startPoint < path->ChildCount()) {
    pos = path->Child(startPoint)->Position();
    // Only the yaw is taken, so a tilted path point does not tip the jet-ski over.
    yaw = path->Child(startPoint)->EulerAngles().y;
  }
  Object* o = Node(cast.world, parent, "Jetski", pos, {0, yaw, 0});
  DressJetski(cast, *o, colour, rider, mode, skiPath, riderPath, startPoint);
  return o;
}

}  // namespace dc::cast
