// The menu's small rendered pictures: each skin on a crocodile, each mode card's scene.
#pragma once

#include "scenes/Creatures.h"

namespace dc {

class Image;

namespace menu_previews {

/// Asks for skin `skin`'s picture on `image`: a crocodile wearing that skin's textures (its own
/// material copies), in three-quarter view, clipped round. The image keeps its sprite (the flat
/// swatch) until a renderer draws the picture, so a headless build shows the swatch.
void SkinPicture(const cast::Cast& cast, int skin, Image& image);
/// Asks for the Career card's picture on `image`: the crocodile by the water with prey.
void CareerPicture(const cast::Cast& cast, Image& image);
/// Asks for the Destruction card's picture on `image`: the crocodile among breakable props.
/// Hidden while the card's lock overlay stands.
void DestructionPicture(const cast::Cast& cast, Image& image);
/// Asks for the Quest card's picture on `image`: the crocodile in a clearing among beasts and
/// prey. Hidden while the card's lock overlay stands.
void QuestPicture(const cast::Cast& cast, Image& image);

}  // namespace menu_previews
}  // namespace dc
