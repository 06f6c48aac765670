// Banner strips and the full-screen test ad's card and buttons, in screen pixels.
#include "app/frontend/AdLayout.h"

#include <algorithm>

namespace dc {

Rect BannerRect(const ads::SandboxBanner& banner, float w, float h, float pixelsPerPoint) {
  // Laid out in points, then scaled: a 320 x 50 banner stays a thumb's height on a dense screen.
  const float k = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
  const Rect r = banner.ScreenRect(w / k, h / k);
  return {r.x * k, r.y * k, r.width * k, r.height * k};
}

FullScreenAdLayout LayoutFullScreenAd(float w, float h) {
  FullScreenAdLayout l;
  const float cw = w * 0.7f, ch = h * 0.7f;
  l.card = {(w - cw) / 2, (h - ch) / 2, cw, ch};
  // Buttons sized by the shorter side, so a portrait card keeps its label clear of the close.
  const float b = std::max(40.0f, std::min(w, h) * 0.07f);
  l.close = {l.card.x + cw - b - 12, l.card.y + 12, b, b};
  l.skip = {l.card.x + cw - 3.2f * b - 12, l.card.y + ch - b - 16, 3.2f * b, b};
  l.label = {l.card.x + 12, l.card.y + 12, std::min(3.5f * b, cw - b - 36), b};
  return l;
}

int FullScreenAdClick(const ads::SandboxFullScreen& ad, double secondsLeft, Vec2 p, float w,
                      float h) {
  const FullScreenAdLayout l = LayoutFullScreenAd(w, h);
  const bool rewarded = ad.kind == ads::SandboxFullScreen::Kind::Rewarded;
  // During a rewarded countdown a click where close would be returns 0.
  if (rewarded && secondsLeft > 0) return l.skip.Contains(p) ? 2 : 0;
  return l.close.Contains(p) ? 1 : 0;
}

}  // namespace dc
