// The safe area: the part of a canvas clear of a phone's notch and home indicator and of any
// banner ad, and the component that keeps a screen or a popup inside it.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Rect.h"

namespace dc {

class Canvas;
class Object;
class RectTransform;
class Text;

/// Screen pixels a phone keeps for itself at each edge (notch, rounded corners, home indicator).
struct ScreenInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
  constexpr bool operator==(const ScreenInsets&) const = default;
};

namespace safe_area {

/// Sets the device's insets (pixels); the frontend calls it when the screen changes.
void SetDeviceInsets(ScreenInsets px);
/// The device's insets set last (none at start).
ScreenInsets DeviceInsets();
/// Replaces where the banners on screen are read from (pixel rectangles); an empty function
/// restores the default, the sandbox networks' visible banners.
void SetBannerSource(std::function<void(std::vector<Rect>&)> source);
/// The banners on screen now, pixel rectangles, appended to `out`.
void Banners(std::vector<Rect>& out);

/// The safe rectangle in canvas units of a `canvasSize` canvas drawn at `scale` pixels per unit:
/// the canvas minus the insets, minus a full-width strip over each banner (pixels) along the
/// top or the bottom half of the screen, `gap` units kept from the strip.
Rect Compute(Vec2 canvasSize, float scale, ScreenInsets insets, std::span<const Rect> banners,
             float gap);
/// The safe rectangle of `canvas` now (device insets and banners as set).
Rect OfCanvas(const Canvas& canvas, float gap);

}  // namespace safe_area

/// On an interface object: keeps it inside its canvas's safe area, and switches the pieces it
/// was given between their landscape and portrait places when the safe area is taller than wide.
///
/// Fill (a whole screen, directly under its canvas): the object becomes the safe area scaled so
/// that the design size (landscape or portrait) fits inside it: its size in its own units is
/// never smaller than the design's, so a layout that holds at the design size holds on every
/// screen. At the design size with no banner or inset it is exactly its canvas.
/// Centre (a popup's sheet): the object keeps its size, centred on the safe area, scaled down
/// (never up) until it fits with `gap` to spare.
/// Anchor (a lone piece such as a loading bar): the object keeps its anchored place, measured
/// from the safe area instead of its parent, scaled down until it fits across.
class SafeFrame : public Component {
 public:
  enum class Fit { Fill, Centre, Anchor };
  Fit fit = Fit::Fill;
  /// Fill: the smallest size in own units, landscape and portrait.
  Vec2 design{1280, 720};
  Vec2 portraitDesign{640, 1100};
  /// Canvas units kept from a banner's strip and, for Centre, from the safe area's edges.
  float gap = 8;

  /// Gives `rect` a portrait place: anchor (anchor, pivot), position, size (its current size
  /// when zero) and scale. Its current place is its landscape one.
  void AddPortrait(RectTransform* rect, Vec2 anchor, Vec2 pos, Vec2 size = {}, float scale = 1);
  /// Gives `o` a portrait place on the nearest SafeFrame above it (none: nothing happens).
  static void PortraitOf(Object* o, Vec2 anchor, Vec2 pos, Vec2 size = {}, float scale = 1);
  /// Gives the Centre object a portrait size of its own.
  void SetPortraitSize(Vec2 size);
  /// Gives a label a portrait font size of its own.
  void AddPortraitFont(Text* text, int size);
  /// Whether the portrait places hold now.
  bool Portrait() const { return portrait_ == 1; }

  /// Lays the object out for the current screen and banners at once.
  void Apply();
  /// Applies before the frame draws.
  void LateUpdate() override { Apply(); }

 private:
  struct Place {
    Ref<RectTransform> rect;
    Vec2 anchorMax, pivot;  // the landscape place's
    Vec2 anchor[2], pos[2], size[2];
    float scale[2];
  };
  struct Font {
    Ref<Text> text;
    int size[2];
  };
  void Put(const Place& place, int portrait);

  std::vector<Place> places_;
  std::vector<Font> fonts_;
  std::vector<Rect> banners_;
  Vec2 ownSize_[2]{};
  Vec2 builtPos_;
  bool hasOwnPortrait_ = false, sized_ = false;
  int portrait_ = -1;
};

}  // namespace dc
