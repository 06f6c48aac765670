// The text element: string, size, alignment, colour runs.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace dc {

/// Where a label's text sits in its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// A text label. With richText set, colour and bold markup is drawn as styled runs (see
/// ParseRichText); broken markup shows as typed. Labels do not catch taps by default.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  /// A label showing `s`.
  explicit Text(std::string s) : text(std::move(s)) { raycastTarget = false; }

  /// The label, markup included.
  std::string text;
  /// Height of a line in reference pixels (scaled with the canvas).
  int fontSize = 14;
  /// Placement of the text block in the rectangle.
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Parse colour and bold markup; false shows the text as typed.
  bool richText = true;
  /// A label too big for its rectangle shrinks down to this size (reference pixels) before it
  /// wraps; 0: six tenths of fontSize.
  int minFontSize = 0;
  /// The whole label in bold.
  bool bold = false;
  /// A rounded backing behind the laid-out lines (alpha 0: none), so the text reads on any ground.
  Color backdrop{0, 0, 0, 0};

  /// The runs to draw for the current text, colour and flags; cached until one of them changes.
  const std::vector<TextRun>& Runs() const;

 private:
  mutable std::vector<TextRun> runs_;
  mutable std::string runsText_;
  mutable Color runsColor_;
  mutable bool runsRich_ = false, runsBold_ = false, runsValid_ = false;
};

}  // namespace dc
