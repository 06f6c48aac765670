// Building a Career level's objects: opening, creatures, beasts, gates, endings, badge.
#include "scenes/CareerLevelObjects.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "core/CreatureCatalogue.h"
#include "core/Creatures.h"
#include "core/Modes.h"
#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "play/LevelManager.h"
#include "play/SmoothFollow.h"
#include "scenes/LevelBadge.h"
#include "scenes/Props.h"
#include "scenes/Terrain.h"
#include "scenes/TimedAction.h"

namespace dc::career_levels {

namespace {

using cast::Kind;
namespace a = kit::anchor;

// The tables' points are (x, z) pairs, so `p.y` goes in as the world z; the height comes from the
// terrain.
Vec3 At(Vec2 p) { return terrain::OnGround(p.x, p.y); }

// The picture of what a level counts, for its target counter: the hunted kind's own, and for
// the level-only kinds the picture of what they stand for.
std::shared_ptr<Texture> LevelIcon(EnemyCheck kind) {
  // A catalogue row wins; the switch is reached by kinds that have none, and those with no case
  // either get the coin.
  if (const CreatureRow* row = catalogue::FirstOf(kind)) return kit::KindIcon(row->quest);
  const kit::Textures& t = kit::SharedTextures();
  switch (kind) {
    case EnemyCheck::jetski:  // the riders
      return kit::KindIcon(QuestEnemy::Human);
    case EnemyCheck::Gorilladog:
      return kit::KindIcon(QuestEnemy::Gorilla);
    case EnemyCheck::Chickenduck:
      return t.flame;
    default:
      return t.coin;
  }
}

// Relies on Cutscene making the camera node before the caption: a child added ahead of it would
// make this look up the wrong object.
VirtualCamera* CameraOf(Object* cutscene) {
  return cutscene->Child(0)->GetComponent<VirtualCamera>();
}

}  // namespace

// Walks the spiral from step `i` until a point has 0.8 of clearance. The square root spreads
// points evenly over the circle's area instead of crowding the middle, and the 4 added to the
// count leaves spare steps inside the rim. For 7 chickens with radius 6, step 0 has t = 0.5 / 11
// and lands about 1.3 from the centre; step 6 lands about 4.6 out. From step 11 on, t is capped at
// 1, so later tries go round the rim and never leave the circle.
Vec2 HerdPoint(const Herd& h, int i, const lake::KeepClear& props) {
  for (int k = i; k < i + 40; ++k) {
    const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(std::max(h.count, 1) + 4);
    const float r = h.radius * std::sqrt(std::min(t, 1.0f));
    const float a = static_cast<float>(k) * 2.39996f;
    const Vec2 p{h.centre.x + r * std::cos(a), h.centre.y + r * std::sin(a)};
    if (props.Free(p, 0.8f)) return p;
  }
  // After 40 blocked steps the centre is used without a clearance test.
  return h.centre;
}

// `i` must not be negative, since the remainder is used directly as the array index.
cast::Kind PersonOf(int i) {
  const cast::Kind people[] = {cast::Kind::Character1, cast::Kind::Character2, cast::Kind::Character3};
  return people[i % 3];
}

// A cut-scene: child 0 its camera, child 1 its letterbox caption; hidden until played.
Object* Cutscene(World& w, Object* parent, std::string name, const std::string& title,
                          const std::string& caption) {
  Object* scene = kit::Node(w, parent, std::move(name));
  auto* cam = kit::Node(w, scene, "Camera")->AddComponent<VirtualCamera>();
  cam->priority = 50;
  cam->lens.fieldOfView = 50;
  cam->lens.farClipPlane = 600;
  Object* bars = kit::Node(w, scene, "Caption");
  bars->AddComponent<Canvas>()->sortingOrder = 3;
  kit::UiPanel(bars, "TopBar", a::Top, {}, {1280, 84}, Color::Black());
  kit::UiPanel(bars, "BottomBar", a::Bottom, {}, {1280, 110}, Color::Black());
  kit::UiText(bars, "Title", title, a::Top, {0, 16}, {1200, 54}, 40, {0.98f, 0.76f, 0.16f, 1});
  kit::UiText(bars, "Objective", caption, a::Bottom, {0, -30}, {1200, 50}, 26);
  scene->SetActive(false);
  return scene;
}


// Hangs everything off one level node and hands the LevelManager references to the parts as they
// are made. `index` should be within 0..14: the table lookups clamp it, but the node's name and
// the title use it as given. The crocodile and the interface come from the wiring and are shared,
// not made here.
Object* BuildLevel(const LevelWiring& wiring, int index, Object* parent) {
  World& w = wiring.w;
  const kit::Palette& pal = wiring.pal;
  const cast::Cast& cast = wiring.cast;
  const ui::PlayInterface& ui = wiring.ui;
  const LevelInfo& row = Level(index);
  const LevelContent& c = Content(index);
  Object* level = kit::Node(w, parent, "CareerLevel" + std::to_string(index));
  auto* lm = level->AddComponent<LevelManager>();
  cast::Setup setup;
  setup.mode = ModeType::Career;
  setup.difficulty = row.difficulty;

  // Opening: the camera glides over the level's ground while its title shows.
  const std::string title = "LEVEL " + std::to_string(index + 1) + "  -  " + row.title;
  // Index 0 reads "LEVEL 1  -  FARM BREAKFAST".
  Object* opening = Cutscene(w, level, "OpeningCutscene", title, row.objective);
  Object* focus = kit::Node(w, level, "Focus", At(c.focus) + Vec3{0, 1, 0});
  VirtualCamera* shot = CameraOf(opening);
  shot->lookAt = focus;
  // Starts the camera on the glide's first key, so it doesn't jump when the clip begins.
  shot->GameObject().SetLocalPosition(c.shotFrom);
  auto glide = std::make_shared<AnimationClip>();
  glide->name = "Glide";
  glide->length = 5;
  // The last key's time must match the clip's length for the glide to finish at `shotTo`.
  glide->AddTrack("", AnimatedProperty::LocalPosition, {{0, c.shotFrom}, {5, c.shotTo}});
  auto* move = shot->GameObject().AddComponent<Animation>();
  move->AddClip(glide);
  move->clip = "Glide";
  lm->startCutscene = opening;

  // `c.spawn` packs x, z and yaw: level 0's {10, 40, 20} means x 10, z 40, turned 20 degrees.
  Object* spawn =
      kit::Node(w, level, "SpawnPoint",
                {c.spawn.x, terrain::CrocodileHeight({c.spawn.x, 0, c.spawn.y}), c.spawn.y},
                {0, c.spawn.z, 0});
  lm->CurrentPlayerSpwnPos = spawn;

  Object* creatures = kit::Node(w, level, "Creatures");
  for (const Herd& h : c.herds)
    for (int i = 0; i < h.count; ++i) {
      // A Character1 herd cycles through the people, so level 4's nine villagers are three of
      // each.
      const Kind k = h.kind == Kind::Character1 ? PersonOf(i) : h.kind;
      // Steps of 67 degrees keep neighbours from facing the same way: creature 6 gets 402 % 360 =
      // 42.
      cast::Spawn(cast, creatures, k, setup, At(HerdPoint(h, i, wiring.props)),
                  static_cast<float>(i * 67 % 360));
    }
  // Start points are shared evenly along the path: four jet-skis begin at 0, a quarter, a half and
  // three quarters of its points.
  for (int i = 0; i < c.jetskis; ++i)
    cast::SpawnJetski(cast, creatures, i, PersonOf(i), ModeType::Career, wiring.jetskiPath, wiring.riderPath,
                      i * lake::PathPoints(lake::kJetskiPath) / std::max(c.jetskis, 1));
  // Works on a copy of `setup`, so one beast's `crocCheck` doesn't reach the other. An absent
  // beast gives null, which the callers test.
  auto beast = [&](const Beast& b, int crocCheck) -> Object* {
    if (!b.present) return nullptr;
    cast::Setup s = setup;
    s.crocCheck = crocCheck;
    return cast::Spawn(cast, creatures, b.kind, s, At(b.at), 180);
  };
  if (Object* enemy = beast(c.enemy, 1 + index % 3)) {
    enemy->SetActive(false);  // shown when play begins
    lm->Enemy = enemy;
    // Meanwhile the opening shows the beast where it will be.
    Vec3 at = At(c.enemy.at);
    // Where the lake bed is deep, this lifts the rival to 0.4 below the surface so the shot can
    // see it; higher ground is kept.
    if (c.enemy.kind == Kind::RivalCrocodile) at.y = std::max(at.y, terrain::kWaterLevel - 0.4f);
    // Parented to the opening, so the preview goes when the cut-scene is hidden.
    cast::Looks(cast, opening, c.enemy.kind, "EnemyPreview", {}, {0, 180, 0})->SetPosition(at);
  }
  // One step on from the first beast's value in the 1..3 cycle, so the two always differ: 1 and 2
  // on level 9.
  if (Object* second = beast(c.second, 1 + (index + 1) % 3)) lm->SecondEnemy = second;

  if (row.race) {
    Object* chain = kit::Node(w, level, "CheckPoints");
    Vec2 from{c.spawn.x, c.spawn.y};
    for (int i = 0; i < 6; ++i) {
      const Vec2 to = c.checkpoints[static_cast<size_t>(i)];
      // Yaw runs from +z towards +x, hence x first. On level 2, from (0, -46) to (24, -46) gives
      // 90 degrees, the spawn's own yaw.
      const float yaw = std::atan2(to.x - from.x, to.y - from.y) * kRad2Deg;
      const Vec3 at{to.x,
                    terrain::IsWater({to.x, 0, to.y}) ? terrain::kSwimHeight - 0.5f
                                                      : terrain::GroundHeight({to.x, 0, to.y}),
                    to.y};
      Object* gate = props::Checkpoint(pal, chain, i, at, yaw);
      // Gate 0 keeps its own active flag, so it alone appears when the chain is switched on.
      if (i > 0) gate->SetActive(false);
      from = to;
    }
    chain->SetActive(false);
    lm->CheckPoint = chain;
  }

  // Closing and time-out cut-scenes.
  if (row.endingCutscene) {
    // Both kinds of ending fill the same `endingCutscene` slot; a row with both flags would get
    // this one.
    Object* ending = Cutscene(w, level, "EndingCutscene", "LEVEL COMPLETE!", "What a hunt.");
    VirtualCamera* cam = CameraOf(ending);
    cam->follow = wiring.crocodile;
    cam->lookAt = wiring.crocodile;
    cam->followOffset = {5, 3.5f, 7};
    lm->endingCutscene = ending;
  } else if (row.timeoutCutscene) {
    Object* ending = Cutscene(w, level, "EndingCutscene", "TIME'S UP!", "The rival got away...");
    VirtualCamera* cam = CameraOf(ending);
    // Reads `lm->Enemy`, so the beasts must be spawned before this; with no enemy the shot follows
    // the crocodile.
    Ref<Object> target = lm->Enemy ? lm->Enemy : Ref<Object>(wiring.crocodile);
    cam->follow = target;
    cam->lookAt = target;
    cam->followOffset = {6, 4, -8};
    auto* fail = ending->AddComponent<TimedAction>();
    fail->delay = 3.5f;
    fail->action = wiring.timedOut;
    lm->endingCutscene = ending;
  }
  Object* confetti = kit::Node(w, level, "Confetti");
  const ParticleColor colours[] = {{1, 0.3f, 0.3f, 1}, {0.3f, 0.8f, 1, 1}, {1, 0.9f, 0.2f, 1}};
  for (int i = 0; i < 3; ++i) {
    Object* o =
        kit::Node(w, confetti, "Burst" + std::to_string(i), {static_cast<float>(i) - 1, 0, 0});
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 1.5f;
    ps->burstCount = 40;
    ps->rateOverTime = 20;
    ps->startSpeed = 3;
    ps->startSize = 0.2f;
    ps->startLifetime = 2.5f;
    ps->gravityModifier = 0.3f;
    ps->shapeAngle = 50;
    ps->startColor = colours[i];
  }
  auto* over = confetti->AddComponent<SmoothFollow>();
  over->target = wiring.crocodile;
  over->offset = {0, 6, 0};
  over->smoothSpeed = 2;  // snaps over the crocodile every physics step
  confetti->SetActive(false);
  lm->confeti = confetti;

  if (row.twoKinds) {
    lm->ChickenProgressContainer = ui.chickenContainer;
    lm->DuckProgressContainer = ui.duckContainer;
    lm->ChickenTargetTxt = ui.chickenTarget;
    lm->ChickenCurrentTargetTxt = ui.chickenCurrent;
    lm->DuckTargetTxt = ui.duckTarget;
    lm->DuckCurrentTargetTxt = ui.duckCurrent;
  }
  const kit::Textures& tx = kit::SharedTextures();
  auto* badge = level->AddComponent<LevelBadge>();
  badge->icon = ui.targetIcon;
  badge->picture = LevelIcon(row.kind);
  badge->clock = ui.timeText;
  badge->seconds = row.timeLimit;
  lm->EnemyTexture = {tx.rivalScarred, tx.rivalPale, tx.rivalDark};
  lm->EnemyMatt = pal.rival;
  lm->enemychck = row.kind;
  // The badge's `seconds` takes the same limit, so the two start from one value.
  lm->CurrentTime = row.timeLimit;
  lm->LevelCareerTarget = row.target;
  lm->LevelCareerTarget1 = row.target1;
  lm->LevelObjective = row.objective;
  // Stays false on a time-out level, even though `endingCutscene` is filled there.
  lm->HasEndingCutScne = row.endingCutscene;
  lm->EnemyComeAuto = row.enemyComesAuto;
  lm->TwoEnemies = row.twoEnemies;
  // Not a record of failure here: it carries the row's time-out scene flag.
  lm->IslevelFailed = row.timeoutCutscene;
  lm->IsTwoEnemiesEat = row.twoKinds;
  lm->IsCameraRotate = row.cameraRotate;
  // Switched off last, hiding the whole subtree whatever its children's own flags.
  level->SetActive(false);
  return level;
}

// Covers all levels at once, and has to run before props are placed for them to keep clear.
void ReserveLevelGround(lake::Ground& ground) {
  // Level content keeps props away from its creatures and gates.
  for (const LevelContent& c : AllContent()) {
    ground.clear.Add({c.spawn.x, c.spawn.y}, 3);
    // The extra 1 exceeds the 0.8 clearance HerdPoint asks for at the circle's edge.
    for (const Herd& h : c.herds)
      if (h.count > 0) ground.clear.Add(h.centre, h.radius + 1);
    if (c.enemy.present) ground.clear.Add(c.enemy.at, 3);
    if (c.second.present) ground.clear.Add(c.second.at, 3);
    // Levels without a race leave their checkpoints at (0, 0), so that exact point counts as
    // unused; a gate with just one zero coordinate is still reserved.
    for (Vec2 p : c.checkpoints)
      if (p.x != 0 || p.y != 0) ground.clear.Add(p, 4.5f);
  }
}

}  // namespace dc::career_levels
