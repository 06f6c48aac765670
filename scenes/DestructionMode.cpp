// The Destruction play scene: one part of the lake country per level (the south shore, the
// farm, the village, the market, the docks, ... up to the harbour), each with its own field of
// breakable props, later ones bigger and denser; the player's crocodile smashes them for points.
// The scene is built for the stored level only. The fixed world round the props (the village's
// huts, the woods, the farm's pens, the reeds and the far scenery) comes from the shared
// lake-country builders, kept clear of the breakable props and of the crocodile's start.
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
// The designer tables follow: the ten levels, then each level's field of props.

#include "scenes/DestructionMode.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Keys.h"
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
#include "scenes/WinCelebration.h"

namespace dc {
namespace {

using breakables::Kind;

// clang-format off
// The ten levels: points to win, rising with the index, and seconds given. `par` is the bot's
// slowest time over the frame steps tests/app/destruction_autoplay_test.cpp plays (the clock
// runs from the moment the props are out, so there is no opening); each limit leaves the bot a
// little under ParShare of it (half on levels 0-4, rising to three quarters on level 9). A dense
// field is quick to score in, so a later level may have a shorter clock than an earlier one.
constexpr destruction_levels::LevelInfo kLevels[destruction_levels::kCount] = {
    // target  limit   par
    {  1000,    25,    11.0f},
    {  1300,    48,    20.9f},
    {  1600,    62,    27.0f},
    {  1900,    43,    17.0f},
    {  2200,    44,    19.4f},
    {  2500,    75,    35.7f},
    {  2800,    50,    26.7f},
    {  3100,    42,    23.1f},
    {  3400,    70,    43.3f},
    {  3700,    50,    33.0f},
};

// Where the props stand: `count` props of a kind from `start` (x, z on the ground), each the
// step after the last, turned `yaw` degrees (0 faces north, +z; 90 east). Small props pay 50,
// large ones 100. x runs east, z north; the lake is centred at (0, 0), its shore 34 m out and
// its beach 39 m.
struct PropRow {
  Kind kind;
  float x, z;    // first prop
  float dx, dz;  // step to the next
  int count;
  float yaw;
};

// A row along a diagonal stretch of shore: `count` props `r` metres out along `out` (a unit
// diagonal from the lake's centre), from `t` metres along the shore, `step` apart.
constexpr float kDiag = 0.70710678f;
constexpr PropRow Shore(Kind kind, float outX, float outZ, float r, float t, float step, int count,
                        float yaw) {
  const float tx = -outZ, tz = outX;  // along the shore
  return {kind, r * outX + t * tx, r * outZ + t * tz, step * tx, step * tz, count, yaw};
}

// Level 0, the south shore: a few boats pulled up on the beach, the fishermen's crates and
// barrels.
constexpr PropRow kSouthShore[] = {
    {Kind::Boat,        -8,  -36.2f, 8,    0,    3,   0},
    {Kind::Crate,      -12,  -41,    2,    0,    4,   0},
    {Kind::Crate,        6,  -41,    2,    0,    4,  10},
    {Kind::Crate,       -3,  -40.5f, 2,    0,    4, 350},
    {Kind::Barrel,      -7,  -43.5f, 2.8f, 0,    6,   0},
    {Kind::LampPost,   -15,  -38,   30,    0,    2,   0},
    {Kind::Fence,      -17,  -44,   34,    0,    2,  90},
};
// Level 1, the farm: haystacks in the chicken pen, paddock fences, carts, barrels and crates.
constexpr PropRow kFarm[] = {
    {Kind::Haystack,    18,   56,    6,    0,    3,   0},
    {Kind::Haystack,    18,   64,    6,    0,    3,   0},
    {Kind::Haystack,    40,   68,    0,    4,    2,   0},
    {Kind::Fence,       38,   46,    0,    3.4f, 4,  90},
    {Kind::Fence,       12,   48,    3.4f, 0,    4,   0},
    {Kind::Cart,        44,   52,    0,    7,    3,   0},
    {Kind::Barrel,      16,   43,    2.4f, 0,    4,   0},
    {Kind::Barrel,      10,   58,    0,    2.4f, 4,   0},
    {Kind::Crate,       30,   44,    2,    0,    3,   0},
    {Kind::Hut,         48,   74,    0,    0,    1, 220},
    {Kind::Hut,         50,   44,    0,    0,    1, 270},
};
// Level 2, the village: its huts, carts by the lanes, lamp posts, crates, barrels and a
// paddock.
constexpr PropRow kVillage[] = {
    {Kind::Hut,        -16,   54,    0,    0,    1, 150},
    {Kind::Hut,        -30,   54,    0,    0,    1, 100},
    {Kind::Hut,        -24,   68,    0,    0,    1, 120},
    {Kind::Hut,         -4,   68,    0,    0,    1, 180},
    {Kind::Cart,       -22,   46,   10,    0,    2,  90},
    {Kind::LampPost,    -8,   48,    0,    6,    3,   0},
    {Kind::LampPost,   -18,   41,    6,    0,    2,   0},
    {Kind::Crate,      -36,   46,    2,    0,    5,   0},
    {Kind::Crate,      -28,   74,    2,    0,    4,  20},
    {Kind::Crate,       -4,   58,    2,    0,    4,   0},
    {Kind::Barrel,     -20,   60,    2.4f, 0,    5,   0},
    {Kind::Barrel,     -30,   41,    2.4f, 0,    3,   0},
    {Kind::Fence,      -40,   52,    0,    3.4f, 4,  90},
    {Kind::Haystack,   -35,   63,    0,    4,    2,   0},
};
// Level 3, the market square north of the beach: two rows of stalls, crates, barrels, lamps.
constexpr PropRow kMarket[] = {
    {Kind::MarketStall, -9,   47,    6,    0,    4, 180},
    {Kind::MarketStall, -6,   53,    6,    0,    3,   0},
    {Kind::Crate,      -11,   43,    2.2f, 0,    5,   0},
    {Kind::Crate,        2.2f,43,    2.2f, 0,    5,  15},
    {Kind::Crate,      -12,   50,    4.8f, 0,    6,  30},
    {Kind::Barrel,     -10,   57.5f, 2.6f, 0,    8,   0},
    {Kind::Barrel,      16,   47,    0,    2.4f, 4,   0},
    {Kind::LampPost,   -14,   40,    0,    8,    2,   0},
    {Kind::LampPost,    14,   40,    0,    8,    2,   0},
    {Kind::Cart,       -20,   46,    0,    0,    1,  90},
    {Kind::Cart,        22,   52,    0,    0,    1,  90},
};
// Level 4, the docks on the west shore: boats bows to the water, stacked crates on the quay,
// barrels, lamps, carts and boathouses.
constexpr PropRow kDocks[] = {
    {Kind::Boat,       -36.2f,-21,   0,    7,    7,  90},
    {Kind::LampPost,   -38.5f,-17.5f,0,    7,    6,   0},
    {Kind::Crate,      -41,  -12,    0,    2,    5,   0},
    {Kind::Crate,      -43,  -12,    0,    2,    5,   0},
    {Kind::Crate,      -41,    4,    0,    2,    5,   0},
    {Kind::Crate,      -43,    4,    0,    2,    5,   0},
    {Kind::Barrel,     -45.5f,-10,   0,    4,    6,   0},
    {Kind::Cart,       -46,  -17,    0,   34,    2,   0},
    {Kind::Hut,        -51,  -13,    0,   26,    2,  90},
};
// Level 5, the south meadow's farm: haystacks in the pen, paddocks, barns, carts, barrels and
// crates.
constexpr PropRow kSouthFarm[] = {
    {Kind::Haystack,     2,  -70,    6,    0,    3,   0},
    {Kind::Haystack,     2,  -78,    6,    0,    3,   0},
    {Kind::Haystack,   -22,  -60,    0,   -4,    4,   0},
    {Kind::Haystack,    30,  -56,    0,   -4,    3,   0},
    {Kind::Fence,       -8,  -52,    3.4f, 0,    5,   0},
    {Kind::Fence,      -14,  -56,    0,   -3.4f, 5,  90},
    {Kind::Cart,        18,  -54,    0,   -6,    3,   0},
    {Kind::Cart,       -20,  -47,    0,    0,    1,  90},
    {Kind::Hut,        -14,  -76,    0,   -6,    2,  90},
    {Kind::Hut,         28,  -70,    0,    0,    1, 270},
    {Kind::Barrel,      -6,  -60,    2.4f, 0,    6,   0},
    {Kind::Barrel,      10,  -58,    2.4f, 0,    3,   0},
    {Kind::Crate,       22,  -72,    0,   -2.2f, 6,   0},
    {Kind::Crate,       -8,  -64,    0,   -2.2f, 5,  15},
    {Kind::Cart,       -26,  -70,    0,   -6,    2,   0},
    {Kind::Barrel,      30,  -44,    2.4f, 0,    2,   0},
};
// Level 6, the east shore's boatyard: a long row of boats, crates stacked four deep, barrels,
// lamps, carts and sheds.
constexpr PropRow kEastShore[] = {
    {Kind::Boat,        36.2f,-24.5f,0,    7,    8, 270},
    {Kind::LampPost,    38.5f,-21,   0,    7,    7,   0},
    {Kind::Crate,       40.5f,-15,   0,    2.2f, 5,   0},
    {Kind::Crate,       42.5f,-15,   0,    2.2f, 5,   0},
    {Kind::Crate,       40.5f,  6,   0,    2.2f, 5,   0},
    {Kind::Crate,       42.5f,  6,   0,    2.2f, 5,   0},
    {Kind::Barrel,      45,  -14,    0,    4,    8,   0},
    {Kind::Barrel,      47.5f, -6,   0,    4,    4,   0},
    {Kind::Cart,        48,  -21,    0,   42,    2,   0},
    {Kind::Cart,        51,  -11,    0,   22,    2,   0},
    {Kind::Hut,         58,  -18,    0,   18,    3, 270},
};
// Level 7, the fishing village on the south-west shore: boats, lamps, crates two rows deep,
// barrels, fish stalls, carts, huts and haystacks behind them.
constexpr PropRow kSouthWestVillage[] = {
    Shore(Kind::Boat,        -kDiag, -kDiag, 36.2f, -17.5f, 7,   6,  45),
    Shore(Kind::LampPost,    -kDiag, -kDiag, 39,    -14,    7,   5,   0),
    Shore(Kind::Crate,       -kDiag, -kDiag, 41,    -11,    2.2f,10,  45),
    Shore(Kind::Crate,       -kDiag, -kDiag, 43,    -11,    2.2f,10,  45),
    Shore(Kind::Barrel,      -kDiag, -kDiag, 46,    -16,    3,  11,   0),
    Shore(Kind::MarketStall, -kDiag, -kDiag, 48.5f, -9,     6,   4,  45),
    Shore(Kind::Cart,        -kDiag, -kDiag, 51.5f, -12,    8,   4, 135),
    Shore(Kind::Hut,         -kDiag, -kDiag, 54.5f, -16,    8,   5,  45),
    Shore(Kind::Haystack,    -kDiag, -kDiag, 58.5f, -12,    8,   4,   0),
};
// Level 8, the big farm in the north-east: haystack ranks, paddocks, barns, carts, barrels and
// crates among the pines.
constexpr PropRow kNorthEastFarm[] = {
    {Kind::Haystack,    50,   62,    4,    0,    4,   0},
    {Kind::Haystack,    50,   66,    4,    0,    4,   0},
    {Kind::Haystack,    50,   70,    4,    0,    4,   0},
    {Kind::Haystack,    78,   48,    0,    4,    3,   0},
    {Kind::Fence,       46,   76,    3.4f, 0,    5,   0},
    {Kind::Fence,       68,   48,    0,    3.4f, 5,  90},
    {Kind::Hut,         74,   60,    0,    6,    3, 270},
    {Kind::Cart,        48,   52,    5,    0,    4,   0},
    {Kind::Cart,        80,   70,    0,    6,    2,   0},
    {Kind::Barrel,      50,   57,    2.4f, 0,    7,   0},
    {Kind::Barrel,      60,   80,    2.4f, 0,    6,   0},
    {Kind::Crate,       64,   62,    0,    2.2f, 7,   0},
    {Kind::Crate,       58,   44,    2.2f, 0,    4,   0},
    {Kind::Crate,       46,   80,    2.2f, 0,    6,  20},
    {Kind::LampPost,    44,   48,    0,    6,    4,   0},
    {Kind::Haystack,    50,   74,    4,    0,    4,   0},
    {Kind::Crate,       58,   40,    2.2f, 0,    4,   0},
};
// Level 9, the harbour on the south-east shore: the most boats, lamps, two long rows of crates,
// barrels, stalls, carts, warehouses and the quay's rail.
constexpr PropRow kHarbour[] = {
    Shore(Kind::Boat,         kDiag, -kDiag, 36.2f, -24.5f, 7,   8, 315),
    Shore(Kind::LampPost,     kDiag, -kDiag, 39,    -21,    7,   7,   0),
    Shore(Kind::Crate,        kDiag, -kDiag, 41,    -20,    2.2f,14, 315),
    Shore(Kind::Crate,        kDiag, -kDiag, 43,    -20,    2.2f,14, 315),
    Shore(Kind::Barrel,       kDiag, -kDiag, 45.5f, -20,    3,  12,   0),
    Shore(Kind::MarketStall,  kDiag, -kDiag, 48.5f, -16,    8,   5, 315),
    Shore(Kind::Cart,         kDiag, -kDiag, 52,    -12,    8,   4,  45),
    Shore(Kind::Hut,          kDiag, -kDiag, 56,    -16,    8,   5, 315),
    Shore(Kind::Barrel,       kDiag, -kDiag, 56,    -12,    8,   4,   0),
    Shore(Kind::Fence,        kDiag, -kDiag, 59.5f, -15,    6,   6,  45),
};

// Each level's field: its place, the rows of props, and where the crocodile starts (on open
// ground at the field's edge, facing into it; the camera starts behind it).
struct Field {
  std::string_view place;
  std::span<const PropRow> rows;
  float spawnX, spawnZ, spawnYaw;
};
constexpr Field kFields[destruction_levels::kCount] = {
    {"the south shore",             kSouthShore,       0,     -48,     0},
    {"the farm",                    kFarm,            24,      38,     0},
    {"the village",                 kVillage,         -8,      42,   320},
    {"the market",                  kMarket,           0,      38,     0},
    {"the docks",                   kDocks,          -49,       0,    90},
    {"the south meadow's farm",     kSouthFarm,        0,     -46,   180},
    {"the east shore's boatyard",   kEastShore,       52,       0,   270},
    {"the south-west fishing village", kSouthWestVillage, -15.5f, -46.7f, 315},
    {"the north-east farm",         kNorthEastFarm,   40,      40,    45},
    {"the harbour",                 kHarbour,        50.9f,  -11.3f, 225},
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

// Ground kept free of the fixed scenery round the crocodile's start.
constexpr float kSpawnClear = 3.0f;

// Calls `each` with the kind, the ground point (x, z) and the yaw of every prop of `field`.
template <typename Each>
void ForEachProp(const Field& field, Each each) {
  for (const PropRow& row : field.rows)
    for (int i = 0; i < row.count; ++i)
      each(row.kind, row.x + row.dx * static_cast<float>(i), row.z + row.dz * static_cast<float>(i),
           row.yaw);
}

const Field& FieldOf(int level) {
  return kFields[std::clamp(level, 0, destruction_levels::kCount - 1)];
}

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
  const Field& field;

  // The stored level picks the field; the manager reads the same key for its clock and target
  // (and says so when the stored value is out of range).
  explicit Builder(World& world)
      : w(world),
        pal(kit::MakePalette(world)),
        cast{world, pal, nullptr, {}},
        field(FieldOf(keys::ReadInt(keys::DestructionLevelSelct))) {}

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
  ForEachProp(field, [&](Kind kind, float x, float z, float) {
    ground.clear.Add({x, z}, breakables::Info(kind).large ? kLargeClear : kSmallClear);
  });
  ground.clear.Add({field.spawnX, field.spawnZ}, kSpawnClear);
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
  croc = croc::Build(cast, events, At(field.spawnX, field.spawnZ), field.spawnYaw);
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
  playerCam->xAxisValue = field.spawnYaw;  // behind the crocodile, looking into the field
}

Object* Builder::Props() {
  Object* root = kit::Node(w, nullptr, "DestructionObjects");
  ForEachProp(field, [&](Kind kind, float x, float z, float yaw) {
    breakables::Build(pal, root, kind, At(x, z), yaw);
  });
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
  gm->PlayerSpwanPos = kit::Node(w, nullptr, "PlayerSpwanPos", At(field.spawnX, field.spawnZ));

  gm->LevelupParticle = croc::LevelupEffect(w, *croc.root);
  const Ref<DestructionGameMnger> manager = gm;
  AddWinCelebration(w, *croc.root, gm->LevelupParticle, gm->AwesomeTxt.Get(),
                    [manager] { return manager && manager->LevelWon(); });
}

}  // namespace

namespace destruction_levels {

const LevelInfo& Level(int index) { return kLevels[std::clamp(index, 0, kCount - 1)]; }

std::string_view Place(int index) { return FieldOf(index).place; }

std::vector<PropSpot> Props(int index) {
  std::vector<PropSpot> out;
  ForEachProp(FieldOf(index), [&](Kind kind, float x, float z, float yaw) {
    out.push_back({kind, {x, z}, yaw});
  });
  return out;
}

Vec2 Spawn(int index) { return {FieldOf(index).spawnX, FieldOf(index).spawnZ}; }

int PointsOnOffer(int index) {
  int points = 0;
  for (const PropSpot& p : Props(index)) points += breakables::PointsOf(p.kind);
  return points;
}

float ParShare(int index) {
  const int i = std::clamp(index, 0, kCount - 1);
  if (i < kEasyLevels) return kParShareEasy;
  const float rise = static_cast<float>(i - (kEasyLevels - 1)) / static_cast<float>(kCount - kEasyLevels);
  return kParShareEasy + (kParShareLast - kParShareEasy) * rise;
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
