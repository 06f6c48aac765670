// The pay-out of a rewarded ad to the first receiver of its kind in the open scene.
#include <gtest/gtest.h>

#include <vector>

#include "core/RewardReceiver.h"
#include "engine/scene/World.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

// Pays the kinds it is given and records each payment. It is registered only while enabled, and
// passes itself twice because it is both the component and the receiver.
class FakeReceiver : public Component, public RewardReceiver {
 public:
  void OnEnable() override { rewards::Register(*this, *this); }
  void OnDisable() override { rewards::Unregister(*this); }
  // Reads the list at the time of asking, so tests can fill kinds after the component was added.
  bool PaysReward(RewardKind kind) const override {
    for (RewardKind k : kinds)
      if (k == kind) return true;
    return false;
  }
  void PayReward(RewardKind kind) override { paid.push_back(kind); }

  std::vector<RewardKind> kinds;
  std::vector<RewardKind> paid;
};

TEST(RewardReceiver, PaysTheFirstReceiverOfItsKindInCreationOrder) {
  World world;
  auto* first = world.CreateObject("a")->AddComponent<FakeReceiver>();
  first->kinds = {RewardKind::FireLoad};
  auto* second = world.CreateObject("b")->AddComponent<FakeReceiver>();
  second->kinds = {RewardKind::FireLoad, RewardKind::WatchAd100};

  // Re-enabling the first one must not move it behind the second.
  first->SetEnabled(false);
  first->SetEnabled(true);

  EXPECT_TRUE(rewards::PayFirst(RewardKind::FireLoad));
  // The first receiver does not pay this kind, so the search has to go on to the second.
  EXPECT_TRUE(rewards::PayFirst(RewardKind::WatchAd100));
  // Exactly one entry each: a reward goes to a single receiver even though both accept FireLoad.
  EXPECT_EQ(first->paid, std::vector<RewardKind>{RewardKind::FireLoad});
  EXPECT_EQ(second->paid, std::vector<RewardKind>{RewardKind::WatchAd100});
}

TEST(RewardReceiver, ARewardWithNoReceiverInTheOpenSceneIsDroppedWithOneLine) {
  World world;
  auto* disabled = world.CreateObject("a")->AddComponent<FakeReceiver>();
  disabled->kinds = {RewardKind::FullHealth};
  disabled->SetEnabled(false);
  auto* gone = world.CreateObject("b")->AddComponent<FakeReceiver>();
  gone->kinds = {RewardKind::FullHealth};
  world.Destroy(gone->GetObjectPtr());
  // Runs a frame after the destroy request, before the reward is offered.
  world.Step(1.0 / 60);

  // Capturing starts after the set-up, so the one warning counted below comes from the pay-out.
  test::LogCapture log;
  EXPECT_FALSE(rewards::PayFirst(RewardKind::FullHealth));
  EXPECT_TRUE(disabled->paid.empty());
  EXPECT_EQ(log.Warnings().size(), 1u);
}

}  // namespace
}  // namespace dc
