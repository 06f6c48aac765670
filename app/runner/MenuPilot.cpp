// The menu walk of the autoplayer.
#include "app/runner/MenuPilot.h"

#include "core/Keys.h"
#include "core/Scenes.h"
#include "engine/scene/World.h"
#include "engine/services/Prefs.h"
#include "engine/ui/UiSystem.h"

namespace dc {

// Looks the object up by name on each call. When it is not found, lastTap_ stays as it was, so the
// caller can try another name at once or the same one next frame.
bool MenuPilot::Tap(World& world, const char* name) {
  Object* o = world.FindByName(name);
  if (!o) return false;
  world.GetSystem<UiSystem>().TapCentre(*o);
  lastTap_ = world.GetTime().gameTime;
  return true;
}

void MenuPilot::AfterFrame(World& world) {
  const double now = world.GetTime().gameTime;
  // A change of scene restarts the pause and clears launched_, but problem_ stays, so a locked
  // level ends the walk for good.
  if (world.ActiveSceneName() != scene_) {
    scene_ = world.ActiveSceneName();
    sceneStart_ = now;
    launched_ = false;
  }
  if (!problem_.empty() || launched_) return;
  if (now - sceneStart_ < kPause || now - lastTap_ < kPause) return;

  if (scene_ == scene_names::Splash) {
    if (!Tap(world, "AcceptButton")) Tap(world, "TapToContinue");
    return;
  }
  if (scene_ != scene_names::MainMenu) return;
  // Screens change behind the loading cover; popups sit over the screen they opened on.
  if (world.FindByName("LoadingPanel")) return;
  if (world.FindByName("DailyRewardPanel")) {
    Tap(world, "CloseBttn");
    return;
  }
  if (world.FindByName("MenuPanel")) {
    Tap(world, "PlayBttn");
  } else if (world.FindByName("SkinSelectionPanel")) {
    Tap(world, "SkinselctBttn");
  } else if (world.FindByName("ModeSelectionPanel")) {
    Tap(world, "CareerMode");
  } else if (world.FindByName("CareerLevels")) {
    const int unlocked = Prefs::GetInt(keys::CareerLevelLocked);
    // A negative choice is settled once, here; later visits to the map keep that level even if
    // more have been unlocked.
    if (level_ < 0) level_ = unlocked;
    if (level_ > unlocked) {
      problem_ = "Career level " + std::to_string(level_) +
                 " is locked (the highest unlocked is " + std::to_string(unlocked) + ")";
      return;
    }
    // With level_ 3 this taps "Level3". If that button is not found, launched_ stays false and the
    // next frame tries again.
    launched_ = Tap(world, ("Level" + std::to_string(level_)).c_str());
  }
}

}  // namespace dc
