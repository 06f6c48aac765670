// The autoplayer's walk through the front of the game: the splash and the main menu's screens,
// up to the chosen Career level on the level map.
#pragma once

#include <string>

namespace dc {

class World;

/// Walks the menus as a player would, with taps routed by the interface: at the splash it
/// accepts the consent popup and taps to continue; in the main menu it waits out the loading
/// cover, closes the daily reward, taps Play, Select (the skin on show), Career and the chosen
/// level's button on the map. It does nothing in other scenes, so it can run beside the play
/// bot for a whole run.
class MenuPilot {
 public:
  /// `careerLevel` is the level to choose; a negative value takes the highest unlocked one.
  explicit MenuPilot(int careerLevel = -1) : level_(careerLevel) {}
  /// Call after every frame.
  void AfterFrame(World& world);
  /// The chosen level's button was tapped in the current menu visit.
  bool Launched() const { return launched_; }
  /// Why the walk cannot go on (the chosen level is locked); empty while it can.
  const std::string& Problem() const { return problem_; }
  /// The level the pilot chooses (resolved once the level map is reached).
  int Level() const { return level_; }

  /// Game seconds the pilot leaves between two taps, and after a scene opens.
  static constexpr double kPause = 0.5;

 private:
  bool Tap(World& world, const char* name);

  int level_;
  std::string scene_;
  double sceneStart_ = 0;
  double lastTap_ = -1e9;
  bool launched_ = false;
  std::string problem_;
};

}  // namespace dc
