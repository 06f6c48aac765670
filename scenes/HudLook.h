// Look-only helpers of the play interface: icons that follow their sprite, the health readout
// and the layout switch between wide and narrow (portrait) screens.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace dc {

class Text;
class Slider;
class Texture;
class RectTransform;
class Canvas;

/// One picture the interface knows how to draw, with the plural name of what it stands for.
struct IconName {
  std::shared_ptr<Texture> sprite;
  UiIcon icon = UiIcon::None;
  std::string name;
};

/// On an Image whose sprite the game swaps (a level's target kind, a quest's picture): draws
/// the matching vector icon instead and names the kind on `caption`.
class SpriteIcon : public Component {
 public:
  /// The picture followed; left empty, the Image on this object.
  Ref<Image> image;
  /// Receives the kind's name (may be empty).
  Ref<Text> caption;
  /// Sprite to icon table, shared.
  std::shared_ptr<const std::vector<IconName>> table;

  /// Takes the Image on this object when none was set.
  void Awake() override;
  /// Follows a changed sprite.
  void LateUpdate() override;

 private:
  const Texture* seen_ = nullptr;
  bool first_ = true;
};

/// On the health bar: the value in figures, the fill's colour from green to red, and a heart
/// that beats while health is low.
class HealthReadout : public Component {
 public:
  Ref<Slider> bar;
  Ref<Image> fill;
  Ref<Text> value;
  Ref<Object> heart;
  /// Below this share of health the heart beats.
  float lowShare = 0.3f;

  /// Updates the figures, colour and beat.
  void LateUpdate() override;

 private:
  int shown_ = -1;
};

/// On a canvas root: moves interface pieces between their wide-screen and narrow-screen
/// (portrait) places when the canvas is narrower than `narrowBelow` reference pixels.
class HudLayout : public Component {
 public:
  /// One piece: where it goes on a wide and on a narrow screen.
  struct Place {
    Ref<RectTransform> rect;
    Vec2 widePos, wideSize, narrowPos, narrowSize;
  };
  std::vector<Place> places;
  /// The canvas whose width decides.
  Ref<Canvas> canvas;
  float narrowBelow = 1000;

  /// Adds a piece whose narrow place is `narrowPos` at `narrowSize` (its current size when
  /// zero); the wide place is where it is now.
  void Add(RectTransform* rect, Vec2 narrowPos, Vec2 narrowSize = {});
  /// Applies the places for the current screen.
  void LateUpdate() override;

 private:
  int mode_ = -1;
};

/// On the move stick's ring: while a finger drags in the stick area (lower left) the ring sits
/// where the drag began and the knob follows the finger, clamped to the stick's reach; at rest
/// the ring waits in its place with the knob centred. Looks only: CrocInput reads the drag.
class StickThumb : public Component {
 public:
  /// The ring (this object's rectangle) and its knob.
  Ref<RectTransform> ring;
  Ref<RectTransform> knob;
  /// Screen pixels of drag for a full stick, as CrocInput counts them.
  float stickRange = 90;

  /// Remembers the ring's resting place.
  void Start() override;
  /// Follows the stick finger.
  void LateUpdate() override;

 private:
  Vec2 rest_;
  Vec2 restAnchor_;
  Vec2 origin_;
  int finger_ = -1;
};

}  // namespace dc
