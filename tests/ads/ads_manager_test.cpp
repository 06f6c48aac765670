// The ad manager against scripted networks: start-up, the interstitial chain, banners, app-open
// ads, rewarded ads and their pay-out, and the links.
#include "ads/AdsManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/Keys.h"
#include "core/RewardReceiver.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/Platform.h"
#include "engine/services/Prefs.h"
#include "engine/ui/UiSystem.h"
#include "support/GameStateTest.h"
#include "tests/ads/FakeAdNetworks.h"

namespace dc {
namespace {

using test::FakePrimary;
using test::FakeSecondary;
using test::FinishLoad;

// Steps one AdsManager through a small world and checks what it asks of the fake networks, what it
// draws and what it pays. The usual path is Boot, which starts the manager and answers for the
// networks, then loads finished by hand, calls on the manager, and Run to let its waits pass.
// Results are read from the fakes' records and from PayRecorder. The manager's instance, the
// network pair and the platform settings are shared by the whole process, so the fixture resets
// them around each test. Times are checked just before and just after a deadline, because the
// world moves in frames.
constexpr double kFrame = 1.0 / 60;

/// Pays the kinds it lists, optionally only while "CurrentMode" is one of `modes`.
class PayRecorder : public Component, public RewardReceiver {
 public:
  // Registration follows the enabled state, so a disabled recorder no longer takes part in a
  // pay-out.
  void OnEnable() override { rewards::Register(*this, *this); }
  void OnDisable() override { rewards::Unregister(*this); }
  bool PaysReward(RewardKind kind) const override {
    // An empty `modes` accepts every mode. Otherwise the stored mode has to match one entry before
    // the kinds are looked at.
    if (!modes.empty()) {
      bool modeOk = false;
      for (int m : modes) modeOk |= Prefs::GetInt(keys::CurrentMode) == m;
      if (!modeOk) return false;
    }
    for (RewardKind k : kinds)
      if (k == kind) return true;
    return false;
  }
  void PayReward(RewardKind kind) override {
    // Keeps duplicates, so a reward paid twice shows up as two entries.
    paid.push_back(kind);
    paidOnThread = std::this_thread::get_id();
    // Stays false unless a test supplies the flag; with it, true means that the pay-out ran inside
    // the network's callback.
    paidInsideCallback = insideCallback != nullptr && insideCallback->load();
  }

  std::vector<RewardKind> kinds;
  std::vector<int> modes;
  std::vector<RewardKind> paid;
  std::thread::id paidOnThread;
  const std::atomic<bool>* insideCallback = nullptr;
  bool paidInsideCallback = false;
};

class AdsManagerTest : public test::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    // An instance left from an earlier test would make the next manager look like a second copy,
    // which destroys its own object.
    AdsManager::instance.Reset();
    // Keeps work posted by an earlier test from running in this one's frames.
    MainThreadQueue::Drain();
    // Has to come before a manager starts, since start-up calls Initialize on whichever pair is in
    // use.
    ads::AdNetworks::Use(primary, secondary);
  }
  void TearDown() override {
    AdsManager::instance.Reset();
    ads::AdNetworks::Use(nullptr, nullptr);
    Platform::SetUrlOpener({});
    Platform::ClearOpenedUrls();
    Platform::SetRuntimePlatform(RuntimePlatform::Other);
    GameStateTest::TearDown();
  }

  // Every id is different, so the unit in a record tells which slot asked. The manager has not
  // begun its start-up yet; that takes a step of the world.
  AdsManager* Make() {
    auto* m = W().CreateObject("AdsManager")->AddComponent<AdsManager>();
    m->primaryBannerId = "b1";
    m->primaryBanner2Id = "b2";
    m->primaryRewardedId = "rw";
    m->primaryAppOpenId = "ao1";
    m->primaryAppOpen2Id = "ao2";
    m->primaryInterstitialId1 = "i1";
    m->primaryInterstitialId2 = "i2";
    m->primaryInterstitialId3 = "i3";
    m->secondaryGameId = "game";
    m->secondaryInterstitialId = "sec-i";
    m->secondaryRewardedId = "sec-r";
    m->LoadingAd = loading;
    m->NoAdAvailable = noAd;
    return m;
  }

  /// A manager whose networks have started: `ready` adapters ready, one more not.
  AdsManager* Boot(int ready = 1, bool secondaryStarts = true) {
    AdsManager* m = Make();
    // The manager calls Initialize during this frame. Before it, initDone is empty and the
    // secondary network has no listener.
    W().Step(kFrame);
    ads::InitializationStatus status;
    for (int i = 0; i < ready; ++i)
      status.adapters.push_back({"ready" + std::to_string(i), ads::AdapterState::Ready});
    status.adapters.push_back({"asleep", ads::AdapterState::NotReady});
    EXPECT_TRUE(primary->initDone);
    // A failed EXPECT lets the test go on, and calling an empty std::function would throw.
    if (primary->initDone) primary->initDone(status);
    if (secondaryStarts) secondary->L().OnInitializationComplete();
    return m;
  }

  void Run(double seconds) {
    // The small tolerance absorbs rounding in the summed frame times, so Run(1) takes 60 steps and
    // not 61. Other durations round up to a whole frame.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) W().Step(kFrame);
  }

  /// Pictures the manager drew over the screen in the last frame.
  std::vector<std::shared_ptr<const Texture>> Overlays() {
    std::vector<std::shared_ptr<const Texture>> out;
    for (const OverlayDraw& d : W().GetSystem<UiSystem>().OverlayDraws()) out.push_back(d.texture);
    return out;
  }
  // Compares the pointers, not the pixels: both pictures are the same white 4 by 4 square.
  bool Shows(const std::shared_ptr<const Texture>& picture) {
    for (auto& t : Overlays())
      if (t == picture) return true;
    return false;
  }

  PayRecorder* Receiver(std::vector<RewardKind> kinds, std::vector<int> modes = {}) {
    auto* r = W().CreateObject("receiver")->AddComponent<PayRecorder>();
    // Filling these after the component exists is enough, because PaysReward reads them each time
    // it is asked.
    r->kinds = std::move(kinds);
    r->modes = std::move(modes);
    return r;
  }

  std::shared_ptr<FakePrimary> primary = std::make_shared<FakePrimary>();
  std::shared_ptr<FakeSecondary> secondary = std::make_shared<FakeSecondary>();
  std::shared_ptr<const Texture> loading =
      ProceduralTexture::Solid(4, 4, Color::White(), "LoadingAd");
  std::shared_ptr<const Texture> noAd = ProceduralTexture::Solid(4, 4, Color::White(), "NoAd");
  // Declared after the networks and pictures, so it is destroyed before them.
  std::unique_ptr<World> worldPtr = std::make_unique<World>();
  World& W() { return *worldPtr; }
};

// ---------------------------------------------------------------------------------------------
// Creation and start-up

TEST_F(AdsManagerTest, ASecondManagerDestroysItsObjectAndLeavesTheFirst) {
  AdsManager* first = Make();
  W().Step(kFrame);
  // The second manager is made while the first holds the instance; the next step leaves only the
  // first.
  Make();
  W().Step(kFrame);
  EXPECT_TRUE(AdsManager::instance == first);
  EXPECT_EQ(W().FindAll<AdsManager>().size(), 1u);
  EXPECT_FALSE(first->IsDestroyed());
  // The copy never started: the networks were started once.
  EXPECT_EQ(secondary->gameId, "game");
}

TEST_F(AdsManagerTest, StartUpRequestsOneRoundPerReadyAdapter) {
  AdsManager* m = Boot(2);
  EXPECT_TRUE(m->isPrimaryInitialized);
  EXPECT_TRUE(m->isBannerShowing);
  // The fake starts with true, so false proves that Initialize passed it.
  EXPECT_FALSE(secondary->testMode);
  EXPECT_EQ(secondary->gameId, "game");
  // Two rounds: slot 1 is loading when the second asks, so slot 2 is asked for too.
  EXPECT_EQ(primary->InterstitialsFor("i1"), 1);
  EXPECT_EQ(primary->InterstitialsFor("i2"), 1);
  EXPECT_TRUE(primary->banners.empty());
  // Passes the first second, when banners are asked for, but stays short of the app-open loads,
  // which come after about two.
  Run(1.05);
  EXPECT_EQ(primary->BannersFor("b1"), 2);
  EXPECT_TRUE(primary->appOpenLoads.empty());
  Run(1.0);
  // ASSERT, because the next check indexes the list and would read past its end if it were empty.
  ASSERT_EQ(primary->appOpenLoads.size(), 2u);
  EXPECT_EQ(primary->appOpenLoads[0].unit, "ao1");
  // The secondary network loads its interstitial at once; its rewarded ad only when asked to.
  EXPECT_EQ(secondary->loads, std::vector<std::string>{"sec-i"});
}

TEST_F(AdsManagerTest, NoReadyAdapterLeavesThePrimaryUnstartedAndAFailedSecondaryIsLogged) {
  test::LogCapture log;
  // With 0 the status holds just the sleeping adapter: the primary network answers, yet nothing
  // counts as ready.
  AdsManager* m = Boot(0, false);
  secondary->L().OnInitializationFailed(7, "down");
  // Longer than the one and two second delays after which banners and app-open ads would have been
  // asked for.
  Run(3);
  EXPECT_FALSE(m->isPrimaryInitialized);
  EXPECT_FALSE(m->isSecondaryInitialized);
  EXPECT_TRUE(primary->interstitials.empty());
  EXPECT_TRUE(primary->banners.empty());
  EXPECT_TRUE(primary->appOpenLoads.empty());
  EXPECT_TRUE(log.Contains("secondary network failed to start"));
  // Even an explicit show request must not reach a network that failed to start.
  m->ShowInterstitial();
  EXPECT_TRUE(secondary->loads.empty());
}

// ---------------------------------------------------------------------------------------------
// Interstitials

TEST_F(AdsManagerTest, InterstitialsShowInSlotOrderOneTwoSecondaryThree) {
  struct Case {
    bool s1, s2, sec, s3;
    const char* shown;
  };
  // Each row takes away the ad that won the row before, so the four rows together prove the whole
  // order.
  const Case cases[] = {
      {true, true, true, true, "i1"}, {false, true, true, true, "i2"},
      {false, false, true, true, "sec-i"}, {false, false, false, true, "i3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // Each case needs a fresh world, manager and pair of fakes. The instance is cleared first, or
    // the new manager would give way to the old one.
    AdsManager::instance.Reset();
    primary = std::make_shared<FakePrimary>();
    secondary = std::make_shared<FakeSecondary>();
    ads::AdNetworks::Use(primary, secondary);
    worldPtr = std::make_unique<World>();
    AdsManager* m = Boot(1);
    // Fill slots 2 and 3 through the chain: slot 1 fails, slot 2 fails, slot 3 loads...
    m->RequestPrimaryInterstitial();  // slot 1 loading: goes to slot 2
    m->RequestPrimaryInterstitial();  // slots 1 and 2 loading: goes to slot 3
    ASSERT_EQ(primary->interstitials.size(), 3u);
    FinishLoad(*primary->interstitials[0], c.s1);
    FinishLoad(*primary->interstitials[1], c.s2);
    FinishLoad(*primary->interstitials[2], c.s3);
    if (c.sec) secondary->L().OnSecondaryAdLoaded("sec-i");
    m->ShowInterstitial();
    // Outlasts the one second for which the loading picture is up before a secondary interstitial
    // shows.
    Run(1.1);
    const bool secShown = !secondary->shows.empty();
    EXPECT_EQ(secShown, std::string(c.shown) == "sec-i");
    // Checks every record, so a second ad shown along with the expected one fails as well.
    for (auto& rec : primary->interstitials)
      EXPECT_EQ(rec->shows, rec->unit == c.shown ? 1 : 0) << rec->unit;
  }
}

TEST_F(AdsManagerTest, OnlyTheSecondaryLoadedShowsTheLoadingPictureForOneRealSecondWhilePaused) {
  // With no ready adapter the primary slots stay empty, which leaves the secondary ad as the only
  // choice.
  AdsManager* m = Boot(0);
  secondary->L().OnSecondaryAdLoaded("sec-i");
  // A frozen clock proves that the wait counts real time: the ad appears between 0.9 and 1.1 s
  // although game time stands still.
  W().SetTimeScale(0);
  m->ShowInterstitial();
  Run(0.9);
  EXPECT_TRUE(Shows(loading));
  EXPECT_TRUE(secondary->shows.empty());
  Run(0.2);
  EXPECT_FALSE(Shows(loading));
  EXPECT_EQ(secondary->shows, std::vector<std::string>{"sec-i"});
  EXPECT_FALSE(m->showAppOpenAd);
  // The view ends: reloaded, and app-open ads are allowed 3 s of play later, not while paused.
  secondary->L().OnSecondaryShowComplete("sec-i", ads::ShowCompletionState::Completed);
  EXPECT_FALSE(m->isSecondaryInterstitialLoaded);
  // Five real seconds exceed the three needed, but none of them counts as play while the time
  // scale is 0.
  Run(5);
  EXPECT_FALSE(m->showAppOpenAd);
  W().SetTimeScale(1);
  Run(3.05);
  EXPECT_TRUE(m->showAppOpenAd);
}

TEST_F(AdsManagerTest, AfterSlotOneClosesTheNextRequestGoesToSlotOneWhileSlotTwoStaysLoaded) {
  // Two rounds leave slots 1 and 2 both loading, so both can be filled below.
  AdsManager* m = Boot(2);
  FinishLoad(*primary->interstitials[0], true);
  FinishLoad(*primary->interstitials[1], true);
  m->ShowInterstitial();
  Run(1.1);
  EXPECT_EQ(primary->interstitials[0]->shows, 1);
  EXPECT_EQ(primary->interstitials[1]->shows, 0);
  // The fake calls nothing by itself; the test plays the network's part, and the manager reacts
  // inside this call.
  primary->interstitials[0]->ad->onClosed();
  EXPECT_TRUE(primary->interstitials[0]->destroyed);
  EXPECT_FALSE(m->isDisplayingAd);
  // The third record is the replacement for slot 1, asked for during the close and not on a later
  // frame.
  ASSERT_EQ(primary->interstitials.size(), 3u);
  EXPECT_EQ(primary->interstitials[2]->unit, "i1");
  EXPECT_TRUE(primary->interstitials[1]->loaded);
  EXPECT_FALSE(primary->interstitials[1]->destroyed);
}

TEST_F(AdsManagerTest, NothingReadyStartsLoadsAndShowsNothing) {
  AdsManager* m = Boot(1);
  FinishLoad(*primary->interstitials[0], false);  // slot 1 failed: slot 2 asked
  ASSERT_EQ(primary->interstitials.size(), 2u);
  FinishLoad(*primary->interstitials[1], false);  // slot 2 failed: slot 3 asked
  ASSERT_EQ(primary->interstitials.size(), 3u);
  FinishLoad(*primary->interstitials[2], false);  // the chain ends
  EXPECT_EQ(primary->interstitials.size(), 3u);
  secondary->L().OnSecondaryFailedToLoad("sec-i", 1, "no fill");
  m->ShowInterstitial();
  EXPECT_FALSE(m->isDisplayingAd);
  // The show request finds nothing and starts the chain again from slot 1, which adds a fourth
  // record.
  EXPECT_EQ(primary->interstitials.size(), 4u);
  EXPECT_EQ(primary->interstitials[3]->unit, "i1");
  // One load comes from start-up and one from the show request. The outer parentheses keep the
  // macro from splitting the list at its comma.
  EXPECT_EQ(secondary->loads, (std::vector<std::string>{"sec-i", "sec-i"}));
}

// ---------------------------------------------------------------------------------------------
// Banners

TEST_F(AdsManagerTest, BannersFailingRetryAfter25And50And75SecondsThenStop) {
  Boot(1);
  Run(1.05);
  // Takes the newest banner each time, because the failure of slot 1 asks for slot 2 at once and
  // appends it.
  auto failBoth = [&] {
    FinishLoad(*primary->banners.back(), false);  // slot 1
    ASSERT_EQ(primary->banners.back()->unit, "b2");
    FinishLoad(*primary->banners.back(), false);  // slot 2
  };
  failBoth();
  for (double wait : {25.0, 50.0, 75.0}) {
    const size_t before = primary->banners.size();
    // For the first wait this checks 24.8 s without a request and 25.1 s with one. Each wait runs
    // from the failure given in failBoth, so the extra 0.1 s does not add up over the rounds.
    Run(wait - 0.2);
    EXPECT_EQ(primary->banners.size(), before) << wait;
    Run(0.3);
    ASSERT_EQ(primary->banners.size(), before + 1) << wait;
    EXPECT_EQ(primary->banners.back()->unit, "b1");
    failBoth();
  }
  const size_t after = primary->banners.size();
  // Twice the 100 s that a fourth step of the same series would take, so silence here means that
  // the retries have ended.
  Run(200);
  EXPECT_EQ(primary->banners.size(), after);
}

TEST_F(AdsManagerTest, ABannerThatLoadsWhileBannersAreHiddenIsHiddenAtOnce) {
  AdsManager* m = Boot(1);
  // Called before any banner exists, so the manager has to remember the wish until one loads.
  m->HideBanner();
  Run(1.05);
  ASSERT_EQ(primary->banners.size(), 1u);
  // This is the fake's standard width; the adaptive size would have given 1280.
  EXPECT_EQ(primary->banners[0]->size.width, 320);
  primary->banners[0]->hidden = false;  // a fresh view is on screen once it loads
  FinishLoad(*primary->banners[0], true);
  EXPECT_TRUE(primary->banners[0]->hidden);
  m->ShowBanner();
  EXPECT_FALSE(primary->banners[0]->hidden);
}

// ---------------------------------------------------------------------------------------------
// App-open ads

TEST_F(AdsManagerTest, AppOpenOnResumeIsBlockedForThreeSecondsAfterAnInterstitial) {
  AdsManager* m = Boot(1);
  // App-open loads are asked for about two seconds after start-up.
  Run(2.05);
  ASSERT_EQ(primary->appOpenLoads.size(), 1u);
  primary->AnswerAppOpen(0, false);  // slot 1 fails: slot 2
  ASSERT_EQ(primary->appOpenLoads.size(), 2u);
  EXPECT_EQ(primary->appOpenLoads[1].unit, "ao2");
  primary->AnswerAppOpen(1, true);
  EXPECT_TRUE(m->IsAdAvailableAppOpen2());

  FinishLoad(*primary->interstitials[0], true);
  m->ShowInterstitial();
  Run(1.1);
  // Closing the interstitial starts the three seconds; the time before it does not count.
  primary->interstitials[0]->ad->onClosed();
  Run(2.5);
  // The resume is the call with false; that is the moment when an app-open ad may show.
  W().SendApplicationPause(true);
  W().SendApplicationPause(false);
  EXPECT_EQ(primary->appOpens[0]->shows, 0);
  // Brings the time since the close to 3.1 s, just past the block.
  Run(0.6);
  W().SendApplicationPause(false);
  EXPECT_EQ(primary->appOpens[0]->shows, 1);
  // Showing the ad clears the permission, so another resume straight afterwards cannot show one on
  // that ground.
  EXPECT_FALSE(m->showAppOpenAd);
  primary->appOpens[0]->ad->onPresented();
  EXPECT_TRUE(m->isShowingAd2);
  primary->appOpens[0]->ad->onDismissed();
  EXPECT_FALSE(m->isShowingAd2);
  EXPECT_TRUE(primary->appOpens[0]->destroyed);
  // After the dismissal the loads begin again with the first slot, although the second one
  // supplied this ad.
  EXPECT_EQ(primary->appOpenLoads.back().unit, "ao1");
}

TEST_F(AdsManagerTest, AfterAPrimaryRewardedAdNoAppOpenShowsOnResume) {
  AdsManager* m = Boot(1);
  Run(2.05);
  primary->AnswerAppOpen(0, true);
  // Nothing is loaded yet, so this asks for the ad and starts the five second wait.
  m->FetchAndCheckRewardedAd("FireLoad");
  FinishLoad(*primary->rewardeds[0], true);
  m->FetchAndCheckRewardedAd("FireLoad");  // the wait runs; this one is dropped
  Run(5.1);                                // the wait ends and shows the loaded ad
  EXPECT_EQ(primary->rewardeds[0]->shows, 1);
  primary->rewardeds[0]->ad->onClosed();
  EXPECT_TRUE(primary->rewardeds[0]->destroyed);
  ASSERT_EQ(primary->rewardeds.size(), 2u);  // asked again at once for the next offer
  // Well beyond the three seconds after which an interstitial would have allowed app-open ads
  // again.
  Run(10);
  W().SendApplicationPause(false);
  EXPECT_FALSE(m->showAppOpenAd);
  // The app-open ad has been loaded all along, so only the cleared permission holds it back.
  EXPECT_EQ(primary->appOpens[0]->shows, 0);
}

TEST_F(AdsManagerTest, AnAppOpenAdThatFailsToPresentIsDroppedAndNothingIsRequested) {
  AdsManager* m = Boot(1);
  Run(2.05);
  primary->AnswerAppOpen(0, true);
  W().SendApplicationPause(false);
  ASSERT_EQ(primary->appOpens[0]->shows, 1);
  // The network refuses after Show() was called, so the ad counts as shown once but never reaches
  // the player.
  primary->appOpens[0]->ad->onFailedToPresent({1, "gone"});
  EXPECT_FALSE(m->IsAdAvailableAppOpen());
  EXPECT_EQ(primary->appOpenLoads.size(), 1u);
  // Shows that the failure starts no countdown that would allow app-open ads again.
  Run(5);
  EXPECT_FALSE(m->showAppOpenAd);
}

// ---------------------------------------------------------------------------------------------
// Rewarded ads and the pay-out

TEST_F(AdsManagerTest, WithThePrimaryLoadedTheOfferShowsAtOnceAndPaysOnceAfterTheFrame) {
  PayRecorder* r = Receiver({RewardKind::FireLoad, RewardKind::FullHealth});
  AdsManager* m = Boot(1);
  // Loads ahead of the offer; this is what lets the next request skip the wait.
  m->CheckPrimaryRewarded();
  ASSERT_EQ(primary->rewardeds.size(), 1u);
  EXPECT_EQ(primary->rewardeds[0]->unit, "rw");
  EXPECT_TRUE(m->isLoadingRewarded);
  FinishLoad(*primary->rewardeds[0], true);
  EXPECT_FALSE(m->isLoadingRewarded);
  EXPECT_TRUE(m->isPrimaryRewardedAdAvailable());
  m->FetchAndCheckRewardedAd("FullHealth");
  EXPECT_EQ(primary->rewardeds[0]->shows, 1);
  EXPECT_EQ(m->sName, "FullHealth");
  EXPECT_FALSE(m->showAppOpenAd);
  // The callback only notes the reward. The pay-out comes with the step below, after the ad has
  // closed.
  primary->rewardeds[0]->ad->onUserEarnedReward({"coins", 1});
  EXPECT_TRUE(r->paid.empty());  // never inside the callback
  primary->rewardeds[0]->ad->onClosed();
  W().Step(kFrame);
  EXPECT_EQ(r->paid, std::vector<RewardKind>{RewardKind::FullHealth});
  // Sixty more frames would reveal a reward that is paid again each frame.
  Run(1);
  EXPECT_EQ(r->paid.size(), 1u);
}

TEST_F(AdsManagerTest, OnlyTheSecondaryLoadedASkippedViewPaysNothingACompletedOnePaysOnce) {
  PayRecorder* r = Receiver({RewardKind::TemporarySkin});
  // Leaves the primary network out, so the offer has to use the secondary ad.
  AdsManager* m = Boot(0);
  m->usingRewardedAd = true;
  m->loadSecondaryRewardedAd();
  secondary->L().OnSecondaryAdLoaded("sec-r");
  EXPECT_TRUE(m->IsRewardedAvailable());

  m->FetchAndCheckRewardedAd("TemporarySkin");
  EXPECT_EQ(secondary->shows, std::vector<std::string>{"sec-r"});
  // A skipped view earns nothing and does not use up the ad: it stays marked as loaded, and the
  // load list does not grow.
  secondary->L().OnSecondaryShowComplete("sec-r", ads::ShowCompletionState::Skipped);
  Run(0.5);
  EXPECT_TRUE(r->paid.empty());
  EXPECT_TRUE(m->isSecondaryRewardedLoaded);  // left as it was, nothing loaded
  EXPECT_EQ(secondary->loads, (std::vector<std::string>{"sec-i", "sec-r"}));

  // The same loaded ad serves the second offer, this time watched to the end.
  m->FetchAndCheckRewardedAd("TemporarySkin");
  secondary->L().OnSecondaryShowComplete("sec-r", ads::ShowCompletionState::Completed);
  EXPECT_FALSE(m->isSecondaryRewardedLoaded);
  Run(0.5);
  EXPECT_EQ(r->paid, std::vector<RewardKind>{RewardKind::TemporarySkin});
  EXPECT_EQ(secondary->loads.back(), "sec-r");  // reloaded for the next offer
}

TEST_F(AdsManagerTest, WithNoAdTheLoadingPictureStaysFiveSecondsThenTheNoAdPictureOneAndAHalf) {
  PayRecorder* r = Receiver({RewardKind::FireLoad});
  AdsManager* m = Boot(1);
  m->FetchAndCheckRewardedAd("FireLoad");
  ASSERT_EQ(primary->rewardeds.size(), 1u);
  // The failure ends the loading state but does not cut the wait short; the picture stays for its
  // full five seconds.
  FinishLoad(*primary->rewardeds[0], false);
  EXPECT_FALSE(m->isLoadingRewarded);
  Run(4.9);
  EXPECT_TRUE(Shows(loading));
  Run(0.2);
  EXPECT_FALSE(Shows(loading));
  EXPECT_TRUE(Shows(noAd));
  // Now 6.4 s in, with the second picture due to go at 6.5 s; the next 0.2 s passes that point.
  Run(1.3);
  EXPECT_TRUE(Shows(noAd));
  Run(0.2);
  EXPECT_TRUE(Overlays().empty());
  EXPECT_TRUE(r->paid.empty());
  EXPECT_EQ(m->sName, "");
}

TEST_F(AdsManagerTest, APrimaryAdLoadedDuringTheWaitIsShownWhenTheWaitEnds) {
  PayRecorder* r = Receiver({RewardKind::FireLoad, RewardKind::FullHealth});
  AdsManager* m = Boot(1);
  m->FetchAndCheckRewardedAd("FireLoad");
  Run(1);
  // Comes one second into the wait. Had it restarted the wait, the ad would show at 6 s and not at
  // 5 s.
  m->FetchAndCheckRewardedAd("FullHealth");  // dropped: the wait already runs
  FinishLoad(*primary->rewardeds[0], true);
  // Stops at 4.8 s: the ad is loaded but must not cut the wait short. The next 0.3 s takes it to
  // 5.1 s.
  Run(3.8);
  EXPECT_EQ(primary->rewardeds[0]->shows, 0);
  Run(0.3);
  EXPECT_EQ(primary->rewardeds[0]->shows, 1);
  EXPECT_FALSE(Shows(noAd));
  primary->rewardeds[0]->ad->onUserEarnedReward({"coins", 1});
  primary->rewardeds[0]->ad->onClosed();
  W().Step(kFrame);
  // The first request's kind is paid, so the dropped one did not overwrite it.
  EXPECT_EQ(r->paid, std::vector<RewardKind>{RewardKind::FireLoad});
}

TEST_F(AdsManagerTest, TwoViewsInARowPayTheKindTakenWhenEachWasShown) {
  PayRecorder* r = Receiver({RewardKind::FireLoad, RewardKind::FullHealth});
  AdsManager* m = Boot(1);
  m->CheckPrimaryRewarded();
  FinishLoad(*primary->rewardeds[0], true);
  m->FetchAndCheckRewardedAd("FireLoad");
  primary->rewardeds[0]->ad->onUserEarnedReward({"coins", 1});
  primary->rewardeds[0]->ad->onClosed();
  // Pays the first reward before the second offer names its own kind.
  W().Step(kFrame);
  // Closing the first view asked for this second ad, so the test never has to request it.
  ASSERT_EQ(primary->rewardeds.size(), 2u);
  FinishLoad(*primary->rewardeds[1], true);
  m->FetchAndCheckRewardedAd("FullHealth");
  primary->rewardeds[1]->ad->onUserEarnedReward({"coins", 1});
  primary->rewardeds[1]->ad->onClosed();
  W().Step(kFrame);
  EXPECT_EQ(r->paid, (std::vector<RewardKind>{RewardKind::FireLoad, RewardKind::FullHealth}));
}

TEST_F(AdsManagerTest, FireAndHealthReachTheReceiverOfTheCurrentMode) {
  // The two receivers list the same kinds and differ only in their modes, so the stored mode alone
  // decides who is paid.
  PayRecorder* careerQuest = Receiver({RewardKind::FireLoad, RewardKind::FullHealth}, {0, 2});
  PayRecorder* destruction = Receiver({RewardKind::FireLoad, RewardKind::FullHealth}, {1});
  AdsManager* m = Boot(1);
  struct Case {
    int mode;
    const char* kind;
    PayRecorder* expected;
  };
  const Case cases[] = {{1, "FireLoad", destruction},  {1, "FullHealth", destruction},
                        {0, "FireLoad", careerQuest},  {2, "FullHealth", careerQuest},
                        {5, "FullHealth", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + c.kind);
    Prefs::SetInt(keys::CurrentMode, c.mode);
    careerQuest->paid.clear();
    destruction->paid.clear();
    // Sets the kind and the flag directly, as an earned view would leave them, so no ad is needed
    // here.
    m->sName = c.kind;
    m->userGrantedReward = true;
    W().Step(kFrame);
    EXPECT_EQ(careerQuest->paid.size(), c.expected == careerQuest ? 1u : 0u);
    EXPECT_EQ(destruction->paid.size(), c.expected == destruction ? 1u : 0u);
    // The flag is cleared even when nobody takes the reward; otherwise it would still be waiting
    // when a receiver turned up later.
    EXPECT_FALSE(m->userGrantedReward);
  }
}

TEST_F(AdsManagerTest, ARewardWithNoReceiverInTheOpenSceneIsDroppedWithOneLine) {
  AdsManager* m = Boot(1);
  // Created after Boot, so that start-up messages do not count towards the single warning.
  test::LogCapture log;
  m->sName = "WatchAd100";
  m->userGrantedReward = true;
  W().Step(kFrame);
  EXPECT_EQ(log.Warnings().size(), 1u);
  EXPECT_FALSE(m->userGrantedReward);
  // A kind the game does not know pays nothing and needs no line of its own.
  m->sName = "Bogus";
  m->userGrantedReward = true;
  W().Step(kFrame);
  EXPECT_FALSE(m->userGrantedReward);
}

TEST_F(AdsManagerTest, ARewardRaisedOnAnotherThreadIsPaidOnTheMainThreadAfterTheFrame) {
  std::atomic<bool> inside{false};
  PayRecorder* r = Receiver({RewardKind::FireLoad});
  r->insideCallback = &inside;
  AdsManager* m = Boot(1);
  m->CheckPrimaryRewarded();
  FinishLoad(*primary->rewardeds[0], true);
  m->FetchAndCheckRewardedAd("FireLoad");
  // Read here on the main thread, so the other thread only carries the pointer and never touches
  // the record.
  auto* ad = primary->rewardeds[0]->ad;
  // The network's thread hands its events to the main thread, as every network must.
  std::thread network([ad, &inside] {
    MainThreadQueue::Post([ad, &inside] {
      // True only while the callback runs, so a pay-out that sees it set happened inside the
      // callback.
      inside = true;
      ad->onUserEarnedReward({"coins", 1});
      inside = false;
    });
    MainThreadQueue::Post([ad] { ad->onClosed(); });
  });
  // Joining before the step means that both events are queued when the frame begins, whatever the
  // timing of the threads.
  network.join();
  W().Step(kFrame);
  ASSERT_EQ(r->paid.size(), 1u);
  EXPECT_EQ(r->paidOnThread, std::this_thread::get_id());
  EXPECT_FALSE(r->paidInsideCallback);
}

// ---------------------------------------------------------------------------------------------
// Links

TEST_F(AdsManagerTest, LinksOpenTheAccountsPagesAndNothingForAnAccountOutOfRange) {
  std::vector<std::string> opened;
  // The opener refers to a local vector; TearDown replaces it, so it is not called after the test.
  Platform::SetUrlOpener([&](std::string_view url) {
    opened.emplace_back(url);
    return true;
  });
  AdsManager* m = Make();
  m->selectStore = AdsManager::Stores::DeltaCrocClassics;
  m->PrivacyPolicy();
  m->MoreGames();
  m->selectStore = AdsManager::Stores::DeltaCrocStudio;
  // The two accounts use different page forms: the first is found by its name, this one by a
  // number.
  m->MoreGames();
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0], "https://deltacroc.example/classics/privacy");
  EXPECT_EQ(opened[1], "https://store.deltacroc.example/store/apps/developer?id=Delta%20Croc%20Classics");
  EXPECT_EQ(opened[2], "https://store.deltacroc.example/store/apps/dev?id=5550100000000000001");
  // Covers every valid index, 0 to 9, even though only two accounts are opened above.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(Platform::IsOpenableUrl(AdsManager::Account(i).privacyPolicyUrl));

  test::LogCapture log;
  // One past the last account. Each of the two calls below logs its own warning and opens nothing.
  m->selectStore = static_cast<AdsManager::Stores>(10);
  m->PrivacyPolicy();
  m->MoreGames();
  EXPECT_EQ(opened.size(), 3u);
  EXPECT_EQ(log.Warnings().size(), 2u);

  m->RateUs();  // not Android
  EXPECT_EQ(opened.size(), 3u);
  // The setting outlasts the test unless it is undone, which TearDown does by going back to Other.
  Platform::SetRuntimePlatform(RuntimePlatform::Android);
  m->RateUs();
  ASSERT_EQ(opened.size(), 4u);
  EXPECT_EQ(opened[3], "https://store.deltacroc.example/store/apps/details?id=" +
                           Platform::ApplicationIdentifier());
}

}  // namespace
}  // namespace dc
