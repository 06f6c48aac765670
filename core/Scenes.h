// Names of the game's scenes.
#pragma once

#include <string_view>

// Names of the game's scenes. Every load replaces the whole current scene.
namespace dc::scene_names {

/// The first scene, started at launch: the consent popup.
inline constexpr std::string_view Splash = "Splash";
/// The main menu.
inline constexpr std::string_view MainMenu = "MainMenu";
/// Career play (mode 2) and Quest play (every other mode).
inline constexpr std::string_view CareerAndQuestMode = "CareerAndQuestMode";
/// Destruction play.
inline constexpr std::string_view DestructionMode = "DestructionMode";
/// The reduced stand-alone Career play; loaded only by its own replay.
inline constexpr std::string_view CareerMode = "CareerMode";
/// The level-complete scene.
inline constexpr std::string_view LvlCompScene = "LvlCompScene";
/// The level-failed scene.
inline constexpr std::string_view LvlFailScene = "LvlFailScene";
/// Ends the application as soon as it loads.
inline constexpr std::string_view QuitScene = "QuitScene";
/// Only compared with the active scene's name; no scene of this name is ever loaded.
inline constexpr std::string_view QuestMode = "QuestMode";

}  // namespace dc::scene_names
