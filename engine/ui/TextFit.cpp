// Flowing a label into its box, and the size at which it fits.
#include "engine/ui/TextFit.h"

#include <algorithm>
#include <cmath>

namespace dc {
namespace {
// Cuts styled runs into words, spaces and lines, and searches for a font size at which they fit a
// box; a separate helper shifts a colour's brightness away from its ground. FitText calls FlowText
// once for each size it tries, and each call rebuilds the same TextFlow, so the result is the last
// size flowed. Width comparisons allow half a pixel, so rounding in the measure does not force a
// wrap.
bool IsSpace(char c) { return c == ' ' || c == '\t'; }
}  // namespace

Color ReadableOn(Color ink, Color ground, float contrast) {
  auto luma = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
  const float li = luma(ink), lg = luma(ground);
  Color out = ink;
  if (lg < 0.5f) {
    const float want = std::min(1.0f, lg + contrast);
    if (li >= want) return ink;
    // The weights add up to 1, so mixing in white by t raises the brightness to exactly `want`:
    // ink 0.2 on ground 0.1 with contrast 0.45 wants 0.55, and t is 0.35 / 0.8 = 0.4375.
    const float t = li < 1 ? (want - li) / (1 - li) : 0;
    out = {ink.r + (1 - ink.r) * t, ink.g + (1 - ink.g) * t, ink.b + (1 - ink.b) * t, ink.a};
  } else {
    const float want = std::max(0.0f, lg - contrast);
    if (li <= want) return ink;
    // One factor on all three channels scales the brightness by the same factor and keeps their
    // ratios.
    const float k = li > 0 ? want / li : 0;
    out = {ink.r * k, ink.g * k, ink.b * k, ink.a};
  }
  return out;
}

void FlowText(const std::vector<TextRun>& runs, float width, float px, const TextMeasure& measure,
              TextFlow& out) {
  out.px = px;
  out.pieces.clear();
  // An empty label still has one line, of width 0.
  out.lineWidths.assign(1, 0.0f);
  out.wordTooWide = false;
  int line = 0;
  float x = 0;
  for (size_t r = 0; r < runs.size(); ++r) {
    const std::string& s = runs[r].text;
    size_t p = 0;
    while (p < s.size()) {
      if (s[p] == '\n') {
        out.lineWidths[static_cast<size_t>(line)] = x;
        out.lineWidths.push_back(0);
        ++line;
        x = 0;
        ++p;
        continue;
      }
      size_t end = p;
      const bool space = IsSpace(s[p]);
      if (space)
        while (end < s.size() && IsSpace(s[end])) ++end;
      else
        while (end < s.size() && !IsSpace(s[end]) && s[end] != '\n') ++end;
      // A piece never spans two runs: a word whose colour changes midway is measured as two
      // pieces, and a line may break between them.
      const float ww = measure(std::string_view(s).substr(p, end - p), runs[r].bold, px);
      if (!space && ww > width + 0.5f) out.wordTooWide = true;
      // A word already at the start of its line stays there even when too wide; wrapping it would
      // only leave an empty line.
      if (!space && x > 0 && x + ww > width + 0.5f) {
        while (!out.pieces.empty() && out.pieces.back().line == line &&
               IsSpace(runs[out.pieces.back().run].text[out.pieces.back().begin])) {
          x -= out.pieces.back().width;
          out.pieces.pop_back();
        }
        out.lineWidths[static_cast<size_t>(line)] = x;
        out.lineWidths.push_back(0);
        ++line;
        x = 0;
      }
      // Spaces at the start of any line but the first are dropped, after a newline too.
      if (!(space && x == 0 && line > 0)) {
        out.pieces.push_back({r, p, end, x, ww, line});
        x += ww;
      }
      p = end;
    }
  }
  out.lineWidths[static_cast<size_t>(line)] = x;
}

void FitText(const std::vector<TextRun>& runs, float width, float height, float px, float minPx,
             const TextMeasure& measure, TextFlow& out) {
  minPx = std::min(minPx, px);
  // Decided once from the starting size, so shrinking does not turn the box into a two-line one.
  // At px 20 the limit is 46, and a box 40 high holds one line.
  const bool oneLineBox = height < 2 * kLineSpacing * px;
  float size = px;
  for (int tries = 0; tries < 12; ++tries) {
    // A one-line box is tried without wrapping: its lines as typed must fit across.
    FlowText(runs, oneLineBox && size > minPx ? 1e9f : width, size, measure, out);
    float widest = 0;
    for (float w : out.lineWidths) widest = std::max(widest, w);
    const float tall = static_cast<float>(out.Lines()) * kLineSpacing * size;
    const bool fits = widest <= width + 0.5f && !out.wordTooWide &&
                      (oneLineBox || tall <= height + 0.5f);
    if (fits || size <= minPx) break;
    // The next size: straight to the width's need when that is known, at least a small step.
    float next = size * 0.92f;
    // At size 20, a widest line of 160 in a width of 100 asks for 12.5, below the small step's
    // 18.4, and skips the sizes between.
    if (oneLineBox && widest > 0) next = std::min(next, size * width / widest);
    size = std::max(minPx, std::floor(next * 4) / 4);
  }
  if (oneLineBox && out.px <= minPx) {
    // At the smallest size a label still too wide wraps in its box.
    float widest = 0;
    for (float w : out.lineWidths) widest = std::max(widest, w);
    if (widest > width + 0.5f) FlowText(runs, width, minPx, measure, out);
  }
}

}  // namespace dc
