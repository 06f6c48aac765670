// Object tags the game tests.
#pragma once

#include <string_view>

// Object tags the game tests. Tags are case-sensitive.
namespace dc::tags {

/// Default tag of an object that was given none.
inline constexpr std::string_view Untagged = "Untagged";
/// Prey caught by the mouth (chickens, ducks, rabbits, zebras, people, freed jet-ski riders).
inline constexpr std::string_view SmallEnemy = "SmallEnemy";
/// Large beasts (gorillas, dogs, wolves, enemy crocodiles): the only victims of the bite.
inline constexpr std::string_view Enemy = "Enemy";
/// Jet-skis, struck by the mouth.
inline constexpr std::string_view Jetski = "Jetski";
/// Trigger volume of a waypoint; a fleeing or retreating creature stops there.
inline constexpr std::string_view Waypoint = "Waypoint";
/// Water volume; a danger beast that touches one retreats.
inline constexpr std::string_view Water = "Water";
/// Checkpoint zone along a level.
inline constexpr std::string_view checkpoint = "checkpoint";
/// Treasure-chest zone.
inline constexpr std::string_view chest = "chest";
/// Temporary-skin offer zone.
inline constexpr std::string_view skinchanger = "skinchanger";
/// Animal bodies, the player's crocodile among them.
inline constexpr std::string_view Animal = "Animal";

}  // namespace dc::tags
