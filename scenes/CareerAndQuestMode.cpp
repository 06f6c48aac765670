// The Career and Quest play scene: a round, shallow lake in the middle of flat lake country
// (a village with huts and a chicken farm to the north, forest to the west, savanna with zebras
// to the east, meadows, a farmhouse and a kennel to the south), swimmers and jet-skis on the
// water, the player's crocodile, the fifteen Career levels and the open Quest hunt.
//
// The crocodile's moves (CreatureController mode numbers) and their clip events:
//
// clang-format off
// | Mode | Move        | "Mode" | Held | Clip  | Pinned by             | Clip events              |
// |------|-------------|--------|------|-------|-----------------------|--------------------------|
// | 1    | Bite        | 1001   | no   | 0.8 s | BITE button, J, pad A | 0.30 s EnemyAttack       |
// |      |             |        |      |       |                       | 0.55 s EenmyAttackStop   |
// |      |             |        |      |       |                       | 0.80 s DeclearallBools   |
// | 3    | Roar        | 3001   | no   | 1.0 s | none (Space, pad B)   | 0.05 s the roar sound    |
// | 4    | Fire breath | 4001   | yes  | 0.4 s | FIRE button, K, pad X | 0.15 s FireCount, then   |
// |      |             |        |      |       |                       |   playParticlefire       |
// | -    | Eat         | 4002   |      |       | written by the catch and the carcass eat         |
// | -    | Strike      | 1002   |      |       | written by the jet-ski strike                    |
// clang-format on
//
// "Mode" is the animator's value (mode x 1000 + ability). When a breath ends ("Mode" 4001 -> 0)
// the crocodile's animator plays "FireRecover", whose event at 0.50 s calls DeclearallBools and
// frees the buttons again. The bite and fire buttons pin their mode before they press
// (SetPinnedMode 1 or 4). Modes 1, 3 and 4 are the ones the eating sequences switch off and on.
// Scene bindings besides the buttons: the crocodile's death -> GameManager::LevelFail; the
// pause button -> Paused, then EatSoundStop (the crunch stops with the game); the bite button
// also feeds CustomInputManager::Action("Attack") / AttackStop.
//
// The designer tables follow: the quest slots and the quest play's spawn, chests and skin pads.
// The Career levels are in scenes/CareerLevels; the lake country's ground, paths, waypoints and
// props in scenes/LakeCountry and scenes/LakeWorld.

#include "scenes/CareerAndQuestMode.h"
#include "scenes/CareerLevelObjects.h"
#include "scenes/CareerLevels.h"
#include "scenes/CollisionLayers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/Creatures.h"
#include "core/Modes.h"
#include "creatures/EnemyController.h"
#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/OrbitFollowCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/creature/CreatureController.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "play/CameraMovement.h"
#include "play/CustomInputManager.h"
#include "play/CutsceneManager.h"
#include "play/GameManager.h"
#include "play/GeneralObject.h"
#include "play/KillCamManager.h"
#include "play/LevelManager.h"
#include "play/PlayerController.h"
#include "play/RotateBullet.h"
#include "scenes/AdsSetup.h"
#include "scenes/Creatures.h"
#include "scenes/CrocInput.h"
#include "scenes/Crocodile.h"
#include "scenes/LakeCountry.h"
#include "scenes/LakeWorld.h"
#include "scenes/LevelBadge.h"
#include "scenes/ModeText.h"
#include "scenes/PlayInterface.h"
#include "scenes/PlaySoundKit.h"
#include "scenes/Props.h"
#include "scenes/SceneKit.h"
#include "scenes/Terrain.h"
#include "scenes/TimedAction.h"
#include "scenes/WinCelebration.h"

namespace dc {

namespace {

using cast::Kind;
using career_levels::HerdPoint;
using career_levels::PersonOf;
namespace a = kit::anchor;

// ---------------------------------------------------------------------------------------------
// Quest slots: five objectives each, shown one at a time; the six sentences that bring
// creatures into the world are written exactly as the manager tests them.

using QE = QuestEnemy;
const ui::QuestEntry kQuestSlots[3][5] = {
    {{QE::Chicken, 4, 150, "Eat 4 Chickens"},
     {QE::Gorilla, 1, 500, "Fight With Gorilla"},
     {QE::duck, 3, 200, "Catch 3 Ducks"},
     {QE::zebra, 2, 400, "Eat 2 Zebra."},
     {QE::Rabbit, 4, 250, "Hunt 4 Rabbits"}},
    {{QE::Human, 3, 300, "Eat 3 People"},
     {QE::Crcodile, 1, 600, "Fight With Crocodile"},
     {QE::duck, 5, 300, "Catch 5 Ducks"},
     {QE::Dog, 1, 400, "Kill The Dog"},
     {QE::Chicken, 6, 300, "Eat 6 Chickens"}},
    {{QE::Rabbit, 3, 200, "Hunt 3 Rabbits"},
     {QE::Wolf, 1, 500, "Fight With Wild Wolf"},
     {QE::Human, 5, 450, "Eat 5 People"},
     {QE::zebra, 5, 700, "Eat 5 Zebra"},
     {QE::Chicken, 8, 400, "Eat 8 Chickens"}},
};

// The first-play tutorial's words, by mode: Career levels run a clock, Quest has none.
const char* const kTutorialCareer =
    "Swim up to prey and snap it with your jaws.\n"
    "Bite big beasts with BITE, burn anything with FIRE.\n"
    "Beat the clock: it starts when you tap GOT IT.";
const char* const kTutorialQuest =
    "Swim up to prey and snap it with your jaws.\n"
    "Bite big beasts with BITE, burn anything with FIRE.\n"
    "No clock here: fill your quests at your own pace.";

// ---------------------------------------------------------------------------------------------
// Quest play (the lake country's paths, waypoints and props are laid out in scenes/LakeWorld).

const Vec3 kQuestSpawn{0, -42, 0};  // x, z, yaw
const Vec2 kChests[] = {{-70, 40}, {70, -40}, {40, 70}, {-44, -74}, {30, -48}};
struct SkinZone {
  const char* name;
  Vec2 at;
  bool gold;
};
const SkinZone kSkinZones[] = {{"GoldSkinPad", {-14, -44}, true},
                               {"JungleSkinPad", {46, 44}, false}};
constexpr int kSpawnCount = 1;

// ---------------------------------------------------------------------------------------------
// Building.

Vec3 At(Vec2 p) { return terrain::OnGround(p.x, p.y); }

// The Career and Quest manager's answers to the crocodile's clip events and death.
croc::CrocEvents CrocEventsOf(Ref<GameManager> g) {
  croc::CrocEvents e;
  e.biteLands = [g] { g->EnemyAttack(); };
  e.biteEnds = [g] { g->EenmyAttackStop(); };
  e.recovered = [g] { g->DeclearallBools(); };
  e.flameStarts = [g] { g->FireCount(); };
  e.died = [g] { g->LevelFail(); };
  return e;
}

struct Builder {
  World& w;
  kit::Palette pal;
  cast::Cast cast;
  lake::Ground ground;  // where props may not go, and where they went (creatures avoid them)
  Object* gmObject = nullptr;
  GameManager* gm = nullptr;
  croc::PlayerCrocodile croc;
  ui::PlayInterface ui;
  std::vector<Ref<Object>> paths;
  lake::LakeWaypoints waypoints;
  Object* playerRig = nullptr;
  OrbitFollowCamera* playerCam = nullptr;
  Camera* mainCamera = nullptr;

  explicit Builder(World& world)
      : w(world), pal(kit::MakePalette(world)), cast{world, pal, nullptr, {}} {}

  void Run();
  void Land();
  void Paths();
  void Waypoints();
  void Props();
  void Cameras();
  void Manager();
  void Templates();
  void QuestWorld();
  void CareerWorld();
  void KillCam();
  void BindControls();
};

void Builder::Land() { lake::BuildLand(w, pal); }

void Builder::Paths() { paths = lake::BuildPaths(w, ground).paths; }

void Builder::Waypoints() { waypoints = lake::BuildWaypoints(w, ground); }

void Builder::Props() {
  lake::PropLayout layout(w, pal, ground);
  lake::BuildVillage(layout);
  lake::BuildForest(layout);
  lake::BuildFarm(layout);
  lake::BuildShore(layout);
}

void Builder::Cameras() {
  Object* cam = kit::Node(w, nullptr, "Main Camera", {0, 10, -60});
  cam->SetTag("MainCamera");
  mainCamera = cam->AddComponent<Camera>();
  mainCamera->fieldOfView = 50;
  mainCamera->farClipPlane = 600;
  cam->AddComponent<CameraBrain>()->defaultBlend = 0.6f;
  cam->AddComponent<AudioSource>();

  playerRig = kit::Node(w, nullptr, "PlayerCameraRig");
  playerCam = playerRig->AddComponent<OrbitFollowCamera>();
  playerCam->follow = croc.root;
  playerCam->priority = 10;
  playerCam->lens.fieldOfView = 50;
  playerCam->lens.farClipPlane = 600;
  playerCam->commonLens = true;
  playerCam->orbits = {Orbit{9.5f, 8, 50}, Orbit{5.5f, 11, 50}, Orbit{1.6f, 9, 50}};
  playerCam->yAxisValue = 0.55f;
  playerCam->damping = 0.25f;
}

void Builder::Manager() {
  gmObject = kit::Node(w, nullptr, "GameManager");
  gm = gmObject->AddComponent<GameManager>();
  gmObject->AddComponent<AudioSource>();
  gmObject->AddComponent<CustomInputManager>();
  gmObject->AddComponent<GeneralObject>();
  gm->SpawnCount = kSpawnCount;
  gm->EatSound = kit::SharedSounds().eat;
}

void Builder::Templates() {
  // GameManager.Enemies: the indices the quest spawns and the prey replacements copy.
  auto tmpl = [&](Kind k, cast::Way way, int path, const char* name) {
    cast::Setup s;
    s.way = way;
    if (path >= 0) s.path = paths[static_cast<size_t>(path)];
    return Ref<Object>(cast::Template(cast, k, s, name));
  };
  auto jetski = [&](int colour, Kind rider, const char* name) {
    Object* t = w.CreateTemplate(name);
    cast::DressJetski(cast, *t, colour, rider, ModeType::QuestMode, paths[2], paths[3], 0);
    return Ref<Object>(t);
  };
  using cast::Way;
  gm->Enemies = {
      tmpl(Kind::Chicken, Way::RunPath, 4, "ChickenTemplate"),              // 0
      tmpl(Kind::Dog, Way::Free, -1, "DogTemplate"),                        // 1
      tmpl(Kind::Duck, Way::RunPath, 6, "DuckTemplate"),                    // 2
      tmpl(Kind::RivalCrocodile, Way::Free, -1, "RivalCrocodileTemplate"),  // 3
      tmpl(Kind::Character1, Way::Free, -1, "PersonTemplate1"),             // 4
      tmpl(Kind::Character2, Way::Free, -1, "PersonTemplate2"),             // 5
      tmpl(Kind::Character3, Way::Free, -1, "PersonTemplate3"),             // 6
      tmpl(Kind::Gorilla, Way::Free, -1, "GorillaTemplate"),                // 7
      jetski(0, Kind::Character1, "JetskiTemplate1"),                       // 8
      jetski(1, Kind::Character2, "JetskiTemplate2"),                       // 9
      jetski(2, Kind::Character3, "JetskiTemplate3"),                       // 10
      tmpl(Kind::Chicken, Way::Free, -1, "FarmChickenTemplate"),            // 11
      tmpl(Kind::Duck, Way::Free, -1, "PondDuckTemplate"),                  // 12
      tmpl(Kind::Rabbit, Way::RunPath, 5, "RabbitTemplate"),                // 13
      tmpl(Kind::Character1, Way::RunPath, 0, "RunnerTemplate1"),           // 14
      tmpl(Kind::Character2, Way::RunPath, 0, "RunnerTemplate2"),           // 15
      tmpl(Kind::Character3, Way::RunPath, 0, "RunnerTemplate3"),           // 16
      tmpl(Kind::Character1, Way::SwimPath, 1, "SwimmerTemplate1"),         // 17
      tmpl(Kind::Character2, Way::SwimPath, 1, "SwimmerTemplate2"),         // 18
      tmpl(Kind::Character3, Way::SwimPath, 1, "SwimmerTemplate3"),         // 19
      tmpl(Kind::Wolf, Way::Free, -1, "WolfTemplate"),                      // 20
      tmpl(Kind::Zebra, Way::RunPath, 7, "ZebraTemplate"),                  // 21
  };
}

void Builder::QuestWorld() {
  Object* quest = kit::Node(w, nullptr, "QuestScneAI");
  using cast::Way;
  auto onPath = [&](Kind k, Way way, int path, int count, int first) {
    for (int i = 0; i < count; ++i) {
      cast::Setup s;
      s.way = way;
      s.path = paths[static_cast<size_t>(path)];
      const int points = lake::PathPoints(path);
      s.startPoint = (first + i * points / std::max(count, 1)) % points;
      Object* point = paths[static_cast<size_t>(path)]->Child(s.startPoint);
      cast::Spawn(cast, quest, k, s, point->Position(), point->EulerAngles().y);
    }
  };
  onPath(Kind::Chicken, Way::RunPath, 4, 6, 1);
  onPath(Kind::Duck, Way::RunPath, 6, 5, 2);
  onPath(Kind::Rabbit, Way::RunPath, 5, 5, 1);
  onPath(Kind::Zebra, Way::RunPath, 7, 3, 3);
  for (int i = 0; i < 3; ++i) {
    onPath(PersonOf(i), Way::RunPath, 0, 1, 5 + 24 * i);
    onPath(PersonOf(i + 1), Way::SwimPath, 1, 1, 10 + 25 * i);
  }
  const career_levels::Herd villagers{Kind::Character1, 4, {-8, 62}, 7};
  for (int i = 0; i < villagers.count; ++i)
    cast::Spawn(cast, quest, PersonOf(i), {}, At(HerdPoint(villagers, i, ground.props)),
                static_cast<float>(i) * 90);
  cast::Spawn(cast, quest, Kind::Dog, {}, At({-30, -58}), 0);
  for (int i = 0; i < 2; ++i)
    cast::SpawnJetski(cast, quest, i, PersonOf(i), ModeType::QuestMode, paths[2], paths[3], i * 30);

  int n = 0;
  for (Vec2 c : kChests) props::Chest(pal, quest, At(c), static_cast<float>(n++) * 70);
  quest->SetActive(false);
  gm->QuestScneAI = quest;
}

void Builder::CareerWorld() {
  Object* career = kit::Node(w, nullptr, "CareerScneAI");
  cast::Setup s;
  s.mode = ModeType::Career;
  const career_levels::Herd rabbits{Kind::Rabbit, 4, {50, -60}, 6};
  for (int i = 0; i < rabbits.count; ++i)
    cast::Spawn(cast, career, Kind::Rabbit, s, At(HerdPoint(rabbits, i, ground.props)),
                static_cast<float>(i) * 80);
  career->SetActive(false);
  gm->CareerScneAI = career;
}

void Builder::KillCam() {
  Object* root = kit::Node(w, nullptr, "KillCam");
  auto* kc = root->AddComponent<KillCamManager>();

  Object* bullet = w.CreateTemplate("Bullet");
  auto* body = bullet->AddComponent<Rigidbody>();
  body->useGravity = false;
  body->mass = 0.05f;
  bullet->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.6f};
  bullet->AddComponent<RotateBullet>();
  kit::Part(bullet, "Shell", PrimitiveShape::Capsule, pal.gold, {}, {0.12f, 0.2f, 0.12f},
            {90, 0, 0});

  Object* scene = kit::Node(w, root, "KillCamCutscene");
  auto* cutscene = scene->AddComponent<CutsceneManager>();
  auto vcam = [&](const char* name, int priority) {
    Object* o = kit::Node(w, scene, name);
    auto* v = o->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->followOffset = {0.6f, 0.4f, -2.5f};
    return v;
  };
  cutscene->StartVcam = vcam("StartVcam", 60);
  cutscene->MidVcam = vcam("MidVcam", 61);
  VirtualCamera* endCam = vcam("EndVcam", 62);
  endCam->GameObject().SetActive(false);
  cutscene->EndVcam = endCam;

  // The cut-scene's timeline: the bullet's three speeds, then the end of the kill cam.
  auto timeline = std::make_shared<AnimationClip>();
  timeline->name = "KillCamTimeline";
  timeline->length = 4;
  auto* player = scene->AddComponent<Animation>();
  player->AddClip(timeline);
  player->clip = "KillCamTimeline";
  Ref<KillCamManager> k = kc;
  Ref<Object> sceneRef = scene, endRef = &endCam->GameObject(), rig = playerRig;
  player->AddEvent("KillCamTimeline", {0.05f, [k] { k->StartBlletSpeed(); }});
  player->AddEvent("KillCamTimeline", {0.6f, [k] { k->MidBulletSpeed(); }});
  player->AddEvent("KillCamTimeline", {1.2f, [k] { k->FinalBulletSpeed(); }});
  World* world = &w;
  player->AddEvent("KillCamTimeline", {3.9f, [k, sceneRef, endRef, rig, world] {
                                         k->IsCutSceneOn = false;
                                         world->SetTimeScale(1);
                                         rig->SetActive(true);
                                         endRef->SetActive(false);
                                         sceneRef->SetActive(false);
                                       }});
  scene->SetActive(false);

  kc->NormalCamera = mainCamera;
  kc->Bullets = bullet;
  kc->CutScene = scene;
  kc->Maincamera = playerRig;
  kc->EndingCamera = &endCam->GameObject();
  kc->cutManager = cutscene;
  kc->Scope = ui.scope;
  ui.shootButton->onClick.AddListener([k] {
    if (KillCamManager* m = k.Get()) m->StartCoroutine(m->bulletDelay());
  });
  // Aiming through the scope: its camera shows the view and a drag turns it.
  Object* aim = kit::Node(w, ui.scope, "AimCamera", {0, 6, -50});
  auto* aimCam = aim->AddComponent<VirtualCamera>();
  aimCam->priority = 40;
  aim->AddComponent<CameraMovement>();
  Ref<Object> scopeRef = ui.scope;
  kit::UiButton(ui.scope, "Close", "X", a::TopRight, {-20, 20}, {64, 64},
                Color{0.2f, 0.2f, 0.2f, 0.8f}, [scopeRef] { scopeRef->SetActive(false); });
}

void Builder::BindControls() {
  Ref<CreatureController> controller = croc.controller;
  ui.attackButton->onPress.AddListener(
      [controller] { controller->SetPinnedMode(croc::kBiteMode); });
  // The pin must come before the manager's press, so move it to the front.
  {
    UiEvent pressed;
    pressed.AddListener([controller] { controller->SetPinnedMode(croc::kBiteMode); });
    pressed.AddListener(gm, &GameManager::AttackBtton);
    CustomInputManager* input = gmObject->GetComponent<CustomInputManager>();
    pressed.AddListener(input, &CustomInputManager::Action, std::string("Attack"));
    ui.attackButton->onPress = pressed;
    ui.attackButton->onRelease.AddListener(input, &CustomInputManager::AttackStop);
  }
  {
    UiEvent pressed;
    pressed.AddListener([controller] { controller->SetPinnedMode(croc::kFireMode); });
    pressed.AddListener(gm, &GameManager::FireBttonOn);
    ui.fireButton->onPress = pressed;
  }
  ui.pauseButton->GetComponent<Button>()->onClick.AddListener(gm, &GameManager::EatSoundStop);

  auto* input = croc.root->GetComponent<CrocInput>();
  input->attackButton = &ui.attackButton->GameObject();
  input->fireButton = &ui.fireButton->GameObject();
  input->zoomButton = ui.zoomButton;
  input->pauseButton = ui.pauseButton;
  input->resumeButton = ui.resumeButton;
  input->camera = playerCam;
}

void Builder::Run() {
  Manager();
  croc = croc::Build(cast, CrocEventsOf(gm), terrain::OnGround(kQuestSpawn.x, kQuestSpawn.y),
                     kQuestSpawn.z);
  cast.crocodile = croc.root;
  Land();
  Paths();
  Waypoints();
  career_levels::ReserveLevelGround(ground);
  Props();
  Cameras();
  ui = ui::Build(w, gm, croc.root, croc.health);
  play_sounds::AddAmbience(w);
  if (ui.tutorial.size() > 1)
    if (Object* body = ui.tutorial[1]->Find("Body")) {
      auto* words = body->AddComponent<ModeText>();
      words->career = kTutorialCareer;
      words->quest = kTutorialQuest;
    }
  BindControls();
  Templates();
  QuestWorld();
  CareerWorld();

  Object* levels = kit::Node(w, nullptr, "Careerlevels");
  Ref<GameManager> manager = gm;
  const career_levels::LevelWiring wiring{
      w, pal, cast, ground.props, paths[2], paths[3], croc.root, ui, [manager] { manager->LevelFail(); }};
  for (int i = 0; i < career_levels::kCount; ++i)
    gm->Careerlevels.push_back(career_levels::BuildLevel(wiring, i, levels));
  for (int slot = 0; slot < 3; ++slot)
    for (int i = 0; i < 5; ++i) {
      Object* entry = ui::BuildQuestEntry(ui, gm, slot + 1, i, kQuestSlots[slot][i]);
      auto& list = slot == 0   ? gm->QuestObjective1
                   : slot == 1 ? gm->QuestObjective2
                               : gm->QuestObjective3;
      list.push_back(entry);
    }
  Object* skins = kit::Node(w, nullptr, "SkinChangers");
  for (const SkinZone& z : kSkinZones) {
    const kit::Textures& tx = kit::SharedTextures();
    props::SkinChanger(pal, skins, z.name, At(z.at), z.gold ? tx.goldSkin : tx.jungleSkin,
                       z.gold ? tx.goldEye : tx.jungleEye);
  }
  KillCam();

  Object* questSpawn =
      kit::Node(w, nullptr, "PlayerSpawnQuest", terrain::OnGround(kQuestSpawn.x, kQuestSpawn.y),
                {0, kQuestSpawn.z, 0});
  ParticleSystem* burst = croc::LevelupEffect(w, *croc.root);

  // GameManager's designer fields.
  GameManager& g = *gm;
  g.CurrentPlayer = croc.root;
  g.AIWaypointPath = paths;
  g.AIWayPoints = waypoints.ordinary;
  g.DangerEnemyAIWaypoint = waypoints.danger;
  g.LevelupContainer = ui.levelupPanel;
  g.RemainingTarget = ui.remainingTarget;
  g.BellIcon = ui.bell;
  g.ObjectivePanel = ui.objectivePanel;
  g.PausePanel = ui.pausePanel;
  g.GameCanvas = ui.gameCanvas;
  g.Minimap = ui.minimap;
  g.Fader = ui.fader;
  g.SceneCamera = playerRig;
  g.CareerModePanels = ui.careerPanels;
  g.QuestModePanels = ui.questPanels;
  g.RewardBttn = ui.rewardButton;
  g.TaskBttnTutorial = ui.taskButton;
  for (Object* t : ui.tutorial) g.TutorialStart.push_back(t);
  g.BodyMatt = pal.crocBody;
  g.EyeMatt = pal.crocEye;
  g.LevelupParticle = burst;
  AddWinCelebration(w, *croc.root, burst, ui.awesome, CareerLevelWon(g.Careerlevels));
  g.FireBttn = ui.fireButton;
  g.AttackBttn = ui.attackButton;
  g.HealthSystem = ui.health;
  g.LvlProgressBar = ui.levelBar;
  g.CurrentRemainTargetBar = ui.remainingBar;
  g.TargetImage = ui.remainingImage;
  g.PlayerVCam = playerCam;
  g.TargetLevelProgressTxt = ui.targetPoints;
  g.CurrentLevelProgressTxt = ui.currentPoints;
  g.CrocLevlTxt = ui.crocLevel;
  g.ObjectiveCareerTxt = ui.objectiveText;
  g.HintTxt = ui.hintText;
  g.CrocLevlNumberTxt = ui.levelupNumber;
  g.AwesomeTxt = ui.awesome;
  g.CashTxt = ui.cash;
  g.TotalRemainTargetTxt = ui.remainingTotal;
  g.CurrentRemainTargetTxt = ui.remainingCurrent;
  g.TargetDiscription = ui.remainingDescription;
  g.PointTxt = ui.points;
  g.CurrentTimeTxt = ui.timeText;
  g.TotalTargetTxt = ui.totalTarget;
  g.CurrentTargetTxt = ui.currentTarget;
  g.QuestObjectClaimTxt = ui.claimCaption;
  g.EnvironmentScene = lake::BuildScenery(w, pal);
  g.SceneLoading = ui.loading;
  g.playerSpwanposquest = questSpawn;
  g.FirebuttonBlocker = ui.blocker;

  // Coarser voxels than the default: the ground is flat and open, and the bake runs at every
  // load of the scene.
  NavMeshSystem& nav = w.GetSystem<NavMeshSystem>();
  NavMeshSettings settings = nav.Settings();
  settings.cellSize = 0.8f;
  nav.SetSettings(settings);
  // Baked on a worker while the rest of the scene loads; the creatures wait for it.
  nav.BakeAhead("CareerAndQuestMode: the navigation mesh could not be baked");
}

}  // namespace

void BuildCareerAndQuestMode(World& world) {
  World::BuildScope scope(world);
  // Crowds of walkers, and one free body (the kill cam's shell) that flies alone.
  world.GetSystem<PhysicsWorld>().SetKinematicLead(true);
  world.GetSystem<PhysicsWorld>().KeepLayersApart(layers::Water, layers::Calm);
  Builder(world).Run();
  AddAdsManager(world);
}

}  // namespace dc
