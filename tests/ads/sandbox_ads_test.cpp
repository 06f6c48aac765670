// The ad manager end to end on the sandbox networks: what goes on screen, how views end by
// themselves or by the player, and per-unit fill.
#include "engine/services/ads/SandboxAds.h"

#include <gtest/gtest.h>

#include <memory>

#include "ads/AdsManager.h"
#include "core/RewardReceiver.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/MainThreadQueue.h"
#include "support/GameStateTest.h"

namespace dc {
namespace {

constexpr double kFrame = 1.0 / 60;
using Kind = ads::SandboxFullScreen::Kind;

// Stands in for whatever the game rewards. It accepts every kind and keeps each payment in order,
// so a missing, repeated or late payout shows in the list.
class Payee : public Component, public RewardReceiver {
 public:
  // Registration follows the enabled state, so the receiver is withdrawn when the component is
  // disabled.
  void OnEnable() override { rewards::Register(*this, *this); }
  void OnDisable() override { rewards::Unregister(*this); }
  bool PaysReward(RewardKind) const override { return true; }
  void PayReward(RewardKind kind) override { paid.push_back(kind); }
  std::vector<RewardKind> paid;
};

class SandboxAdsTest : public test::GameStateTest {
 protected:
  void TearDown() override {
    // The order matters: the world goes first because its manager uses the networks, then the
    // networks are unhooked, and only then is the sandbox that owns them freed. Draining at the
    // end keeps queued callbacks out of the next test.
    world_.reset();
    AdsManager::instance.Reset();
    ads::AdNetworks::Use(nullptr, nullptr);
    sandbox_.reset();
    MainThreadQueue::Drain();
    GameStateTest::TearDown();
  }

  AdsManager* Start(ads::SandboxSettings settings) {
    MainThreadQueue::Drain();
    AdsManager::instance.Reset();
    sandbox_ = std::make_unique<ads::SandboxAds>(std::move(settings));
    // The networks are in place before the manager exists. No frame runs in this method, so the
    // unit ids and pictures are all set by the time the first Run steps the world.
    ads::AdNetworks::Use(sandbox_->Primary(), sandbox_->Secondary());
    world_ = std::make_unique<World>();
    payee = world_->CreateObject("payee")->AddComponent<Payee>();
    auto* m = world_->CreateObject("AdsManager")->AddComponent<AdsManager>();
    m->primaryBannerId = "b1";
    m->primaryBanner2Id = "b2";
    m->primaryRewardedId = "rw";
    m->primaryAppOpenId = "ao1";
    m->primaryAppOpen2Id = "ao2";
    m->primaryInterstitialId1 = "i1";
    m->primaryInterstitialId2 = "i2";
    m->primaryInterstitialId3 = "i3";
    m->secondaryInterstitialId = "Interstitial_Android";
    m->secondaryRewardedId = "Rewarded_Android";
    m->usingRewardedAd = true;
    m->LoadingAd = ProceduralTexture::Solid(2, 2, Color::White(), "LoadingAd");
    m->NoAdAvailable = ProceduralTexture::Solid(2, 2, Color::White(), "NoAdAvailable");
    return m;
  }
  void Run(double seconds) {
    // The small margin stops rounding from adding a frame: 0.1 s is meant to be 6 frames, and a
    // sum landing just under 0.1 would otherwise give a seventh. The sandbox is moved to the
    // world's own clock before each step, so no real waiting is involved.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) {
      sandbox_->Advance(world_->GetTime().realTime);
      world_->Step(kFrame);
    }
  }
  Kind FullScreenKind() const {
    const auto* ad = sandbox_->FullScreen();
    // With nothing on screen this gives -1, so a comparison with a real kind fails cleanly instead
    // of reading through null.
    return ad ? ad->kind : static_cast<Kind>(-1);
  }

  std::unique_ptr<ads::SandboxAds> sandbox_;
  std::unique_ptr<World> world_;
  Payee* payee = nullptr;
};

TEST(SandboxMode, ParsesTheFiveRunSettings) {
  EXPECT_EQ(ads::ParseSandboxMode("fill"), ads::SandboxMode::Fill);
  EXPECT_EQ(ads::ParseSandboxMode("nofill"), ads::SandboxMode::NoFill);
  EXPECT_EQ(ads::ParseSandboxMode("slow"), ads::SandboxMode::Slow);
  EXPECT_EQ(ads::ParseSandboxMode("flaky"), ads::SandboxMode::Flaky);
  EXPECT_EQ(ads::ParseSandboxMode("skip"), ads::SandboxMode::Skip);
  // Names are matched exactly, case included, and an unknown or empty one gives no mode rather
  // than a default.
  EXPECT_FALSE(ads::ParseSandboxMode("Fill"));
  EXPECT_FALSE(ads::ParseSandboxMode(""));
}

TEST_F(SandboxAdsTest, HeadlessFillShowsABannerAnInterstitialAndPaysAWatchedRewardedAd) {
  AdsManager* m = Start(ads::SandboxSettings::ForMode(ads::SandboxMode::Fill));
  Run(2);
  ASSERT_EQ(sandbox_->VisibleBanners().size(), 1u);
  EXPECT_EQ(sandbox_->VisibleBanners()[0].unitId, "b1");
  EXPECT_EQ(sandbox_->VisibleBanners()[0].position, ads::AdPosition::Top);
  EXPECT_EQ(sandbox_->VisibleBanners()[0].size.height, 50);
  m->HideBanner();
  EXPECT_TRUE(sandbox_->VisibleBanners().empty());
  m->ShowBanner();
  EXPECT_EQ(sandbox_->VisibleBanners().size(), 1u);

  ASSERT_TRUE(m->IsInterstitialReady());
  m->ShowInterstitial();
  // The interstitial is up at 1.2 s and has closed itself by 3.3 s. The app-open flag is still off
  // at that point and returns within another 3.1 s, so the two cannot come back to back.
  Run(1.2);
  EXPECT_EQ(FullScreenKind(), Kind::Interstitial);
  EXPECT_FALSE(sandbox_->FullScreen()->secondary);
  Run(2.1);
  EXPECT_EQ(sandbox_->FullScreen(), nullptr);
  EXPECT_FALSE(m->showAppOpenAd);
  Run(3.1);
  EXPECT_TRUE(m->showAppOpenAd);

  // The secondary rewarded ad was loaded at start-up; it plays out its countdown and pays.
  ASSERT_TRUE(m->isSecondaryRewardedLoaded);
  m->FetchAndCheckRewardedAd("WatchAd100");
  Run(0.2);
  ASSERT_EQ(FullScreenKind(), Kind::Rewarded);
  EXPECT_TRUE(sandbox_->FullScreen()->secondary);
  // 4.9 s after the request the countdown is still running and nothing is paid; by 5.2 s it is.
  // The further 5 s show that the view pays only once.
  Run(4.7);
  EXPECT_TRUE(payee->paid.empty());
  Run(0.3);
  EXPECT_EQ(payee->paid, std::vector<RewardKind>{RewardKind::WatchAd100});
  Run(5);
  EXPECT_EQ(payee->paid.size(), 1u);
}

TEST_F(SandboxAdsTest, InTheWindowThePlayerClosesAndASkipOrAnEarlyCloseForfeitsTheReward) {
  auto settings = ads::SandboxSettings::ForMode(ads::SandboxMode::Fill);
  // Views no longer end by themselves, so the test plays the part of the player through Close and
  // Skip.
  settings.autoResolve = false;
  AdsManager* m = Start(settings);
  Run(1);
  // Starts a load on the primary network, which is ready 0.6 s later; from then on the primary ad
  // serves the requests below.
  m->CheckPrimaryRewarded();
  Run(0.6);
  ASSERT_TRUE(m->isPrimaryRewardedAdAvailable());

  m->FetchAndCheckRewardedAd("FireLoad");
  Run(0.2);
  ASSERT_EQ(FullScreenKind(), Kind::Rewarded);
  EXPECT_GT(sandbox_->RewardedSecondsLeft(), 4.5);
  sandbox_->Close();  // before the countdown ends: closed, unearned
  Run(0.1);
  EXPECT_EQ(sandbox_->FullScreen(), nullptr);
  EXPECT_TRUE(payee->paid.empty());

  Run(0.6);  // the closed ad was replaced by a fresh load
  ASSERT_TRUE(m->isPrimaryRewardedAdAvailable());
  m->FetchAndCheckRewardedAd("FullHealth");
  Run(0.2);
  // A skip forfeits the reward just as an early close does, and a fresh ad is loaded afterwards
  // here too.
  sandbox_->Skip();
  Run(0.1);
  EXPECT_TRUE(payee->paid.empty());

  Run(0.6);
  m->FetchAndCheckRewardedAd("TemporarySkin");
  Run(10);  // the window waits for the player
  ASSERT_EQ(FullScreenKind(), Kind::Rewarded);
  // The countdown stops at 0 and does not go negative while the view waits.
  EXPECT_EQ(sandbox_->RewardedSecondsLeft(), 0);
  sandbox_->Close();
  Run(0.1);
  // The whole list is compared, so this also proves that the two forfeited rewards were not paid
  // late.
  EXPECT_EQ(payee->paid, std::vector<RewardKind>{RewardKind::TemporarySkin});
}

TEST_F(SandboxAdsTest, TheAppOpenCardComesOnResumeAndIsReloadedAfterItIsClosed) {
  auto settings = ads::SandboxSettings::ForMode(ads::SandboxMode::Fill);
  settings.autoResolve = false;
  AdsManager* m = Start(settings);
  Run(3);
  ASSERT_TRUE(m->IsAdAvailableAppOpen());
  world_->SendApplicationPause(true);
  // Going to the background shows nothing; the card belongs to the return.
  EXPECT_EQ(sandbox_->FullScreen(), nullptr);
  world_->SendApplicationPause(false);
  Run(0.2);
  ASSERT_EQ(FullScreenKind(), Kind::AppOpen);
  EXPECT_TRUE(m->isShowingAd);
  world_->SendApplicationPause(false);  // a second resume while it is up shows nothing more
  sandbox_->Close();
  Run(0.1);
  EXPECT_FALSE(m->isShowingAd);
  // A shown ad is used up. None is available right after the close, and the replacement needs up
  // to 0.6 s.
  EXPECT_FALSE(m->IsAdAvailableAppOpen());
  Run(0.6);
  EXPECT_TRUE(m->IsAdAvailableAppOpen());
}

TEST_F(SandboxAdsTest, FillIsSetPerUnitAndNoFillShowsTheNoAdPicture) {
  auto settings = ads::SandboxSettings::ForMode(ads::SandboxMode::Fill);
  // Refusing b1 makes the manager fall back to the second banner. The secondary rewarded unit
  // refuses as well, and the rewarded format is taken out of the fills, so the request below finds
  // no ad.
  settings.noFillUnits = {"b1", "Rewarded_Android"};
  settings.fills.erase(ads::AdFormat::Rewarded);
  AdsManager* m = Start(settings);
  Run(2.5);
  ASSERT_EQ(sandbox_->VisibleBanners().size(), 1u);
  EXPECT_EQ(sandbox_->VisibleBanners()[0].unitId, "b2");
  EXPECT_FALSE(m->isSecondaryRewardedLoaded);
  m->FetchAndCheckRewardedAd("FireLoad");
  // The request is given about 5 s before the no-ad state begins. That state clears itself within
  // another 1.5 s, and no reward is paid.
  Run(5.1);
  EXPECT_TRUE(m->isWaitingForNoAdAvailable);
  Run(1.5);
  EXPECT_FALSE(m->isWaitingForNoAdAvailable);
  EXPECT_TRUE(payee->paid.empty());
}

TEST_F(SandboxAdsTest, TwoReadyAdaptersFillTwoInterstitialSlots) {
  auto settings = ads::SandboxSettings::ForMode(ads::SandboxMode::Fill);
  settings.adapters = {{"a", ads::AdapterState::Ready}, {"b", ads::AdapterState::Ready}};
  AdsManager* m = Start(settings);
  Run(1);
  ASSERT_TRUE(m->interstitial && m->interstitial2);
  EXPECT_TRUE(m->interstitial->IsLoaded());
  EXPECT_TRUE(m->interstitial2->IsLoaded());
  // Slots follow the number of ready adapters: two fill the first and second, and the third is
  // never created.
  EXPECT_FALSE(m->interstitial3);
}

TEST_F(SandboxAdsTest, FlakyLoadsFailEveryOtherTimeAndTheChainStillFillsASlot) {
  AdsManager* m = Start(ads::SandboxSettings::ForMode(ads::SandboxMode::Flaky));
  // Four seconds leave room for failed loads to be followed by others. The check asks only whether
  // an interstitial is ready, not which slot holds it.
  Run(4);
  EXPECT_TRUE(m->IsInterstitialReady());
}

}  // namespace
}  // namespace dc
