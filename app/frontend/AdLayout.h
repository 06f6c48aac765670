// Where the sandbox ads sit on the window: banner strips and the full-screen card's buttons.
#pragma once

#include "engine/services/ads/SandboxAds.h"
#include "engine/ui/Rect.h"

namespace dc {

/// The banner's rectangle in screen pixels for its size and position on a w x h pixel screen.
/// The banner's size counts in the screen's points, as a phone's does: `pixelsPerPoint` screen
/// pixels each (a browser's device pixel ratio, a high-density desktop's drawable scale).
Rect BannerRect(const ads::SandboxBanner& banner, float w, float h, float pixelsPerPoint = 1);

/// The parts of a full-screen test ad on a w x h screen.
struct FullScreenAdLayout {
  Rect card;    ///< the ad's card, centred
  Rect close;   ///< the close button (a rewarded ad's only once its countdown is over)
  Rect skip;    ///< rewarded: the skip button shown during the countdown
  Rect label;   ///< the "TEST AD" marking
};

/// Layout of a full-screen test ad on a w x h screen.
FullScreenAdLayout LayoutFullScreenAd(float w, float h);

/// What a click at `p` does to the full-screen ad: 1 close, 2 skip, 0 nothing. `secondsLeft` is
/// the rewarded countdown (0 for other formats or when it is over).
int FullScreenAdClick(const ads::SandboxFullScreen& ad, double secondsLeft, Vec2 p, float w,
                      float h);

}  // namespace dc
