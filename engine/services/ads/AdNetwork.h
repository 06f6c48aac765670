// The game's own view of its two advertising networks: the operations the ad manager relies on.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/Screen.h"

namespace dc::ads {

// Every event of these interfaces is delivered on the main thread: a network that answers on a
// thread of its own passes each event through MainThreadQueue first. Events of a destroyed ad
// are never delivered.

/// Options of one ad request; the game always sends an empty one.
struct AdRequest {
  std::vector<std::pair<std::string, std::string>> extras;
};

/// Why a load or a show failed.
struct AdError {
  int code = 0;
  std::string message;
};

/// A banner's size in screen pixels.
struct AdSize {
  int width = 320;
  int height = 50;
  bool adaptive = false;
};

/// Where a banner sits on the screen (values 0-6).
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// Readiness of one mediation adapter; Ready is state value 1.
enum class AdapterState { NotReady = 0, Ready = 1 };

/// One adapter's entry in the primary network's start-up answer.
struct AdapterStatus {
  std::string name;
  AdapterState state = AdapterState::NotReady;
};

/// The primary network's start-up answer: the readiness of every adapter.
struct InitializationStatus {
  std::vector<AdapterStatus> adapters;
};

/// What a finished rewarded view earned, as the network reports it.
struct Reward {
  std::string type;
  double amount = 0;
};

/// Revenue reported for an ad that was shown.
struct AdValue {
  long long micros = 0;
  std::string currency;
};

/// A banner slot of the primary network.
class BannerView {
 public:
  virtual ~BannerView() = default;
  /// Starts loading; answers with onLoaded or onFailedToLoad. A loaded banner is on screen
  /// unless hidden.
  virtual void LoadAd(const AdRequest& request) = 0;
  /// Puts the banner on screen (once loaded).
  virtual void Show() = 0;
  /// Takes the banner off screen without unloading it.
  virtual void Hide() = 0;
  /// Removes the banner for good; no event follows.
  virtual void Destroy() = 0;

  std::function<void()> onLoaded;                      ///< the banner loaded
  std::function<void(const AdError&)> onFailedToLoad;  ///< the banner did not load
};

/// An interstitial slot of the primary network.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  /// Starts loading; answers with onLoaded or onFailedToLoad.
  virtual void LoadAd(const AdRequest& request) = 0;
  /// True once loaded and until shown or destroyed.
  virtual bool IsLoaded() const = 0;
  /// Puts the loaded ad on screen; onClosed follows when the player leaves it.
  virtual void Show() = 0;
  /// Drops the ad; no event follows.
  virtual void Destroy() = 0;

  std::function<void()> onLoaded;
  std::function<void(const AdError&)> onFailedToLoad;
  std::function<void()> onClosed;
};

/// The primary network's rewarded ad.
class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  /// Starts loading; answers with onLoaded or onFailedToLoad.
  virtual void LoadAd(const AdRequest& request) = 0;
  /// True once loaded and until shown or destroyed.
  virtual bool IsLoaded() const = 0;
  /// Puts the loaded ad on screen; onUserEarnedReward (only for a view watched to the end) and
  /// then onClosed follow.
  virtual void Show() = 0;
  /// Drops the ad; no event follows.
  virtual void Destroy() = 0;

  std::function<void()> onLoaded;
  std::function<void(const AdError&)> onFailedToLoad;
  std::function<void()> onClosed;
  std::function<void(const Reward&)> onUserEarnedReward;
};

/// A loaded app-open ad of the primary network.
class AppOpenAd {
 public:
  virtual ~AppOpenAd() = default;
  /// Puts the ad on screen: onPresented, later onDismissed; or onFailedToPresent.
  virtual void Show() = 0;
  /// Drops the ad; no event follows.
  virtual void Destroy() = 0;

  std::function<void()> onDismissed;
  std::function<void(const AdError&)> onFailedToPresent;
  std::function<void()> onPresented;
  std::function<void(const AdValue&)> onPaid;
};

/// Answer of an app-open load: the ad, or null with the error.
using AppOpenLoadCallback = std::function<void(std::unique_ptr<AppOpenAd> ad, const AdError* error)>;

/// The primary network: banners, interstitials, a rewarded ad and app-open ads.
class PrimaryAdNetwork {
 public:
  virtual ~PrimaryAdNetwork() = default;
  /// Starts the network; `onComplete` receives the readiness of every adapter.
  virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
  /// An ad request without options.
  virtual AdRequest BuildEmptyRequest() const = 0;
  /// A banner view for `unitId` of `size` at `position`, not yet loaded.
  virtual std::unique_ptr<BannerView> CreateBannerView(std::string unitId, AdSize size,
                                                       AdPosition position) = 0;
  /// The standard banner size.
  virtual AdSize StandardBannerSize() const = 0;
  /// The adaptive banner size for the full screen width in `orientation`.
  virtual AdSize AdaptiveBannerSizeFullWidth(ScreenOrientation orientation) const = 0;
  /// An interstitial for `unitId`, not yet loaded.
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(std::string unitId) = 0;
  /// A rewarded ad for `unitId`, not yet loaded.
  virtual std::unique_ptr<RewardedAd> CreateRewarded(std::string unitId) = 0;
  /// Loads an app-open ad; `callback` gets the ad or the error, once.
  virtual void LoadAppOpenAd(std::string unitId, ScreenOrientation orientation,
                             const AdRequest& request, AppOpenLoadCallback callback) = 0;
};

/// How a secondary network's view ended.
enum class ShowCompletionState { Skipped = 0, Completed = 1, Unknown = 2 };

/// The calls the secondary network makes to its listener.
class SecondaryAdListener {
 public:
  virtual ~SecondaryAdListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(int error, std::string message) = 0;
  virtual void OnSecondaryAdLoaded(std::string placementId) = 0;
  virtual void OnSecondaryFailedToLoad(std::string placementId, int error, std::string message) = 0;
  virtual void OnSecondaryShowFailure(std::string placementId, int error, std::string message) = 0;
  virtual void OnSecondaryShowStart(std::string placementId) = 0;
  virtual void OnSecondaryShowClick(std::string placementId) = 0;
  virtual void OnSecondaryShowComplete(std::string placementId, ShowCompletionState state) = 0;
};

/// The secondary network: placements loaded and shown by id, answered through a listener. A
/// listener that is gone by the time of an answer is not called.
class SecondaryAdNetwork {
 public:
  virtual ~SecondaryAdNetwork() = default;
  /// Starts the network for `gameId`; the listener hears OnInitializationComplete or Failed.
  virtual void Initialize(std::string gameId, bool testMode,
                          std::weak_ptr<SecondaryAdListener> listener) = 0;
  /// Loads `placementId`; the listener hears loaded or failed-to-load.
  virtual void Load(std::string placementId, std::weak_ptr<SecondaryAdListener> listener) = 0;
  /// Shows a loaded `placementId`; the listener hears show start and complete, or failure.
  virtual void Show(std::string placementId, std::weak_ptr<SecondaryAdListener> listener) = 0;
};

/// The networks the game uses in this run. Main thread only.
class AdNetworks {
 public:
  /// Installs the run's networks (either may be null: that network is absent).
  static void Use(std::shared_ptr<PrimaryAdNetwork> primary,
                  std::shared_ptr<SecondaryAdNetwork> secondary);
  /// The primary network, or null when none is installed.
  static std::shared_ptr<PrimaryAdNetwork> Primary();
  /// The secondary network, or null when none is installed.
  static std::shared_ptr<SecondaryAdNetwork> Secondary();
};

}  // namespace dc::ads
