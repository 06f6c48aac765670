// The main menu's builder, shared by the files that build its screens: colours, widgets and the
// builder's steps. Private to the MainMenu* files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/scene/Ref.h"
#include "scenes/Creatures.h"
#include "scenes/SceneKit.h"

namespace dc {

class World;
class Object;
class Button;
class Text;
class MenuMngerScpt;
class DailyReward;
class Rating;
struct AnimatorController;

namespace menu_build {

using namespace kit;
namespace a = kit::anchor;

inline const Color kInk{0.1f, 0.12f, 0.16f, 1};
inline const Color kSheet{0.96f, 0.94f, 0.88f, 0.97f};
inline const Color kShade{0.05f, 0.08f, 0.12f, 0.72f};
inline const Color kGreen{0.28f, 0.74f, 0.3f, 1};
inline const Color kOrange{0.96f, 0.55f, 0.14f, 1};
inline const Color kBlue{0.22f, 0.52f, 0.92f, 1};
inline const Color kRed{0.86f, 0.24f, 0.2f, 1};
inline const Color kPurple{0.55f, 0.36f, 0.86f, 1};
inline const Color kGold{1, 0.78f, 0.18f, 1};
inline const Color kGrey{0.5f, 0.53f, 0.58f, 1};
inline const Color kTeal{0.15f, 0.62f, 0.62f, 1};

/// Where the lake country's lake lies from the menu's stage (the stage stands on the meadow
/// south of its beach, the camera looking north across the water).
inline constexpr float kLakeZ = 46;

/// Level-map position of button `i` of `count` on a `map` sized map, in reference pixels from
/// its top-left: a path that winds left to right, then back, `perRow` to a row, under the
/// map's caption; rows share the height, so any count fits.
Vec2 MapSpot(int i, int count, Vec2 map, int perRow);
/// Side of a level button on the map.
inline constexpr float kMapButton = 90;
/// A raised button: the rounded face tinted `face`, a bold caption (30 or 22 px by height when
/// `fontSize` is 0), press feedback from the tint.
Button* Btn(Object* parent, std::string name, std::string label, Vec2 anchorPoint, Vec2 pos,
            Vec2 size, Color face, int fontSize = 0);
/// A popup over a dimmed screen: returns the dimmer (the object to show and hide); its child 0
/// is the sheet (SheetOf).
Object* Sheet(Object* canvas, std::string name, Vec2 size, std::string title, Color band);
/// The sheet of a popup made by Sheet.
Object* SheetOf(Object* dimmer);
/// The wallet box: a coin and the amount, registered as one of the menu's cash labels.
void CashBox(Object* parent, MenuMngerScpt* menu, Vec2 anchorPoint, Vec2 pos);
/// A whole-canvas screen, hidden until the menu shows it.
Object* Screen(Object* canvas, std::string name);
/// A screen's title band at the top centre (in portrait, under the back button).
Text* Title(Object* screen, std::string text);
/// Gives `o` a portrait place on the screen or sheet it belongs to (its nearest SafeFrame).
void Portrait(Object* o, Vec2 anchorPoint, Vec2 pos, Vec2 size = {}, float scale = 1);
/// Gives the popup made by Sheet a portrait size of its own (its title band follows).
void SheetPortrait(Object* dimmer, Vec2 size);

/// Idle clips of the crocodile on show, chosen by "IdleAnimation" 1..3.
std::shared_ptr<const AnimatorController> ShowCrocodileAnimator();
/// A lock's opening: it swells, then shrinks away.
std::shared_ptr<const AnimatorController> LockOpening();
/// The achievement popup: pops up, holds, sinks away.
std::shared_ptr<const AnimatorController> RewardPop();
/// The rating stars' attract animation: the whole row breathes.
std::shared_ptr<const AnimatorController> StarPulse();

/// Builds the scene step by step; each step is defined in the file of its screen.
struct MenuBuilder {
  World& w;
  kit::Palette pal;
  cast::Cast cast;
  MenuMngerScpt* menu = nullptr;
  DailyReward* daily = nullptr;
  Rating* rating = nullptr;
  Object* canvas = nullptr;
  Object* popups = nullptr;

  explicit MenuBuilder(World& world)
      : w(world), pal(kit::MakePalette(world)), cast{world, pal, nullptr, {}} {}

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

}  // namespace menu_build
}  // namespace dc
