// The creature builders' shared rig: shape helpers and the one state machine every kind uses.
#include <cmath>
#include <tuple>

#include "core/Anim.h"
#include "engine/anim/Animator.h"
#include "scenes/CreatureBuild.h"

namespace dc::cast::build {

using kit::Part;
using kit::Shaped;
using PS = PrimitiveShape;
using MatPtr = std::shared_ptr<Material>;

// The callback runs before Make returns, so the lambda passed in may refer to its caller's locals.
// What comes back is shared, and one mesh can serve many parts and creatures.
ShapeMeshPtr Make(const char* name, const std::function<void(ShapeMesh&)>& build) {
  auto m = std::make_shared<ShapeMesh>(name, true);
  build(*m);
  return m;
}

// A leg hanging from its hip at the origin, `length` down, with a foot pointing forward.
ShapeMeshPtr LegDown(const char* name, float length, float top, float bottom, Vec3 foot) {
  return Make(name, [=](ShapeMesh& m) {
    // The limb runs straight down from the origin because the part's object turns about its
    // origin, which has to be the hip. The foot's centre sits a little below the limb's end and
    // ahead of it: length 0.5 with foot {0.1, 0.1, 0.2} puts it at {0, -0.53, 0.05}.
    m.Limb({}, {0, -length, 0}, top, top * 1.08f, bottom, bottom, 6);
    m.Blob({0, -length - foot.y * 0.3f, foot.z * 0.25f}, foot, 6, 2);
  });
}

// `right` is the right eye's place relative to the head; the left eye takes the same point with x
// negated, so pass a positive x.
void Eyes(Object* head, MatPtr mat, Vec3 right, float size) {
  Part(head, "EyeL", PS::Sphere, mat, {-right.x, right.y, right.z}, Vec3::One() * size);
  Part(head, "EyeR", PS::Sphere, mat, right, Vec3::One() * size);
}

// The order of the names is a contract with ClipMaker::Legs, which works by index: 0 and 3 are the
// diagonal pair that swings together, and even indices are left legs. Reordering them breaks the
// gait. Any legs already in `r` are replaced, and `drop` is how far the hips lie below the body's
// origin.
void FourLegs(Object* body, const ShapeMeshPtr& mesh, MatPtr mat, float halfWidth, float front,
              float back, float drop, Rig& r) {
  const struct {
    const char* name;
    float x, z;
  } legs[] = {{"LegFL", -halfWidth, front},
              {"LegFR", halfWidth, front},
              {"LegBL", -halfWidth, back},
              {"LegBR", halfWidth, back}};
  for (const auto& l : legs) Shaped(body, l.name, mesh, mat, {l.x, -drop, l.z});
  r.legs = {"LegFL", "LegFR", "LegBL", "LegBR"};
}

namespace {

AnimationKey Key(float t, Vec3 v) { return {t, v}; }

// Builds one clip for one rig. Keys hold absolute local values, so each motion is added to the
// rig's rest pose instead of being given as an offset. It keeps only a reference to the rig, which
// must outlive it; the clip is shared and lives on in the controller.
struct ClipMaker {
  const Rig& rig;
  std::shared_ptr<AnimationClip> clip;

  ClipMaker(const Rig& r, std::string name, float length, bool loop) : rig(r) {
    clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    // The length has to be set before any motion is added, since the helpers below place their
    // keys by it.
    clip->length = length;
    clip->loop = loop;
  }
  void Track(std::string path, AnimatedProperty prop, std::vector<AnimationKey> keys) {
    clip->AddTrack(std::move(path), prop, std::move(keys));
  }
  // The body and head rising by `bob` at mid-clip, head nodding by `nod` degrees.
  void Bob(float bob, float nod) {
    const float L = clip->length;
    // Body and head are siblings under the root, so the head must be given the same rise or it
    // would part from the body.
    const Vec3 up{0, bob, 0};
    Track("Body", AnimatedProperty::LocalPosition,
          {Key(0, rig.body), Key(L / 2, rig.body + up), Key(L, rig.body)});
    // The angles are keyed even though they stay at zero: Attack and Dead tilt the body, and this
    // levels it again.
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
    // Both ends of the clip hold the same angle, so a loop has no jump. With a swing of 15 the
    // front-left leg goes 15, -15, 15 while the front-right goes -15, 15, -15. A swing of 0 still
    // writes the tracks, which straightens legs left in mid-stride.
    for (size_t i = 0; i < rig.legs.size(); ++i) {
      // Quadrupeds: front-left with back-right; bipeds: left against right.
      const bool phase = rig.biped ? (i % 2 == 0) : (i == 0 || i == 3);
      const float a = phase ? swing : -swing;
      // A sprawled leg swings its foot forward about the vertical: left legs one way, right
      // legs the other.
      auto at = [&](float deg) {
        // Mirroring the sign keeps the diagonal gait for sprawled legs: with a swing of 15 both
        // front legs start at +15 about y and both back legs at -15, which is forward on one side
        // and backward on the other.
        return rig.sprawl ? Vec3{0, i % 2 == 0 ? deg : -deg, 0} : Vec3{deg, 0, 0};
      };
      Track("Body/" + rig.legs[i], AnimatedProperty::LocalEulerAngles,
            {Key(0, at(a)), Key(L / 2, at(-a)), Key(L, at(a))});
    }
  }
  // The tail ("Body/Tail") swinging side to side, `scale` times the kind's own swing; every
  // clip of a tailed kind drives it, so the tail settles when a still pose follows.
  void Wag(float scale) {
    // A rig with no wag may have no tail part, so no track is made for it. Otherwise a wag of 20
    // at scale 1.5 swings to 30 degrees at a quarter of the clip and to -30 at three quarters.
    if (rig.wag <= 0) return;
    const float L = clip->length, a = rig.wag * scale;
    Track("Body/Tail", AnimatedProperty::LocalEulerAngles,
          {Key(0, {}), Key(L / 4, {0, a, 0}), Key(3 * L / 4, {0, -a, 0}), Key(L, {})});
  }
  // The body's position is held from the first key, while its angles, the head and the legs move
  // from rest to the given pose over the clip's length. Passing the rest values therefore gives a
  // motionless pose.
  void Still(Vec3 bodyPos, Vec3 bodyEuler, Vec3 headPos, Vec3 headEuler, float legAngle = 0) {
    const float L = clip->length;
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
  // At 80 degrees a point one unit above the feet lands at about x -0.98, y 0.17. The floor of
  // 0.08 keeps low parts from sinking into the ground: a height of 0.4 would come out near 0.07
  // and is raised.
  const float a = deg * 3.14159265f / 180.0f;
  return {p.x * std::cos(a) - p.y * std::sin(a),
          std::max(0.08f, p.x * std::sin(a) + p.y * std::cos(a)), p.z};
}

}  // namespace

// Makes the clips first, then the states, then the transitions, which find states by name; a
// renamed clip must be renamed in the tables below too. The result depends on nothing but the rig,
// so creatures with equal rigs can share it.
std::shared_ptr<const AnimatorController> MakeAnimator(const Rig& rig) {
  auto c = std::make_shared<AnimatorController>();
  c->parameters.push_back({std::string(anim_names::animState), AnimatorParameterType::Int, 0});

  // The state shares ownership of the clip, so the clip survives the local ClipMaker. The loop
  // flag is given to both clip and state, and the two must agree.
  auto state = [&](ClipMaker& m, bool loop) {
    c->states.push_back({m.clip->name, m.clip, loop, 1});
  };
  ClipMaker walk(rig, "Walk", 0.7f, true);
  walk.Bob(rig.bob, 4);
  walk.Legs(rig.stride * 0.6f);
  ClipMaker idle(rig, "Idle", rig.calmWalks ? 0.7f : 1.6f, true);
  // Path walkers get the walk's own length and motion under the name Idle, so animState 0 keeps
  // them striding as they move along. This test comes before `seated`, so a rider must not have
  // calmWalks set.
  if (rig.calmWalks) {
    idle.Bob(rig.bob, 4);
    idle.Legs(rig.stride * 0.6f);
  } else if (rig.seated) {
    idle.Still(rig.body, {}, rig.head, rig.headEuler);
  } else {
    idle.Bob(rig.bob * 0.3f, 6);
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
    // The strike peaks at 0.25 s of 0.7 s, quick out and slower back. The head goes 1.6 times as
    // far as the body, 0.56 against 0.35, so it reaches out ahead.
    const Vec3 lunge{0, 0, 0.35f};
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
  // Body and head are turned separately by the same 80 degrees, in place and in angle, because
  // neither is the other's child; changing one angle alone would break the neck apart.
  dead.Still(Fallen(rig.body, 80), {0, 0, 80}, Fallen(rig.head, 80), rig.headEuler + Vec3{0, 0, 80},
             20);
  ClipMaker swim(rig, "Swim", 0.8f, true);
  {
    // The model is lowered under its root while the root stays where it is: a body resting at 1.0
    // swims between 0.1 and 0.15.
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
  // Zero is not the same as leaving the call out: it writes keys that bring the tail back to the
  // middle.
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
    int value;
    const char* to;
  } poses[] = {{0, "Idle"}, {1, "Run"}, {-1, "Alarm"}, {3, "Stand"}, {5, "Walk"}};
  const char* living[] = {"Idle", "Walk", "Run", "Alarm", "Stand"};
  // Each living pose gets a direct transition to the four others, 20 in all. The values differ and
  // are tested for equality, so no two targets can match at once.
  for (const char* from : living)
    for (const auto& p : poses) {
      // Without this skip a pose would have a transition to itself whose condition holds for as
      // long as the pose is wanted.
      if (std::string_view(from) == p.to) continue;
      AnimatorTransition t;
      t.from = from;
      t.to = p.to;
      t.conditions.push_back({std::string(anim_names::animState), AnimatorConditionMode::Equals,
                              static_cast<float>(p.value)});
      t.duration = 0.15f;
      c->transitions.push_back(t);
    }
  // No transition here leads into Attack, so no animState value selects it. Leaving it needs no
  // condition, only the exit time, and goes through Run: with animState at 3 the creature passes
  // from Attack to Run and then to Stand.
  AnimatorTransition afterAttack;
  afterAttack.from = std::string(anim_names::Attack);
  afterAttack.to = std::string(anim_names::Run);
  afterAttack.exitTime = 1.0f;
  afterAttack.duration = 0.15f;
  c->transitions.push_back(afterAttack);
  // From any state: death at animState 4, swimming at 8.
  for (const auto& [to, value, duration] :
       {std::tuple{"Dead", 4.0f, 0.15f}, std::tuple{"Swim", 8.0f, 0.3f}}) {
    // `from` stays empty, which stands for any state, so a swimmer or an attacker can die too.
    // Dead and Swim have no exits of their own: setting animState back to 0 does not bring a
    // creature out of them.
    AnimatorTransition t;
    t.to = to;
    t.conditions.push_back(
        {std::string(anim_names::animState), AnimatorConditionMode::Equals, value});
    t.duration = duration;
    c->transitions.push_back(t);
  }
  return c;
}

}  // namespace dc::cast::build
