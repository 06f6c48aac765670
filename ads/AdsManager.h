#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Instance.h"

namespace dc {

/// Banners, interstitials and rewarded ads; one instance survives scene loads. Until the ad
/// work lands its requests are accepted and do nothing (no reward is ever paid).
class AdsManager : public Component {
 public:
  static inline Instance<AdsManager> instance;
  /// Banners are wanted on screen; returns at once.
  void ShowBanner();
  /// Banners are not wanted; returns at once.
  void HideBanner();
  /// Shows an interstitial about 1 s later if one is ready, else starts loading one.
  void ShowInterstitial();
  /// Offers a rewarded ad; only an ad watched to the end pays the reward of `kind`, later, on
  /// the main thread, through the receiving component of the open scene.
  void FetchAndCheckRewardedAd(std::string_view kind);
  /// Opens the privacy page.
  void PrivacyPolicy();
  /// Opens the publisher's store page.
  void MoreGames();
  /// Opens this game's store page.
  void RateUs();
};

}  // namespace dc
