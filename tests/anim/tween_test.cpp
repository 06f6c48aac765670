/*
 * Runs fades and moves in frames of 1/64 s and compares the value reached with the one the elapsed
 * time gives. The tween acts on its own object: a Move changes the local position, and a Fade goes
 * through whatever AlphaTarget component sits beside it. The tests also cover what disturbs a
 * tween, such as a stopped time scale, a pause, a restart, hiding the object, or a missing target.
 */
#include <gtest/gtest.h>

#include "engine/anim/AlphaTarget.h"
#include "engine/anim/Tween.h"
#include "engine/scene/World.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

constexpr double kDt = 1.0 / 64;

void Frames(World& w, int frames) {
  for (int i = 0; i < frames; ++i) w.Step(kDt);
}

// Stands in for an interface image.
struct FakeImage : Component, AlphaTarget {
  float alpha = 1;
  // A fade can reach the value only through this interface, as the tween knows nothing of the
  // concrete type.
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
};

TEST(TweenTest, FadeWithIgnoreTimeScaleRunsWhilePaused) {
  for (bool ignore : {true, false}) {
    World w;
    // Frames go on being stepped, but scaled time stands still, so only the tween that ignores the
    // scale can advance.
    w.SetTimeScale(0);  // the pause menu is open
    Object* o = w.CreateObject("PausePanel");
    FakeImage* img = o->AddComponent<FakeImage>();
    Tween* t;
    int completed = 0;
    {
      World::BuildScope build(w);
      t = o->AddComponent<Tween>();
      t->type = TweenType::Fade;
      t->toAlpha = 0;
      t->duration = 0.5f;
      t->ignoreTimeScale = ignore;
      t->onComplete = [&completed] { ++completed; };
    }
    Frames(w, 16);
    // 16 frames are 0.25 s, half of the duration. The 32 after that run past the end, and the
    // callback must still have come just once.
    EXPECT_NEAR(img->alpha, ignore ? 0.5f : 1.0f, 1e-5f) << "ignore " << ignore;
    Frames(w, 32);
    EXPECT_NEAR(img->alpha, ignore ? 0.0f : 1.0f, 1e-5f) << "ignore " << ignore;
    EXPECT_EQ(completed, ignore ? 1 : 0);
    EXPECT_EQ(t->IsComplete(), ignore);
  }
}

TEST(TweenTest, MovePingPongPauseAndRestart) {
  World w;
  Object* o = w.CreateObject("LevelList");
  Tween* t;
  {
    World::BuildScope build(w);
    t = o->AddComponent<Tween>();
    t->type = TweenType::Move;
    t->to = {8, 0, 0};
    t->duration = 0.5f;
    t->delay = 0.25f;
    t->loopType = LoopType::PingPong;
  }
  Frames(w, 16);
  EXPECT_EQ(o->LocalPosition().x, 0.0f) << "waiting out the delay";
  Frames(w, 16);
  EXPECT_NEAR(o->LocalPosition().x, 4.0f, 1e-4f);
  // Leaving out the 16 frames of delay, the way out takes 32 frames and so does the way back. 48
  // frames of movement are therefore halfway home, at 4 again.
  Frames(w, 32);
  EXPECT_NEAR(o->LocalPosition().x, 4.0f, 1e-4f) << "on the way back";
  t->Pause();
  Frames(w, 20);
  EXPECT_NEAR(o->LocalPosition().x, 4.0f, 1e-4f);
  t->Play();
  // The 20 paused frames must not count: 16 more finish the way back.
  Frames(w, 16);
  EXPECT_NEAR(o->LocalPosition().x, 0.0f, 1e-4f);

  t->loopType = LoopType::None;
  t->Restart();
  EXPECT_EQ(o->LocalPosition().x, 0.0f);
  Frames(w, 48);
  EXPECT_NEAR(o->LocalPosition().x, 8.0f, 1e-4f);
  EXPECT_TRUE(t->IsComplete());

  // Showing the list again replays it from the same start.
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(o->LocalPosition().x, 0.0f);
  // The delay is waited out again, so 32 frames give 16 of movement and x = 4. The start is the
  // first position, 0, not the 8 reached before hiding.
  Frames(w, 32);
  EXPECT_NEAR(o->LocalPosition().x, 4.0f, 1e-4f);
}

TEST(TweenTest, EasesStartAndEndInPlace) {
  for (TweenEase e : {TweenEase::Linear, TweenEase::InQuad, TweenEase::OutQuad,
                      TweenEase::InOutQuad, TweenEase::OutBack}) {
    EXPECT_NEAR(EaseValue(e, 0), 0.0f, 1e-6f) << static_cast<int>(e);
    EXPECT_NEAR(EaseValue(e, 1), 1.0f, 1e-6f) << static_cast<int>(e);
  }
  EXPECT_LT(EaseValue(TweenEase::InQuad, 0.5f), 0.5f);
  EXPECT_GT(EaseValue(TweenEase::OutQuad, 0.5f), 0.5f);
  EXPECT_NEAR(EaseValue(TweenEase::InOutQuad, 0.5f), 0.5f, 1e-6f);
  EXPECT_GT(EaseValue(TweenEase::OutBack, 0.8f), 1.0f) << "out back overshoots";
}

TEST(TweenTest, FadeWithoutAnAlphaTargetLogsOnceAndStillCompletes) {
  World w;
  test::LogCapture log;
  Object* o = w.CreateObject("Caption");
  Tween* t;
  {
    World::BuildScope build(w);
    t = o->AddComponent<Tween>();
    t->type = TweenType::Fade;
    t->duration = 0.25f;
  }
  // Twice the duration, so a tween that complained on each frame would log many lines.
  Frames(w, 32);
  EXPECT_TRUE(t->IsComplete());
  EXPECT_EQ(log.Count(), 1u);
}

}  // namespace
}  // namespace dc
