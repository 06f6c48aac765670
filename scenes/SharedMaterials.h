// Names of the materials the scenes share through the world's material library.
#pragma once

#include <string_view>

// Names of the materials that scenes share through the world's MaterialLibrary. The two
// crocodile skin materials are kept across loads: the menu puts the chosen skin's textures on
// them and every play scene draws its crocodile with them.
namespace dc::shared_materials {

/// The crocodile's body material (main texture = the skin's body texture).
inline constexpr std::string_view CrocodileBody = "CrocodileBody";
/// The crocodile's eye material (main texture = the skin's eye texture).
inline constexpr std::string_view CrocodileEye = "CrocodileEye";

}  // namespace dc::shared_materials
