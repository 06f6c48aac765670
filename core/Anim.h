// Animation state-machine parameter and state names the scenes set up and the components drive.
#pragma once

#include <string_view>

// Animation state-machine parameter and state names set up in the scenes.
namespace dc::anim_names {

/// Int on every creature: its behaviour pose.
inline constexpr std::string_view animState = "animState";
/// State on every creature, cross-faded to when it attacks.
inline constexpr std::string_view Attack = "Attack";
/// State on every creature, cross-faded to when it runs.
inline constexpr std::string_view Run = "Run";
/// Int on the crocodile: the move to play (4002 eat, 1002 jet-ski strike).
inline constexpr std::string_view Mode = "Mode";
/// Int on the crocodile, set to -1 shortly after Mode.
inline constexpr std::string_view ModeStatus = "ModeStatus";
/// Int on idling models: which idle clip, 1..3.
inline constexpr std::string_view IdleAnimation = "IdleAnimation";
/// Trigger on a treasure chest: opens it.
inline constexpr std::string_view Anima = "Anima";
/// Bool on the cross-promotion icon: plays its animation.
inline constexpr std::string_view Animate = "Animate";

}  // namespace dc::anim_names
