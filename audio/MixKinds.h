// Which kind of sound each of the game's clips is, for measuring the mix by kind.
#pragma once

#include <string>
#include <string_view>

namespace dc::mix_kinds {

/// The kinds the mix is balanced by.
inline constexpr std::string_view Music = "music";
inline constexpr std::string_view Ambience = "ambience";
inline constexpr std::string_view Prey = "prey";
inline constexpr std::string_view Effects = "effects";

/// The kind of the clip named `clip`: the music loops, jingles and the splash's sting are music;
/// the world's loops are ambience; creatures' voices are prey; everything else is an effect.
std::string KindOf(std::string_view clip);

}  // namespace dc::mix_kinds
