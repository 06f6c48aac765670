// The creatures' interface icons, drawn as vector glyphs: one picture per objective kind.
#pragma once

#include <memory>

#include "engine/ui/VectorGlyph.h"

// Flat shapes with a dark rim, one look for all; app/ paints them in the icon's square.
namespace dc::creature_art {

/// The chicken icon, built on first use and never changed.
std::shared_ptr<const VectorGlyph> Chicken();
/// The duck icon, built on first use and never changed.
std::shared_ptr<const VectorGlyph> Duck();
/// The rabbit icon, built on first use and never changed.
std::shared_ptr<const VectorGlyph> Rabbit();
/// The zebra icon, built on first use and never changed.
std::shared_ptr<const VectorGlyph> Zebra();
/// The person icon, built on first use and never changed.
std::shared_ptr<const VectorGlyph> Human();
/// The crocodile icon, built on first use and never changed.
std::shared_ptr<const VectorGlyph> Crocodile();
/// The wolf icon, built on first use and never changed.
std::shared_ptr<const VectorGlyph> Wolf();
/// The gorilla icon, built on first use and never changed.
std::shared_ptr<const VectorGlyph> Gorilla();
/// The dog icon, built on first use and never changed.
std::shared_ptr<const VectorGlyph> Dog();

}  // namespace dc::creature_art
