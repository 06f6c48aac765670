// Flowing a label's runs into its box and the size that makes it fit: shrink first, then wrap.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/ui/RichText.h"

namespace dc {

/// The width in screen pixels of `text` drawn at `px` (bold or not); the frontend measures with
/// its font.
using TextMeasure = std::function<float(std::string_view text, bool bold, float px)>;

/// One word or space of a flowed label: characters [begin, end) of run `run`, its left edge in
/// its line and its width, screen pixels.
struct TextPiece {
  size_t run = 0, begin = 0, end = 0;
  float x = 0, width = 0;
  int line = 0;
};

/// A label flowed into its box at a size: the pieces and each line's width.
struct TextFlow {
  float px = 0;
  std::vector<TextPiece> pieces;
  std::vector<float> lineWidths;
  /// A word wider than the box (it overflows whatever the wrapping).
  bool wordTooWide = false;
  int Lines() const { return static_cast<int>(lineWidths.size()); }
};

/// A line's height for a font size.
inline constexpr float kLineSpacing = 1.15f;

/// Flows `runs` into a `width` wide box at `px`: words wrap at the width, a newline always
/// breaks, spaces that end a line do not count toward its width.
void FlowText(const std::vector<TextRun>& runs, float width, float px, const TextMeasure& measure,
              TextFlow& out);

/// Flows `runs` into a `width` x `height` box at the largest size from `px` down to `minPx` that
/// fits. A box one line high keeps the label on its lines: it shrinks until the widest line
/// fits, and only at `minPx` wraps. A taller box wraps at `px` and shrinks while the wrapped
/// label is too tall or a word too wide. At `minPx` the label is drawn as it flows.
void FitText(const std::vector<TextRun>& runs, float width, float height, float px, float minPx,
             const TextMeasure& measure, TextFlow& out);

/// `ink` made to read on `ground`: lightened on a dark ground, darkened on a light one, until
/// their brightness differs by at least `contrast` (0..1); its hue and alpha are kept as far as
/// that allows. A dark green colour run on a label's dark backing comes out a lighter green.
Color ReadableOn(Color ink, Color ground, float contrast = 0.45f);

}  // namespace dc
