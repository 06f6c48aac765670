// Pictures drawn in code for the menus: rounded button faces, stars, padlock, tick, medal, gift,
// and the eight crocodile skins' body and eye textures. Built once for the run and shared.
#pragma once

#include <array>
#include <memory>

namespace dc {

class Texture;

namespace menu_art {

/// The menus' pictures. Faces are white (tinted by the image colour) with a darker lip at the
/// bottom, so a tinted button reads as raised.
struct Art {
  std::shared_ptr<Texture> face, card, round, coin, starFull, starEmpty, padlock, tick, medal, gift,
      adBadge, levelPassed, levelCurrent, levelAdUnlock, levelAdPlay;
  /// Body and eye textures of the eight skins, in skin order.
  std::array<std::shared_ptr<Texture>, 8> skinBody, skinEye;
};

/// The shared pictures.
const Art& Shared();

}  // namespace menu_art
}  // namespace dc
