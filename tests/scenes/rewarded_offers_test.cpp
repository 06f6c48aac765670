// Each rewarded offer of the Career/Quest scene, pressed through its button, against the
// sandbox networks: a watched ad pays, a skipped one or no ad at all pays nothing.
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
#include "engine/ui/Button.h"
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
