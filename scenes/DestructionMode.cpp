// The Destruction play scene: the lake country with a market square, a farmyard, a village edge
// and boats on the shore, every prop breakable; the player's crocodile smashes them for points.
// The fixed world round them (the village's huts, the woods, the farm's pens, the reeds and the
// far scenery) comes from the shared lake-country builders, kept clear of the breakable props.
//
// How the crocodile breaks props (all three pay once per prop):
// - its body: it carries the tag "Animal", so running into a prop breaks it (collision);
// - its fire breath: a PropSmasher on the flame's fire volume breaks every prop the volume
//   touches while the flame plays;
// - its bite: at the bite's landing moment (0.30 s) a PropSmasher on the crocodile breaks the
//   nearest prop within 1.6 m of the point 2.6 m ahead of it, besides the manager's EnemyAttack.
//
// Scene bindings: bite 0.30 s -> DestructionGameMnger::EnemyAttack and PropSmasher::Bite; bite
// 0.55 s -> EenmyAttackStop; breath 0.15 s -> FireCount, then PlayerController::playParticlefire;
// the breath's wind-down ("FireRecover", 0.50 s) -> PlayerController::FireParticleStop; the
// crocodile's death -> DestructionGameMnger::CrocodileDied (loads "LvlFailScene").
//
// The designer tables follow: the ten levels, then where the props stand.

#include "scenes/DestructionMode.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "destruction/DestructionGameMnger.h"
#include "destruction/PropSmasher.h"
#include "destruction/destruction.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/OrbitFollowCamera.h"
#include "engine/creature/CreatureController.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "play/PlayerController.h"
#include "scenes/AdsSetup.h"
#include "scenes/Crocodile.h"
#include "scenes/DestructionProps.h"
#include "scenes/LakeCountry.h"
#include "scenes/LakeWorld.h"
#include "scenes/PlayInterface.h"
#include "scenes/PlayRig.h"
#include "scenes/PlaySoundKit.h"
#include "scenes/SceneKit.h"
#include "scenes/Terrain.h"

namespace dc {
namespace {

using breakables::Kind;

// clang-format off
// The ten levels: points to win and seconds given, rising with the index. `par` is the bot's
// time (deltacroc --headless --autoplay, printed by tests/app/destruction_autoplay_test.cpp);
// each limit leaves a good player a fifth to a third of it to spare.
constexpr destruction_levels::LevelInfo kLevels[destruction_levels::kCount] = {
    // target  limit   par
    {  1000,    11,     7.9f},
    {  1300,    24,    17.1f},
    {  1600,    32,    22.8f},
    {  1900,    43,    30.1f},
    {  2200,    47,    34.0f},
    {  2500,    55,    39.2f},
    {  2800,    64,    46.1f},
    {  3100,    75,    53.4f},
    {  3400,    90,    64.8f},
    {  3700,    98,    69.2f},
};

// Where the props stand: `count` props of a kind from `start` (x, z on the ground), each the
// step after the last, turned `yaw` degrees. Small props pay 50, large ones 100.
struct PropRow {
  Kind kind;
  float x, z;    // first prop
  float dx, dz;  // step to the next
  int count;
  float yaw;
};
constexpr PropRow kProps[] = {
    // Market square, north of the beach.
    {Kind::MarketStall,  -9,   47,   6,    0,   4, 180},
    {Kind::Crate,       -11,   43,   2.2f, 0,   5,   0},
    {Kind::Crate,         2.2f,43,   2.2f, 0,   5,  15},
    {Kind::Crate,       -12,   50.5f,4.8f, 0,   6,  30},
    {Kind::Barrel,      -10,   55,   2.4f, 0,  10,   0},
    // Lamp posts along the road.
    {Kind::LampPost,    -14,   40,   0,    6,   2,   0},
    {Kind::LampPost,    -14,   58,   0,    6,   2,   0},
    {Kind::LampPost,     14,   40,   0,    6,   2,   0},
    {Kind::LampPost,     12,   58,   0,    6,   2,   0},
    // Carts by the road and the village.
    {Kind::Cart,        -22,   44,   44,   0,   2,  90},
    {Kind::Cart,        -22,   62,   22,   0,   2,   0},
    // The farmyard: haystacks in the farm's pen, paddock fences east and west.
    {Kind::Haystack,     20,   54,   4,    0,   3,   0},
    {Kind::Haystack,     20,   64,   4,    0,   3,   0},
    {Kind::Fence,        38,   42,   0,    3.4f,5,  90},
    {Kind::Fence,       -38,   42,   0,    3.4f,5,  90},
    // The village edge.
    {Kind::Hut,         -30,   48,   -1,   8,   2,  90},
    {Kind::Hut,          31,   75,   0,    0,   1, 180},
    {Kind::Hut,          40,   64,   0,    0,   1, 270},
    // Boats pulled up on the beach, bows to the water.
    {Kind::Boat,        -14,   33.7f,28,   0,   2, 180},
    {Kind::Boat,        -26,   25.6f,52,   0,   2, 180},
};
// clang-format on

// The first-run tutorial's texts.
constexpr const char* kTutorialTitle = "HOW TO SMASH";
constexpr const char* kTutorialBody =
    "Charge into crates, carts and huts to smash them.\n"
    "BITE what stands before your jaws, FIRE burns a whole row.\n"
    "Small props pay 50, big ones 100. Beat the clock!";

// Ground kept free of the fixed scenery round a breakable prop: small and large props.
constexpr float kSmallClear = 1.5f, kLargeClear = 3.0f;

// Where the crocodile starts: on the beach below the market, facing it.
constexpr float kSpawnX = 0, kSpawnZ = 38, kSpawnYaw = 0;

Vec3 At(float x, float z) { return terrain::OnGround(x, z); }

struct Builder {
  World& w;
  kit::Palette pal;
  cast::Cast cast;
  Object* gmObject = nullptr;
  DestructionGameMnger* gm = nullptr;
  croc::PlayerCrocodile croc;
  ui::PlayInterface ui;
  OrbitFollowCamera* playerCam = nullptr;

  explicit Builder(World& world)
      : w(world), pal(kit::MakePalette(world)), cast{world, pal, nullptr, {}} {}

  void Run();
  void Land();
  void FixedWorld();
  void Crocodile();
  void Cameras();
  void Interface();
  Object* Props();
  Object* Environment();
};

void Builder::Land() {
  // No creature walks here, so the ground needs no navigation mesh.
  lake::LandOptions options;
  options.navigation = false;
  lake::BuildLand(w, pal, options);
}

void Builder::FixedWorld() {
  // The breakable props' ground is taken first, so the village, the woods and the rocks keep
  // off it; the paths mark theirs as in the Career scene, so the woods grow where they grow there.
  lake::Ground ground;
  for (const PropRow& row : kProps) {
    const float r = breakables::Info(row.kind).large ? kLargeClear : kSmallClear;
    for (int i = 0; i < row.count; ++i)
      ground.clear.Add({row.x + row.dx * static_cast<float>(i), row.z + row.dz * static_cast<float>(i)},
                       r);
  }
  lake::BuildPaths(w, ground);
  lake::PropLayout layout(w, pal, ground);
  lake::BuildVillage(layout);
  lake::BuildForest(layout);
  lake::BuildFarm(layout);
  lake::BuildShore(layout);
}

void Builder::Crocodile() {
  Ref<DestructionGameMnger> g = gm;
  croc::CrocEvents events;
  events.biteLands = [g] { g->EnemyAttack(); };
  events.biteEnds = [g] { g->EenmyAttackStop(); };
  events.flameStarts = [g] { g->FireCount(); };
  events.died = [g] { g->CrocodileDied(); };
  croc = croc::Build(cast, events, At(kSpawnX, kSpawnZ), kSpawnYaw);
  cast.crocodile = croc.root;
  // The jaws break the prop before them as the bite lands, after the manager's EnemyAttack.
  Ref<PropSmasher> bite = croc.root->AddComponent<PropSmasher>();
  croc.controller->FindMode(croc::kBiteMode)->AddEvent(croc::kBiteLandsAt, [bite] { bite->Bite(); });
  // Nothing here stops the flame when the breath is over but the breath's wind-down.
  Ref<PlayerController> pc = croc.player;
  croc.animator->AddEvent("FireRecover", {croc::kFireRecoveredAt, [pc] { pc->FireParticleStop(); }});
  // The flame's fire volume breaks what it touches.
  Object& flame = croc.flame->GameObject();
  if (flame.ChildCount() > 0) flame.Child(0)->AddComponent<PropSmasher>();
}

void Builder::Cameras() {
  // A little higher and wider than in Career play: props stand in rows.
  playerCam = play_rig::BuildCameras(w, croc.root, {0, 10, 10},
                                     {Orbit{11.0f, 9, 50}, Orbit{6.5f, 12, 50}, Orbit{2.0f, 10, 50}});
}

Object* Builder::Props() {
  Object* root = kit::Node(w, nullptr, "DestructionObjects");
  for (const PropRow& row : kProps)
    for (int i = 0; i < row.count; ++i) {
      const float x = row.x + row.dx * static_cast<float>(i);
      const float z = row.z + row.dz * static_cast<float>(i);
      breakables::Build(pal, root, row.kind, At(x, z), row.yaw);
    }
  // A ground for the pieces to land on: the land's surface (the lake's too, where they float).
  Object* floor = kit::Node(w, nullptr, "PieceFloor", {0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->size = {2 * terrain::kHalfSize, 1, 2 * terrain::kHalfSize};
  root->SetActive(false);
  return root;
}

// Far scenery copied in while the level loads; nothing in it is touched.
Object* Builder::Environment() { return lake::BuildScenery(w, pal); }

void Builder::Interface() {
  // The objective closes by itself after 2 s; its button only hides it sooner.
  ui = ui::Build(w, gm, croc.root, croc.health);
  Ref<DestructionGameMnger> g = gm;
  DestructionGameMnger* m = gm;

  if (ui.tutorial.size() > 1) {
    if (Object* title = ui.tutorial[1]->Find("Title"))
      if (Text* t = title->GetComponent<Text>()) t->text = kTutorialTitle;
    if (Object* body = ui.tutorial[1]->Find("Body"))
      if (Text* t = body->GetComponent<Text>()) t->text = kTutorialBody;
    if (Object* hint = ui.tutorial[0]->Find("BiteHint"))
      if (Text* t = hint->GetComponent<Text>()) t->text = "BITE PROPS  (J)";
  }
  // The low-health offer is child 1 of the health bar's frame.
  Object* frame = ui.health->GameObject().Child(1);
  Button* offer = kit::UiButton(frame, "FullHealthOffer", "REFILL HEALTH  (WATCH AD)",
                                kit::anchor::Left, {310, 34}, {300, 40}, Color{0.2f, 0.7f, 0.3f, 1},
                                [g] { g->WatchAdFullHealth(); });
  offer->GameObject().SetSiblingIndex(1);
  offer->GameObject().SetActive(false);

  // Destruction uses the Career panels' counter (points and target) and timer; the rest stays
  // off. The objective panel carries the level's sentence.
  ui.careerPanels->SetActive(true);
  ui.targetIcon->sprite = kit::SharedTextures().plank;
  ui.questPanels->SetActive(false);
  ui.points->text = "+100";

  m->ObjectivePanel = &ui.objectivePanel->GameObject();
  m->PausePanel = &ui.pausePanel->GameObject();
  for (Object* t : ui.tutorial) m->TutorialStart.push_back(t);
  m->FireBttn = ui.fireButton;
  m->HealthSystem = ui.health;
  m->PlayerVCam = playerCam;
  m->DestructionTargetTxt = ui.totalTarget;
  m->AwesomeTxt = ui.awesome;
  m->CurrentTargetTxt = ui.currentTarget;
  m->CashTxt = ui.cash;
  m->CurrentTimeTxt = ui.timeText;
  m->PointsAddText = ui.points;
  m->ObjectiveDestructTxt = ui.objectiveText;
  m->HintTxt = ui.hintText;
  m->LoadingImg = ui.loading;
  play_rig::BindInput(croc, ui, playerCam);
}

void Builder::Run() {
  gmObject = kit::Node(w, nullptr, "DestructionGameMnger");
  gm = gmObject->AddComponent<DestructionGameMnger>();
  gmObject->AddComponent<AudioSource>();
  gm->EatSound = kit::SharedSounds().eat;
  for (const destruction_levels::LevelInfo& row : kLevels) {
    DestructionGameMnger::Levels level;
    level.TotalTime = std::to_string(static_cast<int>(row.timeLimit)) + " s";
    level.DestructionTarget = row.target;
    level.CurrentTarget = 0;
    level.CurrentTime = row.timeLimit;
    gm->levels.push_back(level);
  }
  Land();
  FixedWorld();
  Crocodile();
  Cameras();
  Interface();
  gm->CurrentPlayer = croc.root;
  gm->DestructionObjects = Props();
  gm->EnivornmentScene = Environment();
  gm->PlayerSpwanPos = kit::Node(w, nullptr, "PlayerSpwanPos", At(kSpawnX, kSpawnZ));

  gm->LevelupParticle = croc::LevelupEffect(w, *croc.root);
}

}  // namespace

namespace destruction_levels {

const LevelInfo& Level(int index) { return kLevels[std::clamp(index, 0, kCount - 1)]; }

int PointsOnOffer() {
  int points = 0;
  for (const PropRow& row : kProps) points += row.count * breakables::PointsOf(row.kind);
  return points;
}

int PropCount() {
  int n = 0;
  for (const PropRow& row : kProps) n += row.count;
  return n;
}

}  // namespace destruction_levels

void BuildDestructionMode(World& world) {
  World::BuildScope scope(world);
  Builder(world).Run();
  // The lake's air under the smashing, so the field is never dead quiet between props.
  play_sounds::AddAmbience(world);
  AddAdsManager(world);
}

}  // namespace dc
