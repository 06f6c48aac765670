// The creature templates' behaviour, shared by every family: body, agent, animator, voice,
// EnemyController, marker and attack volume, and the public builders that dress a kind.
#include "scenes/Creatures.h"

#include "core/CreatureCatalogue.h"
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
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "scenes/CollisionLayers.h"
#include "scenes/CreatureBuild.h"
#include "scenes/WadeHeight.h"

namespace dc::cast {
namespace build {

// Searches the families in order and returns the first match. The pointer leads into the family's
// own list, so the caller does not own it, and it must be checked for null.
const KindBuild* BuildOf(Kind kind) {
  for (auto family : {PreyKinds, PeopleKinds, BeastKinds})
    for (const KindBuild& b : family())
      if (b.kind == kind) return &b;
  LogWarning("cast: creature kind " + std::to_string(static_cast<int>(kind)) + " has no builder");
  return nullptr;
}

namespace {

using kit::Node;

// The family comes from the catalogue, not from the list that holds the builder. It decides the
// tag, the difficulty scaling, the feeding and the attack volume, so moving a builder to another
// list changes none of these.
CreatureFamily FamilyOf(Kind kind) { return catalogue::Of(kind).family; }
bool IsPerson(Kind kind) { return FamilyOf(kind) == CreatureFamily::Person; }
bool IsSmallPrey(Kind kind) { return FamilyOf(kind) == CreatureFamily::SmallPrey; }
bool IsBeast(Kind kind) { return FamilyOf(kind) == CreatureFamily::Beast; }

// A kind with no builder is logged once by BuildOf and dressed as the first kind, so a scene
// still loads.
const KindBuild& BuildFor(Kind kind) {
  // The fallback takes the first entry of the prey list, which therefore must not be empty.
  if (const KindBuild* b = BuildOf(kind)) return *b;
  return PreyKinds().front();
}

Rig BuildLooks(const Cast& cast, Object& root, Kind kind, Way way, bool seated) {
  const KindBuild& b = BuildFor(kind);
  // Passes the builder's own kind, not the requested one, so that a fallback builder is asked for
  // a model it knows.
  return b.looks(cast, root, b.kind, way, seated);
}

// Packs the three choices into one number: kind 3, way 1, seated gives 24 + 2 + 1 = 27. It stays
// unique only while Way's values lie between 0 and 3; a value of 4 would run into the next kind.
int AnimatorKey(Kind kind, Way way, bool seated) {
  return static_cast<int>(kind) * 8 + static_cast<int>(way) * 2 + (seated ? 1 : 0);
}

}  // namespace

EnemyController* AddBehaviour(const Cast& cast, Object& root, Kind kind, const Setup& setup,
                              Way way, const Rig& rig, bool seated) {
  // Free creatures are moved by a navigation agent; the others get none, so that it does not
  // compete with the path they are carried along.
  const bool withAgent = way == Way::Free;
  const KindBuild& build = BuildFor(kind);
  const KindInfo& info = build.info;
  const kit::Sounds& sounds = kit::SharedSounds();
  root.SetTag(std::string(IsBeast(kind) ? tags::Enemy : tags::SmallEnemy));

  auto* body = root.AddComponent<Rigidbody>();
  // The creature is placed by its agent or its path, so physics must neither push it nor pull it
  // down.
  body->isKinematic = true;
  body->useGravity = false;
  auto* box = root.AddComponent<BoxCollider>();
  box->size = info.colliderSize;
  // On land the box stands on the root's origin, at the feet. A swimmer's box is centred on the
  // origin instead, to suit the Swim clip, which lowers the model under its root: a height of 1.8
  // then spans -0.9 to 0.9.
  box->center = {0, way == Way::SwimPath ? 0.0f : info.colliderSize.y / 2, 0};
  if (!info.danger) box->layer = layers::Calm;  // only danger creatures turn back at water

  // Two percent per step of difficulty, so difficulty 10 gives 1.2. Beasts do not use it; their
  // speed below grows by three percent a step, to 1.3.
  const float pace = 1.0f + 0.02f * static_cast<float>(setup.difficulty);
  if (withAgent) {
    auto* agent = root.AddComponent<NavMeshAgent>();
    agent->radius = info.radius;
    agent->height = info.height;
    agent->acceleration = 16;
    // Swimmers of the shallow lake float up instead of walking its bed out of sight; people
    // and the land beasts wade.
    if (info.floatDepth > 0) root.AddComponent<WadeHeight>()->floatDepth = info.floatDepth;
  }

  // Creatures with the same key share one controller, built from the rig of whichever comes first.
  // Anything in a rig that affects its clips must therefore be the same for a given kind, way and
  // seat, or later creatures would move by the wrong rest pose.
  int key = AnimatorKey(kind, way, seated);
  auto& animators = cast.animators;
  if (!animators.count(key)) {
    Rig r = rig;
    // Set here from the way of moving, whatever the model builder put in the rig. Riders are left
    // out so that they get the seated idle.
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
  ec->speed =
      info.speed * (IsBeast(kind) ? 1.0f + 0.03f * static_cast<float>(setup.difficulty) : pace);
  ec->angularSpeed = info.angularSpeed;
  ec->stoppingDistance = info.stoppingDistance;
  ec->minimumDistanceForAttack = info.attackReach;
  ec->attackTimer = 2;
  // `scream` is a pointer to a member, which picks this kind's clip out of the shared sounds.
  ec->ScreamSound = sounds.*build.scream;
  ec->EnemySound = sounds.cry;
  // A person who roams freely gets neither of these two flags; for animals the way of moving plays
  // no part in IsRunAnimal.
  ec->IsRunCharacter = IsPerson(kind) && way == Way::RunPath;
  ec->IsSwimCharacter = IsPerson(kind) && way == Way::SwimPath;
  ec->IsRunAnimal = IsSmallPrey(kind) || FamilyOf(kind) == CreatureFamily::Grazer;
  ec->IsDangerEnemy = info.danger;
  if (kind == Kind::RivalCrocodile) {
    ec->EnemyMaterial = cast.pal.rival;
    ec->EnemyTxture = kit::SharedTextures().rivalScarred;
    ec->EnemyCrocCheck = setup.crocCheck;
  }

  if (IsSmallPrey(kind)) {
    // Eating small prey feeds the crocodile.
    auto* feed = root.AddComponent<StatModifier>();
    // The crocodile must already be in the cast when prey is dressed, which is why a scene builds
    // it before its levels; until then this target is null.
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
    // The volume starts 0.3 inside the front of the body box and reaches 1.5 beyond it, leaving no
    // gap at close range. For a box 3 long its centre is at z 2.1 and it spans 1.2 to 3.0.
    Object* jaws = Node(*root.GetWorld(), &root, "AttackVolume",
                        {0, info.colliderSize.y / 2, info.colliderSize.z / 2 + 0.6f});
    auto* trigger = jaws->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = reach;
    auto* hit = jaws->AddComponent<HitVolume>();
    hit->damage = info.damage + 0.2f * static_cast<float>(setup.difficulty);
    hit->cooldown = 2;
    hit->hurtWhileInside = true;
    // It starts switched off, so merely touching a beast does no harm; the controller gets it
    // through AttackTriggers.
    jaws->SetActive(false);
    ec->AttackTriggers.push_back(jaws);
  }
  return ec;
}

}  // namespace build

using build::Rig;
using kit::Node;

std::string_view EnemyNameOf(Kind kind) { return catalogue::Of(kind).name; }

void Dress(const Cast& cast, Object& root, Kind kind, const Setup& setup) {
  // People walk or swim their paths; animals on a path walk it on land.
  const Way way = build::IsPerson(kind) || setup.way != Way::SwimPath ? setup.way : Way::RunPath;
  // The model comes first: AddBehaviour needs its rig, and Body and Head must be children 0 and 1,
  // ahead of the AttackVolume a beast receives. From here on use `way` and not `setup.way`, which
  // may still say SwimPath for an animal.
  const Rig rig = build::BuildLooks(cast, root, kind, way, false);
  build::AddBehaviour(cast, root, kind, setup, way, rig, false);
  if (way != Way::Free) {
    // The follower has its own speeds, 1.0 in water and 1.3 on land, which do not grow with
    // difficulty. setup.path is read only on this branch, so a free creature needs none.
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

// Dressed exactly as Spawn does it, but with no parent, position or heading, which are left to
// whoever places the copies.
Object* Template(const Cast& cast, Kind kind, const Setup& setup, std::string name) {
  Object* t = cast.world.CreateTemplate(std::move(name));
  Dress(cast, *t, kind, setup);
  return t;
}

// Only the model: the rig is dropped and no animator, collider, agent or controller is added, so
// the figure stays in its rest pose and takes no part in play. Unlike Spawn it can be scaled,
// evenly on all axes.
Object* Looks(const Cast& cast, Object* parent, Kind kind, std::string name, Vec3 pos, Vec3 euler,
              float scale) {
  Object* o = Node(cast.world, parent, std::move(name), pos, euler, Vec3::One() * scale);
  build::BuildLooks(cast, *o, kind, Way::Free, false);
  return o;
}

}  // namespace dc::cast
