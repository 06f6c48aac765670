/*
 * Checks with GoogleTest how the UI widgets turn inputs into displayed state: clamped image and
 * slider values, screen rectangles from anchors, and styled text runs from markup. The widget and
 * layout tests build objects in a World, set component fields directly, then read back the result.
 * The markup tests mostly feed strings to ParseRichText and compare whole run lists, while the
 * last one goes through a Text label. Screen size is static state shared between tests, so the
 * layout fixture resets it after each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace dc {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(ImageFill, ClampsToUnitRange) {
  struct Case {
    float set, expected;
  };
  // NaN compares unequal to everything, so a plain min/max clamp may let it through or pick either
  // bound. The table pins it to 0, while the infinities land on the nearer bound.
  for (Case c : std::vector<Case>{{0.25f, 0.25f},
                                  {0, 0},
                                  {1, 1},
                                  {-0.5f, 0},
                                  {1.7f, 1},
                                  {kNaN, 0},
                                  {kInf, 1},
                                  {-kInf, 0}}) {
    Image image;
    image.SetFillAmount(c.set);
    EXPECT_EQ(image.FillAmount(), c.expected) << "set " << c.set;
  }
}

TEST(SliderValue, ClampsIntoItsRangeAndMovesTheFill) {
  struct Case {
    float min, max, set, value, normalized;
  };
  // In the last row min equals max, so 9 clamps to 5 and the normalized value would be 0/0. The
  // expected result is 0, which keeps NaN out of the fill's anchor.
  for (Case c : std::vector<Case>{{0, 1, 0.4f, 0.4f, 0.4f},
                                  {0, 1, 1.5f, 1, 1},
                                  {0, 1, -2, 0, 0},
                                  {0, 1, kNaN, 0, 0},  // health / zero full health
                                  {0, 100, 25, 25, 0.25f},
                                  {5, 5, 9, 5, 0}}) {
    World world;
    Object* bar = world.CreateObject("HealthSystem");
    Object* fill = world.CreateObject("Fill", bar);
    auto* fillRect = fill->AddComponent<RectTransform>();
    auto* slider = bar->AddComponent<Slider>();
    slider->minValue = c.min;
    slider->maxValue = c.max;
    slider->fillRect = fillRect;
    slider->SetValue(c.set);
    // Exact comparison works here because clamping returns either the input or a bound. The
    // normalized value comes from a division, such as 25 / 100 = 0.25, so it gets a float
    // tolerance.
    EXPECT_EQ(slider->Value(), c.value) << "set " << c.set;
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), c.normalized) << "set " << c.set;
    EXPECT_FLOAT_EQ(fillRect->anchorMax.x, c.normalized) << "the fill follows the value";
  }
}

// Layout against the 1280x720 reference at other screen sizes.
class LayoutTest : public ::testing::Test {
 protected:
  // Without this, a later test would inherit the size set by the previous one.
  void TearDown() override { Screen::Set(1280, 720, ScreenOrientation::LandscapeLeft); }
  // Anchors and pivot are fractions with y growing downwards, so {1, 1} is bottom-right. Position
  // and size are in reference pixels, and the size is added to the span between the anchors: zero
  // on a stretched axis means exactly that span. The world owns the returned component.
  RectTransform* Add(Object* parent, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size) {
    auto* rt = world.CreateObject("r", parent)->AddComponent<RectTransform>();
    rt->anchorMin = aMin;
    rt->anchorMax = aMax;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
  }
  World world;
};

TEST_F(LayoutTest, AnchorsPivotsAndScaleAtTwiceTheReference) {
  // Both axes are exactly doubled, so the canvas scale is 2 whichever axis it matches.
  Screen::Set(2560, 1440, ScreenOrientation::LandscapeLeft);
  Object* root = world.CreateObject("GameCanvas");
  root->AddComponent<Canvas>();
  // Bottom-right corner button, pivot at its own bottom-right, 20 px in from both edges.
  RectTransform* corner = Add(root, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50});
  // A top bar stretched across the width, 80 high.
  RectTransform* bar = Add(root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80});
  // A child filling the left half of the bar, its object scaled by half about its centre.
  RectTransform* half = Add(&bar->GameObject(), {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  half->GameObject().SetLocalScale({0.5f, 0.5f, 1});

  // The right edge is 2560 - 20 * 2 = 2520, and the width is 100 * 2 = 200, so x is 2320, or 2560
  // - 240.
  EXPECT_EQ(corner->ScreenRect(), (Rect{2560 - 240, 1440 - 140, 200, 100}));
  EXPECT_EQ(bar->ScreenRect(), (Rect{0, 0, 2560, 160}));
  // Unscaled, the child covers 1280x160 with its centre at (640, 80). Halving about that centre
  // gives 640x80 starting at (320, 40).
  EXPECT_EQ(half->ScreenRect(), (Rect{320, 40, 640, 80}));
}

TEST_F(LayoutTest, OtherAspectStretchesAcrossTheRealScreen) {
  Screen::Set(1280, 1024, ScreenOrientation::LandscapeLeft);  // taller than the reference
  Object* root = world.CreateObject("GameCanvas");
  auto* canvas = root->AddComponent<Canvas>();
  // Matching height instead would scale by 1024 / 720, about 1.42, and change the bottom
  // rectangle.
  canvas->matchWidthOrHeight = 0;  // scale with width: 1 screen pixel per reference pixel
  RectTransform* full = Add(root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  RectTransform* bottom = Add(root, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {200, 100});
  EXPECT_EQ(full->ScreenRect(), (Rect{0, 0, 1280, 1024}));
  EXPECT_EQ(bottom->ScreenRect(), (Rect{540, 924, 200, 100}));
}

struct MarkupCase {
  const char* name;
  std::string input;
  std::vector<TextRun> runs;
};

TEST(RichTextMarkup, GoodAndBrokenInput) {
  const Color w = Color::White();
  const Color red{1, 0, 0, 1};
  const Color green = Color::FromRGBA8(0, 128, 0);
  // Tags that fail to parse or pair up stay in the text literally, and neighbouring text of the
  // same style forms a single run. In the crossed case, </b> meets an open colour and stays
  // literal, </color> then closes the colour, and the leading <b> is left unclosed, so it is
  // literal and not bold.
  const std::vector<MarkupCase> cases{
      {"empty", "", {}},
      {"plain", "LEVEL COMPLETE", {{"LEVEL COMPLETE", w, false}}},
      {"named colour",
       "Get<color=green> 12  </color>DESTRUCTION POINTS",
       {{"Get", w, false}, {" 12  ", green, false}, {"DESTRUCTION POINTS", w, false}}},
      {"nested hex with alpha",
       "<color=#FF0000>a<color=#00FF0080>b</color>c</color>",
       {{"a", red, false}, {"b", Color::FromRGBA8(0, 255, 0, 128), false}, {"c", red, false}}},
      {"bold around colour",
       "<b>x<color=red>y</color></b>z",
       {{"x", w, true}, {"y", red, true}, {"z", w, false}}},
      {"tag names and quotes ignore case", "<COLOR=\"Red\">x</Color>", {{"x", red, false}}},
      {"unclosed", "<color=red>abc", {{"<color=red>abc", w, false}}},
      {"close without open", "a</color>b</b>", {{"a</color>b</b>", w, false}}},
      {"bad hex", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", w, false}}},
      {"bad length", "<color=#FF000>x</color>", {{"<color=#FF000>x</color>", w, false}}},
      {"unknown name", "<color=reddish>x</color>", {{"<color=reddish>x</color>", w, false}}},
      {"unknown tag", "<i>x</i>", {{"<i>x</i>", w, false}}},
      {"stray <", "a < b <b>c</b>", {{"a < b ", w, false}, {"c", w, true}}},
      {"double <", "<<b>x</b>", {{"<", w, false}, {"x", w, true}}},
      {"unterminated tag", "5 <color=red", {{"5 <color=red", w, false}}},
      {"crossed tags", "<b><color=red>x</b></color>", {{"<b>", w, false}, {"x</b>", red, false}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseRichText(c.input), c.runs) << c.name;
}

TEST(RichTextMarkup, DeepNestingIsBoundedAndShownAsText) {
  // Must exceed kMaxRichTextDepth, otherwise no literal closing tags remain and the second run
  // disappears.
  const int n = 20000;
  std::string input;
  for (int i = 0; i < n; ++i) input += "<b>";
  input += "x";
  for (int i = 0; i < n; ++i) input += "</b>";
  std::vector<TextRun> runs = ParseRichText(input);
  // The outer kMaxRichTextDepth pairs are markup; everything deeper is literal.
  std::string opens, closes;
  for (int i = kMaxRichTextDepth; i < n; ++i) opens += "<b>", closes += "</b>";
  ASSERT_EQ(runs.size(), 2u);
  // Opening tags past the limit are literal text inside the bold run. The first closing tags after
  // "x" end the accepted pairs, so the surplus ones fall outside as plain text.
  EXPECT_EQ(runs[0].text, opens + "x");
  EXPECT_TRUE(runs[0].bold);
  EXPECT_EQ(runs[1].text, closes);
  EXPECT_FALSE(runs[1].bold);
}

TEST(RichTextMarkup, LabelAlphaFadesMarkupColoursToo) {
  Text label("<color=#FF0000>+50</color> pts");
  label.color = {1, 1, 1, 1};
  label.SetAlpha(0.5f);
  const auto& runs = label.Runs();
  ASSERT_EQ(runs.size(), 2u);
  // The markup red is opaque, so its alpha of 1 times the label's 0.5 gives 0.5.
  EXPECT_FLOAT_EQ(runs[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(runs[1].color.a, 0.5f);
  // The flag is assigned directly after runs were already produced, so the next Runs() call has to
  // notice the change and return the raw string, tags included.
  label.richText = false;
  ASSERT_EQ(label.Runs().size(), 1u) << "the cache follows the flag";
  EXPECT_EQ(label.Runs()[0].text, label.text);
}

}  // namespace
}  // namespace dc
