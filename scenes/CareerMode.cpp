// The reduced stand-alone Career scene: the lake country, the crocodile and the fifteen Career
// levels of the shared tables, run by CareerGameMnger instead of the Career and Quest manager.
//
// What the Career and Quest scene's manager does for a level and no manager does here is scene
// wiring: the crocodile starts at the stored level's spawn, TargetCounter shows the level's
// counts, TutorialGate shows the first-play tutorial behind the opening's freeze, and the clock
// starts when the opening has ended (CareerGameMnger). Bindings: bite 0.30 s -> EnemyAttack,
// 0.55 s -> EenmyAttackStop; breath 0.15 s -> FireCount; the breath's wind-down -> the flame
// stops; the crocodile's death -> LevlFailed; a timed-out level's ending -> LevlFailed 3.5 s
// later.
//
// The layout of this scene's own ground follows: waypoints and the lake's jet-ski rings.

#include "scenes/CareerMode.h"

#include <algorithm>
#include <optional>
#include <cmath>
#include <string>
#include <vector>

#include "core/Keys.h"
#include "destruction/CareerGameMnger.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/OrbitFollowCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/creature/CreatureController.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "play/GameManager.h"  // the play interface builder takes an (empty) Career manager
#include "play/LevelManager.h"
#include "play/PlayerController.h"
#include "scenes/CareerLevels.h"
#include "scenes/CrocInput.h"
#include "scenes/Crocodile.h"
#include "scenes/LakeCountry.h"
#include "scenes/LevelBadge.h"
#include "scenes/PlayButtons.h"
#include "scenes/PlayInterface.h"
#include "scenes/Props.h"
#include "scenes/TargetCounter.h"
#include "scenes/Terrain.h"
#include "scenes/TimedAction.h"
#include "scenes/TutorialGate.h"

namespace dc {
namespace {

using cast::Kind;

// Waypoints: a ring on the land round the lake, and danger points far from the water.
constexpr int kWaypointCount = 24;
constexpr float kWaypointRadius = 44;
constexpr int kDangerCount = 8;
constexpr float kDangerRadius = 70;
// The jet-skis' ring on the lake and the ring their thrown-off riders swim.
constexpr float kJetskiRadius = 12, kRiderRadius = 12.5f, kRiderDepth = -0.2f;
constexpr int kRingPoints = 61;

Vec3 At(Vec2 p) { return terrain::OnGround(p.x, p.y); }

Kind PersonOf(int i) {
  const Kind people[] = {Kind::Character1, Kind::Character2, Kind::Character3};
  return people[i % 3];
}

// A herd's i-th place: a golden-angle spiral inside its circle.
Vec2 HerdPoint(const career_levels::Herd& h, int i) {
  const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(std::max(h.count, 1) + 4);
  const float r = h.radius * std::sqrt(std::min(t, 1.0f));
  const float a = static_cast<float>(i) * 2.39996f;
  return {h.centre.x + r * std::cos(a), h.centre.y + r * std::sin(a)};
}

struct Builder {
  World& w;
  kit::Palette pal;
  cast::Cast cast;
  CareerGameMnger* gm = nullptr;
  croc::PlayerCrocodile croc;
  ui::PlayInterface ui;
  OrbitFollowCamera* playerCam = nullptr;
  Object* skiPath = nullptr;
  Object* riderPath = nullptr;

  explicit Builder(World& world)
      : w(world), pal(kit::MakePalette(world)), cast{world, pal, nullptr, {}} {}

  void Run();
  void Ground();
  void Crocodile(int level);
  void Cameras();
  void Interface();
  Object* Level(int index, Object* parent);
  Object* Cutscene(Object* parent, std::string name, const std::string& title,
                   const std::string& caption);
};

void Builder::Ground() {
  lake::BuildLand(w, pal);
  Object* points = kit::Node(w, nullptr, "AIWayPoints");
  for (int i = 0; i < kWaypointCount; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kWaypointCount;
    props::Waypoint(points, "Waypoint" + std::to_string(i),
                    At({kWaypointRadius * std::sin(a), kWaypointRadius * std::cos(a)}));
  }
  gm->AIWayPoints = points;
  Object* danger = kit::Node(w, nullptr, "DangerEnemyAIWaypoint");
  for (int i = 0; i < kDangerCount; ++i) {
    const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / kDangerCount;
    props::Waypoint(danger, "DangerPoint" + std::to_string(i),
                    At({kDangerRadius * std::sin(a), kDangerRadius * std::cos(a)}));
  }
  gm->DangerEnemyAIWaypoint = danger;
  auto ring = [&](const char* name, float radius, float height) {
    Object* path = kit::Node(w, nullptr, name);
    for (int i = 0; i < kRingPoints; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / kRingPoints;
      kit::Node(w, path, "Point" + std::to_string(i),
                {radius * std::sin(a), terrain::kWaterLevel + height, radius * std::cos(a)},
                {0, a * 57.29578f + 90.0f, 0});
    }
    return path;
  };
  skiPath = ring("JetskiPath", kJetskiRadius, 0);
  riderPath = ring("RidersPath", kRiderRadius, kRiderDepth);
}

void Builder::Crocodile(int level) {
  Ref<CareerGameMnger> g = gm;
  croc::CrocEvents events;
  events.biteLands = [g] { g->EnemyAttack(); };
  events.biteEnds = [g] { g->EenmyAttackStop(); };
  events.flameStarts = [g] { g->FireCount(); };
  events.died = [g] { g->LevlFailed(); };
  // No Career manager places the crocodile at the level's start, so it starts there.
  const Vec3 spawn = career_levels::Content(level).spawn;
  croc = croc::Build(cast, events, {spawn.x, terrain::CrocodileHeight({spawn.x, 0, spawn.y}), spawn.y},
                     spawn.z);
  cast.crocodile = croc.root;
  Ref<PlayerController> pc = croc.player;
  croc.animator->AddEvent("FireRecover", {croc::kFireRecoveredAt, [pc] { pc->FireParticleStop(); }});
}

void Builder::Cameras() {
  Object* cam = kit::Node(w, nullptr, "Main Camera", {0, 10, -60});
  cam->SetTag("MainCamera");
  auto* main = cam->AddComponent<Camera>();
  main->fieldOfView = 50;
  main->farClipPlane = 600;
  cam->AddComponent<CameraBrain>()->defaultBlend = 0.6f;
  cam->AddComponent<AudioSource>();
  Object* rig = kit::Node(w, nullptr, "PlayerCameraRig");
  playerCam = rig->AddComponent<OrbitFollowCamera>();
  playerCam->follow = croc.root;
  playerCam->priority = 10;
  playerCam->lens.fieldOfView = 50;
  playerCam->lens.farClipPlane = 600;
  playerCam->commonLens = true;
  playerCam->orbits = {Orbit{9.5f, 8, 50}, Orbit{5.5f, 11, 50}, Orbit{1.6f, 9, 50}};
  playerCam->yAxisValue = 0.55f;
  playerCam->damping = 0.25f;
}

void Builder::Interface() {
  ui = ui::Build(w, Ref<GameManager>(), croc.root, croc.health);
  Ref<CareerGameMnger> g = gm;
  auto* gate = kit::Node(w, nullptr, "TutorialGate")->AddComponent<TutorialGate>();
  gate->panel = ui.tutorial.size() > 1 ? ui.tutorial[1] : nullptr;
  gate->pausePanel = &ui.pausePanel->GameObject();
  Ref<TutorialGate> gateRef = gate;
  ui::PlayButtons buttons;
  buttons.pause = [g] { g->Paused(); };
  buttons.resume = [g] { g->Resume(); };
  buttons.replay = [g] { g->Replay(); };
  buttons.menu = [g] { g->GoToMenu(); };
  buttons.zoom = [g] { g->ZoomSystem(); };
  buttons.firePress = [g] { g->FireBttonOn(); };
  buttons.fireRelease = [g] { g->FireBttonoff(); };
  buttons.bitePress = [g] { g->AttackBtton(); };
  buttons.tutorialDone = [gateRef] { gateRef->Continue(); };
  Ref<Object> objective = &ui.objectivePanel->GameObject();
  buttons.objectiveClose = [objective] { objective->SetActive(false); };
  ui::RebindButtons(ui, buttons, croc.controller);
  // No refill offer here: the bar's low-health warning (child 1 of its frame) says it instead.
  if (Object* refill = ui.gameCanvas->Find("HealthRefill")) refill->SetActive(false);
  Object* frame = ui.health->GameObject().Child(1);
  if (Object* warning = frame->ChildCount() > 0 ? frame->Child(0) : nullptr)
    warning->SetSiblingIndex(1);

  ui.careerPanels->SetActive(true);
  ui.questPanels->SetActive(false);
  gm->PausePanel = &ui.pausePanel->GameObject();
  gm->FireBttn = ui.fireButton;
  gm->HealthSystem = ui.health;
  gm->PlayerVCam = playerCam;
  gm->CashTxt = ui.cash;
  gm->CurrentTimeTxt = ui.timeText;

  auto* input = croc.root->GetComponent<CrocInput>();
  input->attackButton = &ui.attackButton->GameObject();
  input->fireButton = &ui.fireButton->GameObject();
  input->zoomButton = ui.zoomButton;
  input->pauseButton = ui.pauseButton;
  input->resumeButton = ui.resumeButton;
  input->camera = playerCam;
}

Object* Builder::Cutscene(Object* parent, std::string name, const std::string& title,
                          const std::string& caption) {
  Object* scene = kit::Node(w, parent, std::move(name));
  auto* cam = kit::Node(w, scene, "Camera")->AddComponent<VirtualCamera>();
  cam->priority = 50;
  cam->lens.fieldOfView = 50;
  cam->lens.farClipPlane = 600;
  Object* bars = kit::Node(w, scene, "Caption");
  bars->AddComponent<Canvas>()->sortingOrder = 3;
  namespace a = kit::anchor;
  kit::UiPanel(bars, "TopBar", a::Top, {}, {1280, 84}, Color::Black());
  kit::UiPanel(bars, "BottomBar", a::Bottom, {}, {1280, 110}, Color::Black());
  kit::UiText(bars, "Title", title, a::Top, {0, 16}, {1200, 54}, 40, {0.98f, 0.76f, 0.16f, 1});
  kit::UiText(bars, "Objective", caption, a::Bottom, {0, -30}, {1200, 50}, 26);
  scene->SetActive(false);
  return scene;
}

Object* Builder::Level(int index, Object* parent) {
  const career_levels::LevelInfo& row = career_levels::Level(index);
  const career_levels::LevelContent& c = career_levels::Content(index);
  Object* level = kit::Node(w, parent, "CareerLevel" + std::to_string(index));
  auto* lm = level->AddComponent<LevelManager>();
  cast::Setup setup;
  setup.mode = ModeType::Career;
  setup.difficulty = row.difficulty;

  Object* opening = Cutscene(level, "OpeningCutscene",
                             "LEVEL " + std::to_string(index + 1) + "  -  " + row.title,
                             row.objective);
  Object* focus = kit::Node(w, level, "Focus", At(c.focus) + Vec3{0, 1, 0});
  auto* shot = opening->Child(0)->GetComponent<VirtualCamera>();
  shot->lookAt = focus;
  shot->GameObject().SetLocalPosition(c.shotTo);
  lm->startCutscene = opening;
  lm->CurrentPlayerSpwnPos = kit::Node(
      w, level, "SpawnPoint",
      {c.spawn.x, terrain::CrocodileHeight({c.spawn.x, 0, c.spawn.y}), c.spawn.y}, {0, c.spawn.z, 0});

  Object* creatures = kit::Node(w, level, "Creatures");
  for (const career_levels::Herd& h : c.herds)
    for (int i = 0; i < h.count; ++i) {
      const Kind k = h.kind == Kind::Character1 ? PersonOf(i) : h.kind;
      cast::Spawn(cast, creatures, k, setup, At(HerdPoint(h, i)), static_cast<float>(i * 67 % 360));
    }
  for (int i = 0; i < c.jetskis; ++i)
    cast::SpawnJetski(cast, creatures, i, PersonOf(i), ModeType::Career, skiPath, riderPath,
                      i * kRingPoints / std::max(c.jetskis, 1));
  auto beast = [&](const career_levels::Beast& b, int crocCheck) -> Object* {
    if (!b.present) return nullptr;
    cast::Setup s = setup;
    s.crocCheck = crocCheck;
    return cast::Spawn(cast, creatures, b.kind, s, At(b.at), 180);
  };
  if (Object* enemy = beast(c.enemy, 1 + index % 3)) {
    enemy->SetActive(false);  // shown when play begins
    lm->Enemy = enemy;
  }
  if (Object* second = beast(c.second, 1 + (index + 1) % 3)) lm->SecondEnemy = second;

  if (row.race) {
    Object* chain = kit::Node(w, level, "CheckPoints");
    Vec2 from{c.spawn.x, c.spawn.y};
    for (int i = 0; i < 6; ++i) {
      const Vec2 to = c.checkpoints[static_cast<size_t>(i)];
      const float yaw = std::atan2(to.x - from.x, to.y - from.y) * 57.29578f;
      const Vec3 at{to.x,
                    terrain::IsWater({to.x, 0, to.y}) ? terrain::kSwimHeight - 0.5f
                                                      : terrain::GroundHeight({to.x, 0, to.y}),
                    to.y};
      Object* gate = props::Checkpoint(pal, chain, i, at, yaw);
      if (i > 0) gate->SetActive(false);
      from = to;
    }
    chain->SetActive(false);
    lm->CheckPoint = chain;
  }
  if (row.endingCutscene || row.timeoutCutscene) {
    Object* ending = row.endingCutscene
                         ? Cutscene(level, "EndingCutscene", "LEVEL COMPLETE!", "What a hunt.")
                         : Cutscene(level, "EndingCutscene", "TIME'S UP!", "The rival got away...");
    auto* cam = ending->Child(0)->GetComponent<VirtualCamera>();
    Ref<Object> target = lm->Enemy && row.timeoutCutscene ? lm->Enemy : Ref<Object>(croc.root);
    cam->follow = target;
    cam->lookAt = target;
    cam->followOffset = {5, 3.5f, 7};
    if (row.timeoutCutscene) {
      auto* fail = ending->AddComponent<TimedAction>();
      fail->delay = 3.5f;
      Ref<CareerGameMnger> g = gm;
      fail->action = [g] { g->LevlFailed(); };
    }
    lm->endingCutscene = ending;
  }
  if (row.twoKinds) {
    lm->ChickenProgressContainer = ui.chickenContainer;
    lm->DuckProgressContainer = ui.duckContainer;
    lm->ChickenTargetTxt = ui.chickenTarget;
    lm->ChickenCurrentTargetTxt = ui.chickenCurrent;
    lm->DuckTargetTxt = ui.duckTarget;
    lm->DuckCurrentTargetTxt = ui.duckCurrent;
  }
  auto* badge = level->AddComponent<LevelBadge>();
  badge->icon = ui.targetIcon;
  // The counter shows the objective picture of the level's kind (a coin for the mixed kinds).
  const std::optional<QuestEnemy> pictured = ToQuestEnemy(row.kind);
  badge->picture = pictured ? ui::IconOf(*pictured) : kit::SharedTextures().coin;
  badge->clock = ui.timeText;
  badge->seconds = row.timeLimit;
  auto* counter = level->AddComponent<TargetCounter>();
  counter->level = lm;
  counter->current = ui.currentTarget;
  counter->total = ui.totalTarget;
  const kit::Textures& tx = kit::SharedTextures();
  lm->EnemyTexture = {tx.rivalScarred, tx.rivalPale, tx.rivalDark};
  lm->EnemyMatt = pal.rival;
  lm->enemychck = row.kind;
  lm->CurrentTime = row.timeLimit;
  lm->LevelCareerTarget = row.target;
  lm->LevelCareerTarget1 = row.target1;
  lm->LevelObjective = row.objective;
  lm->HasEndingCutScne = row.endingCutscene;
  lm->EnemyComeAuto = row.enemyComesAuto;
  lm->TwoEnemies = row.twoEnemies;
  lm->IslevelFailed = row.timeoutCutscene;
  lm->IsTwoEnemiesEat = row.twoKinds;
  lm->IsCameraRotate = row.cameraRotate;
  level->SetActive(false);
  return level;
}

void Builder::Run() {
  Object* manager = kit::Node(w, nullptr, "CareerGameMnger");
  gm = manager->AddComponent<CareerGameMnger>();
  manager->AddComponent<AudioSource>();
  gm->EatSound = kit::SharedSounds().eat;
  const int stored = std::clamp(Prefs::GetInt(keys::CareerLevelSelct), 0, career_levels::kCount - 1);
  Crocodile(stored);
  Ground();
  Cameras();
  Interface();
  gm->CurrentPlayer = croc.root;
  Object* levels = kit::Node(w, nullptr, "Careerlevels");
  for (int i = 0; i < career_levels::kCount; ++i) gm->Careerlevels.push_back(Level(i, levels));

  NavMeshSystem& nav = w.GetSystem<NavMeshSystem>();
  NavMeshSettings settings = nav.Settings();
  settings.cellSize = 0.8f;
  nav.SetSettings(settings);
  if (!nav.Bake()) LogWarning("CareerMode: the navigation mesh could not be baked");
}

}  // namespace

void BuildCareerMode(World& world) {
  World::BuildScope scope(world);
  Builder(world).Run();
}

}  // namespace dc
