#include "ads/AdsManager.h"

namespace dc {

void AdsManager::ShowBanner() {}
void AdsManager::HideBanner() {}
void AdsManager::ShowInterstitial() {}
void AdsManager::FetchAndCheckRewardedAd(std::string_view /*kind*/) {}
void AdsManager::PrivacyPolicy() {}
void AdsManager::MoreGames() {}
void AdsManager::RateUs() {}

}  // namespace dc
