// The Career levels' designer tables: balance rows (time limits, targets, flags) and content.
#include "scenes/CareerLevels.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace dc {
namespace career_levels {
namespace {

using K = EnemyCheck;

// ---------------------------------------------------------------------------------------------
// Career levels: one row per level. Time limits are set for a person with touch controls, who
// is far slower than the bot: the clock starts during the opening cut-scene (kOpeningClock of it
// pass before the player can act), and of what is left after the opening the bot (par, the
// slowest of its runs at 30 to 144 frames a second) uses at most half on the first five levels,
// rising to at most three quarters on the last (ParShare). Par is the clock the game's
// autoplayer needs (the headless runner's --autoplay bot, which plays with the stick and the
// buttons only), opening included. No limit went below what it was before. Race levels count no
// creatures (kind None, a target of 1 nothing reaches) and end at their sixth checkpoint. The
// two-kind level counts chickens and ducks on separate counters (kind None, so no catch counts
// twice). Every level opens with a 5 s camera glide over its ground (the shot is in kContent
// below); flags: Race (six-checkpoint chain), Ending (closing cut-scene and confetti), Auto (the
// enemy comes by itself), TwoEnemies (the second beast comes once the first is eaten), TimeoutScene
// (IslevelFailed: time running out plays the ending cut-scene), TwoKinds (IsTwoEnemiesEat with
// the chicken and duck counters), CameraRotate (the follow camera starts turned round).

enum Flag : unsigned {
  None = 0,
  Race = 1,
  Ending = 2,
  Auto = 4,
  TwoEnemies = 8,
  TimeoutScene = 16,
  TwoKinds = 32,
  CameraRotate = 64,
};

struct Row {
  int index;
  const char* title;
  EnemyCheck kind;
  int target, target1;  // target1: ducks of the two-kind level
  float limit, par;     // seconds
  int difficulty;
  unsigned flags;
  const char* objective;
};

// clang-format off
const Row kRows[] = {
//   #  title             kind             target  t1  limit   par  diff  flags
  { 0, "FARM BREAKFAST", K::Chicken,        5,   0,   50,   25,    0,  None,
    "Eat 5 chickens at the farm before the time runs out."},
  { 1, "DUCK POND",      K::duck,           6,   0,   61,   29,    1,  None,
    "Catch 6 ducks on the south-east shore."},
  { 2, "SHORE SPRINT",   K::None,           1,   0,   75,   38,    2,  Race,
    "Race along the shore through all 6 checkpoints."},
  { 3, "MIXED GRILL",    K::None,           6,   5,  122,   53,    3,  TwoKinds,
    "Eat 6 chickens at the farm and 5 ducks on the north shore."},
  { 4, "VILLAGE PANIC",  K::Human,          6,   0,  110,   28,    4,  None,
    "Catch 6 villagers before they get away."},
  { 5, "STRIPES",        K::zebra,          5,   0,   83,   25,    5,  CameraRotate,
    "Hunt down 5 zebras on the savanna behind you."},
  { 6, "GUARD DOG",      K::Dog,            1,   0,   30,   17,    6,  Auto,
    "The farm dog is coming for you. Bite it until it drops."},
  { 7, "FOREST RUN",     K::None,           1,   0,   50,   29,    7,  Race,
    "Dash through the forest: pass all 6 checkpoints."},
  { 8, "JET-SKI HUNT",   K::jetski,         4,   0,   90,   43,    8,  None,
    "Ram 4 jet-skis, then eat their riders."},
  { 9, "WOLF PACK",      K::Wolf,           2,   0,   45,   27,    9,  TwoEnemies,
    "Kill the wolf, eat it, and its mate will come for you."},
  {10, "SILVERBACK",     K::Gorilla,        1,   0,   40,   25,   10,  Ending,
    "Defeat the silverback gorilla in the forest clearing."},
  {11, "LAKE CIRCUIT",   K::None,           1,   0,   40,   27,   11,  Race,
    "Swim the lake circuit through all 6 checkpoints."},
  {12, "THE RIVAL",      K::Crcodile,       1,   0,   30,   20,   12,  TimeoutScene,
    "Beat the rival crocodile before it escapes."},
  {13, "BEAST MASTER",   K::Gorilladog,     2,   0,   50,   34,   13,  TwoEnemies,
    "Kill the gorilla; then the farm dog comes for revenge."},
  {14, "WILDFIRE",       K::Chickenduck,   16,   0,   16,   12,   14,  Ending,
    "Burn 16 chickens, ducks or rabbits with your fire breath."},
};
// clang-format on
// The ladder holds the level count: a level added there needs its row here.
static_assert(std::size(kRows) == kCount, "one designer row per Career level");

std::array<LevelInfo, kCount> MakeLevels() {
  std::array<LevelInfo, kCount> out{};
  for (int i = 0; i < kCount; ++i) {
    const Row& r = kRows[i];
    out[static_cast<size_t>(i)] = {r.index,
                                   r.title,
                                   r.kind,
                                   r.target,
                                   r.target1,
                                   r.limit,
                                   r.par,
                                   r.difficulty,
                                   (r.flags & Race) != 0,
                                   (r.flags & Ending) != 0,
                                   (r.flags & Auto) != 0,
                                   (r.flags & TwoEnemies) != 0,
                                   (r.flags & TimeoutScene) != 0,
                                   (r.flags & TwoKinds) != 0,
                                   (r.flags & CameraRotate) != 0,
                                   r.objective};
  }
  return out;
}

const std::array<LevelInfo, kCount> kLevels = MakeLevels();

}  // namespace

const LevelInfo& Level(int index) {
  return kLevels[static_cast<size_t>(std::clamp(index, 0, kCount - 1))];
}

float ParShare(int index) {
  const int i = std::clamp(index, 0, kCount - 1);
  if (i < kEasyLevels) return kParShareEasy;
  const float t =
      static_cast<float>(i - (kEasyLevels - 1)) / static_cast<float>(kCount - kEasyLevels);
  return kParShareEasy + (kParShareLast - kParShareEasy) * t;
}

namespace {

using cast::Kind;

constexpr Herd kNoHerd{Kind::Chicken, 0, {0, 0}, 0};
constexpr Beast kNoBeast{Kind::Dog, {0, 0}, false};
constexpr std::array<Vec2, 6> kNoRace{};

// Each level: spawn (x, z, yaw); up to three herds {kind, count, centre, radius}; the enemy and
// the second enemy {kind, at}; jet-skis; the six checkpoints of a race; the opening shot's
// camera glide (from, to) and the point it looks at.
// clang-format off
const LevelContent kContent[] = {
  // 0 chickens at the farm
  {{10, 40, 20}, {Herd{Kind::Chicken, 7, {24, 60}, 6}, kNoHerd, kNoHerd}, kNoBeast, kNoBeast, 0,
   kNoRace, {-4, 16, 34}, {12, 9, 46}, {24, 60}},
  // 1 ducks on the south-east shore
  {{34, -50, -20}, {Herd{Kind::Duck, 8, {22, -24}, 6}, kNoHerd, kNoHerd}, kNoBeast, kNoBeast, 0,
   kNoRace, {44, 14, -52}, {32, 8, -40}, {22, -24}},
  // 2 race along the east shore
  {{0, -46, 90}, {kNoHerd, kNoHerd, kNoHerd}, kNoBeast, kNoBeast, 0,
   {Vec2{24, -46}, {48, -28}, {52, 6}, {40, 34}, {12, 50}, {-20, 48}},
   {-10, 12, -56}, {10, 10, -52}, {24, -46}},
  // 3 chickens at the farm, ducks on the north shore
  {{6, 42, 0}, {Herd{Kind::Chicken, 8, {24, 60}, 6}, Herd{Kind::Duck, 7, {-10, 31}, 5}, kNoHerd},
   kNoBeast, kNoBeast, 0, kNoRace, {-20, 16, 36}, {0, 10, 44}, {8, 48}},
  // 4 villagers, all three kinds of people
  {{-4, 40, 0}, {Herd{Kind::Character1, 9, {-8, 62}, 9}, kNoHerd, kNoHerd}, kNoBeast, kNoBeast, 0,
   kNoRace, {-24, 14, 44}, {-6, 10, 46}, {-8, 62}},
  // 5 zebras south of the start (the camera starts turned round to face them)
  {{50, 8, 180}, {Herd{Kind::Zebra, 7, {60, -22}, 8}, kNoHerd, kNoHerd}, kNoBeast, kNoBeast, 0,
   kNoRace, {76, 16, -2}, {60, 10, 2}, {60, -22}},
  // 6 the dog comes from the kennel by itself
  {{34, -44, 0}, {kNoHerd, kNoHerd, kNoHerd}, Beast{Kind::Dog, {-36, -62}}, kNoBeast, 0,
   kNoRace, {-16, 10, -76}, {-26, 6, -72}, {-36, -62}},
  // 7 race through the forest
  {{-42, -40, 0}, {kNoHerd, kNoHerd, kNoHerd}, kNoBeast, kNoBeast, 0,
   {Vec2{-50, -22}, {-66, -8}, {-80, 12}, {-66, 30}, {-50, 46}, {-34, 62}},
   {-30, 14, -50}, {-40, 10, -48}, {-50, -22}},
  // 8 jet-skis in the lake
  {{0, -40, 0}, {kNoHerd, kNoHerd, kNoHerd}, kNoBeast, kNoBeast, 4,
   kNoRace, {0, 14, -44}, {-10, 10, -30}, {0, 0}},
  // 9 two wolves: the second comes once the first is eaten
  {{-40, -10, 0}, {kNoHerd, kNoHerd, kNoHerd}, Beast{Kind::Wolf, {-58, 12}},
   Beast{Kind::Wolf, {-78, -34}}, 0, kNoRace, {-36, 12, -4}, {-46, 8, 0}, {-58, 12}},
  // 10 the gorilla's clearing in the forest
  {{8, -44, 0}, {kNoHerd, kNoHerd, kNoHerd}, Beast{Kind::Gorilla, {-62, -26}}, kNoBeast, 0,
   kNoRace, {-40, 12, -40}, {-52, 7, -36}, {-62, -26}},
  // 11 race round the lake
  {{0, -36, 0}, {kNoHerd, kNoHerd, kNoHerd}, kNoBeast, kNoBeast, 0,
   {Vec2{-18, -20}, {-26, 8}, {-8, 26}, {16, 22}, {26, -2}, {10, -24}},
   {14, 12, -44}, {0, 10, -40}, {-18, -20}},
  // 12 the rival crocodile in the lake
  {{0, -38, 0}, {kNoHerd, kNoHerd, kNoHerd}, Beast{Kind::RivalCrocodile, {-6, 10}}, kNoBeast, 0,
   kNoRace, {12, 10, -30}, {4, 7, -20}, {-6, 10}},
  // 13 the gorilla first, then the dog from the kennel
  {{-36, 4, 0}, {kNoHerd, kNoHerd, kNoHerd}, Beast{Kind::Gorilla, {-56, 30}},
   Beast{Kind::Dog, {-30, -58}}, 0, kNoRace, {-30, 14, 12}, {-44, 9, 18}, {-56, 30}},
  // 14 a crowded pen in the south meadow, to burn
  {{-4, -42, 0}, {Herd{Kind::Chicken, 10, {8, -74}, 7}, Herd{Kind::Duck, 6, {8, -74}, 6},
                 Herd{Kind::Rabbit, 6, {8, -74}, 5}},
   kNoBeast, kNoBeast, 0, kNoRace, {22, 12, -88}, {12, 8, -84}, {8, -74}},
};
// clang-format on
static_assert(std::size(kContent) == career_levels::kCount, "one content row per Career level");

}  // namespace

const LevelContent& Content(int index) {
  return kContent[static_cast<size_t>(std::clamp(index, 0, kCount - 1))];
}

std::span<const LevelContent, kCount> AllContent() {
  return std::span<const LevelContent, kCount>(kContent);
}

}  // namespace career_levels
}  // namespace dc
