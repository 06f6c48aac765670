// Colour markup in interface texts, split into runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace dc {

/// A piece of a label drawn in one style.
struct TextRun {
  /// The characters of the run, markup removed.
  std::string text;
  /// Final colour (the markup colour with the label alpha applied).
  Color color;
  /// Inside <b>, or a bold label.
  bool bold = false;
  /// Exact comparison.
  bool operator==(const TextRun&) const = default;
};

/// Opening tags nested deeper than this show as literal text.
inline constexpr int kMaxRichTextDepth = 16;

/// Splits a label into styled runs. Understood markup: <color=#RRGGBB>, <color=#RRGGBBAA>,
/// <color=#RGB>, <color=#RGBA>, <color=name> (optionally quoted; names as in ParseMarkupColor),
/// </color>, <b>, </b>, nested. A markup colour's alpha is multiplied by `baseColor`'s so a fading
/// label fades whole. Anything else — an unknown tag or colour, a stray '<', an opening tag that
/// is never closed, a closing tag that closes nothing, nesting beyond kMaxRichTextDepth — shows
/// as literal text. Adjacent runs of one style are merged; empty input gives no runs. Linear in
/// the input length.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor = Color::White(),
                                   bool baseBold = false);

/// Parses "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name (aqua, black, blue, brown,
/// cyan, darkblue, fuchsia, green, grey, gray, lightblue, lime, magenta, maroon, navy, olive,
/// orange, purple, red, silver, teal, white, yellow), case-insensitive. False for anything else.
bool ParseMarkupColor(std::string_view value, Color& out);

}  // namespace dc
