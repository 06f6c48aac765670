// A scene plays the same whether it was loaded between frames or at the end of one: its fixed
// steps start on the same grid.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/World.h"

namespace dc {
namespace {

struct StepCounter : Component {
  std::vector<double>* at = nullptr;
  void FixedUpdate() override { at->push_back(GetObjectPtr()->GetWorld()->GetTime().gameTime); }
};

// Game times (since the scene began) of the scene's first fixed steps over `frames` frames.
std::vector<double> FixedSteps(bool deferred, int framesBefore) {
  static std::vector<double> steps;
  steps.clear();
  World w;
  w.RegisterScene("Before", [](World&) {});
  double start = 0;
  w.RegisterScene("Counted", [&](World& world) {
    start = world.GetTime().gameTime;
    world.CreateObject("counter")->AddComponent<StepCounter>()->at = &steps;
  });
  w.LoadSceneNow("Before");
  for (int i = 0; i < framesBefore; ++i) w.Step(1.0 / 60);
  if (deferred) {
    w.LoadScene("Counted");
    w.Step(1.0 / 60);  // the load happens at this frame's end
  } else {
    w.LoadSceneNow("Counted");
  }
  for (int i = 0; i < 30; ++i) w.Step(1.0 / 60);
  std::vector<double> out;
  for (double t : steps) out.push_back(t - start);
  return out;
}

TEST(SceneLoad, FixedStepsOfANewSceneStartOnTheSameGridHoweverItWasLoaded) {
  const std::vector<double> fresh = FixedSteps(false, 0);
  ASSERT_FALSE(fresh.empty());
  for (int before : {1, 7, 30}) {
    const std::vector<double> late = FixedSteps(true, before);
    ASSERT_EQ(late.size(), fresh.size()) << before;
    for (size_t i = 0; i < fresh.size(); ++i) EXPECT_NEAR(late[i], fresh[i], 1e-9) << before;
  }
}

}  // namespace
}  // namespace dc
