// The play interface's look helpers: the soft edge of the land, the portrait layout switch, icons
// that follow the game's pictures, the health readout and the play controls' layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/creature/DamageReceiver.h"
#include "engine/input/Screen.h"
#include "engine/services/ads/SandboxAds.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/scene/Object.h"
#include "play/GameManager.h"
#include "core/CreatureArt.h"
#include "scenes/HudLook.h"
#include "scenes/PlayInterface.h"
#include "scenes/Terrain.h"

namespace dc {
namespace {

// Checks the slowdown at the land's edge and the interface's layout, icon and health components by
// setting their inputs, stepping a World and reading back rects, text and icons. The HudLookTest
// cases assemble small canvases by hand, while the PlayControlsLayout cases take the whole
// interface from ui::Build. Screen is global state, so a test sets the size before stepping, and
// 1280 by 720 is put back afterwards. Overlap uses strict comparisons, so rectangles that merely
// share an edge, such as 0 to 10 and 10 to 20, count as apart.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(EaseAtEdge, OnlyTheWayOutFadesOverTheLastMetres) {
  const float margin = 3, soft = 8;
  const float limit = terrain::kHalfSize - margin;
  struct Case {
    Vec3 at, move, want;
  };
  // The outward part of the move is scaled by the distance left to the limit over the belt's
  // width. Four metres short gives 4 / 8 = 0.5. In the last case 2 / 8 = 0.25 turns -1 into -0.25,
  // while x keeps its 0.5 because the position is mid-field on that axis. Two metres beyond would
  // give -0.25, which has to be held at 0 or the crocodile would be pushed back.
  const Case cases[] = {
      {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}},                       // mid-field: untouched
      {{limit - 20, 0, 0}, {1, 0, 1}, {1, 0, 1}},              // short of the soft belt
      {{limit - 4, 0, 0}, {1, 0, 0}, {0.5f, 0, 0}},            // half-way through it
      {{limit, 0, 0}, {1, 0, 0}, {0, 0, 0}},                   // at the margin: no further
      {{limit + 2, 0, 0}, {1, 0, 0}, {0, 0, 0}},               // beyond it: never negative
      {{limit, 0, 0}, {-1, 0, 0}, {-1, 0, 0}},                 // heading back in
      {{limit, 0, 0}, {0, 0, 1}, {0, 0, 1}},                   // along the edge
      {{0, 0, -(limit - 2)}, {0.5f, 0, -1}, {0.5f, 0, -0.25f}},  // the south edge, diagonal
  };
  for (const Case& c : cases) {
    const Vec3 got = terrain::EaseAtEdge(c.at, c.move, margin, soft);
    EXPECT_NEAR(got.x, c.want.x, 1e-4f) << c.at.x << "," << c.at.z;
    EXPECT_NEAR(got.z, c.want.z, 1e-4f) << c.at.x << "," << c.at.z;
  }
  // A belt of zero width must not lead to a division by zero; the move comes back whole, even at
  // the limit.
  EXPECT_EQ(terrain::EaseAtEdge({limit, 0, 0}, {1, 0, 0}, margin, 0).x, 1.0f) << "no belt";
}

class HudLookTest : public ::testing::Test {
 protected:
  // Restoring the screen in the destructor also covers a test that leaves early on a failed
  // ASSERT.
  ~HudLookTest() override { Screen::Set(1280, 720, ScreenOrientation::LandscapeLeft); }
  Object* NewCanvas() {
    Object* o = world.CreateObject("Canvas");
    o->AddComponent<Canvas>();
    return o;
  }
  // The position and size set here are the wide-screen ones that HudLayout has to return to.
  RectTransform* NewRect(Object* parent, Vec2 pos, Vec2 size) {
    Object* o = world.CreateObject("Piece", parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
  }
  World world;
};

TEST_F(HudLookTest, LayoutMovesPiecesOnNarrowScreensAndBack) {
  Object* canvas = NewCanvas();
  RectTransform* bar = NewRect(canvas, {0, 14}, {340, 56});
  RectTransform* hint = NewRect(canvas, {0, 82}, {640, 34});
  auto* layout = canvas->AddComponent<HudLayout>();
  layout->canvas = canvas->GetComponent<Canvas>();
  // Add receives only the narrow placement, so the wide one has to come from the piece's own rect.
  layout->Add(bar, {30, 14}, {236, 56});
  layout->Add(hint, {0, 292});  // keeps its size

  Screen::Set(1280, 720, ScreenOrientation::LandscapeLeft);
  world.Step(1 / 60.0f);
  EXPECT_EQ(bar->sizeDelta.x, 340);
  Screen::Set(480, 720, ScreenOrientation::Portrait);  // 786 reference pixels across
  world.Step(1 / 60.0f);
  EXPECT_EQ(bar->anchoredPosition.x, 30);
  EXPECT_EQ(bar->sizeDelta.x, 236);
  EXPECT_EQ(hint->anchoredPosition.y, 292);
  EXPECT_EQ(hint->sizeDelta.x, 640);
  // A wide size other than the first one shows that the return depends on the screen being wide,
  // not on one exact resolution.
  Screen::Set(2340, 1080, ScreenOrientation::LandscapeLeft);
  world.Step(1 / 60.0f);
  EXPECT_EQ(bar->anchoredPosition.x, 0);
  EXPECT_EQ(bar->sizeDelta.x, 340);
  EXPECT_EQ(hint->anchoredPosition.y, 82);
}

// A long objective line on a phone held upright wraps on screen instead of running off it.
TEST_F(HudLookTest, ANarrowLabelIsNeverWiderThanTheCanvas) {
  Object* canvas = NewCanvas();
  RectTransform* line = NewRect(canvas, {0, 82}, {640, 34});
  line->GameObject().AddComponent<Text>();
  RectTransform* panel = NewRect(canvas, {0, 0}, {900, 300});  // not a label: left as given
  auto* layout = canvas->AddComponent<HudLayout>();
  layout->canvas = canvas->GetComponent<Canvas>();
  layout->Add(line, {0, 292}, {700, 60});
  layout->Add(panel, {0, 0}, {900, 300});
  Screen::Set(390, 844, ScreenOrientation::Portrait);
  world.Step(1 / 60.0f);
  const float across = canvas->GetComponent<Canvas>()->CanvasSize().x;
  // Without this the 700 asked for would fit anyway and the check below would prove nothing.
  ASSERT_LT(across, 700);
  // The label is cut to the canvas width less 24, while the panel, which has no Text, stays at 900
  // even though that is wider than the canvas.
  EXPECT_FLOAT_EQ(line->sizeDelta.x, across - 24);
  EXPECT_EQ(panel->sizeDelta.x, 900);
  // The canvas is now 786 across, and 786 - 24 = 762 leaves room for the full 700. The width must
  // therefore come from the size given to Add, not from the value cut down a step earlier.
  Screen::Set(480, 720, ScreenOrientation::Portrait);  // still narrow, wide enough for the line
  world.Step(1 / 60.0f);
  EXPECT_EQ(line->sizeDelta.x, 700);
}

TEST_F(HudLookTest, IconAndNameFollowTheSpriteTheGamePuts) {
  // All four textures share one white pixel, so the table cannot tell them apart by their content.
  const uint8_t pixel[4] = {255, 255, 255, 255};
  auto chicken = Texture::FromRGBA(1, 1, pixel, "chicken"),
       duck = Texture::FromRGBA(1, 1, pixel, "duck"), coin = Texture::FromRGBA(1, 1, pixel, "coin"),
       other = Texture::FromRGBA(1, 1, pixel, "x");
  Object* canvas = NewCanvas();
  Object* iconObject = &NewRect(canvas, {}, {40, 40})->GameObject();
  auto* image = iconObject->AddComponent<Image>(chicken);
  Text* caption = NewRect(canvas, {}, {100, 20})->GameObject().AddComponent<Text>();
  auto* follow = iconObject->AddComponent<SpriteIcon>();
  follow->caption = caption;
  follow->table = std::make_shared<const std::vector<IconName>>(std::vector<IconName>{
      {chicken, UiIcon::None, creature_art::Chicken(), "CHICKENS"},
      {duck, UiIcon::None, creature_art::Duck(), "DUCKS"},
      {coin, UiIcon::Coin, nullptr, "CASH"}});

  world.Step(1 / 60.0f);
  EXPECT_EQ(image->glyph, creature_art::Chicken());
  EXPECT_EQ(caption->text, "CHICKENS");
  image->sprite = duck;
  world.Step(1 / 60.0f);
  EXPECT_EQ(image->glyph, creature_art::Duck());
  EXPECT_EQ(caption->text, "DUCKS");
  image->sprite = coin;  // an interface icon replaces the glyph, not drawn over it
  world.Step(1 / 60.0f);
  EXPECT_EQ(image->icon, UiIcon::Coin);
  EXPECT_EQ(image->glyph, nullptr);
  // This texture is not in the table, so the coin set a frame earlier must be cleared as well, or
  // it would stay over the new picture.
  image->sprite = other;  // a picture with no icon shows as itself
  world.Step(1 / 60.0f);
  EXPECT_EQ(image->icon, UiIcon::None);
  EXPECT_EQ(image->glyph, nullptr);
}

TEST_F(HudLookTest, HealthReadoutShowsTheFiguresAndBeatsWhenLow) {
  Object* canvas = NewCanvas();
  Object* barObject = &NewRect(canvas, {}, {200, 30})->GameObject();
  auto* bar = barObject->AddComponent<Slider>();
  Text* value = NewRect(canvas, {}, {200, 30})->GameObject().AddComponent<Text>();
  Object* heart = &NewRect(canvas, {}, {50, 50})->GameObject();
  auto* readout = barObject->AddComponent<HealthReadout>();
  readout->bar = bar;
  readout->value = value;
  readout->heart = heart;

  bar->SetValue(0.8f);
  world.Step(1 / 60.0f);
  EXPECT_EQ(value->text, "80");
  EXPECT_EQ(heart->LocalScale().x, 1.0f);
  bar->SetValue(0.2f);
  // The scale rises and falls, so a single frame could catch the heart at rest. Keeping the
  // largest value over 40 frames, about two thirds of a second, catches the beat.
  float biggest = 0;
  for (int i = 0; i < 40; ++i) {
    world.Step(1 / 60.0f);
    biggest = std::max(biggest, heart->LocalScale().x);
  }
  EXPECT_EQ(value->text, "20");
  EXPECT_GT(biggest, 1.05f) << "the heart beats while health is low";
  // Zero is also low health, so it needs its own case: the heart must stop and return to exactly
  // its normal size, whatever point of the beat it had reached.
  bar->SetValue(0);
  world.Step(1 / 60.0f);
  EXPECT_EQ(value->text, "0");
  EXPECT_EQ(heart->LocalScale().x, 1.0f) << "no beat once it is over";
}

// The play controls as built for every play scene, on the screens phones have, with and without
// a banner ad: none under the banner, none off the screen, none over another.
TEST(PlayControlsLayout, ClearOfTheBannerAndInsideEveryScreen) {
  struct Screenful {
    int w, h;
    const char* what;
  };
  const Screenful screens[] = {{1024, 768, "4:3"},        {1280, 720, "16:9"},
                               {2340, 1080, "19.5:9"},    {2520, 1080, "21:9"},
                               {480, 720, "portrait 2:3"}, {1080, 2340, "portrait tall"},
                               {720, 1280, "portrait 9:16"}};
  struct Banner {
    const char* what;
    bool shown;
    ads::AdPosition position;
  };
  const Banner banners[] = {{"no banner", false, ads::AdPosition::Bottom},
                            {"bottom banner", true, ads::AdPosition::Bottom},
                            {"bottom-left banner", true, ads::AdPosition::BottomLeft},
                            {"bottom-right banner", true, ads::AdPosition::BottomRight}};
  // These must match the object names in the built interface; a renamed control fails the lookup
  // below instead of being skipped.
  const char* controls[] = {"MoveStick", "FireBttn", "AttackBttn", "ZoomButton", "PauseButton",
                            "HealthSystem"};
  for (const Screenful& sc : screens)
    for (const Banner& bn : banners) {
      SCOPED_TRACE(std::string(sc.what) + ", " + bn.what);
      // Set before Build, so the interface is made for this screen from the start.
      Screen::Set(sc.w, sc.h,
                  sc.w > sc.h ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait);
      World w;
      Object* croc = w.CreateObject("Croc");
      // The empty references are enough here, since only the placement of the controls is
      // examined.
      ui::PlayInterface play = ui::Build(w, Ref<GameManager>(), croc, Ref<DamageReceiver>());
      // The banner is never shown; it only supplies the rectangle that an ad of this position
      // would cover on this screen.
      ads::SandboxBanner banner{"unit", {}, bn.position};
      const Rect bannerRect = banner.ScreenRect(static_cast<float>(sc.w), static_cast<float>(sc.h));
      auto* clearance = play.gameCanvas->GetComponent<ControlsClearance>();
      ASSERT_NE(clearance, nullptr);
      // Stands in for the real list of banners. The lambda holds bn and bannerRect by reference,
      // so the World may be stepped only while this pass of the loop lasts.
      clearance->banners = [&](std::vector<Rect>& out) {
        if (bn.shown) out.push_back(bannerRect);
      };
      // Placement is read after two frames, so that a shift made in the first one and picked up in
      // the second is included.
      w.Step(1 / 60.0);
      w.Step(1 / 60.0);
      std::vector<std::pair<const char*, Rect>> placed;
      for (const char* name : controls) {
        Object* o = play.gameCanvas->Find(name);
        ASSERT_NE(o, nullptr) << name;
        const Rect r = o->GetComponent<RectTransform>()->ScreenRect();
        placed.push_back({name, r});
        EXPECT_GE(r.x, 0) << name;
        EXPECT_GE(r.y, 0) << name;
        EXPECT_LE(r.x + r.width, static_cast<float>(sc.w)) << name;
        EXPECT_LE(r.y + r.height, static_cast<float>(sc.h)) << name;
        if (bn.shown) {
          EXPECT_FALSE(Overlap(r, bannerRect)) << name << " under the banner";
        }
      }
      // Starting j after i compares each pair once: 15 pairs for the six controls.
      for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j)
          EXPECT_FALSE(Overlap(placed[i].second, placed[j].second))
              << placed[i].first << " over " << placed[j].first;
    }
  Screen::Set(1280, 720, ScreenOrientation::LandscapeLeft);
}

TEST(PlayControlsLayout, PortraitLabelsKeepALegibleSizeAndWideOnesComeBack) {
  Screen::Set(480, 720, ScreenOrientation::Portrait);
  World w;
  Object* croc = w.CreateObject("Croc");
  ui::PlayInterface play = ui::Build(w, Ref<GameManager>(), croc, Ref<DamageReceiver>());
  Text* zoom = play.zoomButton->Find("Caption")->GetComponent<Text>();
  // Taken before the first step, so it is the size the interface was built with, although the
  // screen is already portrait.
  const int wide = zoom->fontSize;
  // The canvas scale here is about 480 / 786 = 0.61, so a size of 19 comes to some 11.6 screen
  // pixels, under the 12 required below. A caption built below 20 therefore has to be enlarged,
  // which gives the final check something to undo.
  ASSERT_LT(wide, 20);
  w.Step(1 / 60.0);
  // Font sizes are in canvas units, and multiplying by this factor gives the pixels the player
  // sees.
  const float canvasScale = play.gameCanvas->GetComponent<Canvas>()->ScaleFactor();
  for (Text* t : play.gameCanvas->GetComponentsInChildren<Text>(true))
    EXPECT_GE(static_cast<float>(t->fontSize) * canvasScale, 12.0f)
        << t->GameObject().Name() << " \"" << t->text << "\"";
  Screen::Set(1280, 720, ScreenOrientation::LandscapeLeft);
  w.Step(1 / 60.0);
  EXPECT_EQ(zoom->fontSize, wide) << "the wide screen's own sizes come back";
}

}  // namespace
}  // namespace dc
