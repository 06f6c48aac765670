// The ad manager: start-up, the interstitial chain, banners, app-open ads, rewarded ads, the
// overlays, the links and the reward pay-out.
#include "ads/AdsManager.h"

#include <array>
#include <cstdio>

#include "core/RewardReceiver.h"
#include "core/Rewards.h"
#include "engine/render/Color.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"
#include "engine/ui/Overlay.h"

namespace dc {
namespace {

using ads::AdapterState;

// Our own site's pages; accounts with an empty developer id go by name in the store.
constexpr std::array<AdsManager::StoreAccount, 10> kAccounts = {{
    {"DeltaCrocStudio", "https://deltacroc.example/studio/privacy", "5550100000000000001",
     "Delta Croc Studio"},
    {"DeltaCrocArcade", "https://deltacroc.example/arcade/privacy", "",
     "Delta Croc Arcade"},
    {"DeltaCrocKids", "https://deltacroc.example/kids/privacy", "5550100000000000003",
     "Delta Croc Kids"},
    {"DeltaCrocRacing", "https://deltacroc.example/racing/privacy", "",
     "Delta Croc Racing"},
    {"DeltaCrocPuzzles", "https://deltacroc.example/puzzles/privacy", "5550100000000000005",
     "Delta Croc Puzzles"},
    {"DeltaCrocSports", "https://deltacroc.example/sports/privacy", "",
     "Delta Croc Sports"},
    {"DeltaCrocSimulation", "https://deltacroc.example/simulation/privacy",
     "5550100000000000007", "Delta Croc Simulation"},
    {"DeltaCrocAdventure", "https://deltacroc.example/adventure/privacy", "",
     "Delta Croc Adventure"},
    {"DeltaCrocCasual", "https://deltacroc.example/casual/privacy", "5550100000000000009",
     "Delta Croc Casual"},
    {"DeltaCrocClassics", "https://deltacroc.example/classics/privacy", "",
     "Delta Croc Classics"},
}};

// A query value as the address carries it: unreserved characters stay, the rest is %XX.
std::string QueryValue(std::string_view value) {
  // Goes byte by byte, so a multi-byte character becomes one %XX group per byte. "Delta Croc
  // Arcade" comes out as "Delta%20Croc%20Arcade", and an empty value stays empty.
  std::string out;
  // The byte must be unsigned: as a negative char it would be sign-extended for %02X and no longer
  // print as two digits.
  for (unsigned char c : value) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      // Room for the percent sign, two hex digits and the terminating zero.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

// Counted in real time by ShowingInterstitial, while the permit and rewarded waits below run on
// game time.
constexpr float kInterstitialLeadIn = 1.0f;
constexpr float kPermitDelay = 3.0f;
constexpr float kRewardedWait = 5.0f;
constexpr float kNoAdPicture = 1.5f;
constexpr float kBannerStartDelay = 1.0f;
constexpr float kAppOpenStartDelay = 2.0f;
constexpr float kBannerRetryStep = 25.0f;

}  // namespace

// Takes a plain int so that a value outside the enum can be checked: 9 gives the last account, 10
// or -1 the empty one. The empty account is static, so the returned reference stays valid, and its
// empty fields make OpenLink log a warning and open nothing.
const AdsManager::StoreAccount& AdsManager::Account(int store) {
  static const StoreAccount kNone{};
  return store >= 0 && store < static_cast<int>(kAccounts.size()) ? kAccounts[store] : kNone;
}

std::weak_ptr<AdsManager> AdsManager::Self() {
  return std::static_pointer_cast<AdsManager>(shared_from_this());
}

// The same object as Self, seen through the listener interface. The weak pointer means that
// handing it to the network does not by itself keep the manager alive.
std::weak_ptr<ads::SecondaryAdListener> AdsManager::Listener() {
  return std::static_pointer_cast<AdsManager>(shared_from_this());
}

// The argument types are deduced from the method, so one helper serves events without arguments as
// well as those carrying an error, a status or a reward.
template <class... A>
std::function<void(A...)> AdsManager::Hook(void (AdsManager::*method)(A...)) {
  std::weak_ptr<AdsManager> w = Self();
  // A manager that is gone (its world ended) ignores answers still on their way.
  return [w, method](A... args) {
    // The locked pointer keeps the manager alive until the handler returns. IsDestroyed is tested
    // as well, because the object can still be referenced after its destruction in the scene.
    if (auto m = w.lock(); m && !m->IsDestroyed()) ((*m).*method)(args...);
  };
}

// Leaves the slot null, which the rest of the class reads as "no ad here". Destroy has to come
// before the move, since the pointer is empty afterwards. The shared_ptr<void> list can hold every
// ad type because each entry remembers how to delete its own object.
template <class T>
void AdsManager::Retire(std::unique_ptr<T>& ad) {
  if (!ad) return;
  ad->Destroy();
  retired_.push_back(std::shared_ptr<T>(std::move(ad)));
}

// ---------------------------------------------------------------------------------------------
// Creation and start-up

void AdsManager::Awake() {
  if (!ClaimSingleInstance(instance, this)) duplicate_ = true;
}

void AdsManager::Start() {
  // A second copy must not reach the networks, or both would be initialized again with the wrong
  // object as their target.
  if (duplicate_) return;
  primary_ = ads::AdNetworks::Primary();
  secondary_ = ads::AdNetworks::Secondary();
  // Read once here and used for every app-open request; banners ask for the orientation afresh
  // each time they are requested.
  appOpenAdOrientation = Screen::Orientation();
  // Set before any banner exists, because PrimaryBannerLoaded hides a banner that arrives while
  // this flag is false.
  if (usingBannerAd) isBannerShowing = true;
  InitializePrimaryAds();
  InitializeSecondaryAds();
}

// Handles retired inside their own callbacks are released here, once those callbacks have
// returned.
void AdsManager::Update() { retired_.clear(); }

void AdsManager::LateUpdate() {
  if (duplicate_) return;
  // A reward watched while its receiver's scene was not open is paid once one is.
  rewards::PayKept();
  if (!userGrantedReward) return;
  userGrantedReward = false;
  GetReward();
}

void AdsManager::InitializePrimaryAds() {
  // A null network switches off this half of the manager; the request methods test the pointer
  // again and return quietly.
  if (!primary_) {
    LogInfo("ads: no primary network in this run");
    return;
  }
  primary_->Initialize(Hook(&AdsManager::OnPrimaryAdsInitialized));
}

void AdsManager::InitializeSecondaryAds() {
  if (!secondary_) {
    LogInfo("ads: no secondary network in this run");
    return;
  }
  secondary_->Initialize(secondaryGameId, false, Listener());
}

void AdsManager::OnPrimaryAdsInitialized(const ads::InitializationStatus& status) {
  // One round per ready adapter, as the network reports them.
  for (const ads::AdapterStatus& adapter : status.adapters) {
    if (adapter.state != AdapterState::Ready) continue;
    isPrimaryInitialized = true;
    // Each round moves one slot further while the earlier slots are still loading. With three
    // ready adapters and no answer in between, the first round loads slot 1, the second finds it
    // busy and loads slot 2, and the third loads slot 3; a fourth would change nothing.
    RequestPrimaryInterstitial();
    // Banner and app-open requests are spaced out after the interstitial, at 1 and 2. Repeated
    // rounds do not pile up banners, since RequestPrimaryBanner retires the view it replaces.
    if (usingBannerAd) Invoke(&AdsManager::RequestPrimaryBanner, kBannerStartDelay);
    Invoke(&AdsManager::RequestAppOpenAd, kAppOpenStartDelay);
  }
}

// ---------------------------------------------------------------------------------------------
// Secondary network

void AdsManager::OnInitializationComplete() {
  if (IsDestroyed()) return;  // an answer for a manager whose world ended
  // Must be set before the two loads below, which return at once while it is false.
  isSecondaryInitialized = true;
  loadSecondaryInterstitialAd();
  if (usingRewardedAd) loadSecondaryRewardedAd();
}

void AdsManager::OnInitializationFailed(int error, std::string message) {
  isSecondaryInitialized = false;
  LogError("ads: the secondary network failed to start (" + std::to_string(error) + "): " +
           message);
}

void AdsManager::loadSecondaryInterstitialAd() {
  // At most one request per placement is under way: the loading flag stays set until the loaded or
  // failed answer for that placement clears it.
  if (!isSecondaryInitialized || isSecondaryInterstitialLoading || !secondary_) return;
  secondary_->Load(secondaryInterstitialId, Listener());
  isSecondaryInterstitialLoading = true;
}

void AdsManager::loadSecondaryRewardedAd() {
  if (!isSecondaryInitialized || isSecondaryRewardedLoading || !secondary_) return;
  secondary_->Load(secondaryRewardedId, Listener());
  isSecondaryRewardedLoading = true;
}

void AdsManager::OnSecondaryAdLoaded(std::string placementId) {
  // Both placements report through this one listener, so the id decides which pair of flags
  // changes. The loaded flag is this class's only record of a ready secondary ad, as there is no
  // handle to ask.
  if (placementId == secondaryInterstitialId) {
    isSecondaryInterstitialLoaded = true;
    isSecondaryInterstitialLoading = false;
  }
  if (placementId == secondaryRewardedId) {
    isSecondaryRewardedLoaded = true;
    isSecondaryRewardedLoading = false;
  }
}

void AdsManager::OnSecondaryFailedToLoad(std::string placementId, int, std::string) {
  // Clearing the loading flag reopens the way for a new request. No retry starts here; for the
  // interstitial, the next ShowInterstitial that finds nothing ready asks again.
  if (placementId == secondaryInterstitialId) {
    isSecondaryInterstitialLoaded = false;
    isSecondaryInterstitialLoading = false;
  }
  if (placementId == secondaryRewardedId) {
    isSecondaryRewardedLoaded = false;
    isSecondaryRewardedLoading = false;
  }
}

void AdsManager::OnSecondaryShowFailure(std::string placementId, int, std::string) {
  if (IsDestroyed()) return;  // an answer for a manager whose world ended
  if (placementId == secondaryInterstitialId) loadSecondaryInterstitialAd();
  if (placementId == secondaryRewardedId) {
    // Left set, this flag would make ShowingInterstitial give up every later interstitial.
    isShowingRewarded = false;
    loadSecondaryRewardedAd();
  }
  isDisplayingAd = false;
  StartCoroutine(PermitAppOpenAdShow());
}

void AdsManager::OnSecondaryShowStart(std::string) {}
void AdsManager::OnSecondaryShowClick(std::string) {}

void AdsManager::OnSecondaryShowComplete(std::string placementId,
                                         ads::ShowCompletionState state) {
  if (IsDestroyed()) return;  // an answer for a manager whose world ended
  // Cleared for any end of the view, completed or not, so interstitials can be shown again.
  if (placementId == secondaryRewardedId) isShowingRewarded = false;
  if (placementId == secondaryInterstitialId) {
    isSecondaryInterstitialLoaded = false;
    loadSecondaryInterstitialAd();
  } else if (placementId == secondaryRewardedId &&
             state == ads::ShowCompletionState::Completed) {
    isSecondaryRewardedLoaded = false;
    // Only a view that ended as Completed raises the reward. LateUpdate pays it, using the name
    // that ShowRewardedAd stored in sName.
    userGrantedReward = true;
    loadSecondaryRewardedAd();
  }
  isDisplayingAd = false;
  StartCoroutine(PermitAppOpenAdShow());
}

// ---------------------------------------------------------------------------------------------
// Overlays and the app-open permission

void AdsManager::OnGUI() {
  // Read on every call, so the pictures still cover the screen after a rotation.
  const Rect screen{0, 0, static_cast<float>(Screen::Width()),
                    static_cast<float>(Screen::Height())};
  auto draw = [&](const std::shared_ptr<const Texture>& picture) {
    Overlay::SetColor(Color::White());
    Overlay::DrawTexture(screen, picture);
    Overlay::SetColor(Color::White());
  };
  if (isDisplayingAd) draw(LoadingAd);
  if (isWaitingForRewarded) draw(LoadingAd);
  if (isWaitingForNoAdAvailable) draw(NoAdAvailable);
}

// Started when an ad ends, because showing one withdraws the permission. A resume that comes with
// the closing of that ad finds showAppOpenAd still false, so the player does not get an app-open
// ad straight after it.
Routine AdsManager::PermitAppOpenAdShow() {
  co_await Wait(kPermitDelay);
  showAppOpenAd = true;
}

// ---------------------------------------------------------------------------------------------
// Interstitials

void AdsManager::RequestPrimaryInterstitial() {
  // The chain fills one slot at a time. A loaded slot 1 ends it, a loading slot 1 passes the
  // request to slot 2, and otherwise slot 1 is loaded anew. A failed load moves on in the same way
  // through Interstitial1FailedToLoad.
  if (!primary_) return;
  if (interstitial && interstitial->IsLoaded()) return;
  if (isInterstitial1Loading) {
    RequestPrimaryInterstitial2();
    return;
  }
  isInterstitial1Loading = true;
  // An old handle that is not loaded is of no more use; it is retired rather than deleted, since
  // this may run inside one of its events.
  Retire(interstitial);
  interstitial = primary_->CreateInterstitial(primaryInterstitialId1);
  // The handlers are attached before LoadAd, so that an early answer is not lost.
  interstitial->onFailedToLoad = Hook(&AdsManager::Interstitial1FailedToLoad);
  interstitial->onLoaded = Hook(&AdsManager::Interstitial1Loaded);
  interstitial->onClosed = Hook(&AdsManager::HandleOnAdClosed);
  interstitial->LoadAd(primary_->BuildEmptyRequest());
}

void AdsManager::RequestPrimaryInterstitial2() {
  if (!primary_) return;
  if (interstitial2 && interstitial2->IsLoaded()) return;
  if (isInterstitial2Loading) {
    RequestPrimaryInterstitial3();
    return;
  }
  isInterstitial2Loading = true;
  Retire(interstitial2);
  interstitial2 = primary_->CreateInterstitial(primaryInterstitialId2);
  interstitial2->onFailedToLoad = Hook(&AdsManager::Interstitial2FailedToLoad);
  interstitial2->onLoaded = Hook(&AdsManager::Interstitial2Loaded);
  interstitial2->onClosed = Hook(&AdsManager::HandleOnAdClosed2);
  interstitial2->LoadAd(primary_->BuildEmptyRequest());
}

void AdsManager::RequestPrimaryInterstitial3() {
  if (!primary_) return;
  // The last slot has nowhere to pass the request, so being loaded and being under way both end it
  // here.
  if ((interstitial3 && interstitial3->IsLoaded()) || isInterstitial3Loading) return;
  isInterstitial3Loading = true;
  Retire(interstitial3);
  interstitial3 = primary_->CreateInterstitial(primaryInterstitialId3);
  interstitial3->onFailedToLoad = Hook(&AdsManager::Interstitial3FailedToLoad);
  interstitial3->onLoaded = Hook(&AdsManager::Interstitial3Loaded);
  interstitial3->onClosed = Hook(&AdsManager::HandleOnAdClosed3);
  interstitial3->LoadAd(primary_->BuildEmptyRequest());
}

// Only the loading flag changes; whether the slot is ready is read from the handle's IsLoaded.
void AdsManager::Interstitial1Loaded() { isInterstitial1Loading = false; }
void AdsManager::Interstitial2Loaded() { isInterstitial2Loading = false; }
void AdsManager::Interstitial3Loaded() { isInterstitial3Loading = false; }

void AdsManager::Interstitial1FailedToLoad(const ads::AdError&) {
  // The flag must drop before anything else is requested, or slot 1 would count as busy for good
  // and each later request would skip to slot 2.
  isInterstitial1Loading = false;
  RequestPrimaryInterstitial2();
}

void AdsManager::Interstitial2FailedToLoad(const ads::AdError&) {
  isInterstitial2Loading = false;
  RequestPrimaryInterstitial3();
}

void AdsManager::Interstitial3FailedToLoad(const ads::AdError&) { isInterstitial3Loading = false; }

void AdsManager::HandleOnAdClosed() {
  // Emptying the slot first lets the request below see it as free and load a new ad into it.
  Retire(interstitial);
  isDisplayingAd = false;
  RequestPrimaryInterstitial();
  StartCoroutine(PermitAppOpenAdShow());
}

void AdsManager::HandleOnAdClosed2() {
  Retire(interstitial2);
  isDisplayingAd = false;
  // Refilling starts from slot 1 again, whichever slot was shown. Slot 2 gets a new ad only when
  // slot 1 is loading or fails.
  RequestPrimaryInterstitial();
  StartCoroutine(PermitAppOpenAdShow());
}

void AdsManager::HandleOnAdClosed3() {
  Retire(interstitial3);
  isDisplayingAd = false;
  RequestPrimaryInterstitial();
  StartCoroutine(PermitAppOpenAdShow());
}

bool AdsManager::IsInterstitialReady() const {
  return (interstitial && interstitial->IsLoaded()) || isSecondaryInterstitialLoaded ||
         (interstitial2 && interstitial2->IsLoaded()) ||
         (interstitial3 && interstitial3->IsLoaded());
}

void AdsManager::ShowInterstitial() {
  if (IsInterstitialReady()) {
    // Puts up the loading picture at once; ShowingInterstitial takes it down after the lead-in.
    isDisplayingAd = true;
    StartCoroutine(ShowingInterstitial());
    return;
  }
  // Nothing is shown later for this call: the loads only prepare an ad for a following one.
  // Repeated calls are harmless because the loaders skip what is loaded or under way.
  if (isPrimaryInitialized) RequestPrimaryInterstitial();
  if (isSecondaryInitialized) loadSecondaryInterstitialAd();
}

Routine AdsManager::ShowingInterstitial() {
  // Real time, so the lead-in also ends when the game's time scale is zero.
  co_await WaitRealtime(kInterstitialLeadIn);
  // Cleared before the early exit below, otherwise the loading picture would stay on screen.
  isDisplayingAd = false;
  // A screen move during a rewarded view must not cut the view short: it would forfeit the
  // reward the player is watching for.
  if (isShowingRewarded) co_return;
  showAppOpenAd = false;
  // Readiness is tested again because a second has passed. The order is slot 1, slot 2, secondary,
  // slot 3: with both the secondary ad and slot 3 loaded, the secondary one is shown and slot 3 is
  // kept.
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
  } else if (interstitial2 && interstitial2->IsLoaded()) {
    interstitial2->Show();
  } else if (isSecondaryInterstitialLoaded && secondary_) {
    secondary_->Show(secondaryInterstitialId, Listener());
  } else if (interstitial3 && interstitial3->IsLoaded()) {
    interstitial3->Show();
  }
}

// ---------------------------------------------------------------------------------------------
// Banners

void AdsManager::RequestPrimaryBanner() {
  if (!primary_) return;
  // A slot holds one view at a time; without this the old banner would be dropped without its
  // Destroy call.
  Retire(bannerView);
  // The adaptive size depends on the orientation at the time of the request, so a banner loaded
  // earlier keeps the size it was given then.
  const ads::AdSize size = isUsingAdaptiveBanner
                               ? primary_->AdaptiveBannerSizeFullWidth(Screen::Orientation())
                               : primary_->StandardBannerSize();
  bannerView = primary_->CreateBannerView(primaryBannerId, size, selectPrimaryAdPosition);
  bannerView->onFailedToLoad = Hook(&AdsManager::PrimaryBannerFailedToLoad);
  bannerView->onLoaded = Hook(&AdsManager::PrimaryBannerLoaded);
  bannerView->LoadAd(primary_->BuildEmptyRequest());
}

void AdsManager::RequestPrimaryBanner2() {
  if (!primary_) return;
  Retire(bannerView2);
  const ads::AdSize size = isUsingAdaptiveBanner
                               ? primary_->AdaptiveBannerSizeFullWidth(Screen::Orientation())
                               : primary_->StandardBannerSize();
  bannerView2 = primary_->CreateBannerView(primaryBanner2Id, size, selectPrimaryAdPosition);
  bannerView2->onFailedToLoad = Hook(&AdsManager::PrimaryBanner2FailedToLoad);
  bannerView2->onLoaded = Hook(&AdsManager::PrimaryBanner2Loaded);
  bannerView2->LoadAd(primary_->BuildEmptyRequest());
}

void AdsManager::PrimaryBannerLoaded() {
  // HideBanner may have been called while this view was loading, so the wish recorded in
  // isBannerShowing is applied to it now.
  if (!isBannerShowing && bannerView) HideBanner();
}

void AdsManager::PrimaryBanner2Loaded() {
  if (!isBannerShowing && bannerView2) HideBanner();
}

void AdsManager::PrimaryBannerFailedToLoad(const ads::AdError&) {
  // The failed view has to leave its slot, because ShowBanner prefers slot 1 whenever it is not
  // null and would never reach slot 2.
  Retire(bannerView);
  RequestPrimaryBanner2();
}

void AdsManager::PrimaryBanner2FailedToLoad(const ads::AdError&) {
  Retire(bannerView2);
  // Both slots have failed, so slot 1 is tried again after a growing pause. From the default 0 the
  // counter goes to 1, 2 and 3, giving pauses of 25, 50 and 75; at 3 the test fails and retries
  // end. A successful load leaves the counter as it is, so later failures share the same three
  // tries.
  if (primaryBannerRefreshMultiplier <= 2) {
    ++primaryBannerRefreshMultiplier;
    Invoke(&AdsManager::RequestPrimaryBanner,
           kBannerRetryStep * static_cast<float>(primaryBannerRefreshMultiplier));
  }
}

void AdsManager::ShowBanner() {
  // Recorded even when no view exists yet, so that a banner still loading is left visible when it
  // arrives.
  isBannerShowing = true;
  if (bannerView) {
    bannerView->Show();
    // Both slots use the same screen position, so only one may be visible.
    if (bannerView2) bannerView2->Hide();
  } else if (bannerView2) {
    bannerView2->Show();
  }
}

void AdsManager::HideBanner() {
  isBannerShowing = false;
  // The views are only hidden, not retired, so ShowBanner can bring them back without a new
  // request.
  if (bannerView) bannerView->Hide();
  if (bannerView2) bannerView2->Hide();
}

// ---------------------------------------------------------------------------------------------
// App-open ads

void AdsManager::RequestAppOpenAd() {
  if (!primary_) return;
  std::weak_ptr<AdsManager> w = Self();
  primary_->LoadAppOpenAd(primaryAppOpenId, appOpenAdOrientation, primary_->BuildEmptyRequest(),
                          [w](std::unique_ptr<ads::AppOpenAd> ad, const ads::AdError* error) {
                            auto m = w.lock();
                            if (!m || m->IsDestroyed()) return;
                            // An answer without an ad counts as a failure even when no error came
                            // with it.
                            if (error || !ad) {
                              m->RequestAppOpenAd2();
                              return;
                            }
                            // The old ad is retired before the new one moves in; the other way
                            // round, the fresh ad would be retired.
                            m->Retire(m->appOpenAd);
                            m->appOpenAd = std::move(ad);
                          });
}

void AdsManager::RequestAppOpenAd2() {
  if (!primary_) return;
  std::weak_ptr<AdsManager> w = Self();
  primary_->LoadAppOpenAd(primaryAppOpen2Id, appOpenAdOrientation, primary_->BuildEmptyRequest(),
                          [w](std::unique_ptr<ads::AppOpenAd> ad, const ads::AdError* error) {
                            auto m = w.lock();
                            // The app-open chain ends with slot 2: a failure here is dropped, and
                            // the next attempt starts with a later RequestAppOpenAd.
                            if (!m || m->IsDestroyed() || error || !ad) return;
                            m->Retire(m->appOpenAd2);
                            m->appOpenAd2 = std::move(ad);
                          });
}

void AdsManager::OnApplicationPause(bool paused) {
  if (!paused) ShowAdIfAvailable();
}

bool AdsManager::IsAdAvailableAppOpen() const { return appOpenAd != nullptr; }
bool AdsManager::IsAdAvailableAppOpen2() const { return appOpenAd2 != nullptr; }

void AdsManager::ShowAdIfAvailable() {
  // showAppOpenAd covers the time around other full-screen ads, the other two flags an app-open ad
  // that is already on screen.
  if (!showAppOpenAd || isShowingAd || isShowingAd2) return;
  if (appOpenAd) {
    appOpenAd->onDismissed = Hook(&AdsManager::HandleAdDidDismissFullScreenContent);
    appOpenAd->onFailedToPresent = Hook(&AdsManager::HandleAdFailedToPresentFullScreenContent);
    appOpenAd->onPresented = Hook(&AdsManager::HandleAdDidPresentFullScreenContent);
    appOpenAd->onPaid = Hook(&AdsManager::HandlePaidEvent);
    // The permission is withdrawn before Show, so a resume caused by the ad itself cannot start a
    // second one.
    showAppOpenAd = false;
    appOpenAd->Show();
  } else if (appOpenAd2) {
    appOpenAd2->onDismissed = Hook(&AdsManager::HandleAdDidDismissFullScreenContent2);
    appOpenAd2->onFailedToPresent = Hook(&AdsManager::HandleAdFailedToPresentFullScreenContent2);
    appOpenAd2->onPresented = Hook(&AdsManager::HandleAdDidPresentFullScreenContent2);
    appOpenAd2->onPaid = Hook(&AdsManager::HandlePaidEvent2);
    showAppOpenAd = false;
    appOpenAd2->Show();
  }
}

void AdsManager::HandleAdDidPresentFullScreenContent() { isShowingAd = true; }
void AdsManager::HandleAdDidPresentFullScreenContent2() { isShowingAd2 = true; }

void AdsManager::HandleAdDidDismissFullScreenContent() {
  Retire(appOpenAd);
  isShowingAd = false;
  RequestAppOpenAd();
  StartCoroutine(PermitAppOpenAdShow());
}

void AdsManager::HandleAdDidDismissFullScreenContent2() {
  Retire(appOpenAd2);
  isShowingAd2 = false;
  // Loading begins at slot 1 again; slot 2 is refilled only if that request fails.
  RequestAppOpenAd();
  StartCoroutine(PermitAppOpenAdShow());
}

void AdsManager::HandleAdFailedToPresentFullScreenContent(const ads::AdError&) {
  // Emptying slot 1 lets ShowAdIfAvailable fall through to slot 2 the next time it is allowed to
  // show.
  Retire(appOpenAd);
}

void AdsManager::HandleAdFailedToPresentFullScreenContent2(const ads::AdError&) {
  Retire(appOpenAd2);
}

void AdsManager::HandlePaidEvent(const ads::AdValue&) {}
void AdsManager::HandlePaidEvent2(const ads::AdValue&) {}

// ---------------------------------------------------------------------------------------------
// Rewarded ads

void AdsManager::FetchAndCheckRewardedAd(std::string_view kind) {
  const std::string rewardID(kind);
  if (rewardedAd && rewardedAd->IsLoaded()) {
    ShowRewardedAd(rewardID);
    return;
  }
  // Starts a load so that the wait below has something to find. RequestPrimaryRewardedAd does not
  // look at isLoadingRewarded itself, so without this test a repeated offer would retire the
  // handle in the middle of its load.
  if (!isLoadingRewarded && isPrimaryInitialized) RequestPrimaryRewardedAd();
  ChecSecondaryRewardedORWait(rewardID);
}

void AdsManager::ChecSecondaryRewardedORWait(std::string rewardID) {
  if (isSecondaryRewardedLoaded) {
    ShowRewardedAd(rewardID);
  } else if (!isWaitingForRewarded) {
    StartCoroutine(Wait5SecondsForRewardedAd(rewardID));
  }
  // A wait already running keeps the earlier offer; this one is dropped.
}

// The name is taken by value, so it lives in the coroutine and survives the caller's string across
// the waits.
Routine AdsManager::Wait5SecondsForRewardedAd(std::string s) {
  // Shows the loading picture and also blocks a second wait. The full 5 s pass even if an ad loads
  // after one. When none does, the no-ad picture follows and the sequence ends after 6.5 s; in its
  // last 1.5 s a new offer can already start another wait.
  isWaitingForRewarded = true;
  co_await Wait(kRewardedWait);
  isWaitingForRewarded = false;
  if (rewardedAd && rewardedAd->IsLoaded()) {
    ShowRewardedAd(s);
    co_return;
  }
  isWaitingForNoAdAvailable = true;
  co_await Wait(kNoAdPicture);
  isWaitingForNoAdAvailable = false;
}

void AdsManager::ShowRewardedAd(std::string s) {
  // Stored before the ad starts, since GetReward reads it after the view to know what to pay. A
  // later offer that gets this far replaces it.
  sName = std::move(s);
  if (rewardedAd && rewardedAd->IsLoaded()) {
    isShowingRewarded = true;
    rewardedAd->Show();
  } else if (isSecondaryRewardedLoaded && secondary_) {
    isShowingRewarded = true;
    secondary_->Show(secondaryRewardedId, Listener());
  } else {
    // No view has started, so the permission is given back after the usual delay instead of being
    // withdrawn below.
    StartCoroutine(PermitAppOpenAdShow());
    return;
  }
  showAppOpenAd = false;
}

void AdsManager::RequestPrimaryRewardedAd() {
  if (!primary_) return;
  if (rewardedAd && rewardedAd->IsLoaded()) return;
  isLoadingRewarded = true;
  Retire(rewardedAd);
  rewardedAd = primary_->CreateRewarded(primaryRewardedId);
  rewardedAd->onUserEarnedReward = Hook(&AdsManager::HandleUserEarnedReward);
  rewardedAd->onClosed = Hook(&AdsManager::HandleRewardedAdClosed);
  rewardedAd->onFailedToLoad = Hook(&AdsManager::RewardedAd1FailedToLoad);
  rewardedAd->onLoaded = Hook(&AdsManager::RewardedAdLoaded);
  rewardedAd->LoadAd(primary_->BuildEmptyRequest());
}

void AdsManager::RewardedAdLoaded() { isLoadingRewarded = false; }
void AdsManager::RewardedAd1FailedToLoad(const ads::AdError&) { isLoadingRewarded = false; }
// Independent of the close event: the reward is paid in LateUpdate even if the ad has been closed
// and its handle retired by then.
void AdsManager::HandleUserEarnedReward(const ads::Reward&) { userGrantedReward = true; }

void AdsManager::HandleRewardedAdClosed() {
  isShowingRewarded = false;
  // The used ad is dropped before the request, which would return early if the slot still reported
  // a loaded ad.
  Retire(rewardedAd);
  RequestPrimaryRewardedAd();
}

bool AdsManager::IsRewardedAvailable() const {
  return isPrimaryRewardedAdAvailable() || isSecondaryRewardedLoaded;
}

bool AdsManager::isPrimaryRewardedAdAvailable() const {
  return rewardedAd && rewardedAd->IsLoaded();
}

void AdsManager::CheckPrimaryRewarded() {
  if (isPrimaryInitialized && !isLoadingRewarded) RequestPrimaryRewardedAd();
}

void AdsManager::GetReward() {
  for (RewardKind kind : AllRewardKinds) {
    // The name is matched exactly against the known kinds; an empty or unknown name pays nothing
    // and logs nothing.
    if (sName == RewardKindName(kind)) {
      // The receiver decides by itself whether it pays now (the stored mode, for one); with
      // none in the open scene the reward is dropped with one log line.
      rewards::PayFirst(kind);
      return;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Links

void AdsManager::OpenLink(const std::string& url, std::string_view what) {
  if (url.empty()) {
    LogWarning("ads: no " + std::string(what) + " address for account " +
               std::to_string(static_cast<int>(selectStore)) + "; nothing opened");
    return;
  }
  Platform::OpenURL(url);
}

void AdsManager::PrivacyPolicy() {
  // An account value out of range yields an empty address here, which OpenLink turns into a
  // warning.
  OpenLink(std::string(Account(static_cast<int>(selectStore)).privacyPolicyUrl),
           "privacy page");
}

void AdsManager::MoreGames() {
  const StoreAccount& a = Account(static_cast<int>(selectStore));
  std::string url;
  // The numeric id wins when there is one. DeltaCrocArcade has none, so its link takes the by-name
  // form with id=Delta%20Croc%20Arcade. With neither, the address stays empty and OpenLink only
  // logs.
  if (!a.developerId.empty())
    url = storeHost + "/store/apps/dev?id=" + QueryValue(a.developerId);
  else if (!a.developerName.empty())
    url = storeHost + "/store/apps/developer?id=" + QueryValue(a.developerName);
  OpenLink(url, "developer page");
}

void AdsManager::RateUs() {
  // The address is built from the application identifier, which names a store page only for the
  // Android build.
  if (Platform::GetRuntimePlatform() != RuntimePlatform::Android) return;
  Platform::OpenURL(storeHost + "/store/apps/details?id=" +
                    QueryValue(Platform::ApplicationIdentifier()));
}

}  // namespace dc
