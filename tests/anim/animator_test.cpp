/*
 * Checks the state-driven Animator and the clip-driven Animation by playing small clips on a
 * three-object model and reading back the jaw's position, the current state and the events that
 * fired. JawClip makes a clip, a controller wraps clips into states, MakeModel attaches the
 * controller to a new model, and Frames steps the world. Expected values follow from frame counts
 * at 64 frames a second. Each test, or each case in a loop, has its own World, so only clips and
 * controllers are ever shared between models.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

// 1/64 s frames are exact in binary, so times and halves compare exactly.
constexpr double kDt = 1.0 / 64;

void Frames(World& w, int frames) {
  for (int i = 0; i < frames; ++i) w.Step(kDt);
}

// A still pose of the jaw, or a move of it from `a` to `b` over `length`.
std::shared_ptr<AnimationClip> JawClip(std::string name, Vec3 a, Vec3 b, float length = 1) {
  auto c = std::make_shared<AnimationClip>();
  c->name = std::move(name);
  c->length = length;
  // The path is relative to the object that carries the animator, so a model needs a Body child
  // with a Jaw below it. The last key sits exactly at the clip's length, which makes the move
  // linear over the whole clip.
  c->AddTrack("Body/Jaw", AnimatedProperty::LocalPosition, {{0, a}, {length, b}});
  return c;
}

// A croc-like model: root, Body, Body/Jaw.
struct Model {
  Object* root;
  Object* jaw;
  Animator* anim;
};

Model MakeModel(World& w, std::shared_ptr<const AnimatorController> ctrl) {
  World::BuildScope build(w);  // as a scene builder: the controller is there before Awake
  Object* root = w.CreateObject("croc");
  Object* body = w.CreateObject("Body", root);
  Object* jaw = w.CreateObject("Jaw", body);
  Animator* a = root->AddComponent<Animator>();
  a->controller = std::move(ctrl);
  return {root, jaw, a};
}

std::shared_ptr<AnimatorController> IdleOpenController(std::vector<AnimatorCondition> conds) {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"Anima", AnimatorParameterType::Trigger, 0},
                   {"animState", AnimatorParameterType::Int, 0}};
  // Both poses are still, with the jaw at z 0 in Idle and at z 4 in Open. During a fade the jaw's
  // z is therefore four times the weight of Open: 1 means a quarter, 2 means half.
  c->states = {{"Idle", JawClip("idle", {}, {}), true, 1},
               {"Open", JawClip("open", {0, 0, 4}, {0, 0, 4}), true, 1}};
  AnimatorTransition t;
  t.from = "Idle";
  t.to = "Open";
  t.conditions = std::move(conds);
  // 0.25 s is 16 frames.
  t.duration = 0.25f;
  c->transitions = {t};
  return c;
}

TEST(AnimatorTest, TriggerAndIntConditionDriveACrossFade) {
  World w;
  Model m = MakeModel(w, IdleOpenController({{"Anima", AnimatorConditionMode::Trigger, 0},
                                             {"animState", AnimatorConditionMode::Equals, 1}}));
  Frames(w, 1);
  EXPECT_TRUE(m.anim->GetCurrentAnimatorStateInfo().IsName("Idle"));

  // Each condition is first met alone and must not fire the transition; only both together may.
  m.anim->SetInteger("animState", 1);
  Frames(w, 1);
  EXPECT_TRUE(m.anim->GetCurrentAnimatorStateInfo().IsName("Idle")) << "the trigger is missing";

  m.anim->SetInteger("animState", 0);
  m.anim->SetTrigger("Anima");
  Frames(w, 3);
  EXPECT_TRUE(m.anim->GetCurrentAnimatorStateInfo().IsName("Idle")) << "the int is wrong";
  EXPECT_TRUE(m.anim->GetBool("Anima")) << "an unused trigger stays set";

  m.anim->SetInteger("animState", 1);
  // The target counts as the current state from the first frame of the fade, and that frame
  // already moves the fade on by 1/64 s.
  Frames(w, 1);
  EXPECT_TRUE(m.anim->GetCurrentAnimatorStateInfo().IsName("Open"));
  EXPECT_TRUE(m.anim->IsInTransition());
  EXPECT_FALSE(m.anim->GetBool("Anima")) << "the firing transition consumes its trigger";

  Frames(w, 7);  // 8 frames of 1/64 s: half of the 0.25 s fade
  EXPECT_NEAR(m.jaw->LocalPosition().z, 2.0f, 1e-5f);
  Frames(w, 8);
  EXPECT_FALSE(m.anim->IsInTransition());
  EXPECT_NEAR(m.jaw->LocalPosition().z, 4.0f, 1e-5f);
}

// Steps where nothing fires are not evaluated again until something a transition tests moves:
// a parameter that appears late, the end of a fade, an exit time reached with no write.
TEST(AnimatorTest, TransitionsFireAfterQuietStepsWhenWhatTheyTestChanges) {
  World w;
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"shut", AnimatorParameterType::Bool, 0}};
  c->states = {{"Idle", JawClip("idle", {}, {}), true, 1},
               {"Open", JawClip("open", {0, 0, 4}, {0, 0, 4}), true, 1},
               {"Shut", JawClip("shut", {}, {}), true, 1}};
  // The go parameter is left out of the controller's list on purpose: the transition must wait
  // quietly for it and wake when it is first written.
  AnimatorTransition open{"Idle", "Open", {{"go", AnimatorConditionMode::Equals, 1}}, 0.25f};
  AnimatorTransition shut{"Open", "Shut", {{"shut", AnimatorConditionMode::True, 0}}, 0};
  // No conditions, only an exit time of one full pass, so this one has to fire from the passing of
  // time alone.
  AnimatorTransition back{"Shut", "Idle", {}, 0};
  back.exitTime = 1;
  c->transitions = {open, shut, back};
  Model m = MakeModel(w, c);
  auto state = [&] { return m.anim->GetCurrentAnimatorStateInfo().name; };

  // Runs quiet steps first, so that the animator has settled into having nothing to evaluate.
  Frames(w, 10);
  m.anim->SetInteger("shut", 0);  // the same value again changes nothing
  Frames(w, 10);
  ASSERT_EQ(state(), "Idle");
  m.anim->SetInteger("go", 1);  // a parameter the controller never declared
  Frames(w, 1);
  ASSERT_EQ(state(), "Open");
  ASSERT_TRUE(m.anim->IsInTransition());
  m.anim->SetBool("shut", true);  // holds already, but waits for the 0.25 s fade
  m.anim->SetInteger("go", 0);
  // With the frame above this makes 16, the whole fade. The shut condition has held throughout,
  // but a transition out of Open has to wait until the fade into it is over.
  Frames(w, 15);
  EXPECT_EQ(state(), "Open");
  EXPECT_FALSE(m.anim->IsInTransition());
  Frames(w, 1);
  EXPECT_EQ(state(), "Shut") << "fires on the first step after the fade ends";
  // The exit time of 1 is a full pass of the one second clip, or 64 frames: Shut holds for 63 more
  // frames and is left on the 64th.
  Frames(w, 63);
  EXPECT_EQ(state(), "Shut");
  Frames(w, 1);
  EXPECT_EQ(state(), "Idle") << "the exit time is reached without any write";
}

TEST(AnimatorTest, ConditionModes) {
  struct Case {
    AnimatorConditionMode mode;
    float threshold;
    int value;
    bool fires;
  };
  // Every mode is tried on both sides of its threshold, with equality failing both Greater and
  // Less. The last row adds negative values, which must keep their sign when compared.
  const Case cases[] = {
      {AnimatorConditionMode::Equals, 3, 3, true},   {AnimatorConditionMode::Equals, 3, 4, false},
      {AnimatorConditionMode::NotEqual, 3, 4, true}, {AnimatorConditionMode::NotEqual, 3, 3, false},
      {AnimatorConditionMode::Greater, 3, 4, true},  {AnimatorConditionMode::Greater, 3, 3, false},
      {AnimatorConditionMode::Less, 3, 2, true},     {AnimatorConditionMode::Less, 3, 3, false},
      {AnimatorConditionMode::Equals, -2, -2, true}, {AnimatorConditionMode::Less, 0, -1, true},
  };
  for (const Case& c : cases) {
    World w;
    Model m = MakeModel(w, IdleOpenController({{"animState", c.mode, c.threshold}}));
    m.anim->SetInteger("animState", c.value);
    Frames(w, 1);
    EXPECT_EQ(m.anim->GetCurrentAnimatorStateInfo().IsName("Open"), c.fires)
        << "mode " << static_cast<int>(c.mode) << " threshold " << c.threshold << " value "
        << c.value;
  }
  // Animate is not declared by the controller, so this also covers a bool that exists only because
  // it was written.
  for (bool value : {false, true}) {
    World w;
    Model m = MakeModel(w, IdleOpenController({{"Animate", AnimatorConditionMode::True, 0}}));
    m.anim->SetBool("Animate", value);
    Frames(w, 1);
    EXPECT_EQ(m.anim->GetCurrentAnimatorStateInfo().IsName("Open"), value);
  }
}

TEST(AnimatorTest, CrossFadeAskedEveryFrameStillCompletes) {
  World w;
  // The condition is never set, so only the CrossFade calls can leave Idle.
  Model m = MakeModel(w, IdleOpenController({{"never", AnimatorConditionMode::True, 0}}));
  Frames(w, 1);
  ASSERT_TRUE(m.anim->GetCurrentAnimatorStateInfo().IsName("Idle"));
  for (int i = 0; i < 16; ++i) {
    // Asking for the state already being faded to must not restart the fade. If it did, the jaw
    // would stay at one frame's worth, z 0.25, instead of reaching 2 on the 8th frame and 4 on the
    // 16th.
    EXPECT_TRUE(m.anim->CrossFade("Open", 0.25f));
    Frames(w, 1);
    if (i == 7) {
      EXPECT_NEAR(m.jaw->LocalPosition().z, 2.0f, 1e-5f);
    }
  }
  EXPECT_FALSE(m.anim->IsInTransition());
  EXPECT_NEAR(m.jaw->LocalPosition().z, 4.0f, 1e-5f);

  test::LogCapture log;
  // An unknown state is refused with a message, and the current state is left as it was.
  EXPECT_FALSE(m.anim->CrossFade("Nowhere", 0.2f));
  EXPECT_TRUE(log.Contains("Nowhere"));
  EXPECT_TRUE(m.anim->GetCurrentAnimatorStateInfo().IsName("Open"));
}

TEST(AnimatorTest, UnknownParametersAreCreatedOnWriteAndMismatchLogsOnce) {
  World w;
  Model m = MakeModel(w, IdleOpenController({}));
  test::LogCapture log;
  // Reading an unknown parameter gives zero or false without a message. No frame runs in this
  // test, so writes must be readable at once.
  EXPECT_EQ(m.anim->GetInteger("Mode"), 0);
  EXPECT_FALSE(m.anim->GetBool("Mode"));
  EXPECT_EQ(m.anim->GetFloat("Mode"), 0.0f);
  m.anim->SetInteger("Mode", 4002);
  EXPECT_EQ(m.anim->GetInteger("Mode"), 4002);
  m.anim->SetInteger("ModeStatus", -1);
  EXPECT_EQ(m.anim->GetInteger("ModeStatus"), -1);
  EXPECT_TRUE((log.Count() == 0));
  // A bool written to an int parameter is still stored, as 1, but the mismatch is logged on the
  // first write only.
  for (int i = 0; i < 50; ++i) m.anim->SetBool("animState", true);
  EXPECT_EQ(log.Count(), 1u) << "a kind mismatch is reported once, not every frame";
  EXPECT_EQ(m.anim->GetInteger("animState"), 1);
}

// Records which event fired at what game time.
struct Fired {
  std::string name;
  double time;
};

TEST(AnimatorTest, ClipEventsFireOncePerPassAtTheirTimes) {
  struct Case {
    bool loop;
    std::vector<Fired> expected;
  };
  // An event at time 0 fires in the first step, hence kDt. At each wrap the end event comes before
  // the start of the next pass, both in the same frame. Without looping, the three events fire
  // once and never again.
  const Case cases[] = {
      {true,
       {{"start", kDt},
        {"bite", 0.25},
        {"end", 1.0},
        {"start", 1.0},
        {"bite", 1.25},
        {"end", 2.0},
        {"start", 2.0},
        {"bite", 2.25}}},
      {false, {{"start", kDt}, {"bite", 0.25}, {"end", 1.0}}},
  };
  for (const Case& c : cases) {
    World w;
    std::vector<Fired> fired;
    auto note = [&fired](const char* n) {
      // The time is read inside the callback, so it is the game time of the frame in which the
      // event fired.
      return [&fired, n] { fired.push_back({n, Time::GameTime()}); };
    };
    auto clip = JawClip("eat", {}, {0, 0, 1});
    clip->AddEvent(0, note("start")).AddEvent(0.25f, note("bite")).AddEvent(1.0f, note("end"));
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->states = {{"Eat", clip, c.loop, 1}};
    MakeModel(w, ctrl);
    // Two and a half passes: the third bite at 2.25 s is included and a third end is not.
    Frames(w, 160);  // 2.5 s
    ASSERT_EQ(fired.size(), c.expected.size()) << "loop " << c.loop;
    for (size_t i = 0; i < fired.size(); ++i) {
      EXPECT_EQ(fired[i].name, c.expected[i].name) << "event " << i << " loop " << c.loop;
      EXPECT_DOUBLE_EQ(fired[i].time, c.expected[i].time) << "event " << i << " loop " << c.loop;
    }
  }
}

struct Counter : Component {
  int n = 0;
  void Bump() { ++n; }
};

// Models in step share their clips' sampled values: each still gets the pose of its own clip,
// its own time and its own rotations.
TEST(AnimatorTest, ModelsPlayingInStepEachGetTheirOwnClipsPose) {
  World w;
  // In one second the jaw moves 4 along z and the body turns 90 degrees, so any moment can be
  // checked by proportion. The lift clip moves the same jaw along y, which would expose values
  // mixed up between clips.
  auto turn = JawClip("turn", {}, {0, 0, 4});
  turn->AddTrack("Body", AnimatedProperty::LocalEulerAngles, {{0, {}}, {1, {0, 90, 0}}});
  auto lift = JawClip("lift", {}, {0, 8, 0});
  auto play = [](std::shared_ptr<AnimationClip> clip) {
    auto c = std::make_shared<AnimatorController>();
    // Each call makes its own controller, but the turn models all hold the same clip object, so
    // sharing can only come through the clip.
    c->states = {{"Play", std::move(clip), true, 1}};
    return c;
  };
  Model a = MakeModel(w, play(turn)), b = MakeModel(w, play(turn)), c = MakeModel(w, play(lift));
  Frames(w, 8);  // all three at 1/8 s
  // Started 8 frames later on the same clip. At the end it is at 1/8 s with z 0.5 and 11.25
  // degrees, while the early pair is at 1/4 s with z 1 and 22.5 degrees.
  Model late = MakeModel(w, play(turn));
  Frames(w, 8);  // the first three at 1/4 s, the late one at 1/8 s
  for (const Model* m : {&a, &b}) {
    EXPECT_NEAR(m->jaw->LocalPosition().z, 1.0f, 1e-5f);
    EXPECT_NEAR(m->jaw->Parent()->LocalEulerAngles().y, 22.5f, 1e-3f);
  }
  EXPECT_NEAR(c.jaw->LocalPosition().y, 2.0f, 1e-5f);
  EXPECT_EQ(c.jaw->LocalPosition().z, 0.0f) << "the other clip's values stay its own";
  EXPECT_NEAR(late.jaw->LocalPosition().z, 0.5f, 1e-5f);
  EXPECT_NEAR(late.jaw->Parent()->LocalEulerAngles().y, 11.25f, 1e-3f);
}

TEST(AnimatorTest, EventsBoundOnTheAnimatorReachEachCopysOwnComponents) {
  World w;
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->states = {{"Idle", JawClip("idle", {}, {}), true, 1}};
  Object* tmpl = w.CreateTemplate("chicken");
  w.CreateObject("Jaw", w.CreateObject("Body", tmpl));
  auto* counter = tmpl->AddComponent<Counter>();
  auto* anim = tmpl->AddComponent<Animator>();
  anim->controller = ctrl;
  // The callback holds a Ref to the template's counter. Instantiate has to point that Ref at the
  // counter of each new copy; otherwise both copies would raise the template's count and their own
  // would stay at 0.
  anim->AddEvent("Idle", {0.5f, [c = Ref<Counter>(counter)] { c->Bump(); }});

  Object* a = w.Instantiate(*tmpl, {}, {});
  Object* b = w.Instantiate(*tmpl, {}, {});
  Frames(w, 48);  // 0.75 s: one pass of the 0.5 s event
  EXPECT_EQ(a->GetComponent<Counter>()->n, 1);
  EXPECT_EQ(b->GetComponent<Counter>()->n, 1);
  EXPECT_EQ(counter->n, 0) << "the template is never animated";
}

TEST(AnimatorTest, DisabledAnimatorIsFrozen) {
  for (bool keep : {false, true}) {
    World w;
    int events = 0;
    auto clip = JawClip("walk", {}, {0, 0, 4});
    // Half a pass in. The 64 frames spent disabled would cross this point if time went on, so the
    // count of 0 shows that the clip really stood still.
    clip->AddEvent(0.5f, [&events] { ++events; });
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->states = {{"Walk", clip, true, 1}};
    Model m = MakeModel(w, ctrl);
    m.anim->keepStateOnDisable = keep;
    Frames(w, 16);  // 0.25 s
    ASSERT_NEAR(m.jaw->LocalPosition().z, 1.0f, 1e-5f);

    // Disabling freezes the pose and the clip time: z stays at 1, a quarter of the way to 4, and
    // no time is made up later.
    m.anim->SetEnabled(false);
    Frames(w, 64);
    EXPECT_NEAR(m.jaw->LocalPosition().z, 1.0f, 1e-5f) << "keep " << keep;
    EXPECT_FLOAT_EQ(m.anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f);
    EXPECT_EQ(events, 0) << "a disabled animator fires no events";
    m.anim->SetInteger("animState", 3);  // parameters still take writes

    // The first frame after enabling already advances the clip. With the state kept it reads 0.25
    // plus 1/64; otherwise it starts over and reads 1/64. Parameters survive in both cases.
    m.anim->SetEnabled(true);
    Frames(w, 1);
    EXPECT_FLOAT_EQ(m.anim->GetCurrentAnimatorStateInfo().normalizedTime,
                    keep ? 0.25f + 1.0f / 64 : 1.0f / 64)
        << "enabling again restarts the default state unless keepStateOnDisable";
    EXPECT_EQ(m.anim->GetInteger("animState"), 3);
  }
}

TEST(AnimatorTest, EventThatDisablesItsAnimatorStopsTheRest) {
  World w;
  int later = 0;
  auto clip = JawClip("pop", {}, {});
  auto ctrl = std::make_shared<AnimatorController>();
  // Made without a controller because the event needs the animator to exist first. The controller
  // is assigned before any frame runs, and that is early enough for it to play.
  Model m = MakeModel(w, nullptr);
  // What a popup's end-of-animation hook does: switch the animator off, hide the object.
  clip->AddEvent(0.5f, [self = Ref<Animator>(m.anim)] {
    self->SetEnabled(false);
    self->GameObject().SetActive(false);
  });
  // Due at the same moment as the event above and added after it, so it is next in line when the
  // animator goes off and must be dropped.
  clip->AddEvent(0.5f, [&later] { ++later; });
  ctrl->states = {{"Pop", clip, true, 1}};
  m.anim->controller = ctrl;
  Frames(w, 64);
  EXPECT_FALSE(m.root->ActiveSelf());
  EXPECT_EQ(later, 0);
}

TEST(AnimationTest, LegacyClipPlaysToItsEndAndStops) {
  World w;
  Object* root = w.CreateObject("rabbit");
  Object* jaw = w.CreateObject("Jaw", w.CreateObject("Body", root));
  Animation* anim;
  {
    // The clips and the automatic-play flag are set inside the scope, before the component wakes,
    // so it does not start Fall by itself.
    World::BuildScope build(w);
    anim = root->AddComponent<Animation>();
    auto fall = JawClip("Fall", {}, {0, -2, 0}, 0.5f);
    auto spin = JawClip("Spin", {}, {0, 0, 8}, 1.0f);
    spin->loop = true;
    anim->AddClip(fall);
    anim->AddClip(spin);
    anim->clip = "Fall";
    anim->playAutomatically = false;
  }
  Frames(w, 4);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_EQ(jaw->LocalPosition().y, 0.0f);

  // Without a name, Play uses the clip named in the field above, here Fall.
  EXPECT_TRUE(anim->Play());
  EXPECT_TRUE(anim->IsPlaying("Fall"));
  // 16 frames are half of the 0.5 s clip, so y is -1. The next 16 reach the end: the clip stops by
  // itself and the jaw keeps its last pose at -2.
  Frames(w, 16);
  EXPECT_NEAR(jaw->LocalPosition().y, -1.0f, 1e-5f);
  Frames(w, 16);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_NEAR(jaw->LocalPosition().y, -2.0f, 1e-5f);

  EXPECT_TRUE(anim->Play("Spin"));
  // One and a half passes wrap to the middle of the clip, so z is 4. Without looping it would have
  // stopped at 8.
  Frames(w, 96);  // 1.5 s of a looping clip
  EXPECT_TRUE(anim->IsPlaying("Spin"));
  EXPECT_NEAR(jaw->LocalPosition().z, 4.0f, 1e-4f);
  anim->Stop();
  Frames(w, 8);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_NEAR(jaw->LocalPosition().z, 4.0f, 1e-4f) << "stopping leaves the pose";

  test::LogCapture log;
  // An unknown clip name is refused and logged with its name.
  EXPECT_FALSE(anim->Play("Nope"));
  EXPECT_TRUE(log.Contains("Nope"));
}

}  // namespace
}  // namespace dc
