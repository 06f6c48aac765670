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

TEST(RewardReceiver, ARewardWithNoReceiverIsKeptAndPaidWhenOneOpensInAnyLaterScene) {
  rewards::ForgetKept();
  {
    World world;
    auto* disabled = world.CreateObject("a")->AddComponent<FakeReceiver>();
    disabled->kinds = {RewardKind::FullHealth};
    disabled->SetEnabled(false);
    auto* gone = world.CreateObject("b")->AddComponent<FakeReceiver>();
    gone->kinds = {RewardKind::FullHealth};
    world.Destroy(gone->GetObjectPtr());
    world.Step(1.0 / 60);

    test::LogCapture log;
    EXPECT_FALSE(rewards::PayFirst(RewardKind::FullHealth));
    EXPECT_FALSE(rewards::PayFirst(RewardKind::WatchAd100));
    EXPECT_TRUE(disabled->paid.empty());
    EXPECT_EQ(log.Warnings().size(), 2u);
    EXPECT_EQ(rewards::Kept(),
              (std::vector<RewardKind>{RewardKind::FullHealth, RewardKind::WatchAd100}));
    rewards::PayKept();  // still nobody to pay
    EXPECT_EQ(rewards::Kept().size(), 2u);
  }
  // The next scene's receiver of one kind is paid that kind once; the other stays kept.
  World next;
  auto* receiver = next.CreateObject("c")->AddComponent<FakeReceiver>();
  receiver->kinds = {RewardKind::FullHealth};
  rewards::PayKept();
  rewards::PayKept();
  EXPECT_EQ(receiver->paid, std::vector<RewardKind>{RewardKind::FullHealth});
  EXPECT_EQ(rewards::Kept(), std::vector<RewardKind>{RewardKind::WatchAd100});
  rewards::ForgetKept();
}

}  // namespace
}  // namespace dc
