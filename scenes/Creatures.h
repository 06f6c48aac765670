// The creature templates of the play scenes: prey, people, beasts and jet-skis.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/Creatures.h"
#include "core/Modes.h"
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"
#include "scenes/SceneKit.h"

// The creature templates of the Career and Quest scene, shared by the level builders, the quest
// world and GameManager.Enemies. Every creature is a compound of faceted shape meshes (and a few
// small primitives: eyes, noses) on a root that carries its behaviour: child 0 is its body mesh, child 1 its head mesh (both hold every visible
// part), for a chicken, duck or rabbit child 2 is the part burnt off, and a beast's child 2 is its
// attack volume. The root carries a kinematic body and a box collider (so trigger volumes see
// it), an Animator ("animState", states "Attack" and "Run"), an audio source, the
// EnemyController, a minimap marker, and either a navigation agent (free creatures) or a path
// follower (path walkers).
namespace dc {

class World;
class Object;
class Material;
struct AnimatorController;

namespace cast {

/// What a creature is: a row of the creature catalogue.
using Kind = CreatureKind;

/// How a creature gets about.
enum class Way {
  Free,      ///< a navigation agent: flees between waypoints or chases the crocodile
  RunPath,   ///< walks a designer path on land with a path follower (people run it)
  SwimPath,  ///< swims a designer path in the lake with a path follower (people only)
};

/// The designer's choices for one creature.
struct Setup {
  /// The mode it is credited in.
  ModeType mode = ModeType::QuestMode;
  /// How it gets about.
  Way way = Way::Free;
  /// Path container for path walkers.
  Ref<Object> path;
  /// The path point a path walker heads for first.
  int startPoint = 0;
  /// 0 (first level) .. 14: beasts get faster and hit harder, prey runs a little faster.
  int difficulty = 0;
  /// For the rival crocodile: which of the level's textures its death puts on the level's
  /// enemy material (1..3).
  int crocCheck = 1;
};

/// What the creatures need from the scene being built.
struct Cast {
  /// The world being built.
  World& world;
  /// The build's materials; outlives every creature builder call.
  const kit::Palette& pal;
  /// The player's crocodile: prey feed it (stat modifier), beasts hurt it.
  Ref<Object> crocodile;
  /// State machines per kind, made once per build.
  mutable std::map<int, std::shared_ptr<const AnimatorController>> animators;
};

/// The EnemyName the creature components test for a kind (its catalogue row's name).
std::string_view EnemyNameOf(Kind kind);

/// Gives `root` (a template root or a live object) the creature's parts and behaviour.
void Dress(const Cast& cast, Object& root, Kind kind, const Setup& setup);
/// A creature object under `parent` (a root when null) at a ground position, facing `yaw`.
Object* Spawn(const Cast& cast, Object* parent, Kind kind, const Setup& setup, Vec3 pos, float yaw);
/// A creature template (never live, only copied).
Object* Template(const Cast& cast, Kind kind, const Setup& setup, std::string name);

/// A jet-ski with its rider: the root (tag "Jetski", box collider, path follower on `skiPath`)
/// has child 0 the hull (kinematic body) and child 1 the rider (EnemyController, box collider,
/// navigation agent, animator and a path follower for `riderPath`; behaviour, collider and agent
/// switched off until the jet-ski is struck).
void DressJetski(const Cast& cast, Object& root, int colour, Kind rider, ModeType mode,
                 Ref<Object> skiPath, Ref<Object> riderPath, int startPoint);
/// A live jet-ski at the position and rotation of `startPoint` of `skiPath`.
Object* SpawnJetski(const Cast& cast, Object* parent, int colour, Kind rider, ModeType mode,
                    Ref<Object> skiPath, Ref<Object> riderPath, int startPoint);

/// The looks of a creature without any behaviour (mouth props, carcasses, statues), under
/// `parent` at a local pose.
Object* Looks(const Cast& cast, Object* parent, Kind kind, std::string name, Vec3 pos, Vec3 euler,
              float scale = 1);

/// The parts of a crocodile model dressed on `root`: child 0 "Body" (legs "LegFL", "LegFR",
/// "LegBL", "LegBR" pivoting at shoulder and hip, "Tail" with its "TailTip"), child 1 "Head"
/// (the hinged "Jaw" with the lower teeth and the mouth's lining, the upper teeth, the eyes in
/// the eye material). Every other part wears `body`. Returns the head.
Object* CrocodileLooks(Object& root, std::shared_ptr<Material> body, std::shared_ptr<Material> eye,
                       const kit::Palette& pal);

}  // namespace cast
}  // namespace dc
