// Each rewarded offer of the game's scenes, pressed through its button, against the sandbox
// networks: a watched ad pays, a skipped one or no ad at all pays nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdsManager.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/render/Material.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/ads/SandboxAds.h"
#include "core/Tags.h"
#include "creatures/materialChangerscpt.h"
#include "destruction/LvlComp.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "play/PlayerController.h"
#include "scenes/scene_play_fixture.h"

namespace dc {
namespace {

constexpr int kQuest = 0, kCareer = 2;

enum class Offer { Fire, Health, Skin };

struct OfferCase {
  Offer offer;
  ads::SandboxMode mode;
  bool pays;
};

class RewardedOffers : public test::ScenePlay, public testing::WithParamInterface<OfferCase> {
 protected:
  void SetUp() override {
    ScenePlay::SetUp();
    MainThreadQueue::Drain();
    AdsManager::instance.Reset();
    sandbox_ = std::make_unique<ads::SandboxAds>(ads::SandboxSettings::ForMode(GetParam().mode));
    ads::AdNetworks::Use(sandbox_->Primary(), sandbox_->Secondary());
  }
  void TearDown() override {
    ScenePlay::TearDown();
    AdsManager::instance.Reset();
    ads::AdNetworks::Use(nullptr, nullptr);
    sandbox_.reset();
    MainThreadQueue::Drain();
  }
  void BeforeFrame() override { sandbox_->Advance(world().GetTime().realTime); }

  bool NoAdPictureShown() {
    const auto& picture = AdsManager::instance->NoAdAvailable;
    for (const OverlayDraw& d : world().GetSystem<UiSystem>().OverlayDraws())
      if (d.texture == picture) return true;
    return false;
  }

  std::unique_ptr<ads::SandboxAds> sandbox_;
};

TEST_P(RewardedOffers, PayOnlyForAWatchedAd) {
  const OfferCase c = GetParam();
  Object* lock = nullptr;
  DamageReceiver* health = nullptr;
  Object* pad = nullptr;
  switch (c.offer) {
    case Offer::Fire:
      Load(kCareer, 0);
      PlayLevel();
      gm->tempCount = 2;
      gm->fireLimitCheck();
      lock = gm->FireBttn->GameObject().Child(1);
      ASSERT_TRUE(lock->ActiveSelf());
      Tap(*lock);
      break;
    case Offer::Health:
      Load(kCareer, 0);
      PlayLevel();
      health = Croc()->GetComponent<DamageReceiver>();
      health->SetHealth(health->Health().Max() * 0.3f);
      Tap(*world().FindByName("HealthRefill"));
      break;
    case Offer::Skin:
      Load(kQuest);
      Run(3);
      pad = world().FindWithTag(tags::skinchanger);
      ASSERT_NE(pad, nullptr);
      Croc()->SetPosition(pad->Position());
      ASSERT_TRUE(RunUntil([&] { return gm->RewardBttn->ActiveSelf(); }, 0.5));
      Tap(*gm->RewardBttn);
      break;
  }
  ASSERT_TRUE(AdsManager::instance);
  bool sawNoAd = false;
  RunUntil(
      [&] {
        sawNoAd |= NoAdPictureShown();
        return false;
      },
      7.5);
  bool paid = false;
  switch (c.offer) {
    case Offer::Fire:
      paid = !lock->ActiveSelf() && Prefs::GetInt(keys::fireCount) == 0;
      break;
    case Offer::Health:
      paid = health->Health().Normalized() > 0.99f;
      break;
    case Offer::Skin:
      paid = gm->BodyMatt->mainTexture == pad->GetComponent<materialChangerscpt>()->Bodytexture;
      break;
  }
  EXPECT_EQ(paid, c.pays);
  EXPECT_EQ(sawNoAd, c.mode == ads::SandboxMode::NoFill);
}

std::string CaseName(const testing::TestParamInfo<OfferCase>& info) {
  const char* offers[] = {"Fire", "Health", "Skin"};
  const char* modes[] = {"Fill", "NoFill", "Slow", "Flaky", "Skip"};
  return std::string(offers[static_cast<int>(info.param.offer)]) +
         modes[static_cast<int>(info.param.mode)];
}

INSTANTIATE_TEST_SUITE_P(
    CareerAndQuest, RewardedOffers,
    testing::Values(OfferCase{Offer::Fire, ads::SandboxMode::Fill, true},
                    OfferCase{Offer::Fire, ads::SandboxMode::Skip, false},
                    OfferCase{Offer::Fire, ads::SandboxMode::NoFill, false},
                    OfferCase{Offer::Health, ads::SandboxMode::Fill, true},
                    OfferCase{Offer::Health, ads::SandboxMode::Skip, false},
                    OfferCase{Offer::Health, ads::SandboxMode::NoFill, false},
                    OfferCase{Offer::Skin, ads::SandboxMode::Fill, true},
                    OfferCase{Offer::Skin, ads::SandboxMode::Skip, false},
                    OfferCase{Offer::Skin, ads::SandboxMode::NoFill, false}),
    CaseName);

}  // namespace
}  // namespace dc

namespace dc {
namespace {

// The level-complete screen's bonus offer (Career cash by the meter, Destruction skin) pressed
// through its button against the sandbox networks.
struct BonusCase {
  int mode;  // "CurrentMode": 2 Career, 1 Destruction
  ads::SandboxMode ads;
  bool pays;
};

class LevelCompleteOffer : public test::GameStateTest,
                           public testing::WithParamInterface<BonusCase> {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    MainThreadQueue::Drain();
    AdsManager::instance.Reset();
    sandbox_ = std::make_unique<ads::SandboxAds>(ads::SandboxSettings::ForMode(GetParam().ads));
    ads::AdNetworks::Use(sandbox_->Primary(), sandbox_->Secondary());
    world_ = std::make_unique<World>();
    RegisterGameScenes(*world_);
    for (std::string_view s :
         {scene_names::MainMenu, scene_names::CareerAndQuestMode, scene_names::DestructionMode})
      world_->RegisterScene(std::string(s), [](World&) {});
  }
  void TearDown() override {
    world_.reset();
    AdsManager::instance.Reset();
    ads::AdNetworks::Use(nullptr, nullptr);
    sandbox_.reset();
    MainThreadQueue::Drain();
    GameStateTest::TearDown();
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
      sandbox_->Advance(world_->GetTime().realTime);
      world_->Step(1.0 / 60);
      for (const OverlayDraw& d : world_->GetSystem<UiSystem>().OverlayDraws())
        sawNoAd |= d.texture == AdsManager::instance->NoAdAvailable;
    }
  }

  std::unique_ptr<ads::SandboxAds> sandbox_;
  std::unique_ptr<World> world_;
  bool sawNoAd = false;
};

TEST_P(LevelCompleteOffer, PaysItsBonusOnlyForAWatchedAd) {
  const BonusCase c = GetParam();
  Prefs::SetInt(keys::CurrentMode, c.mode);
  // A Destruction skin is offered once the bar was full on entry.
  Prefs::SetFloat(keys::fillamountsave, 1.0f);
  ASSERT_TRUE(world_->LoadSceneNow(scene_names::LvlCompScene));
  Run(5);  // past the screen's interstitial
  LvlComp* comp = world_->FindFirst<LvlComp>();
  ASSERT_NE(comp, nullptr);
  ASSERT_TRUE(AdsManager::instance);
  world_->GetSystem<UiSystem>().TapCentre(*comp->RewardedButtn);
  Run(7.5);
  const std::string expected =
      c.mode == 1 ? "YOU'VE UNLOCKED A NEW CROCODILE." : "YOU'VE EARNED";
  const bool paid = comp->MsgTxt->text.rfind(expected, 0) == 0;
  EXPECT_EQ(paid, c.pays) << comp->MsgTxt->text;
  EXPECT_EQ(sawNoAd, c.ads == ads::SandboxMode::NoFill);
}

std::string BonusName(const testing::TestParamInfo<BonusCase>& info) {
  const char* modes[] = {"Fill", "NoFill", "Slow", "Flaky", "Skip"};
  return std::string(info.param.mode == 1 ? "Destruction" : "Career") +
         modes[static_cast<int>(info.param.ads)];
}

INSTANTIATE_TEST_SUITE_P(
    Results, LevelCompleteOffer,
    testing::Values(BonusCase{2, ads::SandboxMode::Fill, true},
                    BonusCase{2, ads::SandboxMode::Skip, false},
                    BonusCase{2, ads::SandboxMode::NoFill, false},
                    BonusCase{1, ads::SandboxMode::Fill, true},
                    BonusCase{1, ads::SandboxMode::Skip, false},
                    BonusCase{1, ads::SandboxMode::NoFill, false}),
    BonusName);

}  // namespace
}  // namespace dc
