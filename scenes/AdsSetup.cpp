// The ad manager's designer values and its "LoadingAd" and "NoAdAvailable" pictures.
#include "scenes/AdsSetup.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "ads/AdsManager.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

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

// The two pictures: a dark cover with one or two lines of block letters.
constexpr int kPicW = 320, kPicH = 180, kCell = 3;
constexpr std::string_view kLoadingLines[] = {"LOADING AD"};
constexpr std::string_view kNoAdLines[] = {"NO AD AVAILABLE", "TRY AGAIN LATER"};

// 5x7 block letters for the pictures' texts; each row is five bits, leftmost the highest.
std::array<uint8_t, 7> Glyph(char c) {
  // Only the letters used by the two pictures have a case. A space, or a character without one,
  // gives an empty glyph, so new wording may need new letters here.
  switch (c) {
    case 'A': return {14, 17, 17, 31, 17, 17, 17};
    case 'B': return {30, 17, 17, 30, 17, 17, 30};
    case 'D': return {30, 17, 17, 17, 17, 17, 30};
    case 'E': return {31, 16, 16, 30, 16, 16, 31};
    case 'G': return {14, 17, 16, 23, 17, 17, 15};
    case 'I': return {14, 4, 4, 4, 4, 4, 14};
    case 'L': return {16, 16, 16, 16, 16, 16, 31};
    case 'N': return {17, 25, 21, 19, 17, 17, 17};
    case 'O': return {14, 17, 17, 17, 17, 17, 14};
    case 'R': return {30, 17, 17, 30, 20, 18, 17};
    case 'T': return {31, 4, 4, 4, 4, 4, 4};
    case 'V': return {17, 17, 17, 17, 17, 10, 4};
    case 'Y': return {17, 17, 10, 4, 4, 4, 4};
    default: return {0, 0, 0, 0, 0, 0, 0};
  }
}

// N is deduced from the array, so the text block is centred for however many lines are passed in.
template <size_t N>
std::shared_ptr<Texture> Picture(const std::string_view (&lines)[N], uint8_t r, uint8_t g,
                                 uint8_t b, const char* name) {
  std::vector<uint8_t> px(static_cast<size_t>(kPicW) * kPicH * 4);
  // The cover's alpha of 215 lets a little of what lies behind show through, while put writes the
  // letters at full 255.
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = 10;
    px[i + 1] = 24;
    px[i + 2] = 20;
    px[i + 3] = 215;
  }
  // Pixels outside the picture are dropped, so a line that is too long is cut at the edges instead
  // of writing past the buffer.
  auto put = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= kPicW || y >= kPicH) return;
    const size_t i = (static_cast<size_t>(y) * kPicW + x) * 4;
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = 255;
  };
  // Seven rows of letter plus two of gap, 27 pixels a line. Two lines take 54, so y0 starts at
  // (180 - 54) / 2 = 63.
  const int lineH = 9 * kCell;
  int y0 = (kPicH - static_cast<int>(N) * lineH) / 2;
  for (std::string_view line : lines) {
    // Each character takes five columns and one of gap, and the gap after the last is taken off.
    // "LOADING AD" has 10 characters: 10 * 18 - 3 = 177 pixels, so x0 is 71. At this cell size 17
    // characters (303 pixels) are the most that fit in 320.
    const int width = static_cast<int>(line.size()) * 6 * kCell - kCell;
    int x0 = (kPicW - width) / 2;
    for (char c : line) {
      const auto rows = Glyph(c);
      // Bit 16 is column 0 and bit 1 is column 4, so a row of 17 lights the two outer columns.
      // Each lit bit becomes a block of 3 by 3 pixels.
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (rows[row] & (16 >> col))
            for (int dy = 0; dy < kCell; ++dy)
              for (int dx = 0; dx < kCell; ++dx)
                put(x0 + col * kCell + dx, y0 + row * kCell + dy);
      // Advances for blank glyphs too, which is what makes a space as wide as a letter.
      x0 += 6 * kCell;
    }
    y0 += lineH;
  }
  return Texture::FromRGBA(kPicW, kPicH, px, name);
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
      Picture(kLoadingLines, 250, 220, 90, "LoadingAd");
  // Like the first picture, drawn on the first call only; later calls reuse it, and the static
  // pointer keeps it alive when a manager goes away.
  static const std::shared_ptr<const Texture> noAd =
      Picture(kNoAdLines, 240, 120, 100, "NoAdAvailable");
  ads->LoadingAd = loading;
  ads->NoAdAvailable = noAd;
  return ads;
}

}  // namespace dc
