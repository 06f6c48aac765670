// The "MainMenu" scene: designer tables (skins, daily reward, achievements, level map), the 3D
// backdrop templates and every screen and popup of the menu, wired to the menu's components.
#include "scenes/MainMenu.h"

#include <array>
#include <cmath>
#include <string>

#include "core/Anim.h"
#include "core/Keys.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Tween.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/render/Material.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menu/DailyReward.h"
#include "menu/MenuMngerScpt.h"
#include "menu/Rating.h"
#include "scenes/AdsSetup.h"
#include "scenes/AudioManagers.h"
#include "scenes/Creatures.h"
#include "scenes/CrossPromoIcon.h"
#include "scenes/LakeCountry.h"
#include "scenes/MenuArt.h"
#include "scenes/MenuPreviews.h"
#include "scenes/Props.h"
#include "scenes/SceneKit.h"
#include "scenes/SkinPickMark.h"
#include "scenes/Terrain.h"

namespace dc {
namespace main_menu {

// ---- Designer tables ------------------------------------------------------------------------

// The eight crocodile skins, in skin order. Stats are percentages; skin 0 is the starter skin.
const std::array<SkinRow, kSkinCount> kSkins = {{
    {"MARSH", 0, 40, 45, 40},
    {"GOLDEN", 600, 50, 55, 50},
    {"JUNGLE", 1000, 60, 55, 60},
    {"NIGHT", 1500, 65, 70, 60},
    {"DESERT", 2200, 70, 65, 75},
    {"GLACIER", 3000, 75, 85, 70},
    {"LAVA", 4000, 90, 70, 90},
    {"ROYAL", 5500, 95, 90, 95},
}};

// The daily-reward ladder's waiting period and look: one reward a calendar-hour-aligned day, day
// buttons tinted by state (locked grey, claimed green, waiting gold, next blue), the waiting
// button shining.
const DailyRewardSettings kDailyReward = {DailyReward::TimeFrame::Hours, 24,
                                          DailyReward::IndicatorType::Color, true, true};

// What each achievement asks for, by index (the cash is MenuMngerScpt::kAchievementCash).
const std::array<const char*, 7> kAchievementTexts = {
    "Unlock Career level 4",   "Unlock Career level 6",  "Buy 3 crocodiles in one visit",
    "Unlock Career level 8",   "Buy 5 crocodiles in one visit", "Unlock Career level 12",
    "Unlock the last Career level",
};

// Any index gives a valid row: a negative one reads skin 0 and one past the end reads the last, so
// Skin(-1) is MARSH and Skin(8) is ROYAL. The clamp has to come before the cast, because a
// negative int turned into size_t would become a huge subscript.
const SkinRow& Skin(int index) {
  return kSkins[static_cast<size_t>(index < 0 ? 0 : index >= kSkinCount ? kSkinCount - 1 : index)];
}

}  // namespace main_menu

namespace {

using namespace kit;
namespace a = kit::anchor;
using PS = PrimitiveShape;

// The menu's shared tints. kInk is the text colour on the pale kSheet cards, while kShade, at
// alpha 0.72, backs boxes that lie straight over the 3D view and lets it show through.
const Color kInk{0.1f, 0.12f, 0.16f, 1};
const Color kSheet{0.96f, 0.94f, 0.88f, 0.97f};
const Color kShade{0.05f, 0.08f, 0.12f, 0.72f};
const Color kGreen{0.28f, 0.74f, 0.3f, 1};
const Color kOrange{0.96f, 0.55f, 0.14f, 1};
const Color kBlue{0.22f, 0.52f, 0.92f, 1};
const Color kRed{0.86f, 0.24f, 0.2f, 1};
const Color kPurple{0.55f, 0.36f, 0.86f, 1};
const Color kGold{1, 0.78f, 0.18f, 1};
const Color kGrey{0.5f, 0.53f, 0.58f, 1};
const Color kTeal{0.15f, 0.62f, 0.62f, 1};

// Where the lake country's lake lies from the menu's stage (the stage stands on the meadow south
// of its beach, the camera looking north across the water).
constexpr float kLakeZ = 46;

// Level-map positions of the buttons, in reference pixels from the map's top-left: a path that
// winds left to right, then back, five to a row.
Vec2 MapSpot(int i, float top) {
  // Odd rows count their columns backwards, so the path turns at the edge instead of jumping back
  // across the map. Index 4 is row 0, column 4 and index 5 is row 1, column 4, nearly straight
  // below it.
  const int row = i / 5, col = row % 2 == 0 ? i % 5 : 4 - i % 5;
  // Odd rows are shifted 20 to the right and odd columns hang 30 lower, which makes the path wavy.
  // With top = 60, index 4 lands at (910, 60), index 5 at (930, 210) and index 6 at (730, 240).
  return {110 + 200 * static_cast<float>(col) + (row % 2 == 0 ? 0 : 20),
          top + 150 * static_cast<float>(row) + (col % 2 == 0 ? 0 : 30)};
}

// A raised button: the rounded face tinted `face`, a bold caption, press feedback from the tint.
Button* Btn(Object* parent, std::string name, std::string label, Vec2 anchorPoint, Vec2 pos,
            Vec2 size, Color face, int fontSize = 0) {
  // The shape follows from the size: a square button such as the 96 by 96 arrows gets the round
  // art, any other size the wide face. Making a wide button square therefore changes its picture
  // too.
  const menu_art::Art& art = menu_art::Shared();
  Object* o = UiNode(parent, std::move(name), anchorPoint, pos, size);
  o->AddComponent<Image>(size.x > 0 && size.x == size.y ? art.round : art.face, face);
  auto* b = o->AddComponent<Button>();
  b->pressedColor = {0.75f, 0.75f, 0.75f, 1};
  if (!label.empty()) {
    // A fontSize of 0 means "choose by height": 70 or taller gets 30, anything lower 22. The
    // 64-high BACK buttons thus get 22 and the 70-high CLAIM of the daily reward gets 30.
    const int px = fontSize ? fontSize : size.y >= 70 ? 30 : 22;
    Text* t = UiText(o, "Label", std::move(label), a::Center, {0, -3}, size, px);
    t->bold = true;
  }
  return b;
}

// A popup over a dimmed screen: returns the dimmer (the object to show and hide); its child 0
// is the sheet (SheetOf).
Object* Sheet(Object* canvas, std::string name, Vec2 size, std::string title, Color band) {
  // The dimmer is 4000 by 4000, centred, so that it still covers the view when the canvas grows
  // wider than its reference size. It is returned switched on: each caller fills the sheet first
  // and then hides the dimmer itself.
  Panel* dim = UiPanel(canvas, std::move(name), a::Center, {}, {4000, 4000}, {0, 0, 0, 0.55f});
  Object* d = &dim->GameObject();
  // This must stay the first child given to the dimmer, since SheetOf looks it up by position.
  // Extras that belong beside the sheet, such as the achievement popup, are added after Sheet has
  // returned.
  Object* s = UiNode(d, "Sheet", a::Center, {}, size);
  s->AddComponent<Image>(menu_art::Shared().card, kSheet);
  // The title band is as wide as the sheet and takes its top 70 units, so content placed from the
  // top has to start below that, as the achievement rows do at 84.
  Object* head = UiNode(s, "Title", a::Top, {0, 0}, {size.x, 70});
  head->AddComponent<Image>(menu_art::Shared().face, band);
  UiText(head, "Text", std::move(title), a::Center, {0, -3}, {size.x - 40, 60}, 32)->bold = true;
  return d;
}

Object* SheetOf(Object* dimmer) { return dimmer->Child(0); }

// The wallet box: a coin and the amount, registered as one of the menu's cash labels.
void CashBox(Object* parent, MenuMngerScpt* menu, Vec2 anchorPoint, Vec2 pos) {
  // Needs `menu` to exist already, because the amount label is appended to its CashTxt list. The
  // main screen, the skin screen and the achievements sheet each add one box, so that list holds
  // several labels for a single wallet.
  Object* box = UiNode(parent, "CashBox", anchorPoint, pos, {210, 58});
  box->AddComponent<Image>(menu_art::Shared().face, kShade);
  UiImage(box, "Coin", menu_art::Shared().coin, a::Left, {12, -2}, {36, 36});
  Text* t = UiText(box, "CashTxt", "0", a::Left, {58, -3}, {140, 50}, 28, kGold,
                   TextAnchor::MiddleLeft);
  menu->CashTxt.push_back(t);
}

// A screen is created switched off and filled while hidden. Nothing in the builder switches one on
// again; the menu component receives the object and decides which screen is seen.
Object* Screen(Object* canvas, std::string name) {
  Object* o = UiFill(canvas, std::move(name));
  o->SetActive(false);
  return o;
}

Text* Title(Object* screen, std::string text) {
  Object* band = UiNode(screen, "Title", a::Top, {0, 18}, {620, 70});
  band->AddComponent<Image>(menu_art::Shared().face, kShade);
  Text* t = UiText(band, "Text", std::move(text), a::Center, {0, -3}, {600, 60}, 36, Color::White());
  t->bold = true;
  return t;
}

// ---- Animations -------------------------------------------------------------------------------

AnimationKey K(float t, Vec3 v) { return {t, v}; }

// Idle clips of the crocodile on show, chosen by "IdleAnimation" 1..3: breathing with a tail sway,
// a jaw-open roar pose, and a look around.
std::shared_ptr<const AnimatorController> ShowCrocodileAnimator() {
  // The position tracks below hold absolute local positions, not offsets, so these two are where
  // Body and Head rest while a clip plays. If the model's parts are moved, these values have to
  // follow.
  const Vec3 body{0, 0.42f, -0.2f}, head{0, 0.45f, 1.6f};
  // Builds one looping clip from three rotation tracks and a bob. Tracks find their parts by path
  // below the object that carries the Animator, so the crocodile's parts must keep the names Head,
  // Head/Jaw, Body and Body/Tail.
  auto clip = [&](std::string name, float len, std::vector<AnimationKey> headEuler,
                  std::vector<AnimationKey> jaw, std::vector<AnimationKey> tail, float bob) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = len;
    c->loop = true;
    c->AddTrack("Head", AnimatedProperty::LocalEulerAngles, std::move(headEuler));
    c->AddTrack("Head/Jaw", AnimatedProperty::LocalEulerAngles, std::move(jaw));
    c->AddTrack("Body/Tail", AnimatedProperty::LocalEulerAngles, std::move(tail));
    // The body is at rest at both ends and raised by `bob` halfway, so the loop closes without a
    // jump. For Idle1 its height goes from 0.42 to 0.45 at 1.2 s and back to 0.42 at 2.4 s.
    c->AddTrack("Body", AnimatedProperty::LocalPosition,
                {K(0, body), K(len / 2, body + Vec3{0, bob, 0}), K(len, body)});
    // Head is a sibling of Body, not its child, so it needs the same bob of its own; without this
    // track the body would rise and sink against a still head.
    c->AddTrack("Head", AnimatedProperty::LocalPosition,
                {K(0, head), K(len / 2, head + Vec3{0, bob, 0}), K(len, head)});
    return c;
  };
  auto c = std::make_shared<AnimatorController>();
  // The parameter starts at 1, which agrees with the default state Idle1, so a crocodile whose
  // parameter nobody has set simply breathes.
  c->parameters = {{std::string(anim_names::IdleAnimation), AnimatorParameterType::Int, 1}};
  c->states.push_back({"Idle1", clip("Idle1", 2.4f, {K(0, {}), K(1.2f, {-4, 0, 0}), K(2.4f, {})},
                                     {K(0, {}), K(1.2f, {6, 0, 0}), K(2.4f, {})},
                                     {K(0, {0, -10, 0}), K(1.2f, {0, 10, 0}), K(2.4f, {0, -10, 0})},
                                     0.03f),
                       true, 1});
  // Head and jaw share their key times: the head tips by 20 degrees and the jaw opens by 34 within
  // 0.5 s, both hold until 1.4 s, and both are back at zero at 2.0 s, ready to loop.
  c->states.push_back(
      {"Idle2",
       clip("Idle2", 2.0f, {K(0, {}), K(0.5f, {-20, 0, 0}), K(1.4f, {-20, 0, 0}), K(2.0f, {})},
            {K(0, {}), K(0.5f, {34, 0, 0}), K(1.4f, {34, 0, 0}), K(2.0f, {})},
            {K(0, {}), K(0.6f, {0, 16, 0}), K(1.4f, {0, -16, 0}), K(2.0f, {})}, 0.06f),
       true, 1});
  // The jaw is keyed at zero throughout rather than left out, so changing over from the roar also
  // brings the open jaw back to its closed pose.
  c->states.push_back(
      {"Idle3",
       clip("Idle3", 3.0f, {K(0, {}), K(0.8f, {0, -26, 0}), K(1.6f, {0, 24, 0}), K(3.0f, {})},
            {K(0, {}), K(3.0f, {})}, {K(0, {0, 6, 0}), K(1.5f, {0, -6, 0}), K(3.0f, {0, 6, 0})},
            0.02f),
       true, 1});
  c->defaultState = "Idle1";
  // One transition per idle, each taken when the parameter equals its number and blended over 0.25
  // s. They name no source state, so the parameter alone selects the clip. A value outside 1..3,
  // such as 0, matches none of them.
  for (int n = 1; n <= 3; ++n) {
    AnimatorTransition t;
    t.to = "Idle" + std::to_string(n);
    t.conditions.push_back({std::string(anim_names::IdleAnimation), AnimatorConditionMode::Equals,
                            static_cast<float>(n)});
    t.duration = 0.25f;
    c->transitions.push_back(std::move(t));
  }
  return c;
}

// A lock's opening: it swells, then shrinks away.
std::shared_ptr<const AnimatorController> LockOpening() {
  // The scale goes from 1 to 1.15 at 0.35 s and down to 0.001 at 1 s. Ending just above zero makes
  // the lock too small to see while its transform can still be inverted. The empty track path
  // means the object that carries the Animator.
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Open";
  clip->length = 1.0f;
  clip->AddTrack("", AnimatedProperty::LocalScale,
                 {K(0, Vec3::One()), K(0.35f, Vec3::One() * 1.15f), K(1.0f, Vec3{0.001f, 0.001f, 1})});
  auto c = std::make_shared<AnimatorController>();
  c->states.push_back({"Open", clip, false, 1});
  return c;
}

// The achievement popup: pops up, holds, sinks away.
std::shared_ptr<const AnimatorController> RewardPop() {
  // Timeline of the scale: 0.3 at the start, an overshoot to 1.25 at 0.25 s, settled at 1 by 0.45
  // s, held until 1.5 s so the amount can be read, then down to 0.001 at 1.8 s.
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Pop";
  clip->length = 1.8f;
  clip->AddTrack("", AnimatedProperty::LocalScale,
                 {K(0, Vec3::One() * 0.3f), K(0.25f, Vec3::One() * 1.25f), K(0.45f, Vec3::One()),
                  K(1.5f, Vec3::One()), K(1.8f, Vec3{0.001f, 0.001f, 1})});
  auto c = std::make_shared<AnimatorController>();
  // The false here marks a one-shot, as for the lock; the idles and the star pulse, which repeat,
  // pass true.
  c->states.push_back({"Pop", clip, false, 1});
  return c;
}

// The rating stars' attract animation: the whole row breathes.
std::shared_ptr<const AnimatorController> StarPulse() {
  // First and last key are equal, so the pulse repeats without a step. The track drives the
  // animated object itself, here the row, and the stars scale with it as its children.
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Pulse";
  clip->length = 1.2f;
  clip->AddTrack("", AnimatedProperty::LocalScale,
                 {K(0, Vec3::One()), K(0.6f, Vec3::One() * 1.06f), K(1.2f, Vec3::One())});
  auto c = std::make_shared<AnimatorController>();
  c->states.push_back({"Pulse", clip, true, 1});
  return c;
}

// ---- The scene --------------------------------------------------------------------------------

struct MenuBuilder {
  // The builder only borrows the world, which has to outlive it. The raw pointers further down
  // refer to objects and components made in that world, so the builder has nothing to free.
  World& w;
  kit::Palette pal;
  // Has to be declared after `pal`: members are initialised in declaration order, and the cast is
  // built from the finished palette.
  cast::Cast cast;
  // Null until Run adds the component. The screens and most popups bind their buttons to it and
  // store objects in its fields, so none of them can be built earlier.
  MenuMngerScpt* menu = nullptr;
  // Set by Daily, and `rating` likewise by RatingPopup. Code that runs before those two must not
  // rely on either pointer.
  DailyReward* daily = nullptr;
  Rating* rating = nullptr;
  Object* canvas = nullptr;
  Object* popups = nullptr;

  explicit MenuBuilder(World& world)
      : w(world), pal(kit::MakePalette(world)), cast{world, pal, nullptr, {}} {}

  // The single entry point. It prepares `menu`, `canvas` and `popups` first and then calls the
  // other steps, which depend on those three.
  void Run();
  void Camera3D();
  Object* Environment();
  Object* SkinStage();
  Object* MenuStage();
  void MainScreen();
  void SkinScreen();
  void ModeScreen();
  void LevelScreen();
  Object* LevelList(std::string name, std::vector<Ref<Object>>& buttons, int count, std::string title);
  void Settings();
  void Quit();
  void Achievements();
  void Daily();
  void RatingPopup();
  void Loading();
};

void MenuBuilder::Camera3D() {
  Object* cam = Node(w, nullptr, "Main Camera", {0, 2.3f, -7.2f}, {11, 0, 0});
  cam->SetTag("MainCamera");
  auto* c = cam->AddComponent<Camera>();
  c->fieldOfView = 46;
  // Far enough for all of the backdrop: the 600-wide Downs plane is centred at z = 46, so it ends
  // about 353 ahead of the camera, and its far corners are roughly 463 away.
  c->farClipPlane = 600;
}

// Fills a template and returns it for the menu to use; nothing is placed in the live scene here.
// The variation comes from loop indices and sines instead of random numbers, so the backdrop is
// the same on each build.
Object* MenuBuilder::Environment() {
  // The scenery round the lake country's ground (built live in Run): hills and snowy mountains
  // far off, woods round the lake leaving the view from the stage open, reeds on the shore, lily
  // pads, and rocks and flowers by the stage. Looks only.
  Object* env = w.CreateTemplate("MenuEnvironment");
  // Trees, reeds and lily pads are placed relative to this point. Run moves the ground by the same
  // kLakeZ, and the two must stay equal or the reeds would leave the shoreline.
  const Vec3 lakeCentre{0, 0, kLakeZ};
  auto hills = std::make_shared<Material>("menu_hills", Color{0.36f, 0.56f, 0.3f, 1});
  // Lies 0.05 below the grass of the lake country's ground, which is at height 0, so the two
  // planes do not flicker where they overlap.
  Part(env, "Downs", PS::Plane, hills, {0, -0.05f, kLakeZ}, {600, 1, 600});
  // Nine hills from x = -120 to 120. The sines take x as radians purely to vary depth and height.
  // The middle hill, at x = 0, is 34 high and centred at -4, so 13 of it shows above the ground.
  for (int i = 0; i < 9; ++i) {
    const float x = -120 + 30 * static_cast<float>(i);
    Part(env, "Hill" + std::to_string(i), PS::Sphere, hills, {x, -4, 105 + 10 * std::sin(x)},
         {46, 26 + 8 * std::cos(x * 0.7f), 30});
  }
  // Seven mountains from x = -140 to 130. Each is a sphere centred at ground level, so only its
  // upper half is seen: the one at x = -5 is about 55 high in full and rises about 27.5.
  for (int i = 0; i < 7; ++i) {
    const float x = -140 + 45 * static_cast<float>(i);
    Object* m = Part(env, "Mountain" + std::to_string(i), PS::Sphere, pal.mountain,
                     {x, 0, 160 + 12 * std::cos(x)}, {60, 70 + 15 * std::sin(x * 0.3f), 50});
    // The cap is a child of the mountain and is measured in its scaled space, where the summit is
    // at 0.5. It spans 0.32 to 0.52, so it just breaks through the top and grows with the
    // mountain.
    Part(m, "Snow", PS::Sphere, pal.snow, {0, 0.42f, 0}, {0.42f, 0.2f, 0.42f});
  }
  // Woods on a ring beyond the beach; the sector toward the camera stays open.
  for (int i = 0; i < 30; ++i) {
    // Thirty trees at 10 degree steps run from -150 to 140. That leaves a gap of 70 degrees around
    // 175, almost exactly the direction of the camera, so no trunk blocks the view of the lake.
    const float ang = (-150 + 10.0f * static_cast<float>(i)) * kDeg2Rad;  // 0 = away from camera
    // Three staggered rows at 3, 9 and 15 beyond the beach. The tree style below also depends on i
    // % 3, so the pines are exactly the inner row.
    const float r = terrain::kBeachRadius + 3 + 6 * static_cast<float>(i % 3);
    const Vec3 p = lakeCentre + Vec3{r * std::sin(ang), 0, r * std::cos(ang)};
    props::Tree(pal, env, p, 0.9f + 0.06f * static_cast<float>(i % 4),
                i % 3 == 0 ? props::TreeStyle::Pine : props::TreeStyle::Round);
  }
  // A few trees close by on either side frame the stage.
  const Vec3 nearTrees[] = {{-9, 0, 10}, {-12, 0, 14}, {-16, 0, 9}, {14, 0, 9}, {17, 0, 13},
                            {21, 0, 8}, {-20, 0, 14}, {24, 0, 14}};
  // The bound is the length of nearTrees and must change with it. No tree in that list stands
  // between x = -9 and x = 14, which keeps the middle of the picture free.
  for (int i = 0; i < 8; ++i)
    props::Tree(pal, env, nearTrees[i], 1.0f + 0.08f * static_cast<float>(i % 3),
                i % 3 == 1 ? props::TreeStyle::Pine : props::TreeStyle::Round);
  // Each step places one clump of reeds and one lily pad. The reeds cover an arc from -100 to 87
  // degrees, half a unit inside the shoreline.
  for (int i = 0; i < 12; ++i) {
    const float ang = (-100 + 17.0f * static_cast<float>(i)) * kDeg2Rad;
    const float r = terrain::kShoreRadius - 0.5f;
    props::Reeds(pal, env, lakeCentre + Vec3{r * std::sin(ang), 0, r * std::cos(ang)});
    // The pads use the same angle times 1.7 and a radius growing from 10 to 26.5, so they wind
    // outward over the water instead of lining up with the reeds.
    const float lr = 10 + 1.5f * static_cast<float>(i);
    props::LilyPad(pal, env,
                   lakeCentre + Vec3{lr * std::sin(ang * 1.7f), terrain::kWaterLevel,
                                     lr * std::cos(ang * 1.7f)},
                   1.0f);
  }
  // A loose line of six rocks from x = -7 to 6.5, alternating between z = 7 and z = 8.5. The
  // flowers after it stand nearer the camera, at 2.5 and 3.7, so the rocks do not hide them.
  for (int i = 0; i < 6; ++i)
    props::Rock(pal, env, {-7 + 2.7f * static_cast<float>(i), 0, 7 + (i % 2) * 1.5f},
                0.6f + 0.15f * static_cast<float>(i % 3), 40.0f * static_cast<float>(i));
  for (int i = 0; i < 6; ++i)
    props::Flowers(pal, env, {-6 + 2.4f * static_cast<float>(i), 0, 2.5f + (i % 2) * 1.2f},
                   i % 2 == 0);
  return env;
}

Object* MenuBuilder::SkinStage() {
  // Child 0 is the crocodile on show, turned three-quarters toward the camera on a pedestal.
  Object* stage = w.CreateTemplate("SkinStage");
  // Must be the first node added to the template, or the crocodile loses its place as child 0; the
  // pedestal therefore comes afterwards even though it stands underneath.
  Object* croc = Node(w, stage, "ShowCrocodile", {-0.3f, 0.36f, 0.6f}, {0, -125, 0}, Vec3::One() * 0.8f);
  // The crocodile is drawn with the palette's own body and eye materials. Run gives those same
  // materials to the menu, so a texture set on them shows on this crocodile and on the one of the
  // main screen alike.
  cast::CrocodileLooks(*croc, pal.crocBody, pal.crocEye, pal);
  croc->AddComponent<Animator>()->controller = ShowCrocodileAnimator();
  auto rim = std::make_shared<Material>("menu_pedestal_rim", Color{0.95f, 0.75f, 0.2f, 1});
  auto top = std::make_shared<Material>("menu_pedestal", Color{0.3f, 0.32f, 0.4f, 1});
  // The rim reaches from the ground to 0.16 and the pedestal from 0.1 to 0.3. They overlap in
  // height, so no gap shows, and the rim's extra 0.4 of width leaves a gold band of 0.2 all round.
  Part(stage, "PedestalRim", PS::Cylinder, rim, {-0.6f, 0.08f, 0.6f}, {4.8f, 0.16f, 4.8f});
  Part(stage, "Pedestal", PS::Cylinder, top, {-0.6f, 0.2f, 0.6f}, {4.4f, 0.2f, 4.4f});
  return stage;
}

Object* MenuBuilder::MenuStage() {
  // The main screen's stage: the player's crocodile basking on the shore by a hut, right of the
  // buttons.
  Object* stage = w.CreateTemplate("MenuStage");
  Object* croc = Node(w, stage, "BaskingCrocodile", {1.7f, 0.02f, 1.2f}, {0, -150, 0});
  cast::CrocodileLooks(*croc, pal.crocBody, pal.crocEye, pal);
  // Uses the same set of idles as the skin stage, but with a controller of its own, since each
  // call to ShowCrocodileAnimator builds a new one.
  auto* anim = croc->AddComponent<Animator>();
  anim->controller = ShowCrocodileAnimator();
  props::Hut(pal, stage, {9.5f, 0, 12.5f}, 215);
  props::Rock(pal, stage, {-0.6f, 0, 3.2f}, 1.1f, 30);
  props::Chest(pal, stage, {3.9f, 0, 3.4f}, -30);
  return stage;
}

void MenuBuilder::MainScreen() {
  Object* s = Screen(canvas, "MenuPanel");
  menu->menuPanel = s;
  const menu_art::Art& art = menu_art::Shared();

  Object* logo = UiNode(s, "Logo", a::TopLeft, {36, 24}, {460, 120});
  logo->AddComponent<Image>(art.face, kShade);
  UiText(logo, "Name", "DELTA CROC", a::Top, {0, 8}, {440, 70}, 56, kGold)->bold = true;
  UiText(logo, "Tagline", "RULE THE LAKE", a::Bottom, {0, -10}, {440, 30}, 20, Color::White());
  CashBox(s, menu, a::TopRight, {-36, 30});

  // One row of the button column. A null `op` marks a button that is not handled by the menu
  // component.
  struct Entry {
    const char* name;
    const char* label;
    Color face;
    void (MenuMngerScpt::*op)();
  };
  const Entry side[] = {
      {"SettingsBttn", "SETTINGS", kGrey, &MenuMngerScpt::GotoSettingPanel},
      {"AchievementsBttn", "ACHIEVEMENTS", kPurple, &MenuMngerScpt::AchievementPanelOn},
      {"DailyRewardBttn", "DAILY REWARD", kOrange, nullptr},
      {"RateBttn", "RATE US", kGold, &MenuMngerScpt::ShowRateUs},
      {"MoreGamesBttn", "MORE GAMES", kTeal, &MenuMngerScpt::MoreButton},
      {"PrivacyBttn", "PRIVACY", kGrey, &MenuMngerScpt::PrivacyButton},
      {"QuitBttn", "QUIT", kRed, &MenuMngerScpt::ShowQuitPanel},
  };
  // Seven rows, matching the table, at a pitch of 70 with buttons 60 high. A new entry needs the
  // bound raised too, and adds 70 to the column's length.
  for (int i = 0; i < 7; ++i) {
    const Entry& e = side[i];
    Button* b = Btn(s, e.name, e.label, a::TopLeft, {36, 166 + 70.0f * static_cast<float>(i)},
                    {270, 60}, e.face, 22);
    // The daily reward is opened through a static call and a lambda that captures nothing. At this
    // point `daily` is still null, because MainScreen runs before Daily, so it could not be bound
    // here as the menu is.
    if (e.op)
      b->onClick.AddListener(menu, e.op);
    else
      b->onClick.AddListener([] { DailyReward::ShowDailyRewardPanel(); });
  }
  Button* play = Btn(s, "PlayBttn", "PLAY", a::BottomRight, {-60, -54}, {320, 110}, kGreen, 52);
  play->onClick.AddListener(menu, &MenuMngerScpt::PlayBttn);
  play->GameObject().AddComponent<ButtonShine>();
}

// Builds the picker and its three popups and fills the menu's fields for them. The lists filled
// here are indexed by skin number, so their order must remain that of kSkins.
void MenuBuilder::SkinScreen() {
  Object* s = Screen(canvas, "SkinSelectionPanel");
  menu->SkinSelectionPanel = s;
  const menu_art::Art& art = menu_art::Shared();
  Title(s, "CHOOSE YOUR CROCODILE");
  Btn(s, "BackBttn", "BACK", a::TopLeft, {36, 24}, {170, 64}, kGrey)
      ->onClick.AddListener(menu, &MenuMngerScpt::BackFromSkinSelection);
  CashBox(s, menu, a::TopRight, {-36, 26});
  Btn(s, "FreeCashBttn", "+100 FREE", a::TopRight, {-36, 96}, {210, 54}, kOrange, 20)
      ->onClick.AddListener(menu, &MenuMngerScpt::ShowRewarded);

  Btn(s, "PreviousBttn", "<", a::Center, {-400, -10}, {96, 96}, kBlue, 48)
      ->onClick.AddListener(menu, &MenuMngerScpt::PreviousBttn);
  Btn(s, "NextBttn", ">", a::Center, {170, -10}, {96, 96}, kBlue, 48)
      ->onClick.AddListener(menu, &MenuMngerScpt::NextBttn);
  Image* lock = UiImage(s, "LockIcon1", art.padlock, a::Center, {-115, -170}, {80, 80});
  // The padlock is only a picture over the 3D crocodile; without this it could catch taps meant
  // for what lies behind it.
  lock->raycastTarget = false;
  menu->LockIcon1 = &lock->GameObject();

  // Stats, top right under the wallet.
  Object* stats = UiNode(s, "Stats", a::TopRight, {-36, 170}, {330, 230});
  stats->AddComponent<Image>(art.card, kShade);
  UiText(stats, "Caption", "STATS", a::Top, {0, 12}, {300, 34}, 26, kGold)->bold = true;
  const char* names[3] = {"ATTACK", "SPEED", "POWER"};
  const Color fills[3] = {kRed, kBlue, kOrange};
  // The index ties three things together: the name, the bar's colour and the pair of menu fields
  // assigned at the end of the loop. Reordering the names alone would show one stat under
  // another's caption.
  for (int i = 0; i < 3; ++i) {
    // Rows start at 62, 118 and 174. The last bar begins 28 lower and is 14 high, so it ends at
    // 216, inside the 230-high card.
    const float y = 62 + 56.0f * static_cast<float>(i);
    UiText(stats, std::string(names[i]) + "Label", names[i], a::TopLeft, {18, y}, {140, 26}, 20,
           Color::White(), TextAnchor::MiddleLeft);
    Text* pct = UiText(stats, std::string(names[i]) + "Txt", "0%", a::TopRight, {-18, y},
                       {90, 26}, 20, Color::White(), TextAnchor::MiddleRight);
    UiPanel(stats, std::string(names[i]) + "Track", a::TopLeft, {18, y + 28}, {294, 14},
            {1, 1, 1, 0.18f});
    // Made after the track with the same place and size, so it is drawn on top, and the faint
    // track shows wherever the bar is shorter than its full 294.
    Image* bar = UiImage(stats, std::string(names[i]) + "Img", nullptr, a::TopLeft, {18, y + 28},
                         {294, 14}, fills[i]);
    if (i == 0) menu->AttackTxt = pct, menu->AttackImg = bar;
    if (i == 1) menu->SpeedTxt = pct, menu->SpeedImg = bar;
    if (i == 2) menu->PowerTxt = pct, menu->PowerImg = bar;
  }

  // Price with buy, or select, under the stats.
  Object* price = UiNode(s, "PriceBox", a::TopRight, {-36, 414}, {330, 60});
  price->AddComponent<Image>(art.face, kShade);
  UiImage(price, "Coin", menu_art::Shared().coin, a::Left, {16, -2}, {36, 36});
  menu->CrocPriceTxt = UiText(price, "CrocPriceTxt", "0", a::Left, {62, -3}, {250, 50}, 30, kGold,
                              TextAnchor::MiddleLeft);
  // BUY and SELECT take exactly the same rectangle and are both left on here. The menu receives
  // both objects so that it can show the one that suits the skin on display.
  Button* buy = Btn(s, "SkinBuyBttn", "BUY", a::TopRight, {-36, 486}, {330, 76}, kOrange, 34);
  buy->onClick.AddListener(menu, &MenuMngerScpt::CrocBuy);
  buy->GameObject().AddComponent<ButtonShine>();
  menu->SkinBuyBttn = &buy->GameObject();
  Button* select = Btn(s, "SkinselctBttn", "SELECT", a::TopRight, {-36, 486}, {330, 76}, kGreen, 34);
  select->onClick.AddListener(menu, &MenuMngerScpt::SkinSelected);
  menu->SkinselctBttn = &select->GameObject();

  // The direct picks along the bottom, each with its own lock icon; a ring marks the one on show.
  auto* mark = s->AddComponent<SkinPickMark>();
  // The marker component gets the menu and, in the loop below, one ring per skin, stored in skin
  // order.
  mark->menu = menu;
  for (int i = 0; i < main_menu::kSkinCount; ++i) {
    const float x = -420 + 96.0f * static_cast<float>(i);
    // The ring is created before its pick and so lies behind it. It is 98 wide against 86 and
    // starts 6 lower, which leaves an even gold border of 6 around the pick.
    Image* ring = UiImage(s, "Selected" + std::to_string(i), art.round, a::Bottom, {x, -18},
                          {98, 98}, kGold);
    ring->raycastTarget = false;
    ring->GameObject().SetActive(false);
    mark->marks.push_back(&ring->GameObject());
    Object* pick = UiNode(s, "Skin" + std::to_string(i), a::Bottom, {x, -24}, {86, 86});
    pick->AddComponent<Image>(art.round, Color::White());
    // The skin index is bound into the listener, so the eight picks share one handler.
    pick->AddComponent<Button>()->onClick.AddListener(menu, &MenuMngerScpt::OnClickSkin, i);
    Image* swatch = UiImage(pick, "Swatch", art.skinBody[static_cast<size_t>(i)], a::Center,
                            {0, -3}, {62, 62});
    // Picture and lock lie on top of the pick's button, so both are taken out of hit testing and a
    // tap anywhere on the pick reaches the button.
    swatch->raycastTarget = false;
    menu_previews::SkinPicture(cast, i, *swatch);
    Image* li = UiImage(pick, "Lock", art.padlock, a::BottomRight, {4, 4}, {36, 36});
    li->raycastTarget = false;
    // The lock starts visible on skins that cost something: MARSH at 0 has none, GOLDEN at 600 has
    // one. Run uses the same test for the menu's own lock table, and the two should stay in step.
    li->GameObject().SetActive(main_menu::Skin(i).price > 0);
    menu->LockIcon.push_back(&li->GameObject());
  }

  // Popups of the skin screen.
  {
    Object* d = Sheet(popups, "NotEnoughCash", {560, 300}, "NOT ENOUGH CASH", kRed);
    UiText(SheetOf(d), "Text", "Win levels, claim rewards or watch an ad for more cash.",
           a::Center, {0, -5}, {500, 80}, 24, kInk);
    // Closes this popup before asking for the rewarded offer, so the two dimmers do not lie over
    // each other. The lambda holds Ref handles to the popup and the menu, not the builder, which
    // is gone by the time the button is pressed.
    Btn(SheetOf(d), "FreeCash", "+100 FREE", a::Bottom, {-120, -26}, {220, 64}, kOrange)
        ->onClick.AddListener([m = Ref<MenuMngerScpt>(menu), d = Ref<Object>(d)] {
          d->SetActive(false);
          m->ShowRewarded();
        });
    Btn(SheetOf(d), "Ok", "OK", a::Bottom, {130, -26}, {200, 64}, kGreen)
        ->onClick.AddListener([d = Ref<Object>(d)] { d->SetActive(false); });
    d->SetActive(false);
    menu->NotEnoughCash = d;
  }
  {
    Object* d = Sheet(popups, "SkinUnlockPanel", {560, 300}, "NEW CROCODILE!", kGreen);
    UiText(SheetOf(d), "Text", "It is yours. Select it to hunt in its colours.", a::Center,
           {0, -5}, {500, 80}, 24, kInk);
    Btn(SheetOf(d), "Ok", "GREAT", a::Bottom, {0, -26}, {220, 64}, kGreen)
        ->onClick.AddListener([d = Ref<Object>(d)] { d->SetActive(false); });
    d->SetActive(false);
    menu->SkinUnlockPanel = d;
  }
  {
    // Unlike the two popups before it, this one has no closing lambda: both buttons go to the
    // menu, which is given the panel.
    Object* d = Sheet(popups, "RewardedPanel", {560, 320}, "FREE CASH", kOrange);
    UiImage(SheetOf(d), "Coin", menu_art::Shared().coin, a::Center, {-150, -20}, {70, 70});
    UiText(SheetOf(d), "Text", "Watch a short video\nand get 100 cash.", a::Center, {50, -20},
           {340, 90}, 26, kInk);
    Btn(SheetOf(d), "Watch", "WATCH", a::Bottom, {-120, -26}, {220, 64}, kGreen)
        ->onClick.AddListener(menu, &MenuMngerScpt::SkinSelectionWatchAd);
    Btn(SheetOf(d), "Close", "CLOSE", a::Bottom, {130, -26}, {200, 64}, kGrey)
        ->onClick.AddListener(menu, &MenuMngerScpt::CloseRewarded);
    d->SetActive(false);
    menu->RewardedPanel = d;
  }
}

void MenuBuilder::ModeScreen() {
  Object* s = Screen(canvas, "ModeSelectionPanel");
  menu->ModeSelectionPanel = s;
  const menu_art::Art& art = menu_art::Shared();
  Title(s, "SELECT MODE");
  Btn(s, "BackBttn", "BACK", a::TopLeft, {36, 24}, {170, 64}, kGrey)
      ->onClick.AddListener(menu, &MenuMngerScpt::BackFromModeSelection);

  // One mode card. A null `lock` means the mode is open from the start; otherwise the text says
  // what has to be won first. `mode` is the number passed to ModeSelect, and it runs opposite to
  // the card order: Career is 2, Destruction 1 and Quest 0.
  struct Card {
    const char* name;
    const char* title;
    const char* about;
    const char* lock;
    Color face;
    int mode;
  };
  const Card cards[3] = {
      {"CareerMode", "CAREER", "15 levels against the clock", nullptr, kGreen, 2},
      {"DestructionMode", "DESTRUCTION", "Smash the farm for points", "Win 3 Career levels", kOrange,
       1},
      {"QuestMode", "QUEST", "Hunt freely, finish quests", "Win 3 Destruction levels", kBlue, 0},
  };
  for (int i = 0; i < 3; ++i) {
    const Card& c = cards[i];
    // Cards are 320 wide and stand 360 apart, at -360, 0 and 360, which leaves 40 between
    // neighbours.
    Object* o = UiNode(s, c.name, a::Center, {-360 + 360.0f * static_cast<float>(i), 30}, {320, 380});
    o->AddComponent<Image>(art.card, c.face);
    auto* b = o->AddComponent<Button>();
    b->onClick.AddListener(menu, &MenuMngerScpt::ModeSelect, c.mode);
    if (c.lock) {
      // Child 0: the lock overlay, opened by its animator the first time the mode is open.
      b->interactable = false;
      // Has to be made before the picture and the captions, otherwise it would not be the card's
      // child 0.
      Object* lock = UiNode(o, "Lock", a::Center, {}, {320, 380});
      lock->AddComponent<Image>(art.card, Color{0.08f, 0.09f, 0.12f, 0.82f});
      UiImage(lock, "Padlock", art.padlock, a::Center, {0, -40}, {110, 110})->raycastTarget = false;
      UiText(lock, "Text", std::string("LOCKED\n") + c.lock, a::Center, {0, 70}, {290, 80}, 22,
             Color::White())
          ->bold = true;
      auto* anim = lock->AddComponent<Animator>();
      anim->controller = LockOpening();
      // Kept off so that the opening does not play as soon as the card is shown; switching the
      // Animator on is what starts it.
      anim->SetEnabled(false);
    }
    // Only Career and Destruction have a rendered picture. The Quest card, at index 2, keeps its
    // plain face.
    if (i < 2) {
      // The mode's rendered scene; a darker card face until it is drawn.
      Image* picture = UiImage(o, "Picture", art.card, a::Center, {0, -2}, {280, 180},
                               c.face * Color{0.8f, 0.8f, 0.8f, 1});
      (i == 0 ? menu_previews::CareerPicture : menu_previews::DestructionPicture)(cast, *picture);
    }
    UiText(o, "Title", c.title, a::Top, {0, 30}, {300, 50}, 36, Color::White())->bold = true;
    UiText(o, "About", c.about, a::Bottom, {0, -40}, {280, 70}, 22, Color::White());
  }
  // The cards are looked up by the names in the table above, so renaming one there means renaming
  // it here as well.
  menu->CareerMode = s->Find("CareerMode");
  menu->DestructionMode = s->Find("DestructionMode");
  menu->QuestMode = s->Find("QuestMode");
}

Object* MenuBuilder::LevelList(std::string name, std::vector<Ref<Object>>& buttons, int count,
                               std::string title) {
  // Child 0 of child 0 carries the tween that slides the map in when the list is shown.
  const menu_art::Art& art = menu_art::Shared();
  // Finds the level panel by name under the canvas, so LevelScreen must have created it before
  // calling this. That the panel is still switched off at this point does not matter.
  Object* list = UiFill(canvas->Find("LevelSelectionPanel"), std::move(name));
  Object* frame = UiNode(list, "Frame", a::Center, {0, 40}, {1100, 500});
  Object* map = UiNode(frame, "Map", a::TopLeft, {0, 0}, {1100, 500});
  auto* tween = map->AddComponent<Tween>();
  tween->type = TweenType::Move;
  // The slide begins at `from` each time, wherever the map was left. With playOnEnable off it does
  // not run by itself when the list appears; it has to be started.
  tween->startFromCurrent = false;
  tween->from = {0, 500, 0};
  tween->to = {0, 0, 0};
  tween->duration = 0.45f;
  tween->ease = TweenEase::OutBack;
  tween->playOnEnable = false;
  map->AddComponent<Image>(art.card, Color{0.2f, 0.42f, 0.24f, 0.8f});
  UiText(map, "Caption", std::move(title), a::Top, {0, 10}, {600, 40}, 28, kGold)->bold = true;
  // Fifteen levels fill three rows and start higher than ten levels in two. With top = 60 the
  // lowest button ends at 60 + 300 + 30 + 90 = 480, inside the 500-high map; a fourth row would
  // not fit.
  const float top = count > 10 ? 60 : 110;
  // Runs to the last but one level, since each step joins a level to the next: 15 levels have 14
  // gaps. The dots come before the buttons, so the buttons are drawn over them.
  for (int i = 0; i + 1 < count; ++i) {
    // Dots along the path between neighbours.
    const Vec2 p = MapSpot(i, top), q = MapSpot(i + 1, top);
    for (int k = 1; k < 4; ++k) {
      const float t = static_cast<float>(k) / 4;
      // The spots are top-left corners. Half a button (45) less half a dot (6) gives 39, which
      // puts each dot's centre on the line between the two button centres.
      UiPanel(map, "Dot", a::TopLeft, {p.x + (q.x - p.x) * t + 39, p.y + (q.y - p.y) * t + 39},
              {12, 12}, {1, 1, 1, 0.5f})
          ->raycastTarget = false;
    }
  }
  // Each button's children are, in order, the tick, the ad badge and the number. The badge must
  // remain child 1, so anything new belongs after the number.
  for (int i = 0; i < count; ++i) {
    Object* b = UiNode(map, "Level" + std::to_string(i), a::TopLeft, MapSpot(i, top), {90, 90});
    b->AddComponent<Image>(art.levelCurrent, Color::White());
    b->AddComponent<Button>()->onClick.AddListener(menu, &MenuMngerScpt::LevelSelected, i);
    Image* mark = UiImage(b, "Passed", art.tick, a::TopRight, {14, -14}, {38, 38});
    mark->raycastTarget = false;
    mark->GameObject().SetActive(false);
    // Child 1: the watch-ad-to-play badge, its own button (plays a far level once).
    Image* badge = UiImage(b, "PlayByAd", art.adBadge, a::Bottom, {0, 22}, {70, 34});
    // The badge has a button of its own on top of the level's button. Both listeners carry the
    // same zero-based index but call different handlers.
    badge->GameObject().AddComponent<Button>()->onClick.AddListener(menu, &MenuMngerScpt::CenterLvlPlay, i);
    UiText(&badge->GameObject(), "Text", "AD", a::Center, {}, {70, 34}, 18)->bold = true;
    badge->GameObject().SetActive(false);
    // Players count from 1: the object Level0, with index 0, reads "1".
    UiText(b, "Number", std::to_string(i + 1), a::Center, {0, -4}, {90, 70}, 36)->bold = true;
    buttons.push_back(b);
  }
  list->SetActive(false);
  return list;
}

void MenuBuilder::LevelScreen() {
  // The panel must exist before the two LevelList calls below, which attach their lists to it.
  // Both lists fill the same area and start hidden, so the menu can show the one for the chosen
  // mode.
  Object* s = Screen(canvas, "LevelSelectionPanel");
  menu->levelSelectionPanel = s;
  Title(s, "SELECT LEVEL");
  Btn(s, "BackBttn", "BACK", a::TopLeft, {36, 24}, {170, 64}, kGrey)
      ->onClick.AddListener(menu, &MenuMngerScpt::BackFromLevelSelection);
  menu->CareerLevelsGO = LevelList("CareerLevels", menu->Careerlevels, 15, "CAREER");
  menu->DestructionLevelsGO =
      LevelList("DestructionLevels", menu->Destructionlevels, 10, "DESTRUCTION");
  // Legend of the three looks.
  const menu_art::Art& art = menu_art::Shared();
  Object* legend = UiNode(s, "Legend", a::Bottom, {0, -14}, {900, 44});
  legend->AddComponent<Image>(art.face, kShade);
  struct Key {
    std::shared_ptr<Texture> look;
    const char* text;
  };
  // These are the same textures that are given to the menu at the end, so the legend and the
  // buttons cannot drift apart when the art changes.
  const Key keysShown[4] = {{art.levelPassed, "PASSED"},
                            {art.levelCurrent, "PLAY"},
                            {art.levelAdUnlock, "UNLOCK BY AD"},
                            {art.adBadge, "PLAY ONCE BY AD"}};
  for (int i = 0; i < 4; ++i) {
    const float x = 20 + 220.0f * static_cast<float>(i);
    UiImage(legend, "Look", keysShown[i].look, a::Left, {x, -2}, {30, 30});
    UiText(legend, "Text", keysShown[i].text, a::Left, {x + 38, -3}, {180, 34}, 18, Color::White(),
           TextAnchor::MiddleLeft);
  }
  menu->WatchAdToUnlock = art.levelAdUnlock;
  menu->LevelUnLockSprite = art.levelPassed;
  menu->WatchAdToPlay = art.adBadge;
}

void MenuBuilder::Settings() {
  Object* d = Sheet(popups, "SettingPanel", {560, 380}, "SETTINGS", kGrey);
  Object* s = SheetOf(d);
  // Builds one ON/OFF line and writes its two tick objects straight into the menu fields passed by
  // reference. Each button has its own handler instead of one toggle, so pressing ON twice asks
  // for the same state twice.
  auto row = [&](const char* label, float y, void (MenuMngerScpt::*on)(),
                 void (MenuMngerScpt::*off)(), Ref<Object>& onTick, Ref<Object>& offTick) {
    UiText(s, label, label, a::TopLeft, {40, y}, {160, 64}, 28, kInk, TextAnchor::MiddleLeft)->bold =
        true;
    Button* bOn = Btn(s, std::string(label) + "On", "ON", a::TopLeft, {210, y}, {140, 64}, kGreen);
    bOn->onClick.AddListener(menu, on);
    Button* bOff = Btn(s, std::string(label) + "Off", "OFF", a::TopLeft, {370, y}, {140, 64}, kRed);
    bOff->onClick.AddListener(menu, off);
    Image* t1 = UiImage(&bOn->GameObject(), "Tick", menu_art::Shared().tick, a::TopRight, {10, -10},
                        {34, 34});
    // The ticks hang over the corners of their buttons and must not catch the tap.
    t1->raycastTarget = false;
    Image* t2 = UiImage(&bOff->GameObject(), "Tick", menu_art::Shared().tick, a::TopRight,
                        {10, -10}, {34, 34});
    t2->raycastTarget = false;
    t2->GameObject().SetActive(false);  // designed state: on
    onTick = &t1->GameObject();
    offTick = &t2->GameObject();
  };
  row("MUSIC", 100, &MenuMngerScpt::MusicButtnOn, &MenuMngerScpt::MusicButtnOff, menu->MusicOnTick,
      menu->MusicOffTick);
  row("SOUND", 190, &MenuMngerScpt::SoundBttnOn, &MenuMngerScpt::SoundBttnOff, menu->SoundOnTick,
      menu->SoundOffTick);
  Btn(s, "Close", "CLOSE", a::Bottom, {0, -24}, {220, 64}, kBlue)
      ->onClick.AddListener(menu, &MenuMngerScpt::ReturnFromSettingPanel);
  d->SetActive(false);
  menu->settingPanel = d;
}

void MenuBuilder::Quit() {
  Object* d = Sheet(popups, "QuitPanel", {520, 280}, "LEAVING?", kRed);
  UiText(SheetOf(d), "Text", "Do you really want to quit the game?", a::Center, {0, -10},
         {460, 70}, 26, kInk);
  Btn(SheetOf(d), "Yes", "YES", a::Bottom, {-120, -24}, {200, 64}, kRed)
      ->onClick.AddListener(menu, &MenuMngerScpt::YesQuit);
  Btn(SheetOf(d), "No", "NO", a::Bottom, {120, -24}, {200, 64}, kGreen)
      ->onClick.AddListener(menu, &MenuMngerScpt::DonotQuitGame);
  d->SetActive(false);
  menu->quitPanel = d;
}

void MenuBuilder::Achievements() {
  // Child 0 the sheet, child 1 the reward popup (a Text with a disabled Animator).
  Object* d = Sheet(popups, "AchievementPanel", {820, 640}, "ACHIEVEMENTS", kPurple);
  Object* s = SheetOf(d);
  const menu_art::Art& art = menu_art::Shared();
  // Seven entries: the bound has to agree with kAchievementTexts and with the menu's cash table.
  // The last row starts at 480 and ends at 538, which leaves space for CLOSE at the bottom of the
  // 640-high sheet.
  for (int i = 0; i < 7; ++i) {
    const float y = 84 + 66.0f * static_cast<float>(i);
    Object* row = UiNode(s, "Entry" + std::to_string(i), a::Top, {0, y}, {760, 58});
    row->AddComponent<Image>(art.face, Color{0.85f, 0.82f, 0.74f, 1});
    UiImage(row, "Medal", art.medal, a::Left, {10, -2}, {44, 44});
    UiText(row, "Text", main_menu::kAchievementTexts[static_cast<size_t>(i)], a::Left, {66, -3},
           {380, 50}, 22, kInk, TextAnchor::MiddleLeft);
    UiImage(row, "Coin", menu_art::Shared().coin, a::Left, {452, -2}, {28, 28});
    UiText(row, "Cash", std::to_string(MenuMngerScpt::kAchievementCash[i]), a::Left, {486, -3},
           {90, 50}, 22, kInk, TextAnchor::MiddleLeft)
        ->bold = true;
    // NOT YET is never handed to the menu and stays on. The other two states are built after it in
    // the same place and simply cover it when they are shown.
    UiText(row, "NotYet", "NOT YET", a::Right, {-14, -3}, {160, 50}, 20, {0.45f, 0.45f, 0.5f, 1});
    Button* claim = Btn(row, "Claim", "CLAIM", a::Right, {-10, -3}, {160, 48}, kGreen, 20);
    claim->onClick.AddListener(menu, &MenuMngerScpt::Claim, i);
    claim->GameObject().AddComponent<ButtonShine>();
    claim->GameObject().SetActive(false);
    // Has the same opaque colour as the row, so it hides NOT YET and looks like part of the line.
    // A see-through tint here would let the old text shine through.
    Object* tick = UiNode(row, "Claimed", a::Right, {-10, -3}, {160, 48});
    tick->AddComponent<Image>(art.face, Color{0.85f, 0.82f, 0.74f, 1});
    UiImage(tick, "Tick", art.tick, a::Left, {14, 0}, {36, 36});
    UiText(tick, "Text", "DONE", a::Left, {58, -2}, {90, 44}, 20, kGreen)->bold = true;
    tick->SetActive(false);
    // Both lists are filled once per row, so position i in each belongs to achievement i, the same
    // index the CLAIM button sends.
    menu->AchievementClaimBttn.push_back(&claim->GameObject());
    menu->AchievementTicks.push_back(tick);
  }
  CashBox(s, menu, a::BottomLeft, {28, -22});
  Btn(s, "Close", "CLOSE", a::Bottom, {0, -20}, {220, 60}, kBlue)
      ->onClick.AddListener(menu, &MenuMngerScpt::CloseAchievementPanel);

  // Added to the dimmer after the sheet, which makes it child 1 and draws it over the sheet. It
  // lies outside the sheet's own children, so it scales alone.
  Text* pop = UiText(d, "RewardPopup", "+0", a::Center, {0, -40}, {400, 120}, 80, kGold);
  pop->bold = true;
  auto* anim = pop->GameObject().AddComponent<Animator>();
  anim->controller = RewardPop();
  anim->SetEnabled(false);
  pop->GameObject().SetActive(false);
  d->SetActive(false);
  menu->AchievementPanel = d;
}

void MenuBuilder::Daily() {
  // The component sits on an object of its own, outside the popup canvas. The panel starts
  // switched off, and a component on it would be off as well and could not open it.
  Object* root = kit::Node(w, nullptr, "DailyReward");
  daily = root->AddComponent<DailyReward>();
  const main_menu::DailyRewardSettings& cfg = main_menu::kDailyReward;
  daily->selectTimeFrame = cfg.frame;
  daily->time = cfg.time;
  daily->selectIndicatorType = cfg.indicator;
  daily->autoOpenIfAvailable = cfg.autoOpen;
  daily->shiningSlideOnAvailable = cfg.shine;
  daily->lockedColor = {0.62f, 0.64f, 0.7f, 1};
  daily->claimedColor = kGreen;
  daily->activeColor = kGold;
  daily->nextToBeUnlockedColor = kBlue;
  const menu_art::Art& art = menu_art::Shared();
  // All four states share one card shape, so only the colours set above tell them apart, in
  // keeping with the Color indicator in the settings table.
  daily->activeSprite = daily->claimedSprite = daily->lockedSprite = daily->nextToBeUnlockedSprite =
      art.card;

  Object* d = Sheet(popups, "DailyRewardPanel", {860, 440}, "DAILY REWARD", kOrange);
  Object* s = SheetOf(d);
  UiText(s, "Hint", "Come back every day for a bigger reward!", a::Top, {0, 80}, {760, 36}, 22,
         kInk);
  // These are captions only and are not passed to the reward component. If the rewards change,
  // this row has to be changed with them.
  const char* amounts[7] = {"100", "200", "300", "500", "800", "1,000", "NEW SKIN"};
  for (int i = 0; i < 7; ++i) {
    Object* day = UiNode(s, "Day" + std::to_string(i), a::TopLeft,
                         {26 + 116.0f * static_cast<float>(i), 130}, {104, 150});
    day->AddComponent<Image>(art.card, daily->lockedColor);
    auto* b = day->AddComponent<Button>();
    // No day number is bound: the seven day buttons and CLAIM call the same handler, so the
    // component itself has to work out which day is due.
    b->onClick.AddListener(daily, &DailyReward::ClaimReward);
    UiText(day, "Day", "DAY " + std::to_string(i + 1), a::Top, {0, 8}, {100, 30}, 20)->bold = true;
    UiImage(day, "Icon", i == 6 ? art.gift : menu_art::Shared().coin, a::Center, {0, 2}, {52, 52})
        ->raycastTarget = false;
    UiText(day, "Amount", amounts[i], a::Bottom, {0, -8}, {100, 30}, i == 6 ? 16 : 20)->bold = true;
    auto* shine = day->AddComponent<ButtonShine>();
    // The shine is attached to each day but starts off, so no day glitters until it is switched
    // on.
    shine->SetEnabled(false);
    // Filled in day order: position 0 is the button reading DAY 1.
    daily->rewardButtons.push_back(b);
  }
  Button* claim = Btn(s, "ClaimBttn", "CLAIM", a::Bottom, {-130, -26}, {230, 70}, kGreen);
  claim->onClick.AddListener(daily, &DailyReward::ClaimReward);
  Button* close = Btn(s, "CloseBttn", "LATER", a::Bottom, {130, -26}, {200, 70}, kGrey);
  close->onClick.AddListener(daily, &DailyReward::ClosePanel);
  daily->claimButton = &claim->GameObject();
  daily->closeButton = &close->GameObject();
  d->SetActive(false);
  daily->dailyRewardPanel = d;

  // Made after the daily panel on the same canvas, so it appears over it. Its text starts empty,
  // and the component gets the label to fill in.
  Object* p = Sheet(popups, "RewardPopup", {560, 300}, "REWARD!", kGreen);
  daily->description = UiText(SheetOf(p), "Description", "", a::Center, {0, -10}, {500, 80}, 28,
                              kInk);
  daily->description->bold = true;
  Btn(SheetOf(p), "Ok", "COLLECT", a::Bottom, {0, -24}, {240, 64}, kGreen)
      ->onClick.AddListener(daily, &DailyReward::RewardPopupPanel);
  p->SetActive(false);
  daily->rewardPopup = p;
}

void MenuBuilder::RatingPopup() {
  Object* root = kit::Node(w, nullptr, "Rating");
  // As with the daily reward, the component lives outside its popup, so it keeps working while the
  // popup is hidden.
  rating = root->AddComponent<Rating>();
  const menu_art::Art& art = menu_art::Shared();
  rating->filled = art.starFull;
  rating->Empty = art.starEmpty;
  Object* d = Sheet(popups, "RateUs", {620, 380}, "RATE US", kGold);
  Object* s = SheetOf(d);
  UiText(s, "Text", "Enjoying Delta Croc? Tap a star!", a::Top, {0, 86}, {560, 40}, 26, kInk);
  Object* row = UiNode(s, "Stars", a::Center, {0, 10}, {520, 100});
  // The row opens with two stars full and three empty, the empty ones with a small sparkle. Stars
  // are numbered from 0, so a tap on the fifth sends 4.
  for (int i = 0; i < 5; ++i) {
    Object* star = UiNode(row, "Star" + std::to_string(i), a::Left,
                          {10 + 102.0f * static_cast<float>(i), 0}, {96, 96});
    star->AddComponent<Image>(i < 2 ? art.starFull : art.starEmpty);
    star->AddComponent<Button>()->onClick.AddListener(rating, &Rating::StarSelected, i);
    if (i >= 2) {
      Image* glow = UiImage(star, "Sparkle", nullptr, a::TopRight, {-4, 4}, {14, 14}, kGold);
      glow->raycastTarget = false;
    }
    // Written by subscript instead of appended, so the loop's bound must not exceed the size of
    // the component's Stars.
    rating->Stars[static_cast<size_t>(i)] = star;
  }
  auto* pulse = row->AddComponent<Animator>();
  pulse->controller = StarPulse();
  rating->StarAnimation = pulse;
  Button* rate = Btn(s, "RateBttn", "RATE", a::Bottom, {-130, -24}, {220, 64}, kGreen);
  rate->onClick.AddListener(rating, &Rating::RateUs);
  Button* close = Btn(s, "CloseBttn", "CLOSE", a::Bottom, {130, -24}, {200, 64}, kGrey);
  close->onClick.AddListener(rating, &Rating::CloseRateUs);
  rating->rateUsButton = &rate->GameObject();
  rating->CloseButton = &close->GameObject();
  // RATE and CLOSE both start hidden, so at first the popup offers nothing but the stars. The
  // component holds both buttons in order to reveal them.
  rate->GameObject().SetActive(false);
  close->GameObject().SetActive(false);
  d->SetActive(false);
  rating->rateUs = d;
}

void MenuBuilder::Loading() {
  Object* c = w.CreateObject("LoadingCanvas");
  auto* cover = c->AddComponent<Canvas>();
  // Above the popup canvas, which uses 10, so the cover hides the screens and any open popup.
  cover->sortingOrder = 100;
  cover->matchWidthOrHeight = 1;
  // Fully opaque and, unlike the screens and popups, not switched off here: it covers the menu
  // from the start, until the menu, which gets it below, takes it away.
  Panel* panel = UiPanel(c, "LoadingPanel", a::Center, {}, {4000, 4000}, {0.09f, 0.2f, 0.14f, 1});
  Object* p = &panel->GameObject();
  Object* mid = UiNode(p, "Middle", a::Center, {}, {900, 400});
  UiText(mid, "Name", "DELTA CROC", a::Center, {0, -70}, {800, 110}, 84, kGold)->bold = true;
  Text* loading = UiText(mid, "Loading", "LOADING...", a::Center, {0, 40}, {600, 50}, 30,
                         Color::White());
  // The caption swells to 1.12 in 0.6 s and the ping-pong takes it back in the same time, so a
  // full beat lasts 1.2 s.
  auto* pulse = loading->GameObject().AddComponent<Tween>();
  pulse->type = TweenType::Scale;
  pulse->to = {1.12f, 1.12f, 1};
  pulse->duration = 0.6f;
  pulse->ease = TweenEase::InOutQuad;
  pulse->loopType = LoopType::PingPong;
  UiText(mid, "Tip", "Tip: bite beasts, burn the crowd, and never stop moving.", a::Center,
         {0, 100}, {800, 40}, 22, {0.8f, 0.9f, 0.82f, 1});
  menu->loadingPanel = p;
}

// The order matters. The menu component must exist before any screen is built, the canvases before
// what hangs on them, and the level panel before its lists. Steps sharing a canvas are drawn in
// the order they are built.
void MenuBuilder::Run() {
  kit::AddAudioManagers(w);
  AddAdsManager(w);
  Camera3D();
  // The lake country's own ground, its lake beyond the stage; the scenery template adds the rest.
  lake::LandOptions land;
  // Both extras are left out because the lake is only looked at here. The water volumes would also
  // form a root of their own, so the move below would leave them behind at the origin.
  land.navigation = false;
  land.waterVolumes = false;
  // Moving the returned Ground object takes its children along, so grass, beach and water shift
  // together.
  lake::BuildLand(w, pal, land)->SetLocalPosition({0, 0, kLakeZ});
  Object* mgr = kit::Node(w, nullptr, "MenuManager");
  menu = mgr->AddComponent<MenuMngerScpt>();
  const menu_art::Art& art = menu_art::Shared();
  // Fills three parallel lists in skin order. GOLDEN becomes {600, true, 50, 55, 50}, the second
  // value telling that it has a price; MARSH, at 0, gets false.
  for (int i = 0; i < main_menu::kSkinCount; ++i) {
    const main_menu::SkinRow& row = main_menu::Skin(i);
    menu->BodyTxture.push_back(art.skinBody[static_cast<size_t>(i)]);
    menu->EyeTxture.push_back(art.skinEye[static_cast<size_t>(i)]);
    menu->CrocChecklock.push_back({row.price, row.price > 0, row.attack, row.speed, row.power});
  }
  // Handed over as the very materials the stage crocodiles wear, so the menu can dress them in a
  // skin by changing these two.
  menu->BodyMatt = pal.crocBody;
  menu->EyeMatt = pal.crocEye;
  menu->SceneEnviroment = Environment();
  menu->SkinSelect3DScene = SkinStage();
  menu->Menu3DScene = MenuStage();

  // The menus keep their full height on wide phone screens: the layout scales with the height
  // and the extra width goes to the sides.
  canvas = w.CreateObject("MenuCanvas");
  canvas->AddComponent<Canvas>()->matchWidthOrHeight = 1;
  // Popups get a canvas of their own at order 10, so they lie above whichever screen is open and
  // do not vanish when that screen is switched off.
  Object* popupCanvas = w.CreateObject("PopupCanvas");
  auto* pc = popupCanvas->AddComponent<Canvas>();
  pc->sortingOrder = 10;
  pc->matchWidthOrHeight = 1;
  popups = popupCanvas;
  MainScreen();
  SkinScreen();
  ModeScreen();
  LevelScreen();
  Settings();
  Quit();
  Achievements();
  Daily();
  RatingPopup();
  Loading();
}

}  // namespace

// The scope object lives until the function returns, so the cross-promotion icon is built inside
// it as well. The builder is dropped at the end; the listeners hold components or Ref handles,
// never the builder.
void BuildMainMenu(World& world) {
  World::BuildScope scope(world);
  MenuBuilder b(world);
  b.Run();
  BuildCrossPromoIcon(world);
}

}  // namespace dc
