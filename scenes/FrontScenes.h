// The scenes around play: the splash with the consent popup, the level-complete and
// level-failed screens, and the quit scene.
#pragma once

namespace dc {

class World;

/// "Splash": title art, the loading bar, the tap to continue and the consent popup.
void BuildSplash(World& world);
/// "LvlCompScene": the won level's reward, the mode's bonus panel and the three exits.
void BuildLvlCompScene(World& world);
/// "LvlFailScene": the lost level's screen with menu, replay and more games.
void BuildLvlFailScene(World& world);
/// "QuitScene": ends the application at once.
void BuildQuitScene(World& world);

}  // namespace dc
