// Look-only helpers of the play interface: icons that follow their sprite, the health readout
// and the layout switch between wide and narrow (portrait) screens.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"

namespace dc {

class Text;
class Slider;
class Texture;
class RectTransform;
class Canvas;

/// One picture the interface knows how to draw (an interface icon or a game glyph), with the
/// plural name of what it stands for.
struct IconName {
  std::shared_ptr<Texture> sprite;
  UiIcon icon = UiIcon::None;
  std::shared_ptr<const VectorGlyph> glyph;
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
  /// On a narrow screen the canvas is drawn small: no label under it is smaller than this
  /// (reference pixels), so every text stays legible; 0 keeps every size.
  int narrowMinFont = 0;

  /// Adds a piece whose narrow place is `narrowPos` at `narrowSize` (its current size when
  /// zero); the wide place is where it is now.
  void Add(RectTransform* rect, Vec2 narrowPos, Vec2 narrowSize = {});
  /// A label with a narrow-screen size of its own (above the floor).
  void AddFont(Text* text, int narrowSize);
  /// Applies the places and label sizes for the current screen. On a narrow screen a label's
  /// box is never wider than the canvas (less a margin), so a long line wraps on screen
  /// instead of running off both sides.
  void LateUpdate() override;

 private:
  struct Font {
    Ref<Text> text;
    int wide = 0, narrow = 0;
  };
  std::vector<Font> fonts_;  // every label under the canvas, found at the first switch
  std::vector<Font> own_;    // labels with their own narrow size
  bool fontsFound_ = false;
  int mode_ = -1;
  float width_ = -1;  // the canvas width the places were last applied for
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
  /// Moves the resting place (canvas units, +y down); set by ControlsClearance.
  Vec2 restOffset;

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

/// One play control as the clearance sees it: its rectangle (canvas units, top-left origin,
/// +y down) and its group; a group moves as one.
struct ControlBox {
  Rect rect;
  int group = 0;
};

/// How far each control must move (canvas units, +y down) so that no control overlaps a banner
/// in `banners` (canvas units) and every control stays `gap` inside a canvas of `size`. A group
/// under or over a banner it meets across moves up (bottom banner) or down (top banner) by the
/// most any of its members needs; then back inside the canvas. Results are per control, in order.
std::vector<Vec2> ClearControls(std::span<const ControlBox> controls, std::span<const Rect> banners,
                                Vec2 size, float gap);

/// On the play canvas: keeps the play controls (the stick, fire, bite, zoom and what goes with
/// them) clear of any banner ad on screen and inside the screen, by moving them from the places
/// they were built at.
class ControlsClearance : public Component {
 public:
  /// The canvas the controls are on (their parent; anchors are read against it).
  Ref<Canvas> canvas;
  /// Canvas units kept between a control and a banner or the screen's edge.
  float gap = 12;
  /// Fills the screen rectangles (pixels) of the banners on screen; left empty, the sandbox
  /// networks' banners are asked, four times a second.
  std::function<void(std::vector<Rect>&)> banners;

  /// Below this canvas width (reference pixels) the narrow places given to Add hold.
  float narrowBelow = 1000;

  /// Adds a control built at its place; `thumb` when it is the move stick's ring.
  void Add(RectTransform* rect, int group, StickThumb* thumb = nullptr);
  /// Adds a control with a place of its own on a narrow (portrait) screen.
  void AddWithNarrow(RectTransform* rect, int group, Vec2 narrowPlace);
  /// Moves the controls for this frame's screen and banners.
  void LateUpdate() override;

 private:
  struct Control {
    Ref<RectTransform> rect;
    Ref<StickThumb> thumb;
    Vec2 base;
    int group;
    bool hasNarrow = false;
    Vec2 narrow;
  };
  std::vector<Control> controls_;
  std::vector<Rect> shown_;      // banners on screen, pixels
  std::vector<Rect> scaled_;     // the same in canvas units
  std::vector<ControlBox> boxes_;
  std::vector<Rect> lastShown_;  // what the controls were last laid out for
  Vec2 lastSize_{-1, -1};
  size_t laid_ = 0;
  double polledAt_ = -1e9;
};

}  // namespace dc
