// Which kind of sound each of the game's clips is, for measuring the mix by kind.
#include "audio/MixKinds.h"

#include <array>

namespace dc::mix_kinds {

std::string KindOf(std::string_view clip) {
  static constexpr std::array<std::string_view, 5> kMusic = {
      "music_calm", "music_action", "jingle_complete", "jingle_fail", "sting"};
  static constexpr std::array<std::string_view, 3> kAmbience = {"wind", "birds", "water"};
  static constexpr std::array<std::string_view, 10> kPrey = {
      "cluck", "quack", "squeak", "scream", "yell", "bray", "growl", "roar", "cry", "engine"};
  for (std::string_view m : kMusic)
    if (clip == m) return std::string(Music);
  for (std::string_view a : kAmbience)
    if (clip == a) return std::string(Ambience);
  for (std::string_view p : kPrey)
    if (clip == p) return std::string(Prey);
  return std::string(Effects);
}

}  // namespace dc::mix_kinds
