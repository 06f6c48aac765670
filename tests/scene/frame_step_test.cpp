// The same play at any frame rate a phone runs (30 to 144 frames a second): movement, steering,
// navigation, timers and animations end within a small tolerance of each other.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/PathFollower.h"
#include "engine/creature/CreatureController.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/scene/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "play/CameraMovement.h"
#include "play/KillCamManager.h"

namespace dc {
namespace {

// Order matters: the comparison takes index 1, 60 frames a second, as its reference. Each rate
// divides one second, and half a second, into whole frames, so the scenarios change phase at the
// same game time at every rate.
constexpr double kSteps[] = {1.0 / 30, 1.0 / 60, 1.0 / 90, 1.0 / 120, 1.0 / 144};

// Counts its repeated call and its timed sequence's wake-ups.
struct Ticker : Component {
  int ticks = 0;
  double started = 0;
  std::vector<double> woke;  // game seconds from Start
  void Start() override {
    started = Time::GameTime();
    // First call after 0.5 s, then one each 0.25 s. The number of calls is compared with tolerance
    // 0, so a call may be neither lost nor doubled at a coarse step.
    InvokeRepeating(&Ticker::Tick, 0.5f, 0.25f);
    StartCoroutine(Wake());
  }
  void Tick() { ++ticks; }
  Routine Wake() {
    for (int i = 0; i < 6; ++i) {
      // 0.41 s is no whole number of frames at any tested rate, so each wake-up comes a little
      // late. If every wait restarted from that late frame, the error would add up: 13 frames of
      // 1/30 six times over is 2.6 s, against 2.5 s at 60 frames a second. The last wake-up may
      // differ by only 1/30 s, so lateness must not carry over from wait to wait.
      co_await Wait(0.41);
      woke.push_back(Time::GameTime() - started);
    }
  }
};

// What one scenario ends with: numbers compared across frame steps, each with its tolerance.
struct Outcome {
  std::vector<double> values;
};

// `tolerance` and the values `play` returns run in parallel, entry by entry, and need the same
// length. `play` gets an empty world and must use `step` for each frame it runs.
struct Scenario {
  const char* what;
  std::vector<double> tolerance;
  std::function<Outcome(World&, double step)> play;
};

// Runs whole frames until `seconds` of game time have passed, calling `each` after every frame.
// Game time has to advance: at a time scale of zero this would not return.
void StepFor(World& w, double step, double seconds, const std::function<void()>& each = {}) {
  // The small margin absorbs rounding. Thirty steps of 1/30 may add up to slightly less than 1,
  // and without it one more frame would run at some rates only.
  const double end = w.GetTime().gameTime + seconds - 1e-9;
  while (w.GetTime().gameTime < end) {
    w.Step(step);
    if (each) each();
  }
}

std::vector<Scenario> Scenarios() {
  std::vector<Scenario> out;
  out.push_back(
      {"a creature walks a turn and a straight", {0.06, 0.06, 1.0}, [](World& w, double step) {
         Object* o = w.CreateObject("walker");
         auto* c = o->AddComponent<CreatureController>();
         c->walkSpeed = 5.5f;
         c->turnRate = 260;
         // The direction changes on a frame boundary at every rate, so differences in the end pose
         // come from how movement and turning are integrated.
         c->SetMovement(Vec3{1, 0, 0});
         StepFor(w, step, 1.0);
         c->SetMovement(Vec3{0, 0, -1});
         StepFor(w, step, 1.0);
         const Vec3 p = o->Position();
         return Outcome{{p.x, p.z, o->EulerAngles().y}};
       }});
  out.push_back(
      {"an agent walks round a rock to its goal", {0.25, 0.25, 0.15}, [](World& w, double step) {
         Object* g = w.CreateObject("ground");
         // With the box centred on its object, the ground's top is at y = 0. The rock spans -3 to
         // 3 in x and z and so lies across the way from z = -10 to z = 10. The goal's x of 1 makes
         // one way round shorter; at 0 both would be equal and the choice could differ between
         // runs.
         g->SetPosition({0, -0.5f, 0});
         g->AddComponent<NavMeshSource>()->size = {40, 1, 40};
         Object* rock = w.CreateObject("rock");
         rock->SetPosition({0, 1.5f, 0});
         rock->AddComponent<NavMeshObstacle>()->size = {6, 3, 6};
         Object* o = w.CreateObject("agent");
         o->SetPosition({0, 0, -10});
         auto* a = o->AddComponent<NavMeshAgent>();
         a->speed = 3.2f;
         a->acceleration = 16;
         // One frame first, so the Start hooks of ground, rock and agent have run before a
         // destination is set.
         w.Step(step);
         a->SetDestination({1, 0, 10});
         double arrived = -1;
         const double start = w.GetTime().gameTime;
         StepFor(w, step, 3.0);
         const Vec3 mid = o->Position();
         // Arrival is the first frame with a path and no velocity, and the test on `arrived` keeps
         // that first time. Looking only after 3 s avoids taking the standing start for arrival:
         // 20 m at 3.2 m/s needs over 6 s, and the 12 s in total leave room for the detour.
         StepFor(w, step, 9.0, [&] {
           if (arrived < 0 && a->HasPath() && a->Velocity() == Vec3())
             arrived = w.GetTime().gameTime - start;
         });
         return Outcome{{mid.x, mid.z, arrived}};
       }});
  out.push_back({"repeated calls and a chain of waits keep game time",
                 {0, 1.0 / 30, 1.0 / 30, 0},
                 [](World& w, double step) {
                   auto* t = w.CreateObject("ticker")->AddComponent<Ticker>();
                   StepFor(w, step, 3.0);
                   // An empty list reads as -1, so front and back are not called on it; the size,
                   // compared exactly, also shows a missing wake-up.
                   return Outcome{{static_cast<double>(t->ticks),
                                   t->woke.empty() ? -1.0 : t->woke.front(),
                                   t->woke.empty() ? -1.0 : t->woke.back(),
                                   static_cast<double>(t->woke.size())}};
                 }});
  out.push_back({"a path walker and a particle stream", {0.05, 0.05, 3}, [](World& w, double step) {
                   Object* path = w.CreateObject("path");
                   const Vec3 points[] = {{0, 0, 0}, {6, 0, 0}, {6, 0, 6}, {0, 0, 6}};
                   for (int i = 0; i < 4; ++i)
                     w.CreateObject("p" + std::to_string(i), path)->SetPosition(points[i]);
                   Object* o = w.CreateObject("walker");
                   auto* f = o->AddComponent<PathFollower>();
                   f->SetPath(path);
                   // In 4 s the walker covers about 10 units of a square with sides of 6, so it
                   // has to take a corner. Particles live 5 s, longer than the run, so none expire
                   // and the count is what was emitted, near 40 * 4 = 160.
                   f->speed = 2.5f;
                   f->loopType = LoopType::Loop;
                   f->StartMove();
                   auto* ps = o->AddComponent<ParticleSystem>();
                   ps->rateOverTime = 40;
                   ps->startLifetime = 5;
                   ps->Play();
                   StepFor(w, step, 4.0);
                   const Vec3 p = o->Position();
                   return Outcome{{p.x, p.z, static_cast<double>(ps->ParticleCount())}};
                 }});
  out.push_back({"a finger's drag turns and slides the camera rig", {0.01, 0.05},
                 [](World& w, double step) {
                   Object* rig = w.CreateObject("rig");
                   rig->AddComponent<CameraMovement>();
                   InputSystem& input = w.GetSystem<InputSystem>();
                   w.Step(step);
                   // The press gets a frame of its own, so the drag starts from a finger already
                   // down.
                   input.TouchDown(1, {200, 300});
                   w.Step(step);
                   // 300 pixels across in one second, however many frames carry it.
                   const double start = w.GetTime().gameTime;
                   StepFor(w, step, 1.0, [&] {
                     // The finger's place follows game time, not the frame count: halfway through
                     // it is at 350 at every rate. The cap stops it at 500. Each move is sent
                     // after a frame has run and is read by the next one, so one more step is
                     // needed once the loop ends.
                     const double t = std::min(1.0, (w.GetTime().gameTime - start) / 1.0);
                     input.TouchMove(1, {static_cast<float>(200 + 300 * t), 300});
                   });
                   w.Step(step);  // the last move
                   return Outcome{{rig->LocalEulerAngles().y, rig->Position().x}};
                 }});
  out.push_back({"the kill cam's bullet flies its timeline", {0.6, 0.02},
                 [](World& w, double step) {
                   Object* shot = w.CreateObject("bullet");
                   shot->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
                   shot->AddComponent<Rigidbody>()->useGravity = false;
                   auto* cam = w.CreateObject("killcam")->AddComponent<KillCamManager>();
                   // `bullet` is static and shared by all worlds, so it is set for this run and
                   // emptied before the world goes; otherwise the next run would begin with a
                   // reference into a dead world.
                   KillCamManager::bullet = shot;
                   w.Step(step);
                   cam->StartBlletSpeed();
                   StepFor(w, step, 0.5);
                   cam->MidBulletSpeed();
                   StepFor(w, step, 0.5);
                   const double z = shot->Position().z;
                   KillCamManager::bullet = Ref<Object>();
                   return Outcome{{z, shot->GetComponent<Rigidbody>()->velocity.z}};
                 }});
  return out;
}

TEST(FrameStep, PlayEndsTheSameAtEveryFrameRateAPhoneRuns) {
  for (const Scenario& s : Scenarios()) {
    SCOPED_TRACE(s.what);
    std::vector<Outcome> outcomes;
    for (double step : kSteps) {
      // A new world for each run, so no clock, object or leftover time passes from one rate to the
      // next.
      World w;
      outcomes.push_back(s.play(w, step));
    }
    const Outcome& at60 = outcomes[1];
    // Checked before the loops because they index both lists with `v`. Every rate is held against
    // 60 frames a second only, so two others may differ from each other by up to twice the
    // tolerance.
    ASSERT_EQ(at60.values.size(), s.tolerance.size());
    for (size_t i = 0; i < outcomes.size(); ++i)
      for (size_t v = 0; v < at60.values.size(); ++v)
        EXPECT_NEAR(outcomes[i].values[v], at60.values[v], s.tolerance[v])
            << "value " << v << " at " << std::lround(1 / kSteps[i]) << " frames a second";
  }
}

}  // namespace
}  // namespace dc
