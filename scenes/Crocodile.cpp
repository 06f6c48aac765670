// Building the player's crocodile: body, mouth and props, flame, moves and their clip events.
#include "scenes/Crocodile.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "audio/FlameBurnSound.h"
#include "core/Anim.h"
#include "core/CreatureCatalogue.h"
#include "core/Tags.h"
#include "creatures/AttackRadius.h"
#include "creatures/PlayerDetector.h"
#include "creatures/SmallEnemyDetector.h"
#include "creatures/enemyfiredetector.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/MinimapMarker.h"
#include "engine/creature/CreatureController.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/creature/StatModifier.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "play/PlayerController.h"
#include "play/SmoothFollow.h"
#include "scenes/CrocInput.h"
#include "scenes/PlaySoundKit.h"
#include "scenes/SplashFx.h"
#include "scenes/Terrain.h"
#include "scenes/WaterSense.h"

namespace dc::croc {
namespace {

using kit::Node;
using PS = PrimitiveShape;

// Rest pose of the parts the animations move (see cast::CrocodileLooks).
const Vec3 kBody{0, 0.42f, -0.2f};
const Vec3 kHead{0, 0.45f, 1.6f};

AnimationKey K(float t, Vec3 v) { return {t, v}; }

// One pose of the crocodile: every clip drives the same channels, so any move can follow any
// other. Head keys are offsets from the rest pose; angles in degrees.
struct Pose {
  float t = 0;
  Vec3 headOffset, headEuler;
  float jaw = 0;   // jaw opening
  float tail = 0;  // tail root's sweep (yaw)
  float tip = 0;   // tail tip's sweep, on top of the root's
  float legs = 0;  // stride: the diagonal pairs' swing
  float tuck = 0;  // 0 standing .. 1 legs folded back along the body (swimming)
  float bob = 0;   // body and head rise
  float sway = 0;  // body's yaw (the head turns back against it)
  float lift = 0;  // the swinging pair's lift (degrees)
};

// Legs in drawing order with their side (-1 left) and gait pair (+1: front-left with back-right).
struct LegSlot {
  const char* path;
  float side, pair;
};
constexpr LegSlot kLegs[] = {{"Body/LegFL", -1, 1},
                             {"Body/LegFR", 1, -1},
                             {"Body/LegBL", -1, -1},
                             {"Body/LegBR", 1, 1}};

// A sprawled leg's angles: the swing carries the foot forward about the vertical, the tuck
// folds it back and up against the flank.
Vec3 LegAngles(const LegSlot& l, const Pose& p) {
  const float swing = l.pair * p.legs;
  const float lift = swing > 0 ? p.lift : 0;
  return {-lift, -l.side * (swing - p.tuck * 62), l.side * p.tuck * 28 - l.side * lift * 0.5f};
}

std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop,
                                    const std::vector<Pose>& poses) {
  auto c = std::make_shared<AnimationClip>();
  c->name = std::move(name);
  c->length = length;
  c->loop = loop;
  std::vector<AnimationKey> body, bodyEuler, head, headEuler, jaw, tail, tip;
  std::vector<AnimationKey> legs[4];
  for (const Pose& p : poses) {
    body.push_back(K(p.t, kBody + Vec3{0, p.bob, 0}));
    bodyEuler.push_back(K(p.t, {0, p.sway, 0}));
    head.push_back(K(p.t, kHead + p.headOffset + Vec3{0, p.bob, 0}));
    headEuler.push_back(K(p.t, p.headEuler + Vec3{0, -p.sway * 0.7f, 0}));
    jaw.push_back(K(p.t, {p.jaw, 0, 0}));
    tail.push_back(K(p.t, {0, p.tail, 0}));
    tip.push_back(K(p.t, {0, p.tip, 0}));
    for (int i = 0; i < 4; ++i) legs[i].push_back(K(p.t, LegAngles(kLegs[i], p)));
  }
  c->AddTrack("Body", AnimatedProperty::LocalPosition, body);
  c->AddTrack("Body", AnimatedProperty::LocalEulerAngles, bodyEuler);
  c->AddTrack("Head", AnimatedProperty::LocalPosition, head);
  c->AddTrack("Head", AnimatedProperty::LocalEulerAngles, headEuler);
  c->AddTrack("Head/Jaw", AnimatedProperty::LocalEulerAngles, jaw);
  c->AddTrack("Body/Tail", AnimatedProperty::LocalEulerAngles, tail);
  c->AddTrack("Body/Tail/TailTip", AnimatedProperty::LocalEulerAngles, tip);
  for (int i = 0; i < 4; ++i)
    c->AddTrack(kLegs[i].path, AnimatedProperty::LocalEulerAngles, legs[i]);
  return c;
}

// A looping cycle sampled at `keys` evenly spaced poses: `at(phase)` with phase 0..1 gives the
// pose (its t is set here); the last key repeats the first, so the loop closes.
std::vector<Pose> Cycle(float length, int keys, const std::function<Pose(float)>& at) {
  std::vector<Pose> out;
  for (int i = 0; i <= keys; ++i) {
    Pose p = at(static_cast<float>(i % keys) / static_cast<float>(keys));
    p.t = length * static_cast<float>(i) / static_cast<float>(keys);
    out.push_back(p);
  }
  return out;
}

// The crocodile's gaits. On land the diagonal pairs step together while the body swings
// toward the leg that reaches forward and the tail answers the other way, a beat behind; at a
// run the same with a longer stride, a quicker beat and the head held low. In water the legs
// fold back and the tail drives, the wave running from root to tip.
Pose Gait(float phase, float stride, float sway, float tail, float bob, float lift) {
  const float a = 2 * kPi * phase;
  Pose p;
  p.legs = stride * std::sin(a);
  p.lift = lift;
  p.sway = sway * std::sin(a);
  p.tail = -tail * std::sin(a - 0.9f);
  p.tip = -tail * 1.3f * std::sin(a - 1.9f);
  p.bob = bob * std::fabs(std::cos(a));
  return p;
}

Pose Stroke(float phase, float tail, float tuck) {
  const float a = 2 * kPi * phase;
  Pose p;
  p.tuck = tuck;
  p.sway = 4 * std::sin(a + 0.6f);
  p.tail = tail * std::sin(a);
  p.tip = tail * 1.6f * std::sin(a - 1.3f);
  // Low in the water: the back and the eyes show above it.
  p.bob = -0.16f + 0.015f * std::sin(2 * a);
  p.headEuler = {-3, 0, 0};
  return p;
}

std::shared_ptr<const AnimatorController> CrocodileAnimator() {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{std::string(anim_names::Mode), AnimatorParameterType::Int, 0},
                   {std::string(anim_names::ModeStatus), AnimatorParameterType::Int, 0},
                   {"Speed", AnimatorParameterType::Float, 0},
                   {"InWater", AnimatorParameterType::Bool, 0}};
  auto add = [&](std::string name, float length, bool loop, std::vector<Pose> poses) {
    c->states.push_back({name, Clip(name, length, loop, poses), loop, 1});
  };
  add("Idle", 2.0f, true, Cycle(2.0f, 4, [](float ph) {
        Pose p;
        const float a = 2 * kPi * ph;
        p.tail = 6 * std::sin(a);
        p.tip = 9 * std::sin(a - 1.2f);
        p.jaw = 2 + 2 * std::sin(a);
        p.bob = 0.012f * std::sin(a);
        p.headEuler = {-1.5f * std::sin(a), 0, 0};
        return p;
      }));
  add("Walk", 1.0f, true, Cycle(1.0f, 8, [](float ph) { return Gait(ph, 26, 5, 14, 0.02f, 10); }));
  add("Run", 0.56f, true, Cycle(0.56f, 8, [](float ph) {
        Pose p = Gait(ph, 38, 7, 18, 0.035f, 16);
        p.headEuler += Vec3{4, 0, 0};
        p.headOffset = {0, -0.03f, 0};
        return p;
      }));
  add("Swim", 1.1f, true, Cycle(1.1f, 8, [](float ph) { return Stroke(ph, 24, 1); }));
  add("Float", 2.6f, true, Cycle(2.6f, 4, [](float ph) {
        Pose p = Stroke(ph, 9, 0.6f);
        p.sway *= 0.4f;
        return p;
      }));
  // The bite: the head rears and the jaw gapes, then the head lunges and the jaw snaps shut at
  // the moment the bite lands, and both settle.
  {
    Pose rest;
    Pose gape;
    gape.t = 0.2f;
    gape.headOffset = {0, 0.12f, 0.05f};
    gape.headEuler = {-24, 0, 0};
    gape.jaw = 42;
    gape.tail = -8;
    Pose snap;
    snap.t = kBiteLandsAt;
    snap.headOffset = {0, -0.04f, 0.45f};
    snap.headEuler = {8, 0, 0};
    snap.jaw = 0;
    snap.tail = 10;
    snap.tip = -8;
    Pose hold = snap;
    hold.t = 0.45f;
    hold.headOffset = {0, -0.03f, 0.35f};
    Pose end;
    end.t = 0.8f;
    add("Bite", 0.8f, false, {rest, gape, snap, hold, end});
  }
  {
    Pose rest, hit, end;
    hit.t = 0.2f;
    hit.headOffset = {0.1f, 0, 0.3f};
    hit.headEuler = {15, 25, 0};
    hit.jaw = 30;
    hit.tail = -20;
    end.t = 0.6f;
    add("Strike", 0.6f, false, {rest, hit, end});
  }
  {
    Pose rest, open, held, end;
    open.t = 0.2f;
    open.headOffset = {0, 0.1f, 0};
    open.headEuler = {-22, 0, 0};
    open.jaw = 40;
    open.tail = 12;
    open.tip = 16;
    open.bob = 0.05f;
    held = open;
    held.t = 0.8f;
    held.tail = -12;
    held.tip = -16;
    end.t = 1.0f;
    add("Roar", 1.0f, false, {rest, open, held, end});
  }
  add("Breath", 0.5f, true, Cycle(0.5f, 2, [](float ph) {
        Pose p;
        p.headOffset = {0, 0, 0.15f + 0.05f * std::sin(kPi * ph)};
        p.headEuler = {-4 - 2 * std::sin(kPi * ph), 2 * std::sin(kPi * ph), 0};
        p.jaw = 30;
        p.tail = ph < 0.5f ? 4 : -4;
        return p;
      }));
  add("Eat", 1.0f, true, Cycle(1.0f, 4, [](float ph) {
        const int q = static_cast<int>(ph * 4 + 0.5f) % 4;
        Pose p;
        p.headEuler = q % 2 == 0 ? Vec3{-10, 0, 0} : Vec3{6, q == 1 ? 6.0f : -6.0f, 0};
        p.jaw = q % 2 == 0 ? 28 : 0;
        p.tail = q == 1 ? 8 : q == 3 ? -8 : 0;
        return p;
      }));
  {
    Pose from, end;
    from.headOffset = {0, 0, 0.15f};
    from.headEuler = {-4, 0, 0};
    from.jaw = 28;
    end.t = 0.6f;
    add("FireRecover", 0.6f, false, {from, end});
  }
  c->defaultState = "Idle";

  auto when = [&](std::string from, std::string to, std::vector<AnimatorCondition> conds,
                  float fade = 0.1f) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conds);
    t.duration = fade;
    c->transitions.push_back(std::move(t));
  };
  const std::string mode(anim_names::Mode);
  auto modeIs = [&](int v) {
    return AnimatorCondition{mode, AnimatorConditionMode::Equals, static_cast<float>(v)};
  };
  // Any-state moves by "Mode" value.
  when("", "Bite", {modeIs(kBiteMode * 1000 + 1)});
  when("", "Strike", {modeIs(kBiteMode * 1000 + 2)});
  when("", "Roar", {modeIs(kRoarMode * 1000 + 1)});
  when("", "Breath", {modeIs(kFireMode * 1000 + 1)});
  when("", "Eat", {modeIs(kFireMode * 1000 + 2)});
  // Back to rest when no move plays; a breath winds down through FireRecover.
  for (const char* s : {"Bite", "Strike", "Roar", "Eat"}) when(s, "Idle", {modeIs(0)}, 0.15f);
  when("Breath", "FireRecover", {modeIs(0)});
  AnimatorTransition recovered;
  recovered.from = "FireRecover";
  recovered.to = "Idle";
  recovered.exitTime = 1.0f;
  recovered.duration = 0.1f;
  c->transitions.push_back(recovered);
  // Getting about: a walk, a run above kRunAbove metres a second, a swim in water.
  constexpr float kMoving = 0.3f, kRunAbove = 4.2f, kWalkBelow = 3.8f;
  const AnimatorCondition wet{"InWater", AnimatorConditionMode::True, 0};
  const AnimatorCondition dry{"InWater", AnimatorConditionMode::False, 0};
  const AnimatorCondition moving{"Speed", AnimatorConditionMode::Greater, kMoving};
  const AnimatorCondition still{"Speed", AnimatorConditionMode::Less, kMoving};
  when("Idle", "Walk", {dry, moving}, 0.2f);
  when("Idle", "Float", {wet}, 0.3f);
  when("Walk", "Idle", {dry, still}, 0.2f);
  when("Walk", "Run", {dry, {"Speed", AnimatorConditionMode::Greater, kRunAbove}}, 0.2f);
  when("Walk", "Swim", {wet}, 0.3f);
  when("Run", "Walk", {dry, {"Speed", AnimatorConditionMode::Less, kWalkBelow}}, 0.2f);
  when("Run", "Swim", {wet}, 0.3f);
  when("Swim", "Float", {wet, still}, 0.4f);
  when("Swim", "Walk", {dry}, 0.3f);
  when("Float", "Swim", {wet, moving}, 0.3f);
  when("Float", "Idle", {dry}, 0.3f);
  return c;
}

std::shared_ptr<AnimationClip> HitClip() {
  auto c = std::make_shared<AnimationClip>();
  c->name = "Hit";
  c->length = 0.8f;
  c->AddTrack("Body", AnimatedProperty::LocalEulerAngles,
              {K(0, {}), K(0.2f, {0, 0, 18}), K(0.4f, {0, 0, -14}), K(0.8f, {})});
  return c;
}

ParticleSystem* Effect(Object* parent, std::string name, Vec3 pos, Vec3 euler, ParticleColor from,
                       ParticleColor to) {
  Object* o = Node(*parent->GetWorld(), parent, std::move(name), pos, euler);
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->startColor = from;
  ps->colorOverLifetime = true;
  ps->endColor = to;
  return ps;
}

}  // namespace

namespace {
// A clip event that calls `f` when it is bound.
std::function<void()> Call(const std::function<void()>& f) {
  return [f] {
    if (f) f();
  };
}
}  // namespace

PlayerCrocodile Build(const cast::Cast& cast, const CrocEvents& events, Vec3 pos, float yaw) {
  World& w = cast.world;
  const kit::Palette& pal = cast.pal;
  const kit::Sounds& sounds = kit::SharedSounds();
  PlayerCrocodile out;

  Object* root = Node(w, nullptr, "Crocodile", pos, {0, yaw, 0});
  out.root = root;
  root->SetTag(std::string(tags::Animal));
  cast::CrocodileLooks(*root, pal.crocBody, pal.crocEye, pal);

  auto* body = root->AddComponent<Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  auto* box = root->AddComponent<BoxCollider>();
  box->size = {1.3f, 0.9f, 4.6f};
  box->center = {0, 0.45f, 0};

  // Mouth trigger with its props: 0 the pose small prey take, 1-3 people, 4-7 carcasses, 8 zebra.
  Object* mouth = Node(w, root, "Mouth", {0, 0.45f, 2.6f});
  auto* mouthBox = mouth->AddComponent<BoxCollider>();
  mouthBox->isTrigger = true;
  mouthBox->size = {1.8f, 1.4f, 1.8f};
  mouth->AddComponent<AudioSource>();
  Object* holder = Node(w, mouth, "MouthHolder", {0, 0, 0.1f});
  holder->ReserveChildren(4);  // the prey being eaten (and one more caught meanwhile) go here
  std::vector<Ref<Object>> props;
  Object* pose = Node(w, mouth, "MouthPose", {0, 0.1f, 0.2f}, {0, 90, 0}, Vec3::One() * 0.8f);
  props.push_back(pose);
  int person = 0;
  for (const CreatureRow& row : catalogue::Rows())
    if (row.family == CreatureFamily::Person)
      props.push_back(cast::Looks(cast, mouth, row.kind, "HeldPerson" + std::to_string(++person),
                                  {0.45f, 0.1f, 0.1f}, {0, 0, 90}, 0.55f));
  // The carcasses take the slots the catalogue gives them: 4-7 after the people, then any
  // after the zebra's slot 8.
  auto carcasses = [&] {
    for (int slot = static_cast<int>(props.size());
         const CreatureRow* c = catalogue::WithCarcass(slot); ++slot) {
      Object* carcass = cast::Looks(cast, mouth, c->kind, std::string(c->carcassName),
                                    {0.3f, 0.1f, 0.2f}, {0, 90, 90}, c->carcassScale);
      kit::Part(carcass, "Blood", PS::Sphere, pal.blood, {0, 0.4f, 0}, {0.9f, 0.2f, 0.9f});
      props.push_back(carcass);
    }
  };
  carcasses();
  props.push_back(cast::Looks(cast, mouth, cast::Kind::Zebra, "HeldZebra", {0.6f, 0.1f, 0.3f},
                              {0, 90, 90}, 0.5f));
  carcasses();
  for (size_t i = 1; i < props.size(); ++i) props[i]->SetActive(false);
  ParticleSystem* blood = Effect(mouth, "Blood", {0, 0.2f, 0.3f}, {-60, 0, 0},
                                 {0.75f, 0.02f, 0.02f, 1}, {0.4f, 0, 0, 0});
  blood->rateOverTime = 40;
  blood->startSpeed = 2;
  blood->startLifetime = 0.6f;
  blood->startSize = 0.12f;
  blood->gravityModifier = 0.6f;
  blood->shapeAngle = 40;

  // The flame; its child 0 is the fire volume, switched on while the flame plays.
  ParticleSystem* flame =
      Effect(root, "Flame", {0, 0.55f, 2.8f}, {}, {1, 0.85f, 0.3f, 1}, {0.8f, 0.15f, 0.05f, 0});
  flame->rateOverTime = 90;
  flame->startSpeed = 9;
  flame->startLifetime = 0.55f;
  flame->startSize = 0.45f;
  flame->shapeAngle = 12;
  flame->shapeRadius = 0.15f;
  flame->simulationSpace = ParticleSpace::World;
  Object* fireVolume = Node(w, &flame->GameObject(), "FireVolume");
  auto* fireBox = fireVolume->AddComponent<BoxCollider>();
  fireBox->isTrigger = true;
  fireBox->center = {0, 0, 3.0f};
  fireBox->size = {2.6f, 1.8f, 6.0f};
  fireBox->SetEnabled(false);
  // Ahead of the detector, so it meets a creature while it is still alive.
  fireVolume->AddComponent<FlameBurnSound>();
  auto* fire = fireVolume->AddComponent<enemyfiredetector>();
  fire->BlackMatt = {pal.charred};

  auto* controller = root->AddComponent<CreatureController>();
  controller->walkSpeed = 5.5f;
  controller->swimSpeed = 7.0f;
  controller->turnRate = 260;
  controller->groundHeight = [](Vec3 p) { return terrain::CrocodileHeight(p); };
  controller->stats["Energy"] = Stat(0, 100);
  {
    CreatureMode* bite = controller->AddMode(kBiteMode);
    bite->ability = 1;
    // The buttons come back with the move's last moment, so the next press starts a bite.
    bite->clipLength = kBiteRecoveredAt;
    bite->movementScale = 0.4f;
    bite->AddEvent(kBiteLandsAt, Call(events.biteLands))
        .AddEvent(kBiteEndsAt, Call(events.biteEnds))
        .AddEvent(kBiteRecoveredAt, Call(events.recovered));
    CreatureMode* roar = controller->AddMode(kRoarMode);
    roar->ability = 1;
    roar->clipLength = 1.0f;
    roar->movementScale = 0.2f;
    Ref<AudioSource> voice = root->AddComponent<AudioSource>();
    AudioClipPtr roarSound = sounds.roar;
    roar->AddEvent(0.05f, [voice, roarSound] { voice->PlayOneShot(roarSound, 0.8f); });
    CreatureMode* breath = controller->AddMode(kFireMode);
    breath->ability = 1;
    breath->held = true;
    breath->clipLength = 0.4f;
    breath->movementScale = 0.5f;
  }
  controller->SetPinnedMode(kBiteMode);

  auto* player = root->AddComponent<PlayerController>();
  player->FireParticle = flame;
  player->SmallEnemyDetectorColider = mouth;
  {
    Ref<PlayerController> pc = player;
    std::function<void()> flameStarts = events.flameStarts;
    controller->FindMode(kFireMode)->AddEvent(kFlameStartsAt, [flameStarts, pc] {
      if (flameStarts) flameStarts();
      pc->playParticlefire();
    });
  }

  auto* health = root->AddComponent<DamageReceiver>();
  health->SetMaxHealth(kMaxHealth);
  health->onDeath.push_back(Call(events.died));
  player->DamegableObject = health;

  auto* refill = root->AddComponent<StatModifier>();
  refill->changes.push_back({StatTarget::Health, "", StatOperation::Fill, 0});
  root->AddComponent<AttackRadius>();
  root->AddComponent<PlayerDetector>();
  root->AddComponent<WaterSense>();

  auto* animator = root->AddComponent<Animator>();
  animator->controller = CrocodileAnimator();
  animator->AddEvent("FireRecover", {kFireRecoveredAt, Call(events.recovered)});
  auto* legacy = root->AddComponent<Animation>();
  legacy->playAutomatically = false;
  legacy->AddClip(HitClip());
  legacy->clip = "Hit";

  auto* detector = mouth->AddComponent<SmallEnemyDetector>();
  detector->ColideObject = props;
  detector->CatchaudioClips = {sounds.cluck,  sounds.quack, sounds.squeak,
                               sounds.scream, sounds.yell,  sounds.bray};
  detector->BloodParticle = blood;
  detector->PlayerAnimaController = animator;
  detector->animal = controller;
  detector->PC = player;
  detector->MouthHolder = holder;
  fire->SED = detector;

  auto* input = root->AddComponent<CrocInput>();
  input->controller = controller;
  input->animator = animator;

  auto* marker = root->AddComponent<MinimapMarker>();
  marker->color = 0x32CD32FF;
  marker->icon = MarkerIcon::Arrow;
  marker->size = 1.6f;

  play_sounds::AddCrocodileSounds(*root, kBiteMode);
  splash_fx::Add(*root);

  out.controller = controller;
  out.player = player;
  out.mouth = detector;
  out.health = health;
  out.animator = animator;
  out.flame = flame;
  return out;
}

ParticleSystem* LevelupEffect(World& w, Object& crocodile) {
  Object* celebration =
      kit::Node(w, nullptr, "LevelupEffect", crocodile.Position() + Vec3{0, 4, 0});
  auto* burst = celebration->AddComponent<ParticleSystem>();
  burst->playOnAwake = false;
  burst->looping = true;
  burst->duration = 1;
  burst->rateOverTime = 40;
  burst->startSpeed = 2.5f;
  burst->startSize = 0.25f;
  burst->startLifetime = 1.6f;
  burst->gravityModifier = 0.25f;
  burst->shapeAngle = 60;
  burst->startColor = {1, 0.85f, 0.25f, 1};
  burst->colorOverLifetime = true;
  burst->endColor = {1, 0.3f, 0.8f, 0};
  auto* follow = celebration->AddComponent<SmoothFollow>();
  follow->target = &crocodile;
  follow->offset = {0, 4, 0};
  follow->smoothSpeed = 0.5f;
  return burst;
}

}  // namespace dc::croc
