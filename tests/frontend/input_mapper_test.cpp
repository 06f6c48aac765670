/*
 * Feeds key, pad, mouse, stick and finger events to an input mapper and checks the calls that come
 * out. Each test hands the mapper a sink that turns calls into text lines in order, so a whole
 * exchange is compared as one list. Raw device calls and game actions land in that same list, and
 * the tests about actions filter it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frontend/InputMapper.h"

namespace dc {
namespace {

// Writes every call as a short line, so a test reads like the sequence the game receives.
class RecordingSink : public InputSink {
 public:
  std::vector<std::string> calls;
  void Key(DeviceKey k, bool d) override { Add("key" + std::to_string(int(k)), d); }
  void MouseButton(int b, bool d) override { Add("mouse" + std::to_string(b), d); }
  void Pointer(Vec2) override {}
  void TouchDown(int f, Vec2) override { calls.push_back("touch" + std::to_string(f) + " down"); }
  void TouchMove(int f, Vec2) override { calls.push_back("touch" + std::to_string(f) + " move"); }
  void TouchUp(int f, Vec2) override { calls.push_back("touch" + std::to_string(f) + " up"); }
  void TouchCancel(int f) override { calls.push_back("touch" + std::to_string(f) + " cancel"); }
  void Pad(PadButton b, bool d) override { Add("pad" + std::to_string(int(b)), d); }
  void Sticks(Vec2, Vec2) override {}
  void Action(GameAction a, bool d) override { Add(Name(a), d); }
  void ReleaseAll() override { calls.push_back("release all"); }

  // Picks the lines of four actions by their prefix, so raw key, mouse and pad lines in the same
  // list do not disturb the comparison.
  std::vector<std::string> Actions() const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.rfind("bite", 0) == 0 || c.rfind("fire", 0) == 0 || c.rfind("zoom", 0) == 0 ||
          c.rfind("back", 0) == 0)
        out.push_back(c);
    return out;
  }

 private:
  static std::string Name(GameAction a) {
    // Indexed by the enum's value, so the names must stay in the order of GameAction.
    const char* names[] = {"bite", "fire", "zoom", "back", "inspector", "fullscreen"};
    return names[static_cast<int>(a)];
  }
  void Add(std::string what, bool down) { calls.push_back(what + (down ? " down" : " up")); }
};

using Strings = std::vector<std::string>;

TEST(InputMapper, KeysAndPadButtonsShareActionsThatGoUpWhenTheLastDeviceLetsGo) {
  RecordingSink sink;
  InputMapper map(sink);
  map.KeyEvent(DeviceKey::K, true);
  map.KeyEvent(DeviceKey::K, true);  // auto-repeat is not a second press
  map.PadButtonEvent(PadButton::X, true);
  // K and X both drive fire, so letting go of K while X is down must add no line.
  map.KeyEvent(DeviceKey::K, false);
  EXPECT_EQ(sink.Actions(), Strings{"fire down"}) << "the pad still holds the fire button";
  map.PadButtonEvent(PadButton::X, false);
  map.KeyEvent(DeviceKey::J, true);
  map.KeyEvent(DeviceKey::J, false);
  map.PadButtonEvent(PadButton::Y, true);
  map.KeyEvent(DeviceKey::Escape, true);
  EXPECT_EQ(sink.Actions(),
            (Strings{"fire down", "fire up", "bite down", "bite up", "zoom down", "back down"}));
  map.FocusLost();
  EXPECT_EQ(sink.calls.back(), "release all");
  map.KeyEvent(DeviceKey::Escape, false);  // already let go by the focus loss
  map.KeyEvent(DeviceKey::Escape, true);
  EXPECT_EQ(sink.Actions().back(), "back down") << "a key let go by focus loss presses again";
}

TEST(InputMapper, AShortStillClickOnTheWorldBitesButADragOrAClickOnTheInterfaceDoesNot) {
  struct Case {
    const char* what;
    Vec2 up;
    double upTime;
    bool overInterface;
    bool bites;
  };
  const Case cases[] = {
      {"click", {103, 101}, 0.1, false, true},
      {"drag", {160, 100}, 0.1, false, false},
      {"long press", {100, 100}, 1.0, false, false},
      {"click on a button", {100, 100}, 0.1, true, false},
  };
  for (const Case& c : cases) {
    RecordingSink sink;
    InputMapper map(sink);
    map.SetInterfaceHitTest([&](Vec2) { return c.overInterface; });
    // The press is at (100, 100) at time 5.0. The click lets go 3 right and 1 down after 0.1 s and
    // bites; the drag ends 60 to the right, and the long press lasts a full second without moving.
    map.MouseButtonEvent(0, true, {100, 100}, 5.0);
    map.MouseButtonEvent(0, false, c.up, 5.0 + c.upTime);
    EXPECT_EQ(sink.Actions(), c.bites ? (Strings{"bite down", "bite up"}) : Strings{}) << c.what;
  }
}

TEST(InputMapper, RightStickDragsAVirtualFingerThatLiftsAtRest) {
  RecordingSink sink;
  InputMapper map(sink);
  map.PadSticks({}, {0.1f, 0});
  map.Frame(0.016f, {1280, 720});
  EXPECT_TRUE(sink.calls.empty()) << "a stick at rest is no finger";
  map.PadSticks({}, {1, 0});
  map.Frame(0.016f, {1280, 720});
  // Each phase takes one frame: the first pushed frame puts the finger down, this one moves it,
  // and the centred stick lifts it in the next.
  map.Frame(0.016f, {1280, 720});
  map.PadSticks({}, {});
  map.Frame(0.016f, {1280, 720});
  EXPECT_EQ(sink.calls, (Strings{"touch1000 down", "touch1000 move", "touch1000 up"}));
}

TEST(InputMapper, DeviceFingersGetSmallIdsThatAreReusedAfterLifting) {
  RecordingSink sink;
  InputMapper map(sink);
  // 777 takes id 1 and -5 takes id 2. Lifting 777 frees id 1, which finger 9 then gets, while the
  // move of the unknown finger adds no line.
  map.FingerDown(777, {1, 1});
  map.FingerDown(-5, {2, 2});
  map.FingerUp(777, {1, 1});
  map.FingerDown(9, {3, 3});
  map.FingerMove(12345, {4, 4});  // never went down
  EXPECT_EQ(sink.calls, (Strings{"touch1 down", "touch2 down", "touch1 up", "touch1 down"}));
}

}  // namespace
}  // namespace dc
