// Labels that fit their boxes: a one-line box shrinks its label before wrapping it, a taller box
// wraps first and shrinks when the wrapped label is still too big.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/TextFit.h"

namespace dc {
namespace {

// A monospaced font: every character half as wide as the font is tall, bold a little wider.
float Mono(std::string_view s, bool bold, float px) {
  return static_cast<float>(s.size()) * px * (bold ? 0.55f : 0.5f);
}

std::vector<TextRun> Runs(std::string s, bool bold = false) { return {{std::move(s), {}, bold}}; }

TEST(TextFit, ShrinksToTheSmallestSizeThenWraps) {
  struct Case {
    const char* what;
    std::string text;
    float w, h, px, minPx;
    float wantPxAtMost, wantPxAtLeast;
    int wantLines;
  };
  const Case cases[] = {
      {"fits as built", "PLAY", 200, 60, 30, 18, 30, 30, 1},
      // 160 wide at 20 in a box 120 across and one line high: shrinks, stays one line.
      {"one-line box shrinks", "WATCH AD TO FILL", 120, 40, 20, 12, 15, 14, 1},
      // Shrinking alone cannot fit it above the smallest size: wraps at the smallest size.
      {"one-line box wraps at its floor", "WATCH AD TO FILL", 120, 40, 20, 18, 18, 18, 2},
      // A line break the text asks for stays, and a tall box keeps its size while that fits.
      {"tall box keeps its breaks", "LOCKED\nWin 3 Career levels", 290, 70, 22, 13, 22, 22, 2},
      {"tall box wraps at full size", "aaa bbb ccc ddd", 100, 200, 20, 12, 20, 20, 2},
      // One word wider than the box: it shrinks until the word fits.
      {"a word too wide shrinks", "ACHIEVEMENTS", 100, 100, 20, 10, 16.8f, 14, 1},
      // Wrapped, still taller than its box: smaller until it fits.
      {"too tall shrinks", "aaa bbb ccc ddd eee fff ggg hhh", 100, 60, 20, 8, 17, 15, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextFlow flow;
    FitText(Runs(c.text), c.w, c.h, c.px, c.minPx, Mono, flow);
    EXPECT_LE(flow.px, c.wantPxAtMost);
    EXPECT_GE(flow.px, c.wantPxAtLeast);
    EXPECT_EQ(flow.Lines(), c.wantLines);
    float widest = 0;
    for (float lw : flow.lineWidths) widest = std::max(widest, lw);
    EXPECT_LE(widest, c.w + 0.5f) << "every line inside the box";
    // Every character is laid out once, in order, spaces at the ends of wrapped lines apart.
    std::string back;
    for (const TextPiece& p : flow.pieces) back += c.text.substr(p.begin, p.end - p.begin);
    std::string want = c.text;
    std::erase(want, '\n');
    std::erase(back, ' ');
    std::erase(want, ' ');
    EXPECT_EQ(back, want);
  }
}

TEST(TextFit, BoldRunsAreMeasuredBold) {
  // The same text: regular fits across at 20, bold does not and shrinks.
  std::vector<TextRun> runs = {{"ABCDEFGHIJ", {}, true}};
  TextFlow flow;
  FitText(runs, 100, 30, 20, 10, Mono, flow);
  EXPECT_LT(flow.px, 20.0f);
  EXPECT_LE(flow.lineWidths[0], 100.5f);
  FitText(Runs("ABCDEFGHIJ"), 100, 30, 20, 10, Mono, flow);
  EXPECT_EQ(flow.px, 20.0f);
}

TEST(TextFit, ColourRunsStayReadableOnTheirBacking) {
  auto luma = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
  const Color dark{0.05f, 0.08f, 0.1f, 0.72f}, light{0.95f, 0.93f, 0.86f, 1};
  const Color markupGreen{0, 0x80 / 255.0f, 0, 1};
  struct Case {
    Color ink, ground;
    bool changes;
  };
  const Case cases[] = {
      {markupGreen, dark, true},         // the objective's number on the hint's backing
      {Color::White(), dark, false},     // already readable
      {Color{1, 1, 0.6f, 1}, light, true},  // pale yellow on a light sheet darkens
      {Color{0.1f, 0.12f, 0.16f, 1}, light, false},
  };
  for (const Case& c : cases) {
    const Color got = ReadableOn(c.ink, c.ground);
    EXPECT_GE(std::abs(luma(got) - luma(c.ground)), 0.45f - 1e-4f);
    EXPECT_EQ(got.a, c.ink.a);
    if (!c.changes) {
      EXPECT_EQ(got, c.ink);
    }
  }
  // The green stays green: its green channel still leads.
  const Color g = ReadableOn(markupGreen, dark);
  EXPECT_GT(g.g, g.r + 0.2f);
  EXPECT_GT(g.g, g.b + 0.2f);
}

}  // namespace
}  // namespace dc
