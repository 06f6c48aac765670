/*
 * Checks how raw key, mouse, touch and stick calls turn into the state that game code reads during
 * a frame. A test feeds the input system, steps a World by one sixtieth of a second, then reads
 * the result through Input or State(). The order matters: a setter's effect shows in the step that
 * follows it, and edges such as down and up are gone one step later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void Frame() { world.Step(1.0 / 60); }
  World world;
  // Refers to a system that belongs to world, so world must be declared first: members are
  // initialised in order.
  InputSystem& input = world.GetSystem<InputSystem>();
};

// Reads the back key from every hook of a frame, and feeds a press in the middle of frame 1 as a
// late event would arrive.
struct BackKeyProbe : Component {
  std::vector<std::string> seen;
  int frame = 0;
  void Note(const char* hook) {
    if (Input::GetKeyDown(KeyCode::Escape)) seen.push_back(std::to_string(frame) + " " + hook);
  }
  void Update() override {
    // Counting at the start of Update gives all three hooks of a frame the same number.
    ++frame;
    Note("Update");
    // Fed after Update has already looked, so without latching, LateUpdate and OnGUI would see the
    // press in frame 1 while Update missed it.
    if (frame == 1) GameObject().GetWorld()->GetSystem<InputSystem>().SetKey(KeyCode::Escape, true);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnGUI() override { Note("OnGUI"); }
};

TEST_F(InputTest, KeyEdgesLastExactlyOneFrameForEveryHook) {
  auto* probe = world.CreateObject("MenuMngerScpt")->AddComponent<BackKeyProbe>();
  // The key is never released, so frame 3 also proves that a held key stops counting as a new
  // press.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"2 Update", "2 LateUpdate", "2 OnGUI"}));
}

TEST(InputLatch, PressesAndReleasesAreLatchedInOrder) {
  struct Step {
    std::vector<bool> feed;  // SetKey calls before the frame
    ButtonFrame expected;
  };
  auto same = [](ButtonFrame a, ButtonFrame b) {
    return a.held == b.held && a.down == b.down && a.up == b.up;
  };
  // In the tap sequence both calls come before the first frame. That frame reports held and down,
  // the second only up, and the third nothing, so a quick tap is spread over two frames instead of
  // being lost.
  const std::vector<std::vector<Step>> sequences{
      // Press, hold, release, idle.
      {{{true}, {true, true, false}},
       {{}, {true, false, false}},
       {{false}, {false, false, true}},
       {{}, {false, false, false}}},
      // A tap shorter than a frame still shows its down, then its up.
      {{{true, false}, {true, true, false}}, {{}, {false, false, true}}, {{}, {}}},
      // Key repeats change nothing.
      {{{true, true, true}, {true, true, false}}, {{true}, {true, false, false}}},
  };
  for (size_t s = 0; s < sequences.size(); ++s) {
    // A new world for each sequence keeps the last one's key state out.
    World w;
    auto& in = w.GetSystem<InputSystem>();
    for (size_t f = 0; f < sequences[s].size(); ++f) {
      for (bool down : sequences[s][f].feed) in.SetKey(KeyCode::J, down);
      w.Step(1.0 / 60);
      ButtonFrame got = in.State().keys[static_cast<size_t>(KeyCode::J)];
      EXPECT_TRUE(same(got, sequences[s][f].expected))
          << "sequence " << s << " frame " << f << ": held " << got.held << " down " << got.down
          << " up " << got.up;
    }
  }
}

TEST_F(InputTest, TouchPhasesAndMovementOfTheFirstTouch) {
  struct Expect {
    int count;
    TouchPhase phase;
    Vec2 position, delta;
  };
  std::vector<Expect> seen;
  auto record = [&] {
    Frame();
    // With no touch there is nothing to fetch, so a default Touch fills the record.
    Touch t = Input::TouchCount() ? Input::GetTouch(0) : Touch{};
    seen.push_back({Input::TouchCount(), t.phase, t.position, t.deltaPosition});
  };
  input.TouchDown(1, {100, 100});
  record();
  input.TouchMove(1, {130, 90});
  record();
  record();
  // The lift also moves the finger, from (130, 90) to (140, 90). The touch still counts in that
  // frame, with phase Ended and a delta of (10, 0), and is gone in the next.
  input.TouchUp(1, {140, 90});
  record();
  record();
  // Mouse drag emulates finger 0; a click inside one frame shows Began, then Ended.
  input.SetMousePosition({10, 10});
  input.SetMouseButton(0, true);
  input.SetMouseButton(0, false);
  record();
  record();
  record();

  const std::vector<Expect> expected{
      {1, TouchPhase::Began, {100, 100}, {0, 0}},
      {1, TouchPhase::Moved, {130, 90}, {30, -10}},
      {1, TouchPhase::Stationary, {130, 90}, {0, 0}},
      {1, TouchPhase::Ended, {140, 90}, {10, 0}},
      {0, TouchPhase::Began, {}, {}},
      {1, TouchPhase::Began, {10, 10}, {0, 0}},
      {1, TouchPhase::Ended, {10, 10}, {0, 0}},
      {0, TouchPhase::Began, {}, {}},
  };
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].count, expected[i].count) << "frame " << i;
    // The phase and positions in rows without a touch are only fillers and are not compared.
    if (!seen[i].count) continue;
    EXPECT_EQ(seen[i].phase, expected[i].phase) << "frame " << i;
    EXPECT_EQ(seen[i].position, expected[i].position) << "frame " << i;
    EXPECT_EQ(seen[i].delta, expected[i].delta) << "frame " << i;
  }
}

TEST_F(InputTest, MoveAxisFromKeysAndStick) {
  input.SetKey(KeyCode::W, true);
  input.SetKey(KeyCode::D, true);
  Frame();
  EXPECT_NEAR(Input::MoveAxis().Length(), 1.0f, 1e-5) << "diagonal keys are not faster";
  // Two keys at full strength would give (1, 1); scaled to length 1, each axis holds 1/√2, about
  // 0.7071.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.7071f, 1e-3);
  input.SetKey(KeyCode::W, false);
  input.SetKey(KeyCode::D, false);
  input.SetSticks({0.1f, 0.05f}, {0, 0});  // drift inside the dead zone
  Frame();
  // The stick's length is about 0.11, and the result must be exactly zero, not merely small.
  EXPECT_EQ(Input::MoveAxis(), (Vec2{0, 0}));
  input.SetSticks({0, -1}, {0, 0});
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1);

  test::LogCapture log;
  EXPECT_EQ(Input::GetAxis("Jump"), 0);
  EXPECT_EQ(Input::GetAxis("Jump"), 0);
  // Both reads of the unknown axis return 0, but only the first may log, so a query repeated every
  // frame does not flood the log.
  EXPECT_EQ(log.All().size(), 1u);
}

}  // namespace
}  // namespace dc
