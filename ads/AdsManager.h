// The game's single ad manager: both networks, every ad format, the overlays and the reward pay-out.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Instance.h"
#include "engine/services/ads/AdNetwork.h"

namespace dc {

/// Banners, interstitials, app-open and rewarded ads on the primary network with the secondary
/// network as fallback; one instance survives scene loads. Every network event is handled on
/// the main thread; a reward is paid after the frame its callback raised it, through the
/// receiver of its kind in the open scene.
class AdsManager : public Component, public ads::SecondaryAdListener {
 public:
  /// The ten publisher accounts whose pages the links open.
  enum class Stores {
    DeltaCrocStudio = 0,
    DeltaCrocArcade,
    DeltaCrocKids,
    DeltaCrocRacing,
    DeltaCrocPuzzles,
    DeltaCrocSports,
    DeltaCrocSimulation,
    DeltaCrocAdventure,
    DeltaCrocCasual,
    DeltaCrocClassics,
  };
  /// One account's pages: its privacy page, and its developer page in the store given either by
  /// numeric id (`/store/apps/dev`) or by name (`/store/apps/developer`).
  struct StoreAccount {
    std::string_view name;
    std::string_view privacyPolicyUrl;
    std::string_view developerId;  ///< numeric id; empty when the account goes by name
    std::string_view developerName;
  };
  /// The accounts, indexed by Stores.
  static const StoreAccount& Account(int store);

  static inline Instance<AdsManager> instance;

  // Designer values.
  std::string primaryAppId;
  std::string primaryBannerId, primaryBanner2Id;
  std::string primaryRewardedId;
  std::string primaryAppOpenId, primaryAppOpen2Id;
  std::string primaryInterstitialId1, primaryInterstitialId2, primaryInterstitialId3;
  bool isInterstitial1Loading = false, isInterstitial2Loading = false,
       isInterstitial3Loading = false;
  bool isLoadingRewarded = false;
  bool isWaitingForRewarded = false;
  bool isWaitingForNoAdAvailable = false;
  std::string secondaryGameId;
  std::string secondaryInterstitialId, secondaryRewardedId;
  bool isSecondaryInterstitialLoaded = false, isSecondaryInterstitialLoading = false;
  bool isSecondaryRewardedLoaded = false, isSecondaryRewardedLoading = false;
  /// Which account the links use; values outside 0-9 open nothing.
  Stores selectStore = Stores::DeltaCrocStudio;
  bool usingRewardedAd = false;
  bool usingBannerAd = true;
  bool isUsingAdaptiveBanner = false;
  ads::AdPosition selectPrimaryAdPosition = ads::AdPosition::Top;
  int primaryBannerRefreshMultiplier = 0;
  ScreenOrientation appOpenAdOrientation = ScreenOrientation::LandscapeLeft;
  std::string sName;
  bool isShowingAd = false, isShowingAd2 = false;
  bool isBannerShowing = false;
  std::unique_ptr<ads::BannerView> bannerView, bannerView2;
  std::unique_ptr<ads::InterstitialAd> interstitial, interstitial2, interstitial3;
  std::unique_ptr<ads::AppOpenAd> appOpenAd, appOpenAd2;
  std::unique_ptr<ads::RewardedAd> rewardedAd;
  bool showAppOpenAd = true;
  bool isPrimaryInitialized = false, isSecondaryInitialized = false;
  bool userGrantedReward = false;
  bool isDisplayingAd = false;
  /// True from a rewarded view's show until it closes; an interstitial due then is not shown.
  bool isShowingRewarded = false;
  std::shared_ptr<const Texture> LoadingAd, NoAdAvailable;
  /// Host of the store pages the links open (designer value).
  std::string storeHost = "https://store.deltacroc.example";

  // Lifecycle.
  /// Keeps the first manager; a later copy destroys its object and does nothing more.
  void Awake() override;
  /// Starts both networks.
  void Start() override;
  /// Retires ad handles dropped during the last frame's callbacks.
  void Update() override;
  /// Pays a reward raised during this frame, and any kept reward whose receiver is now open.
  void LateUpdate() override;
  /// Draws the loading and no-ad pictures over the whole screen.
  void OnGUI() override;
  /// On resume, shows an app-open ad when one is loaded and allowed.
  void OnApplicationPause(bool paused) override;

  // Start-up.
  /// Starts the primary network.
  void InitializePrimaryAds();
  /// Starts the secondary network with the game id, test mode off.
  void InitializeSecondaryAds();
  /// One round of requests per ready adapter.
  void OnPrimaryAdsInitialized(const ads::InitializationStatus& status);

  // Secondary network listener.
  void OnInitializationComplete() override;
  void OnInitializationFailed(int error, std::string message) override;
  void OnSecondaryAdLoaded(std::string placementId) override;
  void OnSecondaryFailedToLoad(std::string placementId, int error, std::string message) override;
  void OnSecondaryShowFailure(std::string placementId, int error, std::string message) override;
  void OnSecondaryShowStart(std::string placementId) override;
  void OnSecondaryShowClick(std::string placementId) override;
  void OnSecondaryShowComplete(std::string placementId, ads::ShowCompletionState state) override;
  /// Loads the secondary interstitial unless started-up-less or already loading.
  void loadSecondaryInterstitialAd();
  /// Loads the secondary rewarded ad unless started-up-less or already loading.
  void loadSecondaryRewardedAd();

  // Interstitials.
  /// Banners are wanted on screen; returns at once.
  void ShowBanner();
  /// Banners are not wanted; returns at once.
  void HideBanner();
  /// Shows an interstitial about 1 s later if one is ready, else starts loading one.
  void ShowInterstitial();
  /// Slot 1, slot 2, slot 3 or the secondary interstitial is loaded.
  bool IsInterstitialReady() const;
  /// The interstitial chain, slots 1 to 3.
  void RequestPrimaryInterstitial();
  void RequestPrimaryInterstitial2();
  void RequestPrimaryInterstitial3();
  void Interstitial1Loaded();
  void Interstitial1FailedToLoad(const ads::AdError& error);
  void HandleOnAdClosed();
  void Interstitial2Loaded();
  void Interstitial2FailedToLoad(const ads::AdError& error);
  void HandleOnAdClosed2();
  void Interstitial3Loaded();
  void Interstitial3FailedToLoad(const ads::AdError& error);
  void HandleOnAdClosed3();

  // Banners.
  /// Loads banner slot 1 (replacing it).
  void RequestPrimaryBanner();
  /// Loads banner slot 2 (replacing it).
  void RequestPrimaryBanner2();
  void PrimaryBannerLoaded();
  void PrimaryBannerFailedToLoad(const ads::AdError& error);
  void PrimaryBanner2Loaded();
  void PrimaryBanner2FailedToLoad(const ads::AdError& error);

  // App-open ads.
  /// Loads app-open slot 1; a failure tries slot 2.
  void RequestAppOpenAd();
  /// Loads app-open slot 2.
  void RequestAppOpenAd2();
  /// Shows app-open slot 1 or 2 when allowed and none is on screen.
  void ShowAdIfAvailable();
  /// App-open slot 1 / 2 holds an ad.
  bool IsAdAvailableAppOpen() const;
  bool IsAdAvailableAppOpen2() const;
  void HandleAdDidDismissFullScreenContent();
  void HandleAdFailedToPresentFullScreenContent(const ads::AdError& error);
  void HandleAdDidPresentFullScreenContent();
  void HandlePaidEvent(const ads::AdValue& value);
  void HandleAdDidDismissFullScreenContent2();
  void HandleAdFailedToPresentFullScreenContent2(const ads::AdError& error);
  void HandleAdDidPresentFullScreenContent2();
  void HandlePaidEvent2(const ads::AdValue& value);

  // Rewarded ads.
  /// Offers a rewarded ad; only an ad watched to the end pays the reward of `kind`, later, on
  /// the main thread, through the receiving component of the open scene.
  void FetchAndCheckRewardedAd(std::string_view kind);
  /// Shows the primary or else the secondary rewarded ad for reward `s`; with neither, only
  /// permits app-open ads again.
  void ShowRewardedAd(std::string s);
  /// Shows the secondary rewarded ad if loaded, else starts the 5 s wait unless one runs.
  void ChecSecondaryRewardedORWait(std::string rewardID);
  /// Loads the primary rewarded ad unless one is loaded.
  void RequestPrimaryRewardedAd();
  void RewardedAdLoaded();
  void RewardedAd1FailedToLoad(const ads::AdError& error);
  void HandleRewardedAdClosed();
  void HandleUserEarnedReward(const ads::Reward& reward);
  /// Pays the reward of `sName` to its receiver in the open scene.
  void GetReward();
  /// The primary rewarded ad or the secondary one is loaded.
  bool IsRewardedAvailable() const;
  /// The primary rewarded ad is loaded.
  bool isPrimaryRewardedAdAvailable() const;
  /// Loads the primary rewarded ad when started up and not loading.
  void CheckPrimaryRewarded();

  // Links.
  /// Opens the privacy page of `selectStore`.
  void PrivacyPolicy();
  /// Opens the developer page of `selectStore` in the store.
  void MoreGames();
  /// On Android, opens this game's store page; elsewhere nothing.
  void RateUs();

  // Timed sequences.
  /// 3 s of game time, then app-open ads are allowed again.
  Routine PermitAppOpenAdShow();
  /// 1 s of real time under the loading picture, then the first ready interstitial.
  Routine ShowingInterstitial();
  /// The loading picture for 5 s of game time, then the primary rewarded ad or 1.5 s of the
  /// no-ad picture.
  Routine Wait5SecondsForRewardedAd(std::string s);

 private:
  std::weak_ptr<AdsManager> Self();
  std::weak_ptr<ads::SecondaryAdListener> Listener();
  template <class... A>
  std::function<void(A...)> Hook(void (AdsManager::*method)(A...));
  /// Destroys `ad` and keeps its object until the next frame, since its own event may be
  /// running.
  template <class T>
  void Retire(std::unique_ptr<T>& ad);
  void OpenLink(const std::string& url, std::string_view what);

  std::shared_ptr<ads::PrimaryAdNetwork> primary_;
  std::shared_ptr<ads::SecondaryAdNetwork> secondary_;
  std::vector<std::shared_ptr<void>> retired_;
  bool duplicate_ = false;
};

}  // namespace dc
