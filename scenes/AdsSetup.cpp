// The ad manager's designer values and its "LoadingAd" and "NoAdAvailable" pictures.
#include "scenes/AdsSetup.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "ads/AdsManager.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Overlay.h"

namespace dc {
namespace {

// Designer values of the ad manager.
struct AdsDesign {
  std::string_view appId = "deltacroc-sandbox-app";
  std::string_view banner1 = "banner-top-1", banner2 = "banner-top-2";
  std::string_view rewarded = "rewarded-1";
  std::string_view appOpen1 = "app-open-1", appOpen2 = "app-open-2";
  std::string_view interstitial1 = "interstitial-1", interstitial2 = "interstitial-2",
                   interstitial3 = "interstitial-3";
  std::string_view secondaryGame = "5550001";
  std::string_view secondaryInterstitial = "Interstitial_Android";
  std::string_view secondaryRewarded = "Rewarded_Android";
  AdsManager::Stores store = AdsManager::Stores::DeltaCrocStudio;
  bool usingRewardedAd = true;
  bool usingBannerAd = true;
  bool adaptiveBanner = false;
  // Bottom centre is the one strip the play interface leaves free (the level bar is at the top).
  ads::AdPosition bannerPosition = ads::AdPosition::Bottom;
};
// The views point at string literals, which live as long as the program, so the table owns no
// text.
constexpr AdsDesign kAds;

// The two pictures: a dark cover, its words printed over it in the interface's font on one of
// its panels (Overlay captions).
constexpr std::string_view kLoadingText = "LOADING AD";
constexpr std::string_view kNoAdText = "NO AD AVAILABLE\nTRY AGAIN LATER";

std::shared_ptr<Texture> Picture(std::string_view caption, Color ink, const char* name) {
  const std::vector<uint8_t> px = {10, 24, 20, 215, 10, 24, 20, 215, 10, 24, 20, 215, 10, 24, 20, 215};
  std::shared_ptr<Texture> t = Texture::FromRGBA(2, 2, px, name);
  Overlay::SetCaption(*t, {std::string(caption), ink});
  return t;
}

}  // namespace

AdsManager* AddAdsManager(World& world) {
  auto* ads = world.CreateObject("AdsManager")->AddComponent<AdsManager>();
  ads->primaryAppId = kAds.appId;
  ads->primaryBannerId = kAds.banner1;
  ads->primaryBanner2Id = kAds.banner2;
  ads->primaryRewardedId = kAds.rewarded;
  ads->primaryAppOpenId = kAds.appOpen1;
  ads->primaryAppOpen2Id = kAds.appOpen2;
  ads->primaryInterstitialId1 = kAds.interstitial1;
  ads->primaryInterstitialId2 = kAds.interstitial2;
  ads->primaryInterstitialId3 = kAds.interstitial3;
  ads->secondaryGameId = kAds.secondaryGame;
  ads->secondaryInterstitialId = kAds.secondaryInterstitial;
  ads->secondaryRewardedId = kAds.secondaryRewarded;
  ads->selectStore = kAds.store;
  ads->usingRewardedAd = kAds.usingRewardedAd;
  ads->usingBannerAd = kAds.usingBannerAd;
  ads->isUsingAdaptiveBanner = kAds.adaptiveBanner;
  ads->selectPrimaryAdPosition = kAds.bannerPosition;
  // Made once for the run: the first scene's manager is the one that stays.
  static const std::shared_ptr<const Texture> loading =
      Picture(kLoadingText, {0.98f, 0.86f, 0.35f, 1}, "LoadingAd");
  static const std::shared_ptr<const Texture> noAd =
      Picture(kNoAdText, {0.94f, 0.47f, 0.39f, 1}, "NoAdAvailable");
  ads->LoadingAd = loading;
  ads->NoAdAvailable = noAd;
  return ads;
}

}  // namespace dc
