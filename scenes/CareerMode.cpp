// The reduced stand-alone Career scene: the lake country, the crocodile and the fifteen Career
// levels of the shared tables, run by CareerGameMnger instead of the Career and Quest manager.
//
// What the Career and Quest scene's manager does for a level and no manager does here is scene
// wiring: TargetCounter shows the level's counts, TutorialGate shows the first-play tutorial behind the opening's freeze, and the clock
// starts when the opening has ended (CareerGameMnger). Bindings: bite 0.30 s -> EnemyAttack,
// 0.55 s -> EenmyAttackStop; breath 0.15 s -> FireCount; the breath's wind-down -> the flame
// stops; the crocodile's death -> LevlFailed; a timed-out level's ending -> LevlFailed 3.5 s
// later.
//
// The world is the Career and Quest scene's lake country from the shared builders (ground,
// paths, waypoints, village, woods, farm, shore, far scenery), and each level's objects come
// from the shared Career level builder; this scene adds each level's TargetCounter and the fire
// jars of the table below.

#include "scenes/CareerMode.h"

#include <optional>
#include <cmath>
#include <string>
#include <vector>

#include "core/Keys.h"
#include "destruction/CareerGameMnger.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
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
#include "play/LevelManager.h"
#include "play/PlayerController.h"
#include "scenes/AdsSetup.h"
#include "scenes/CareerLevelObjects.h"
#include "scenes/CareerLevels.h"
#include "scenes/Crocodile.h"
#include "scenes/FirePickup.h"
#include "scenes/LakeCountry.h"
#include "scenes/LakeWorld.h"
#include "scenes/LevelBadge.h"
#include "scenes/PlayInterface.h"
#include "scenes/PlayRig.h"
#include "scenes/Props.h"
#include "scenes/TargetCounter.h"
#include "scenes/Terrain.h"
#include "scenes/TimedAction.h"
#include "scenes/TutorialGate.h"
#include "scenes/WinCelebration.h"

namespace dc {
namespace {

// Fire jars: the fire button here counts two breaths and offers no refill, so a level won by
// burning puts jars about its ground; running into one gives a spent ration back (used up).
// Each: level, x, z on the ground.
struct FireJarSpot {
  int level;
  float x, z;
};
constexpr FireJarSpot kFireJars[] = {
    // WILDFIRE: on the way down to the pen, then round it.
    {14, 2, -60}, {14, 18, -66}, {14, -2, -76}, {14, 18, -80}, {14, 8, -88}, {14, 8, -66},
};

struct Builder {
  World& w;
  kit::Palette pal;
  cast::Cast cast;
  CareerGameMnger* gm = nullptr;
  croc::PlayerCrocodile croc;
  ui::PlayInterface ui;
  OrbitFollowCamera* playerCam = nullptr;
  lake::Ground ground;  // where props may not go, and where they went (herds avoid them)
  std::vector<Ref<Object>> paths;

  explicit Builder(World& world)
      : w(world), pal(kit::MakePalette(world)), cast{world, pal, nullptr, {}} {}

  void Run();
  void Ground();
  void Crocodile(int level);
  void Cameras();
  void Interface();
  void Levels();
};

void Builder::Ground() {
  lake::BuildLand(w, pal);
  paths = lake::BuildPaths(w, ground).paths;
  const lake::LakeWaypoints waypoints = lake::BuildWaypoints(w, ground);
  gm->AIWayPoints = waypoints.ordinary;
  gm->DangerEnemyAIWaypoint = waypoints.danger;
  career_levels::ReserveLevelGround(ground);
  lake::PropLayout layout(w, pal, ground);
  lake::BuildVillage(layout);
  lake::BuildForest(layout);
  lake::BuildFarm(layout);
  lake::BuildShore(layout);
  // No manager copies the far scenery in here: it stands from the start.
  w.Instantiate(*lake::BuildScenery(w, pal));
}

void Builder::Crocodile(int level) {
  Ref<CareerGameMnger> g = gm;
  croc::CrocEvents events;
  events.biteLands = [g] { g->EnemyAttack(); };
  events.biteEnds = [g] { g->EenmyAttackStop(); };
  events.flameStarts = [g] { g->FireCount(); };
  events.died = [g] { g->LevlFailed(); };
  // It starts at the stored level's spawn (the level also puts it there when it starts).
  const Vec3 spawn = career_levels::Content(level).spawn;
  croc = croc::Build(cast, events, {spawn.x, terrain::CrocodileHeight({spawn.x, 0, spawn.y}), spawn.y},
                     spawn.z);
  cast.crocodile = croc.root;
  Ref<PlayerController> pc = croc.player;
  croc.animator->AddEvent("FireRecover", {croc::kFireRecoveredAt, [pc] { pc->FireParticleStop(); }});
}

void Builder::Cameras() {
  playerCam = play_rig::BuildCameras(w, croc.root, {0, 10, -60},
                                     {Orbit{9.5f, 8, 50}, Orbit{5.5f, 11, 50}, Orbit{1.6f, 9, 50}});
}

void Builder::Interface() {
  ui = ui::Build(w, gm, croc.root, croc.health);
  // No manager here passes the tutorial: the gate that shows it does, on its button.
  auto* gate = kit::Node(w, nullptr, "TutorialGate")->AddComponent<TutorialGate>();
  gate->panel = ui.tutorial.size() > 1 ? ui.tutorial[1] : nullptr;
  gate->pausePanel = &ui.pausePanel->GameObject();
  if (Object* gotIt = ui.tutorial.size() > 1 ? ui.tutorial[1]->Find("GotIt") : nullptr)
    gotIt->GetComponent<Button>()->onClick.AddListener(gate, &TutorialGate::Continue);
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
  play_rig::BindInput(croc, ui, playerCam);
}

void Builder::Levels() {
  Object* levels = kit::Node(w, nullptr, "Careerlevels");
  Ref<CareerGameMnger> g = gm;
  const career_levels::LevelWiring wiring{
      w, pal, cast, ground.props, paths[lake::kJetskiPath], paths[lake::kRidersPath], croc.root, ui,
      [g] { g->LevlFailed(); }};
  for (int i = 0; i < career_levels::kCount; ++i) {
    Object* level = career_levels::BuildLevel(wiring, i, levels);
    // No Career manager writes the level's counts on the counter: this does.
    auto* counter = level->AddComponent<TargetCounter>();
    counter->level = level->GetComponent<LevelManager>();
    counter->current = ui.currentTarget;
    counter->total = ui.totalTarget;
    gm->Careerlevels.push_back(level);
  }
  Object* crocodile = croc.root;
  for (const FireJarSpot& spot : kFireJars) {
    Object* level = gm->Careerlevels[static_cast<size_t>(spot.level)].Get();
    Object* jars = level->Find("FireJars");
    if (!jars) jars = kit::Node(w, level, "FireJars");
    FirePickup* jar = props::FireJar(pal, jars, terrain::OnGround(spot.x, spot.z));
    jar->crocodile = crocodile;
    jar->ration = g;
  }
}

void Builder::Run() {
  Object* manager = kit::Node(w, nullptr, "CareerGameMnger");
  gm = manager->AddComponent<CareerGameMnger>();
  manager->AddComponent<AudioSource>();
  gm->EatSound = kit::SharedSounds().eat;
  const int stored = PlayCore::BoundLevel(keys::ReadInt(keys::CareerLevelSelct), career_levels::kCount);
  Crocodile(stored);
  Ground();
  Cameras();
  Interface();
  gm->CurrentPlayer = croc.root;
  Levels();
  AddWinCelebration(w, *croc.root, croc::LevelupEffect(w, *croc.root), nullptr,
                    CareerLevelWon(gm->Careerlevels));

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
  AddAdsManager(world);
}

}  // namespace dc
