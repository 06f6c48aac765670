// What the creature builders share: the rig a model reports, the shape helpers and each kind's
// build entry (looks, sizes, pace, temper, voice, marker), listed by the family files.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/camera/MinimapMarker.h"
#include "engine/math/Math.h"
#include "engine/render/ShapeMesh.h"
#include "scenes/Creatures.h"
#include "scenes/SceneKit.h"

// Private to the creature builders (scenes/Creature*.cpp): every model is faceted, lofted shape
// meshes built once for the run and shared by every creature of its kind; each part's object
// keeps a scale of one with its origin at its pivot (a leg's hip, the jaw's hinge).
namespace dc {
class EnemyController;
}

namespace dc::cast::build {

/// What the animations need to know about a model: rest poses and how it moves.
struct Rig {
  Vec3 body, head;                ///< rest positions of child 0 and child 1
  Vec3 headEuler;                 ///< rest angles of the head
  std::vector<std::string> legs;  ///< leg parts under the body, named "Body/<leg>"
  bool biped = false;             ///< legs swing in opposite pairs, one pair
  bool sprawl = false;            ///< legs stand out to the side and swing about the vertical
  float bob = 0.04f;              ///< how far the body rises in a stride
  float stride = 25;              ///< leg swing in degrees
  float wag = 0;                  ///< tail swing in degrees ("Body/Tail"), 0 for none
  bool calmWalks = false;         ///< path walkers: the calm pose is a walk
  bool seated = false;            ///< a jet-ski rider: sits until thrown off
};

/// A kind's designer values: collider and agent sizes, pace, health, temper, reach, the damage
/// of its attack volume, and its minimap marker.
struct KindInfo {
  float height = 1;                                           ///< collider height
  Vec3 colliderSize;                                          ///< collider box
  float radius = 0.5f;                                        ///< agent radius
  float speed = 3, angularSpeed = 300, stoppingDistance = 1;  ///< pace, turn rate, stop short
  float fullHealth = 1;                                       ///< health before difficulty
  bool aggressive = false, danger = false;  ///< fights back; counts as a danger enemy
  float attackReach = 0;                    ///< remaining path distance that starts an attack
  float damage = 0;                         ///< per hit of its attack volume
  std::uint32_t markerColor = 0xFFFFFFFF;   ///< minimap marker colour, 0xRRGGBBAA
  MarkerIcon icon = MarkerIcon::Dot;        ///< minimap marker shape
  float floatDepth = 0;  ///< free creatures that float up off the lake bed by this much; 0 wade
};

/// How one kind is built.
struct KindBuild {
  /// The kind.
  Kind kind;
  /// Dresses `root` with the model (child 0 "Body", child 1 "Head", ...) for `way`, seated on
  /// a jet-ski when `seated`; returns its rig.
  Rig (*looks)(const Cast& cast, Object& root, Kind kind, Way way, bool seated);
  /// Its designer values.
  KindInfo info;
  /// The sound it loops while alarmed.
  AudioClipPtr kit::Sounds::*scream;
};

/// The small prey and the zebra.
std::span<const KindBuild> PreyKinds();
/// The three people.
std::span<const KindBuild> PeopleKinds();
/// The beasts.
std::span<const KindBuild> BeastKinds();
/// The build of `kind`, from the family lists; nullptr (logged) for a kind none lists.
const KindBuild* BuildOf(Kind kind);

/// A shape mesh named `name`, built by `build`.
ShapeMeshPtr Make(const char* name, const std::function<void(ShapeMesh&)>& build);
/// A leg hanging from its hip at the origin, `length` down, with a foot pointing forward.
ShapeMeshPtr LegDown(const char* name, float length, float top, float bottom, Vec3 foot);
/// Two eye spheres on `head`, mirrored about x.
void Eyes(Object* head, std::shared_ptr<Material> mat, Vec3 right, float size);
/// Four legs hanging from their hips under the body (front-left, front-right, back-left,
/// back-right), named into `r.legs`.
void FourLegs(Object* body, const ShapeMeshPtr& mesh, std::shared_ptr<Material> mat,
              float halfWidth, float front, float back, float drop, Rig& r);
/// A person's model (standing, swimming or seated) on `root`; jet-ski riders use it seated.
Rig PersonLooks(const Cast& cast, Object& root, Kind kind, Way way, bool seated);
/// Gives `root` a creature's body, collider, agent (free creatures), animator, voice,
/// EnemyController, minimap marker and, for beasts, the attack volume; returns the controller.
EnemyController* AddBehaviour(const Cast& cast, Object& root, Kind kind, const Setup& setup,
                              Way way, const Rig& rig, bool seated);

/// The state machine of a rig: idle, walk, run, alarm, stand, attack, dead and swim, chosen by
/// "animState".
std::shared_ptr<const AnimatorController> MakeAnimator(const Rig& rig);

}  // namespace dc::cast::build
