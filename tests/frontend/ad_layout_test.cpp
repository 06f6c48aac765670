// Where the window puts the sandbox's ads and what a click on a full-screen test ad does.
#include "app/frontend/AdLayout.h"

#include <gtest/gtest.h>

namespace dc {
namespace {

TEST(AdLayout, BannersSitAtTheirPositionWithTheirSize) {
  using P = ads::AdPosition;
  struct Case {
    P position;
    float x, y;
  };
  // For a 320 x 50 banner on 1280 x 720 the centred x is (1280 - 320) / 2 = 480, the right-hand x
  // 1280 - 320 = 960, the bottom y 720 - 50 = 670 and the middle y 335.
  const Case cases[] = {{P::Top, 480, 0},       {P::Bottom, 480, 670},    {P::TopLeft, 0, 0},
                        {P::TopRight, 960, 0},  {P::BottomLeft, 0, 670},  {P::BottomRight, 960, 670},
                        {P::Center, 480, 335}};
  for (const Case& c : cases) {
    ads::SandboxBanner b{"b", {320, 50, false}, c.position};
    const Rect r = BannerRect(b, 1280, 720);
    EXPECT_FLOAT_EQ(r.x, c.x) << static_cast<int>(c.position);
    EXPECT_FLOAT_EQ(r.y, c.y) << static_cast<int>(c.position);
    EXPECT_FLOAT_EQ(r.width, 320);
    EXPECT_FLOAT_EQ(r.height, 50);
  }
  // An adaptive banner wider than the screen is kept on it.
  ads::SandboxBanner wide{"b", {2000, 60, true}, P::Bottom};
  EXPECT_FLOAT_EQ(BannerRect(wide, 1280, 720).width, 1280);
}

TEST(AdLayout, ARewardedAdOffersOnlySkipDuringItsCountdownAndOnlyCloseAfter) {
  const FullScreenAdLayout l = LayoutFullScreenAd(1280, 720);
  ads::SandboxFullScreen rewarded;
  rewarded.kind = ads::SandboxFullScreen::Kind::Rewarded;
  // The second argument is the countdown still left. The result is 2 for skip, 1 for close and 0
  // when the click does nothing, so a hidden button's place must give 0.
  EXPECT_EQ(FullScreenAdClick(rewarded, 3, l.skip.Center(), 1280, 720), 2);
  EXPECT_EQ(FullScreenAdClick(rewarded, 3, l.close.Center(), 1280, 720), 0);
  EXPECT_EQ(FullScreenAdClick(rewarded, 0, l.close.Center(), 1280, 720), 1);
  EXPECT_EQ(FullScreenAdClick(rewarded, 0, l.skip.Center(), 1280, 720), 0);
  ads::SandboxFullScreen card;
  card.kind = ads::SandboxFullScreen::Kind::AppOpen;
  // An app-open ad has no countdown to wait for here and closes at once, but only on its button:
  // the middle of the card does nothing.
  EXPECT_EQ(FullScreenAdClick(card, 0, l.close.Center(), 1280, 720), 1);
  EXPECT_EQ(FullScreenAdClick(card, 0, l.card.Center(), 1280, 720), 0);
  EXPECT_TRUE(l.card.Contains(l.close.Center()));
  EXPECT_TRUE(l.card.Contains(l.skip.Center()));
}

}  // namespace
}  // namespace dc
