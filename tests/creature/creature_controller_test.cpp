/*
 * Checks how a creature's modes start, fire their timed events and end, and how the creature moves
 * and turns, by stepping a world in fixed 1/60 s frames. The tests drive the controller through a
 * Rig, which records two streams: the integers written to the animator and the events fired, with
 * their mode time and frame. Expected values therefore pin the order of calls as well as the final
 * state. A mode can be started by the pinned input or by id, and several tests turn on that
 * difference. Frame counts are chosen to land before or after a known event time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/creature/CreatureController.h"
#include "engine/scene/World.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

constexpr double kFrame = 1.0 / 60;
// Mode time is a float, so comparisons use the frame length in the same precision.
constexpr float kDt = static_cast<float>(kFrame);

using Writes = std::vector<std::pair<std::string, int>>;

struct Fired {
  std::string name;
  float modeTime;
  uint64_t frame;
};

// A button whose Update presses the pinned input in one chosen frame.
struct PressInFrame : Component {
  // Must be set before the chosen frame comes, since Update calls through it without a check.
  Ref<CreatureController> target;
  uint64_t frame = 0;
  void Update() override {
    if (Time::FrameCount() == frame) target->PressPinned();
  }
};

// One crocodile with its controller; the animator writes and fired events are recorded.
struct Rig {
  explicit Rig(bool buttonFirst = false) {
    // Creation order decides update order, so the button has to exist before the crocodile for its
    // press to come ahead of the controller's own update in that frame.
    if (buttonFirst) button = world.CreateObject("button")->AddComponent<PressInFrame>();
    croc = world.CreateObject("croc");
    c = croc->AddComponent<CreatureController>();
    // The callback holds this Rig's address, so a Rig has to stay where it was built; a copy would
    // still record into the first one.
    c->setAnimatorInt = [this](const std::string& p, int v) { writes.emplace_back(p, v); };
  }
  std::function<void()> Note(std::string name) {
    // Mode time and frame are read when the event runs, not when Note is called, so one recorder
    // shows exactly when the controller fired it.
    return [this, name] { fired.push_back({name, c->ModeTime(), Time::FrameCount()}); };
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const Fired& f : fired) out.push_back(f.name);
    return out;
  }

  World world;
  PressInFrame* button = nullptr;
  Object* croc = nullptr;
  CreatureController* c = nullptr;
  Writes writes;
  std::vector<Fired> fired;
};

struct PressCase {
  const char* name;
  bool fromButtonInFrame;  // pressed by an earlier component's Update, else between frames
};

// GoogleTest finds this overload by name and prints the case's name in failures instead of its raw
// bytes.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class PressedModeTest : public ::testing::TestWithParam<PressCase> {};

// Both ways of pressing must give the same timeline, so the expectations below are shared and only
// the press differs.
TEST_P(PressedModeTest, FiresClipEventsAtTheirTimesAndEndsWhenTheClipPasses) {
  Rig rig(GetParam().fromButtonInFrame);
  CreatureController& c = *rig.c;
  CreatureMode* bite = c.AddMode(1);
  ASSERT_NE(bite, nullptr);
  // The animator's Mode value is the mode id times 1000 plus the ability, so mode 1 with ability 1
  // is written as 1001.
  bite->ability = 1;
  bite->clipLength = 0.5f;
  // Out of time order on purpose; equal times keep the order they were added in.
  bite->AddEvent(0.25f, rig.Note("bite"))
      .AddEvent(0.0f, rig.Note("open"))
      .AddEvent(0.1f, rig.Note("snap"))
      .AddEvent(0.1f, rig.Note("snap2"))
      .AddEvent(0.5f, rig.Note("close"));
  c.SetPinnedMode(1);

  rig.Frames(2);
  if (GetParam().fromButtonInFrame) {
    rig.button->target = &c;
    // Two frames have run, so the count plus one names the very next step, the single frame run
    // below.
    rig.button->frame = rig.world.GetTime().frameCount + 1;
    rig.Frames(1);
  } else {
    c.PressPinned();
  }
  ASSERT_EQ(rig.Names(), (std::vector<std::string>{"open"})) << "time-0 events run at the press";
  EXPECT_EQ(c.ActiveMode(), 1);
  EXPECT_EQ(c.ModeStatus(), CreatureController::kStatusPlaying);
  // With the button, the controller still updates after the press in the same frame. Counting that
  // frame would put this case one frame ahead of the press between frames.
  EXPECT_FLOAT_EQ(c.ModeTime(), 0.0f) << "the start frame adds no time";
  EXPECT_EQ(rig.writes, (Writes{{"Mode", 1001}, {"ModeStatus", 1}}));
  // The "open" event runs at the press, so its frame is the zero point from which later mode times
  // are counted.
  const uint64_t start = rig.fired[0].frame;

  rig.Frames(1);
  c.ReleasePinned();  // a non-held mode plays on after release
  int frames = 1;
  // The cap of 100 frames ends the loop if the mode never finishes; a 0.5 s clip needs about 30.
  while (c.IsModeActive() && frames < 100) {
    EXPECT_LT(c.ModeTime(), 0.5f);
    rig.Frames(1);
    ++frames;
  }
  EXPECT_EQ(rig.Names(), (std::vector<std::string>{"open", "snap", "snap2", "bite", "close"}));
  const float times[] = {0.0f, 0.1f, 0.1f, 0.25f, 0.5f};
  for (size_t i = 0; i < rig.fired.size(); ++i) {
    const Fired& f = rig.fired[i];
    EXPECT_GE(f.modeTime, times[i] - 1e-6f) << f.name << " fired early";
    // An event may wait for the first frame at or past its time, but no longer: one set at 0.25 s
    // has to fire before about 0.267 s.
    EXPECT_LT(f.modeTime, times[i] + kDt) << f.name << " fired a frame late";
    EXPECT_NEAR(f.modeTime, (f.frame - start) * kDt, 1e-5f) << f.name;
  }
  EXPECT_NEAR(frames * kDt, 0.5f, kDt) << "ends in the frame its clip length passes";
  EXPECT_EQ(c.ActiveMode(), 0);
  EXPECT_EQ(c.ModeStatus(), CreatureController::kStatusFinished);
  // At the end the finished status is written before Mode goes back to 0, the reverse of the order
  // at the start.
  EXPECT_EQ(rig.writes,
            (Writes{{"Mode", 1001}, {"ModeStatus", 1}, {"ModeStatus", -1}, {"Mode", 0}}));

  rig.Frames(60);
  EXPECT_EQ(rig.fired.size(), 5u) << "events fire once per activation";
}

INSTANTIATE_TEST_SUITE_P(Presses, PressedModeTest,
                         ::testing::Values(PressCase{"BetweenFrames", false},
                                           PressCase{"ByButtonEarlierInFrame", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CreatureControllerTest, HeldModeLastsWhilePressedAndEndsAtRelease) {
  Rig rig;
  CreatureController& c = *rig.c;
  CreatureMode* fire = c.AddMode(2);
  fire->held = true;
  fire->clipLength = 0.3f;
  fire->AddEvent(0.2f, rig.Note("flame"));
  c.SetPinnedMode(2);

  c.PressPinned();
  // One second is more than three lengths of the 0.3 s clip, yet "flame" is expected once: holding
  // does not loop the clip or its events.
  rig.Frames(60);
  EXPECT_EQ(c.ActiveMode(), 2) << "held past its clip while pressed";
  EXPECT_EQ(c.ModeStatus(), CreatureController::kStatusHolding);
  EXPECT_NEAR(c.ModeTime(), 1.0f, 1e-4f);
  EXPECT_EQ(rig.Names(), (std::vector<std::string>{"flame"}));
  c.PressPinned();  // a press while it runs changes nothing
  EXPECT_NEAR(c.ModeTime(), 1.0f, 1e-4f);

  c.ReleasePinned();
  EXPECT_EQ(c.ActiveMode(), 0) << "release ends a held mode at once";
  EXPECT_EQ(c.ModeStatus(), CreatureController::kStatusFinished);
  EXPECT_EQ(
      rig.writes,
      (Writes{
          {"Mode", 2000}, {"ModeStatus", 1}, {"ModeStatus", 2}, {"ModeStatus", -1}, {"Mode", 0}}));

  // Released before its clip is over: the later event never fires.
  c.PressPinned();
  // Six frames are 0.1 s, short of the flame at 0.2 s. The 30 frames after the release would reach
  // it if the event were still waiting.
  rig.Frames(6);
  c.ReleasePinned();
  rig.Frames(30);
  EXPECT_EQ(rig.Names(), (std::vector<std::string>{"flame"}));

  // The pinned input releases only what it started.
  ASSERT_TRUE(c.TryActivateMode(2));
  c.ReleasePinned();
  EXPECT_EQ(c.ActiveMode(), 2);
}

struct StarterCase {
  const char* name;
  // Returns whether the mode got going, which lets one loop check calls that report it and a press
  // that does not.
  std::function<bool(CreatureController&)> start;
};

TEST(CreatureControllerTest, DisabledModeRefusesActivation) {
  const StarterCase starters[] = {
      {"TryActivateMode", [](CreatureController& c) { return c.TryActivateMode(3); }},
      {"ActivateMode", [](CreatureController& c) { return c.ActivateMode(3); }},
      {"PressPinned",
       [](CreatureController& c) {
         c.SetPinnedMode(3);
         c.PressPinned();
         return c.IsModeActive();
       }},
  };
  for (const StarterCase& s : starters) {
    SCOPED_TRACE(s.name);
    // A fresh Rig for each starter keeps modes and recordings of one case out of the next.
    Rig rig;
    rig.c->AddMode(3)->AddEvent(0, rig.Note("start"));
    rig.c->EnableMode(3, false);
    EXPECT_FALSE(rig.c->IsModeEnabled(3));
    EXPECT_FALSE(s.start(*rig.c));
    EXPECT_EQ(rig.c->ActiveMode(), 0);
    EXPECT_TRUE(rig.fired.empty());
    EXPECT_TRUE(rig.writes.empty()) << "a refused mode does not reach the animator";
    // Ends the press made by the third starter, so that its second try is a new press and not a
    // continued one.
    rig.c->ReleasePinned();

    rig.c->EnableMode(3, true);
    EXPECT_TRUE(s.start(*rig.c));
    EXPECT_EQ(rig.c->ActiveMode(), 3);
    // A single "start" shows that the refused try left no event behind to fire later.
    EXPECT_EQ(rig.Names(), (std::vector<std::string>{"start"}));
  }

  Rig rig;
  test::LogCapture log;
  EXPECT_FALSE(rig.c->TryActivateMode(7));
  EXPECT_FALSE(rig.c->IsModeEnabled(7));
  EXPECT_TRUE(log.Contains("no mode 7"));
  // Id 0 is what ActiveMode reports when nothing runs, so it cannot also name a mode.
  EXPECT_EQ(rig.c->AddMode(0), nullptr);
  rig.c->AddMode(5);
  EXPECT_EQ(rig.c->AddMode(5), nullptr) << "ids are unique";
}

TEST(CreatureControllerTest, DisablingARunningModeLetsItFinish) {
  Rig rig;
  rig.c->AddMode(1)->clipLength = 0.2f;
  ASSERT_TRUE(rig.c->TryActivateMode(1));
  // Being enabled is checked at the start of a mode only; the running one keeps its clip.
  rig.c->EnableMode(1, false);
  EXPECT_EQ(rig.c->ActiveMode(), 1);
  // The 0.2 s clip takes 12 frames; the thirteenth leaves room for rounding in the summed time.
  rig.Frames(13);
  EXPECT_EQ(rig.c->ActiveMode(), 0);
  EXPECT_FALSE(rig.c->TryActivateMode(1));
}

TEST(CreatureControllerTest, OneModeAtATime) {
  Rig rig;
  CreatureController& c = *rig.c;
  c.AddMode(1)->AddEvent(0.5f, rig.Note("bite late"));
  c.AddMode(4)->AddEvent(0.0f, rig.Note("eat"));
  ASSERT_TRUE(c.TryActivateMode(1));
  EXPECT_FALSE(c.TryActivateMode(4)) << "busy";
  EXPECT_EQ(c.ActiveMode(), 1);

  rig.writes.clear();
  EXPECT_TRUE(c.ActivateMode(4)) << "ActivateMode replaces the running mode";
  EXPECT_EQ(c.ActiveMode(), 4);
  // The old mode is closed completely before the new one is announced. Mode 4 with ability 0 is
  // written as 4000.
  EXPECT_EQ(rig.writes,
            (Writes{{"ModeStatus", -1}, {"Mode", 0}, {"Mode", 4000}, {"ModeStatus", 1}}));
  rig.Frames(60);
  EXPECT_EQ(rig.Names(), (std::vector<std::string>{"eat"}))
      << "the replaced mode's events are gone";
}

TEST(CreatureControllerTest, StopAndClearDropTheRestOfTheClip) {
  Rig rig;
  CreatureController& c = *rig.c;
  CreatureMode* eat = c.AddMode(4);
  eat->ability = 2;
  eat->clipLength = 2;
  eat->AddEvent(0.1f, rig.Note("chew"));
  // A moment that stops its own mode: the events after it must not run, even in the same frame.
  eat->AddEvent(0.2f, [&] {
    // Recorded before StopMode, so that the entry is made while the mode is still running.
    rig.Note("stop")();
    c.StopMode();
  });
  // Due at the same time as the stop and added after it, so it is next in line in the very frame
  // that ends the mode.
  eat->AddEvent(0.2f, rig.Note("after stop"));
  eat->AddEvent(1.0f, rig.Note("swallow"));

  ASSERT_TRUE(c.TryActivateMode(4));
  EXPECT_EQ(c.ModeValue(), 4002);
  rig.Frames(120);
  EXPECT_EQ(rig.Names(), (std::vector<std::string>{"chew", "stop"}));
  EXPECT_EQ(c.ActiveMode(), 0);
  EXPECT_EQ(c.ModeStatus(), CreatureController::kStatusFinished);
  EXPECT_EQ(rig.writes,
            (Writes{{"Mode", 4002}, {"ModeStatus", 1}, {"ModeStatus", -1}, {"Mode", 0}}))
      << "ended once";

  ASSERT_TRUE(c.TryActivateMode(4));
  // Three frames are 0.05 s, before the first event at 0.1 s, so no second "chew" may appear after
  // the clear.
  rig.Frames(3);
  rig.writes.clear();
  c.ClearMode();
  EXPECT_EQ(c.ActiveMode(), 0);
  EXPECT_EQ(c.ModeTime(), 0.0f);
  EXPECT_EQ(c.ModeAbility(), 0);
  EXPECT_EQ(c.ModeStatus(), CreatureController::kStatusNone);
  // Clearing leaves status 0, not the -1 of a finished mode, and writes Mode first. Code that
  // waits for "finished" can tell the two endings apart.
  EXPECT_EQ(rig.writes, (Writes{{"Mode", 0}, {"ModeStatus", 0}}));
  rig.Frames(120);
  EXPECT_EQ(rig.Names(), (std::vector<std::string>{"chew", "stop"}));

  // The scene drives the animator itself during an eat; stopping with no mode still resets it.
  rig.writes.clear();
  c.StopMode();
  EXPECT_EQ(rig.writes, (Writes{{"ModeStatus", -1}, {"Mode", 0}}));
}

// An event is held outside the running list while it runs: rewound, the mode fires it again;
// restarting its own mode from inside it replaces the list under the running call.
TEST(CreatureControllerTest, EventsFireAgainAfterARewindAndMayRestartTheirOwnMode) {
  Rig rig;
  CreatureController& c = *rig.c;
  CreatureMode* eat = c.AddMode(4);
  eat->clipLength = 1;
  eat->AddEvent(0.1f, rig.Note("chew"));
  int restarts = 0;
  const std::string tag(64, 'x');  // a capture too big to sit inside the function object
  eat->AddEvent(0.3f, [&c, &restarts, tag] {
    // Only the first run restarts the mode; without that limit each restart would reach 0.3 s
    // again and the mode would never end. The capture is read before ActivateMode replaces the
    // list.
    if (tag.size() == 64 && ++restarts == 1) c.ActivateMode(4);
  });

  ASSERT_TRUE(c.TryActivateMode(4));
  // Twelve frames are 0.2 s, between the chew at 0.1 s and the restart at 0.3 s.
  rig.Frames(12);
  ASSERT_EQ(rig.Names(), (std::vector<std::string>{"chew"}));
  c.SetModeTime(0);
  rig.Frames(12);
  EXPECT_EQ(rig.Names(), (std::vector<std::string>{"chew", "chew"}));
  rig.Frames(24);  // 0.3 s restarts the mode once: a third chew, a second restart that does not
  EXPECT_EQ(rig.Names(), (std::vector<std::string>{"chew", "chew", "chew"}));
  rig.Frames(120);
  // Counts runs of the event, not restarts: one before the restart and one in the clip that then
  // plays out.
  EXPECT_EQ(restarts, 2);
  EXPECT_EQ(c.ActiveMode(), 0);
}

struct SpeedCase {
  const char* name;
  bool inWater;
  float modeScale;  // < 0: no mode running
  Vec2 stick;
  float expectedDistance;  // after 0.5 s
};

TEST(CreatureControllerTest, MovesAtWalkingOrSwimmingSpeedScaledByTheMode) {
  const SpeedCase cases[] = {
      {"walk", false, -1, {0, 1}, 2.0f},          {"swim", true, -1, {0, 1}, 3.0f},
      {"half stick", false, -1, {0, 0.5f}, 1.0f}, {"stick cut to 1", true, -1, {0, 3}, 3.0f},
      {"mode halves", false, 0.5f, {0, 1}, 1.0f}, {"mode locks", true, 0.0f, {1, 0}, 0.0f},
  };
  // Distance is speed times stick times mode scale times 0.5 s. Walking gives 4 * 0.5 = 2, a half
  // stick 1, and a stick of 3 while swimming counts as 1 and gives 3, not 9.
  for (const SpeedCase& k : cases) {
    SCOPED_TRACE(k.name);
    Rig rig;
    CreatureController& c = *rig.c;
    c.walkSpeed = 4;
    c.swimSpeed = 6;
    c.SetInWater(k.inWater);
    if (k.modeScale >= 0) {
      CreatureMode* m = c.AddMode(1);
      // Far longer than the half second measured, so the scale holds for the whole run.
      m->clipLength = 10;
      m->movementScale = k.modeScale;
      ASSERT_TRUE(c.TryActivateMode(1));
    }
    c.SetMovement(k.stick);
    rig.Frames(30);
    EXPECT_NEAR(rig.croc->Position().Length(), k.expectedDistance, 1e-3f);
    // This case pushes the stick sideways, so a creature that could still turn would show it in
    // its rotation.
    if (k.modeScale == 0) {
      EXPECT_NEAR(Angle(rig.croc->Rotation(), Quat()), 0.0f, 1e-3f)
          << "a locked mode also stops turning";
    }
  }
}

TEST(CreatureControllerTest, TurnsAtItsRateAndFollowsTheGround) {
  Rig rig;
  CreatureController& c = *rig.c;
  c.turnRate = 90;
  c.groundHeight = [](Vec3 p) { return 0.5f * p.x; };
  c.SetMovement(Vec3{1, 7, 0});  // the height of the input is ignored
  EXPECT_EQ(c.Movement(), (Vec3{1, 0, 0}));
  rig.Frames(30);
  EXPECT_NEAR(rig.croc->EulerAngles().y, 45.0f, 0.05f);
  EXPECT_NEAR(rig.croc->Position().y, 0.5f * rig.croc->Position().x, 1e-4f);
  // At 90 degrees a second, 90 frames would make 135; the turn has to stop at the 90 that the
  // input asks for.
  rig.Frames(60);
  EXPECT_NEAR(rig.croc->EulerAngles().y, 90.0f, 0.05f) << "stops at the input direction";

  test::LogCapture log;
  c.SetMovement(Vec3{NAN, 0, 1});
  // A NaN would spread into position and rotation, so the whole input becomes zero, including its
  // valid part.
  EXPECT_EQ(c.Movement(), Vec3{});
  EXPECT_TRUE(log.Contains("not a finite direction"));
}

}  // namespace
}  // namespace dc
