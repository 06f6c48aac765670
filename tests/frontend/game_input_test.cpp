/*
 * Sends device events through the mapper into a small world with two buttons and checks what those
 * buttons and the Input state report. Events go into the InputMapper, which drives GameInput, and
 * their effect appears when Frame steps the world. The order and timing of press, release and
 * click are read from one shared list, so a missing, doubled or early event shows up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frontend/GameInput.h"
#include "app/frontend/InputMapper.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace dc {
namespace {

// A play screen at the 1280x720 reference: the attack and fire buttons bottom right, each
// logging its press, release and click.
class GameInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The screen has the size of the reference layout, so mouse positions and button positions use
    // the same numbers.
    Screen::Set(1280, 720, ScreenOrientation::LandscapeLeft);
    canvas = world.CreateObject("GameCanvas");
    canvas->AddComponent<Canvas>();
    attack = NewButton("AttackBttn", {1100, 540});
    fire = NewButton("FireBttn", {960, 580});
  }
  RectTransform* Place(Object* o, Vec2 topLeft, Vec2 size) {
    auto* rt = o->AddComponent<RectTransform>();
    // With anchors and pivot at 0 the given position is the rectangle's top-left corner, measured
    // from the canvas corner.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = topLeft;
    rt->sizeDelta = size;
    return rt;
  }
  Button* NewButton(const std::string& name, Vec2 at) {
    Object* o = world.CreateObject(name, canvas);
    Place(o, at, {120, 120});
    o->AddComponent<Image>();
    auto* b = o->AddComponent<Button>();
    // The name is copied into each listener, since the parameter is gone by the time the button is
    // used.
    b->onPress.AddListener([this, name] { events.push_back(name + " press"); });
    b->onRelease.AddListener([this, name] { events.push_back(name + " release"); });
    b->onClick.AddListener([this, name] { events.push_back(name + " click"); });
    return b;
  }
  void Frame() { world.Step(1.0 / 60); }

  World world;
  Object* canvas = nullptr;
  Button* attack = nullptr;
  Button* fire = nullptr;
  std::vector<std::string> events;
  // Declared after the world and before the mapper, since each refers to the one before it. They
  // are also destroyed in the reverse order.
  GameInput input{world};
  InputMapper mapper{input};
};

using Strings = std::vector<std::string>;

TEST_F(GameInputTest, HeldFireKeyPressesTheFireButtonUntilReleasedEvenWithinOneFrame) {
  mapper.KeyEvent(DeviceKey::K, true);
  Frame();
  EXPECT_TRUE(fire->IsPressed());
  Frame();
  EXPECT_EQ(events, Strings{"FireBttn press"}) << "held: no release while the key is down";
  mapper.KeyEvent(DeviceKey::K, false);
  Frame();
  EXPECT_EQ(events, (Strings{"FireBttn press", "FireBttn release", "FireBttn click"}));
  events.clear();
  // Typed faster than a frame: the press and the release still both arrive, one frame apart.
  mapper.KeyEvent(DeviceKey::J, true);
  // Both events come before any step. The press takes the first frame and the release waits for
  // the second, or the button would never be seen as held.
  mapper.KeyEvent(DeviceKey::J, false);
  Frame();
  EXPECT_EQ(events, Strings{"AttackBttn press"});
  Frame();
  EXPECT_EQ(events, (Strings{"AttackBttn press", "AttackBttn release", "AttackBttn click"}));
}

TEST_F(GameInputTest, AButtonThatIsBlockedOrNotInteractableIsNotPressed) {
  Object* blocker = world.CreateObject("FirebuttonBlocker", canvas);
  // Covers x 950 to 1090 and y 570 to 710, so the fire button at 960 to 1080 and 580 to 700 lies
  // wholly beneath it.
  Place(blocker, {950, 570}, {140, 140});
  blocker->AddComponent<Panel>();
  attack->interactable = false;
  mapper.KeyEvent(DeviceKey::K, true);
  mapper.PadButtonEvent(PadButton::A, true);
  Frame();
  mapper.KeyEvent(DeviceKey::K, false);
  mapper.PadButtonEvent(PadButton::A, false);
  Frame();
  EXPECT_TRUE(events.empty());
  blocker->SetActive(false);
  // The key was released above, so this is a new press, and with the blocker gone it gets through.
  mapper.KeyEvent(DeviceKey::K, true);
  Frame();
  EXPECT_EQ(events, Strings{"FireBttn press"});
}

TEST_F(GameInputTest, MouseIsTouchZeroAndAClickOnTheWorldBitesWhileAClickOnAButtonTapsIt) {
  // Tells the mapper whether a click landed on the interface. That decides between a plain tap and
  // a bite, which is sent through the attack button.
  mapper.SetInterfaceHitTest([this](Vec2 p) { return input.OverInterface(p); });
  // The centre of the fire button: 960 + 60 and 580 + 60.
  mapper.MouseMoveEvent({1020, 640});
  mapper.MouseButtonEvent(0, true, {1020, 640}, 1.0);
  Frame();
  EXPECT_EQ(Input::TouchCount(), 1);
  mapper.MouseButtonEvent(0, false, {1020, 640}, 1.1);
  Frame();
  EXPECT_EQ(events, (Strings{"FireBttn press", "FireBttn release", "FireBttn click"}))
      << "a click on the fire button is only a tap on it";
  events.clear();
  // This point is over neither button, so the click counts as one on the world. Press and release
  // arrive before one step and are again spread over two frames.
  mapper.MouseMoveEvent({300, 300});
  mapper.MouseButtonEvent(0, true, {300, 300}, 2.0);
  mapper.MouseButtonEvent(0, false, {300, 300}, 2.1);
  Frame();
  Frame();
  EXPECT_EQ(events, (Strings{"AttackBttn press", "AttackBttn release", "AttackBttn click"}));
}

TEST_F(GameInputTest, EscapeAndPadBAreTheBackKey) {
  mapper.PadButtonEvent(PadButton::B, true);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  mapper.KeyEvent(DeviceKey::Escape, true);  // still held by the pad: no second press
  // The pad lets go while the keyboard still holds, so Escape stays down; it is released only when
  // no device holds it.
  mapper.PadButtonEvent(PadButton::B, false);
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}

}  // namespace
}  // namespace dc
