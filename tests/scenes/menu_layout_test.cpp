// The menu, its popups, the splash and both result screens laid out on the screens phones have,
// with and without a banner and a notch: nothing under the banner or the notch, nothing off the
// screen, no button or label over another.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Keys.h"
#include "core/Scenes.h"
#include "engine/input/Screen.h"
#include "engine/scene/World.h"
#include "engine/services/Prefs.h"
#include "engine/services/ads/SandboxAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "menu/DailyReward.h"
#include "menu/MenuMngerScpt.h"
#include "menu/Rating.h"
#include "menu/menu_fixture.h"
#include "scenes/FrontScenes.h"

namespace dc::test {
namespace {

// The notch insets are in the same pixels as w and h, since they are subtracted from the screen
// size directly, and `what` names the shape in failure traces.
struct Shape {
  int w, h;
  const char* what;
  ScreenInsets notch;
};
// Each shape is tried with and without a banner, so a new row adds two layouts to every root
// checked. The orientation is not stored: it follows from w > h.
const Shape kShapes[] = {
    {1024, 768, "4:3", {}},
    {1280, 720, "16:9", {}},
    {2340, 1080, "19.5:9 with a notch", {88, 0, 0, 40}},
    {2520, 1080, "21:9", {}},
    {480, 720, "portrait 2:3", {}},
    {390, 844, "portrait phone with a notch", {0, 47, 0, 34}},
    {1080, 2340, "portrait tall", {0, 0, 0, 0}},
};

// The test is symmetric, and the rectangles must share more than half a pixel on both axes. If a
// spans x 0 to 100, a b starting at 99.6 only touches it (100.1 is not below 100), while one
// starting at 99.4 overlaps if their heights do too.
bool Overlap(const Rect& a, const Rect& b) {
  const float e = 0.5f;  // touching edges are not an overlap
  return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height &&
         b.y + e < a.y + a.height;
}

// True only for a strict ancestor, since the walk starts at b's parent: an object is not above
// itself.
bool Above(const Object* a, const Object* b) {
  for (const Object* o = b->Parent(); o; o = o->Parent())
    if (o == a) return true;
  return false;
}

// The button a piece belongs to (itself or a close parent), or the piece.
const Object* Unit(const Object* o) {
  // The nearest button wins, so every label inside one button gets the same answer and
  // CheckLaidOut can tell they belong together.
  for (const Object* up = o; up; up = up->Parent())
    if (up->GetComponent<Button>()) return up;
  return o;
}

// The object is borrowed from the scene, but the rectangle is a copy taken at collection, so
// pieces have to be gathered again after each new layout.
struct Piece {
  const Object* object;
  std::string what;
  Rect rect;
};

// Every shown button and label under `root`, whole-screen tap catchers apart.
std::vector<Piece> Pieces(const Object& root, Vec2 screen) {
  std::vector<Piece> out;
  // A std::function rather than auto, because the lambda calls itself by name.
  std::function<void(const Object&)> visit = [&](const Object& o) {
    // An inactive object hides its whole subtree. Parents above `root` are not looked at, so the
    // caller has to show those itself.
    if (!o.ActiveSelf()) return;
    const auto* rt = o.GetComponent<RectTransform>();
    const auto* text = o.GetComponent<Text>();
    const bool button = o.GetComponent<Button>() != nullptr;
    // A button counts even with no text, while a label counts only if it has text and is more than
    // 5% opaque.
    if (rt && ((text && !text->text.empty() && text->color.a > 0.05f) || button)) {
      const Rect r = rt->ScreenRect();
      // Both sides must reach the screen's size, so a full-width bar is still checked. Only the
      // catcher itself is left out: its children are visited below.
      const bool catcher = r.width >= screen.x && r.height >= screen.y;
      if (!catcher)
        out.push_back({&o, o.Name() + (text ? " \"" + text->text + "\"" : std::string()), r});
    }
    for (const Object* c : o.Children()) visit(*c);
  };
  visit(root);
  return out;
}

// Checks one shown screen or popup for the current screen shape and banner.
void CheckLaidOut(const Object& root, const Shape& sh, const Rect* banner) {
  const Vec2 screen{static_cast<float>(sh.w), static_cast<float>(sh.h)};
  const std::vector<Piece> pieces = Pieces(root, screen);
  // Without this, a hidden or empty root would pass every check below with nothing to look at.
  ASSERT_FALSE(pieces.empty()) << root.Name();
  // A 390x844 screen with 47 at the top and 34 at the bottom leaves a safe area from y 47, 763
  // high. The checks below allow half a pixel of rounding on each side.
  const Rect safe{sh.notch.left, sh.notch.top, screen.x - sh.notch.left - sh.notch.right,
                  screen.y - sh.notch.top - sh.notch.bottom};
  for (const Piece& p : pieces) {
    const Rect& r = p.rect;
    EXPECT_TRUE(r.x >= safe.x - 0.5f && r.y >= safe.y - 0.5f &&
                r.x + r.width <= safe.x + safe.width + 0.5f &&
                r.y + r.height <= safe.y + safe.height + 0.5f)
        << root.Name() << ": " << p.what << " outside the safe screen at " << r.x << "," << r.y
        << " " << r.width << "x" << r.height;
    if (banner) {
      EXPECT_FALSE(Overlap(r, *banner)) << root.Name() << ": " << p.what << " under the banner";
    }
  }
  // Starting j after i compares each pair once and never a piece with itself.
  for (size_t i = 0; i < pieces.size(); ++i)
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      const Piece &a = pieces[i], &b = pieces[j];
      // A piece inside another is meant to lie over it, as a label does on its button.
      if (Above(a.object, b.object) || Above(b.object, a.object)) continue;
      // Two pieces of the same button, such as its caption and its price, may share space.
      if (Unit(a.object) == Unit(b.object)) continue;
      const auto* ta = a.object->GetComponent<Text>();
      const auto* tb = b.object->GetComponent<Text>();
      if (ta && tb && ta->text == tb->text) continue;  // a label and its drop shadow
      EXPECT_FALSE(Overlap(a.rect, b.rect)) << root.Name() << ": " << a.what << " over " << b.what;
    }
}

// Lays `world` out on every shape, banner hidden and shown, and checks each of `roots`.
void OnEveryShape(World& world, const std::vector<const Object*>& roots) {
  for (const Shape& sh : kShapes)
    for (bool shown : {false, true}) {
      SCOPED_TRACE(std::string(sh.what) + (shown ? ", banner" : ", no banner"));
      // Size, insets and banner are all set before the step below, so that one frame lays out with
      // the new values together.
      Screen::Set(sh.w, sh.h,
                  sh.w > sh.h ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait);
      safe_area::SetDeviceInsets(sh.notch);
      const ads::SandboxBanner b{"unit", {320, 50, false}, ads::AdPosition::Bottom};
      // The banner is 320x50 and sits at the bottom. The same rectangle feeds the layout and the
      // check, so both agree on where it is.
      Rect banner = b.ScreenRect(static_cast<float>(sh.w), static_cast<float>(sh.h));
      banner.y -= sh.notch.bottom;  // a phone puts it above the home indicator
      // Captured by value, because the source stays installed after this pass of the loop has
      // ended.
      safe_area::SetBannerSource([shown, banner](std::vector<Rect>& out) {
        if (shown) out.push_back(banner);
      });
      // The rectangles are read only after this frame, once the layout has had a chance to follow
      // the new screen.
      world.Step(1 / 60.0);
      for (const Object* root : roots) CheckLaidOut(*root, sh, shown ? &banner : nullptr);
    }
}

class MenuLayout : public MenuScene {
 protected:
  // Screen and safe area are shared by the whole process, so the last shape and banner would
  // otherwise carry over into the next test.
  void TearDown() override {
    Screen::Set(1280, 720, ScreenOrientation::LandscapeLeft);
    safe_area::SetDeviceInsets({});
    safe_area::SetBannerSource({});
    MenuScene::TearDown();
  }
  // Shows popup `d` over the main screen, checks it everywhere, hides it.
  void CheckPopup(Object* d) {
    ASSERT_NE(d, nullptr);
    d->SetActive(true);
    // Only the popup's first child is checked, not the popup object or anything else directly
    // under it.
    OnEveryShape(world(), {d->Child(0)});
    d->SetActive(false);
  }
};

// Follows a player's path from the main screen to level selection, since each panel is opened by a
// tap on the one before.
TEST_F(MenuLayout, EveryScreenAndPopupFitsEveryShape) {
  Open();
  Loaded();
  ASSERT_TRUE(Shown(menu->menuPanel));
  OnEveryShape(world(), {menu->menuPanel.Get()});
  for (Object* popup : {menu->settingPanel.Get(), menu->quitPanel.Get(),
                        menu->AchievementPanel.Get(), DailyReward::i->dailyRewardPanel.Get(),
                        DailyReward::i->rewardPopup.Get(), Rating::instance->rateUs.Get(),
                        menu->NotEnoughCash.Get(), menu->SkinUnlockPanel.Get(),
                        menu->RewardedPanel.Get()})
    CheckPopup(popup);

  // The checks leave the screen at the last shape, 1080x2340 portrait, so landscape is put back
  // before each tap.
  Screen::Set(1280, 720, ScreenOrientation::LandscapeLeft);
  Tap("PlayBttn");
  // A few frames for the tap to take effect before the next panel is expected.
  Step(5);
  ASSERT_TRUE(Shown(menu->SkinSelectionPanel));
  OnEveryShape(world(), {menu->SkinSelectionPanel.Get()});
  Screen::Set(1280, 720, ScreenOrientation::LandscapeLeft);
  Tap("SkinselctBttn");
  Step(5);
  ASSERT_TRUE(Shown(menu->ModeSelectionPanel));
  OnEveryShape(world(), {menu->ModeSelectionPanel.Get()});
  Screen::Set(1280, 720, ScreenOrientation::LandscapeLeft);
  Tap("CareerMode");
  Step(5);
  ASSERT_TRUE(Shown(menu->levelSelectionPanel));
  ASSERT_TRUE(Shown(menu->CareerLevelsGO));
  OnEveryShape(world(), {menu->levelSelectionPanel.Get()});
  // The other map, on the same screen.
  menu->CareerLevelsGO->SetActive(false);
  // The maps are swapped by hand, which saves walking back through mode selection.
  menu->DestructionLevelsGO->SetActive(true);
  OnEveryShape(world(), {menu->levelSelectionPanel.Get()});
  // The loading cover.
  menu->loadingPanel->SetActive(true);
  // Comes last, as the cover is left showing.
  OnEveryShape(world(), {menu->loadingPanel.Get()});
}

class FrontLayout : public GameStateTest {
 protected:
  void TearDown() override {
    Screen::Set(1280, 720, ScreenOrientation::LandscapeLeft);
    safe_area::SetDeviceInsets({});
    safe_area::SetBannerSource({});
    GameStateTest::TearDown();
  }
  // Each call replaces the world, so references and objects from an earlier Load are no longer
  // valid.
  World& Load(void (*build)(World&)) {
    world_ = std::make_unique<World>();
    world_->RegisterScene("Front", build);
    EXPECT_TRUE(world_->LoadSceneNow("Front"));
    // One second of frames lets entrance animations finish, so that pieces are measured at their
    // full size.
    for (int i = 0; i < 60; ++i) world_->Step(1 / 60.0);
    return *world_;
  }
  std::unique_ptr<World> world_;
};

TEST_F(FrontLayout, SplashConsentAndResultsFitEveryShape) {
  World& splash = Load(BuildSplash);
  Object* consent = splash.FindByName("GDPRPopup");
  ASSERT_NE(consent, nullptr);
  ASSERT_TRUE(consent->ActiveInHierarchy()) << "a fresh install is asked";
  // Each root is checked on its own, so the popup's pieces are not compared with those of the
  // splash as a separate root.
  OnEveryShape(splash, {consent, splash.FindByName("SplashCanvas")});

  // Career's result with its bonus meter, then Destruction's with its skin bar.
  for (int mode : {2, 1}) {
    SCOPED_TRACE(mode == 2 ? "Career" : "Destruction");
    // Stored before the scene is built, because the mode decides which reward the result screen
    // shows.
    Prefs::SetInt(keys::CurrentMode, mode);
    World& comp = Load(BuildLvlCompScene);
    OnEveryShape(comp, {comp.FindByName("LvlCompCanvas")});
  }
  World& fail = Load(BuildLvlFailScene);
  OnEveryShape(fail, {fail.FindByName("LvlFailCanvas")});
}

}  // namespace
}  // namespace dc::test
