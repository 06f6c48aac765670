// The image: a texture with horizontal, vertical or radial fill.
#pragma once

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/VectorGlyph.h"

namespace dc {

/// An interface picture app/ draws as vector shapes, so the game names an icon without
/// drawing it. Pictures of the game's own things come as a VectorGlyph instead.
enum class UiIcon {
  None,
  Coin,
  Heart,
  Fire,
  Bite,
  Zoom,
  Pause,
  Lock,
  Clock,
  Star,
};

/// How an image's fill amount cuts it.
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// A picture (or a plain colour without a sprite) that can be partly filled: progress bars,
/// stat bars, timers.
class Image : public Graphic {
 public:
  /// A white rectangle, fully filled.
  Image() = default;
  /// An image showing `sprite` tinted by `tint`.
  explicit Image(std::shared_ptr<Texture> sprite, Color tint = Color::White())
      : sprite(std::move(sprite)) {
    color = tint;
  }

  /// Drawn instead of the sprite when set, tinted by `color`, fitted square in the rectangle.
  UiIcon icon = UiIcon::None;
  /// Drawn instead of the sprite (and of `icon`) when set, the same way: the game's own picture.
  std::shared_ptr<const VectorGlyph> glyph;
  /// May be empty: the rectangle is drawn in `color`.
  std::shared_ptr<Texture> sprite;
  /// Direction of the fill cut.
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
  /// 2 top, 3 left (where the sweep starts).
  int fillOrigin = 0;
  /// Radial sweep direction.
  bool fillClockwise = true;
  /// Fit the sprite inside the rectangle keeping its width/height ratio.
  bool preserveAspect = false;

  /// 0..1; 1 shows the whole image.
  float FillAmount() const { return fillAmount_; }
  /// Clamps to 0..1 (NaN reads 0), so a bar never over- or under-fills.
  void SetFillAmount(float amount);

  /// The part left visible by the fill, as a fraction of the rectangle (y down); the whole
  /// unit rectangle for Radial360, whose wedge app/ cuts itself.
  Rect FillFraction() const;
  /// Where the picture goes inside `rect`: `rect` itself, or the centred fit when
  /// preserveAspect is set and a sprite is present.
  Rect DrawRect(Rect rect) const;

 private:
  float fillAmount_ = 1;
};

}  // namespace dc
