// Small building blocks shared by the scene builders: nodes, primitive parts, palettes, sounds.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Creatures.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"

// Small building blocks shared by the scene builders: objects with a transform, primitive parts
// of compound models, the colour palette, the procedural textures and the synthesised sounds,
// and interface widgets laid out against the 1280x720 reference screen.
namespace dc {

class World;
class Object;
class Panel;
class Image;
class Button;

namespace kit {

/// An object under `parent` (a root of `world` when `parent` is null) at a local pose.
Object* Node(World& world, Object* parent, std::string name, Vec3 pos = {}, Vec3 euler = {},
             Vec3 scale = Vec3::One());

/// A primitive part of a compound model: an object with one MeshRenderer.
Object* Part(Object* parent, std::string name, PrimitiveShape shape,
             std::shared_ptr<Material> material, Vec3 pos, Vec3 scale, Vec3 euler = {});

/// A shape-mesh part of a compound model: an object with one MeshRenderer drawing the shared
/// `mesh`, at a local pose with a scale of `scale` (the mesh carries its own size).
Object* Shaped(Object* parent, std::string name, ShapeMeshPtr mesh,
               std::shared_ptr<Material> material, Vec3 pos, Vec3 euler = {},
               float scale = 1);

/// Pictures made in code; immutable, built once for the run and shared by every scene build.
struct Textures {
  std::shared_ptr<Texture> grass, sand, water, bark, leaves, rock, thatch, plank, crocSkin, crocEye,
      rivalSkin, rivalScarred, rivalPale, rivalDark, goldSkin, goldEye, jungleSkin, jungleEye,
      zebraStripes, charred, fur, flame, lockIcon, coin;
  /// The creature kinds' stand-in sprites, by QuestEnemy value (from the catalogue's swatches).
  std::vector<std::shared_ptr<Texture>> kindIcons;
};
/// The shared pictures.
const Textures& SharedTextures();
/// The stand-in sprite of Quest objective kind `kind`; the first kind's for a value outside it.
const std::shared_ptr<Texture>& KindIcon(QuestEnemy kind);

/// Sounds synthesised once for the run. Held as plain clip pointers because the components'
/// clip fields are declared so; the clips themselves never change.
struct Sounds {
  AudioClipPtr eat, bite, cluck, quack, squeak, scream, yell, bray, cry, alarm, growl, roar, splash,
      chime, engine;
};
/// The shared sounds.
const Sounds& SharedSounds();

/// The materials of one scene build (materials are mutable, so each build makes its own, apart
/// from the two crocodile skin materials kept across loads).
struct Palette {
  std::shared_ptr<Material> grass, sand, water, bark, leaves, darkLeaves, rock, thatch, hutWall,
      plank, fence, white, black, red, orange, yellow, pink, beak, chickenWhite, duckBrown,
      duckGreen, rabbitGrey, zebra, horse, skinLight, skinDark, shirtRed, shirtBlue, shirtYellow,
      trousers, swimCap, dogBrown, wolfGrey, gorilla, gorillaFace, rival, rivalEye, teeth, claw,
      jetskiRed, jetskiBlue, jetskiGreen, seat, gold, checkpoint, skinPad, charred, blood, glass,
      lily, flowerRed, flowerBlue, cloud, mountain, snow;
  /// The crocodile's body and eye materials, shared with the menu and kept across loads.
  std::shared_ptr<Material> crocBody, crocEye;
};
/// A palette for one build of `world`.
Palette MakePalette(World& world);

// Interface widgets. Positions are reference pixels from the anchor point of the parent
// (anchor (0, 0) top-left, (1, 1) bottom-right), +y down; `size` is the rectangle's size.

/// A laid-out interface object with no graphic.
Object* UiNode(Object* parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size);
/// A laid-out object stretched over its whole parent.
Object* UiFill(Object* parent, std::string name);
/// A coloured rectangle.
Panel* UiPanel(Object* parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size, Color color);
/// A label.
Text* UiText(Object* parent, std::string name, std::string text, Vec2 anchor, Vec2 pos, Vec2 size,
             int fontSize, Color color = Color::White(),
             TextAnchor alignment = TextAnchor::MiddleCenter);
/// A picture (or a plain colour without one) that can be partly filled.
Image* UiImage(Object* parent, std::string name, std::shared_ptr<Texture> sprite, Vec2 anchor,
               Vec2 pos, Vec2 size, Color tint = Color::White());
/// A button with a coloured face and a centred caption (child 0 when `label` is not empty).
Button* UiButton(Object* parent, std::string name, std::string label, Vec2 anchor, Vec2 pos,
                 Vec2 size, Color face, std::function<void()> onClick = {});

/// Reference-screen anchors.
namespace anchor {
inline constexpr Vec2 TopLeft{0, 0}, Top{0.5f, 0}, TopRight{1, 0}, Left{0, 0.5f},
    Center{0.5f, 0.5f}, Right{1, 0.5f}, BottomLeft{0, 1}, Bottom{0.5f, 1}, BottomRight{1, 1};
}  // namespace anchor

}  // namespace kit
}  // namespace dc
