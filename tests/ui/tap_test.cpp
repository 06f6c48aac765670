/*
 * Checks how the interface routes taps and held touches to buttons, blockers and the world behind
 * them, and what it hands out for drawing. The fixture owns a World and builds canvases and
 * buttons in it; each button made by NewButton adds its name to events when clicked, so a test
 * compares that list with the clicks it expects, in order. Ui().Tap acts at once, while touches
 * given to the InputSystem are handled as the world steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

// At the 1280x720 reference a reference pixel is a screen pixel, so rects read as screen rects.
RectTransform* Place(Object* o, Vec2 topLeft, Vec2 size) {
  auto* rt = o->AddComponent<RectTransform>();
  // With anchors and pivot at zero, anchoredPosition is the offset from the parent's top-left
  // corner to this one's, so a child's place on screen is the sum of the offsets above it.
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  rt->anchoredPosition = topLeft;
  rt->sizeDelta = size;
  return rt;
}

class TapTest : public ::testing::Test {
 protected:
  Object* NewCanvas(const std::string& name, int order) {
    Object* o = world.CreateObject(name);
    o->AddComponent<Canvas>()->sortingOrder = order;
    return o;
  }
  Button* NewButton(Object* parent, const std::string& name, Vec2 at, Vec2 size) {
    Object* o = world.CreateObject(name, parent);
    Place(o, at, size);
    o->AddComponent<Image>();
    auto* b = o->AddComponent<Button>();
    // The name is captured by value because the listener outlives this call. It is the button's
    // first listener, so the name comes before whatever a test's own click listeners record.
    b->onClick.AddListener([this, name] { events.push_back(name); });
    return b;
  }
  UiSystem& Ui() { return world.GetSystem<UiSystem>(); }

  World world;
  std::vector<std::string> events;
};

TEST_F(TapTest, ReachesOnlyTheTopmostUsableButton) {
  // Made first but sorted above the other canvas.
  Object* high = NewCanvas("High", 1);
  Object* low = NewCanvas("Low", 0);
  // Siblings stack in the order they are made, the latest on top. Back covers 100 to 400 both
  // ways, so Front, Disabled, Inactive and part of the blocker all lie over it, and a tap that
  // wrongly fell through them would show up as "Back".
  Button* back = NewButton(low, "Back", {100, 100}, {300, 300});
  NewButton(low, "Front", {150, 150}, {100, 100});
  NewButton(low, "Disabled", {150, 150}, {100, 100})->interactable = false;
  NewButton(low, "Inactive", {150, 150}, {100, 100})->GameObject().SetActive(false);
  Object* blocker = world.CreateObject("FirebuttonBlocker", low);
  // Covers 300 to 400 both ways, inside Back's far corner. The tap at (350, 350) is thus over Back
  // too, yet must click nothing.
  Place(blocker, {300, 300}, {100, 100});
  blocker->AddComponent<Panel>();
  // An icon of Back that reaches past Back's own rectangle.
  Object* icon = world.CreateObject("Icon", &back->GameObject());
  // Offset from Back's corner at (100, 100), the icon spans 50 to 110 on screen. The tap at (60,
  // 60) is outside Back and can reach it only through this child.
  Place(icon, {-50, -50}, {60, 60});
  icon->AddComponent<Image>();
  // A label over Front catches nothing.
  Object* label = world.CreateObject("Label", low);
  Place(label, {150, 150}, {20, 20});
  label->AddComponent<Text>("LOCKED");
  // A locked mode button over a live one: the lock overlay and the dead button let taps through.
  NewButton(low, "UnderLocked", {600, 100}, {100, 100});
  Button* locked = NewButton(low, "LockedMode", {600, 100}, {100, 100});
  locked->interactable = false;
  Object* lock = world.CreateObject("Lock", &locked->GameObject());
  Place(lock, {0, 0}, {100, 100});
  lock->AddComponent<Image>();
  // Spans 200 to 300, overlapping Front's 150 to 250, so (240, 240) lies in both and the canvas
  // order has to decide.
  NewButton(high, "Cover", {200, 200}, {100, 100});

  // Stands in for the game behind the interface. Its entry in events shows that a tap got past
  // every canvas, and the blocked case shows that it is not called there.
  Ui().SetWorldTapHandler([this](Vec2 p) {
    events.push_back("world " + std::to_string(static_cast<int>(p.x)));
    return true;
  });

  struct Case {
    Vec2 point;
    std::vector<std::string> expected;
    UiHit::Kind kind;
  };
  const std::vector<Case> cases{
      {{160, 160}, {"Front"}, UiHit::Kind::Button},  // under the label, the dead and hidden ones
      {{240, 240}, {"Cover"}, UiHit::Kind::Button},  // the higher canvas wins
      {{120, 380}, {"Back"}, UiHit::Kind::Button},
      {{60, 60}, {"Back"}, UiHit::Kind::Button},  // through its child icon
      {{350, 350}, {}, UiHit::Kind::Blocked},     // the blocker swallows it, world too
      {{650, 150}, {"UnderLocked"}, UiHit::Kind::Button},
      {{1000, 600}, {"world 1000"}, UiHit::Kind::World},
  };
  for (const Case& c : cases) {
    events.clear();
    UiHit hit = Ui().Tap(c.point);
    EXPECT_EQ(events, c.expected) << c.point.x << "," << c.point.y;
    EXPECT_EQ(hit.kind, c.kind) << c.point.x << "," << c.point.y;
  }

  events.clear();
  // The centre of LockedMode is (650, 150), the same point as in the table. Naming the locked
  // button does not force a click on it: the tap is routed by position and lands on the button
  // below.
  Ui().TapCentre(locked->GameObject());
  EXPECT_EQ(events, (std::vector<std::string>{"UnderLocked"})) << "a script tap goes the same way";

  // Switching the higher canvas off hands its area back to the one below.
  high->GetComponent<Canvas>()->SetEnabled(false);
  events.clear();
  Ui().Tap({240, 240});
  EXPECT_EQ(events, (std::vector<std::string>{"Front"}));
}

// Counts the OnMouseDown calls it gets, to show whether a tap reached its object.
struct Tappable : Component {
  int taps = 0;
  void OnMouseDown() override { ++taps; }
};

TEST_F(TapTest, TapOutsideTheInterfaceReachesTheTappedObject) {
  Object* cam = world.CreateObject("camera");
  cam->AddComponent<Camera>();
  // The camera is set back 10 units from the chest, which stays where it was created, so the
  // middle of the 1280x720 screen, (640, 360), points at it.
  cam->SetPosition({0, 0, -10});
  Object* chest = world.CreateObject("chest");
  chest->AddComponent<BoxCollider>();
  auto* t = chest->AddComponent<Tappable>();
  Button* cover = NewButton(NewCanvas("ui", 0), "corner", {0, 0}, {100, 100});
  world.Step(1.0 / 60);
  EXPECT_EQ(Ui().Tap({640, 360}).kind, UiHit::Kind::World);
  EXPECT_EQ(t->taps, 1) << "the centre of the screen looks at the chest";
  // This point misses both the chest and the 100x100 corner button. No world tap handler is set in
  // this test, so nothing else can claim the tap.
  EXPECT_EQ(Ui().Tap({1200, 50}).kind, UiHit::Kind::None) << "nothing there";
  Ui().Tap({50, 50});
  EXPECT_EQ(t->taps, 1) << "the button took that tap";
  EXPECT_EQ(events, std::vector<std::string>{cover->GameObject().Name()});
}

TEST_F(TapTest, DrawListIsBackToFrontWithTheButtonLook) {
  // Made first but with the higher sortingOrder, so its button must come last in the list, which
  // is drawn from the back forwards.
  Object* high = NewCanvas("High", 1);
  Object* low = NewCanvas("Low", 0);
  Button* dead = NewButton(low, "Dead", {0, 0}, {10, 10});
  dead->interactable = false;
  Object* caption = world.CreateObject("Caption", &dead->GameObject());
  caption->AddComponent<Text>("PLAY");
  NewButton(high, "Top", {0, 0}, {10, 10});
  // Added after the caption and the other button, yet expected straight after Dead's own image: a
  // shine is drawn with its button, below the button's children.
  dead->GameObject().AddComponent<ButtonShine>();

  std::vector<UiDrawItem> items = Ui().DrawList();
  // Dead's image, its shine, the caption and Top's image. Stops the test on any other count, since
  // the lines below index the list.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].graphic->GameObject().Name(), "Dead");
  EXPECT_EQ(items[0].kind, UiDrawItem::Kind::Image);
  EXPECT_EQ(items[0].tint, dead->disabledColor);
  EXPECT_EQ(items[1].kind, UiDrawItem::Kind::Shine);
  EXPECT_EQ(items[2].kind, UiDrawItem::Kind::Text);
  EXPECT_EQ(items[2].rect, (Rect{0, 0, 10, 10})) << "no RectTransform: fills the parent";
  EXPECT_EQ(items[3].graphic->GameObject().Name(), "Top");
  EXPECT_EQ(items[3].tint, Color::White());
}

TEST_F(TapTest, HeldButtonPressesOnDownAndReleasesWhereverTheFingerLifts) {
  Object* canvas = NewCanvas("GameCanvas", 0);
  Button* fire = NewButton(canvas, "FireBttn", {1000, 500}, {150, 150});
  NewButton(canvas, "AttackBttn", {800, 500}, {150, 150});
  fire->onPress.AddListener([this] { events.push_back("press"); });
  fire->onRelease.AddListener([this] { events.push_back("release"); });
  auto& input = world.GetSystem<InputSystem>();
  auto frame = [&] { world.Step(1.0 / 60); };
  // The first two are button centres, such as 1000 + 150 / 2 = 1075; the last is over neither
  // button.
  const Vec2 onFire{1075, 575}, onAttack{875, 575}, away{100, 100};

  input.TouchDown(1, onFire);
  frame();
  EXPECT_EQ(events, (std::vector<std::string>{"press"}));
  EXPECT_TRUE(fire->IsPressed());
  // A further frame with the finger still down must not press again; a repeat would show in the
  // next check of events.
  frame();
  input.TouchMove(1, away);
  frame();
  // A second finger taps another button while the first keeps holding.
  input.TouchDown(2, onAttack);
  frame();
  input.TouchUp(2, onAttack);
  frame();
  // Finger 2's down and up make one click on AttackBttn. Finger 1 is at (100, 100) by now, but the
  // hold belongs to the finger that started it, so fire stays pressed and no release is recorded.
  EXPECT_EQ(events, (std::vector<std::string>{"press", "AttackBttn"}));
  EXPECT_TRUE(fire->IsPressed());
  input.TouchUp(1, away);
  frame();
  EXPECT_EQ(events, (std::vector<std::string>{"press", "AttackBttn", "release"}))
      << "released off the button: no click";
  EXPECT_FALSE(fire->IsPressed());

  // The press itself turns the button off (the fire ration ran out): the release still comes.
  events.clear();
  // Runs after the listener that records "press", which is still attached, so the press is noted
  // before the button goes off. The release must then reach a button that is neither interactable
  // nor active, and no click may follow, although the finger lifts on it.
  fire->onPress.AddListener([fire] {
    fire->interactable = false;
    fire->GameObject().SetActive(false);
  });
  input.TouchDown(1, onFire);
  input.TouchUp(1, onFire);  // a quick tap inside one frame: down now, up next frame
  frame();
  EXPECT_EQ(events, (std::vector<std::string>{"press"}));
  frame();
  EXPECT_EQ(events, (std::vector<std::string>{"press", "release"}));
}

TEST_F(TapTest, HandlersCanBeReplacedWhileTheyRun) {
  Object* canvas = NewCanvas("GameCanvas", 0);
  Button* icon = NewButton(canvas, "cpIcon", {0, 0}, {100, 100});
  icon->onClick.AddListener([this, icon] {
    events.push_back("first");
    // Replaces the whole list while one of its own handlers is running. NewButton's name listener
    // goes too, which is why the second tap adds only "second".
    icon->onClick.SetListener([this] { events.push_back("second"); });
  });
  Ui().Tap({50, 50});
  EXPECT_EQ(events, (std::vector<std::string>{"cpIcon", "first"}))
      << "the running click finishes with the handlers it started with";
  Ui().Tap({50, 50});
  EXPECT_EQ(events, (std::vector<std::string>{"cpIcon", "first", "second"}));
  icon->onClick.RemoveAllListeners();
  Ui().Tap({50, 50});
  // Still the three entries from before: the last tap found no listener to call.
  EXPECT_EQ(events.size(), 3u);
}

// A target for handlers bound to a component and method; total shows which instance was called and
// with what argument.
struct Counter : Component {
  int total = 0;
  void Add(int n) { total += n; }
};

TEST_F(TapTest, BoundHandlersFollowCopiesAndSkipGoneTargets) {
  Object* row = world.CreateTemplate("LevelButton");
  auto* counter = row->AddComponent<Counter>();
  Object* buttonObject = world.CreateObject("Button", row);
  // Bound as component, method and argument rather than as a lambda. That lets Instantiate point
  // the copy's handler at the copy's own Counter; a pointer captured in a lambda would still lead
  // to the template's.
  buttonObject->AddComponent<Button>()->onClick.AddListener(counter, &Counter::Add, 2);

  Object* copy = world.Instantiate(*row);
  copy->Find("Button")->GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(copy->GetComponent<Counter>()->total, 2);
  EXPECT_EQ(counter->total, 0) << "the copy's handler calls the copy's component";

  // Removes only the Counter. The copy's button keeps its handler, so the next Invoke meets a
  // binding whose target is gone and must skip it.
  world.Destroy(copy->GetComponent<Counter>());
  world.Step(1.0 / 60);
  copy->Find("Button")->GetComponent<Button>()->onClick.Invoke();  // nothing to call: no effect
}

// Draws a full-screen picture through the immediate-mode Overlay. It has to draw again in each
// frame in which it should be seen, so clearing showing is enough to make it vanish on the next
// step.
struct LoadingCover : Component {
  std::shared_ptr<Texture> picture;
  bool showing = true;
  void OnGUI() override {
    if (!showing) return;
    Overlay::SetColor(Color::White());
    Overlay::DrawTexture({0, 0, 1280, 720}, picture);
    Overlay::SetColor(Color::White());
  }
};

TEST_F(TapTest, OverlayHoldsOnlyThisFramesDraws) {
  auto* cover = world.CreateObject("AdsManager")->AddComponent<LoadingCover>();
  // Four bytes of 255 make one opaque white RGBA pixel, enough for a 1x1 texture.
  std::vector<uint8_t> px(4, 255);
  cover->picture = Texture::FromRGBA(1, 1, px, "LoadingAd");
  world.Step(1.0 / 60);
  ASSERT_EQ(Ui().OverlayDraws().size(), 1u);
  EXPECT_EQ(Ui().OverlayDraws()[0].rect, (Rect{0, 0, 1280, 720}));
  EXPECT_EQ(Ui().OverlayDraws()[0].color, Color::White());
  cover->showing = false;
  world.Step(1.0 / 60);
  EXPECT_TRUE(Ui().OverlayDraws().empty());

  // Capturing starts only now, so lines logged earlier in the test do not count. The two steps
  // below each try to draw the missing picture; a message repeated in each frame would make the
  // count 2.
  test::LogCapture log;
  cover->picture = nullptr;  // a designer forgot the picture
  cover->showing = true;
  world.Step(1.0 / 60);
  world.Step(1.0 / 60);
  EXPECT_TRUE(Ui().OverlayDraws().empty());
  EXPECT_EQ(log.All().size(), 1u) << "logged once, not every frame";
}

TEST_F(TapTest, ShineSweepsOnRealTimeThenRests) {
  Object* canvas = NewCanvas("Menu", 0);
  Button* day = NewButton(canvas, "Day0", {0, 0}, {100, 40});
  auto* shine = day->GameObject().AddComponent<ButtonShine>();
  // A sweep lasts 0.5 s and the 1 s rest is counted from its end, so a new sweep starts every 1.5
  // s.
  shine->duration = 0.5f;
  shine->interval = 1.0f;
  world.SetTimeScale(0);  // the menu may be paused: the shine still moves
  world.Step(0.25);
  EXPECT_NEAR(shine->Progress(), 0.5f, 1e-4);
  world.Step(0.5);
  // A negative Progress means that no sweep is running; here 0.75 s have passed and the first one
  // ended at 0.5 s.
  EXPECT_LT(shine->Progress(), 0) << "resting between sweeps";
  world.Step(0.85);
  // The steps add up to 1.6 s, which is 0.1 s into the sweep that began at 1.5 s: 0.1 / 0.5 = 0.2.
  EXPECT_NEAR(shine->Progress(), 0.2f, 1e-4);
  shine->SetEnabled(false);
  EXPECT_EQ(Ui().DrawList().size(), 1u) << "switched off: only the button's image";
}

}  // namespace
}  // namespace dc
