// The sandbox's test ads on ImGui draw lists: strips for banners, a card for full-screen ads.
#include "app/ui/AdPainter.h"

#include <imgui.h>

#include <cmath>
#include <string>

#include "app/frontend/AdLayout.h"
#include "app/ui/ImGuiLayer.h"
#include "engine/services/ads/SandboxAds.h"

namespace dc {
namespace {

// Paints the sandbox's test ads from its current state and keeps no ad state between calls. Draw
// paints the visible banners first, then returns unless a full-screen ad is up. Rectangles come
// from the layout functions in screen pixels, and the lambdas at the top of Draw multiply by scale
// on the way to the draw list. Painting order is stacking order, so the backdrop dims the banners
// and the card lies over both.
constexpr ImU32 kBannerFill = IM_COL32(250, 246, 220, 255);
constexpr ImU32 kBannerEdge = IM_COL32(40, 120, 70, 255);
constexpr ImU32 kInk = IM_COL32(25, 40, 30, 255);
constexpr ImU32 kBackdrop = IM_COL32(0, 0, 0, 200);
constexpr ImU32 kCard = IM_COL32(34, 92, 60, 255);
constexpr ImU32 kCardEdge = IM_COL32(250, 220, 90, 255);
constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kLabel = IM_COL32(250, 220, 90, 255);
constexpr ImU32 kButton = IM_COL32(20, 30, 25, 235);

}  // namespace

void AdPainter::Draw(const ads::SandboxAds& sandbox, float w, float h, float scale) {
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  auto at = [&](float x, float y) { return ImVec2(x * scale, y * scale); };
  // px, x, y and maxWidth are in screen pixels. x is the left edge of the line, or its middle when
  // centred; y is its top. A maxWidth of 0 means no limit.
  auto text = [&](float px, bool bold, float x, float y, ImU32 color, const std::string& s,
                  bool centred = false, float maxWidth = 0) {
    ImFont* font = imgui_.Font(px, bold);
    float size = px * scale;
    // Shrinks a line to fit its box.
    if (font && maxWidth > 0) {
      const float wide = font->CalcTextSizeA(size, 1e9f, 0, s.c_str()).x;
      if (wide > maxWidth * scale) size *= maxWidth * scale / wide;
    }
    ImVec2 p = at(x, y);
    // Measured again because size may have just shrunk; the earlier width would put the line off
    // centre.
    if (centred && font) p.x -= font->CalcTextSizeA(size, 1e9f, 0, s.c_str()).x / 2;
    dl->AddText(font, size, p, color, s.c_str());
  };
  auto box = [&](const Rect& r, ImU32 fill, ImU32 edge, float rounding) {
    dl->AddRectFilled(at(r.x, r.y), at(r.x + r.width, r.y + r.height), fill, rounding * scale);
    // An edge of 0 means no outline, which the filled part of the countdown bar uses.
    if (edge) dl->AddRect(at(r.x, r.y), at(r.x + r.width, r.y + r.height), edge, rounding * scale,
                          0, 2 * scale);
  };

  for (const ads::SandboxBanner& b : sandbox.VisibleBanners()) {
    // `scale` turns screen pixels into window units: its inverse is pixels per point.
    const Rect r = BannerRect(b, w, h, scale > 0 ? 1 / scale : 1);
    box(r, kBannerFill, kBannerEdge, 4);
    // Lettering takes 30% of the strip's height but at least 10 pixels: a 50-pixel strip gives 15,
    // a 20-pixel one 10 instead of 6.
    const float px = std::max(10.0f, r.height * 0.3f);
    text(px, true, r.x + r.width / 2, r.y + r.height * 0.14f, kInk, "TEST AD", true,
         r.width - 12);
    text(px * 0.9f, false, r.x + r.width / 2, r.y + r.height * 0.52f, kInk,
         "Delta Croc sandbox banner " + b.unitId, true, r.width - 12);
  }

  const ads::SandboxFullScreen* ad = sandbox.FullScreen();
  if (!ad) return;
  dl->AddRectFilled(at(0, 0), at(w, h), kBackdrop);
  const FullScreenAdLayout l = LayoutFullScreenAd(w, h);
  box(l.card, kCard, kCardEdge, 12);
  box(l.label, kButton, kLabel, 6);
  const float across = l.card.width - 32;  // every line shrinks to the card's width
  text(l.label.height * 0.5f, true, l.label.x + l.label.width / 2,
       l.label.y + l.label.height * 0.25f, kLabel, "TEST AD", true, l.label.width - 12);

  const float cx = l.card.x + l.card.width / 2;
  const float line = l.card.height * 0.11f;
  // y runs down the card, and each block moves it by a multiple of line. On a card 400 pixels high
  // line is 44 and the title starts 88 below the top.
  float y = l.card.y + l.card.height * 0.22f;
  const std::string network = ad->secondary ? "secondary sandbox" : "primary sandbox";
  using Kind = ads::SandboxFullScreen::Kind;
  std::string title = ad->kind == Kind::Interstitial ? "SANDBOX INTERSTITIAL"
                      : ad->kind == Kind::Rewarded   ? "SANDBOX REWARDED AD"
                                                     : "WELCOME BACK TO DELTA CROC";
  text(line * 0.8f, true, cx, y, kWhite, title, true, across);
  y += line * 1.3f;
  text(line * 0.42f, false, cx, y, kWhite,
       "A test ad of the " + network + " network, unit " + ad->unitId, true, across);
  y += line * 0.9f;

  const double left = sandbox.RewardedSecondsLeft();
  if (ad->kind == Kind::Rewarded) {
    // A countdown of zero or less counts as 1, so the division below stays defined. With 5 s in
    // total and 2 s left, done is 0.6.
    const float total = static_cast<float>(ad->countdown > 0 ? ad->countdown : 1);
    const float done = 1.0f - static_cast<float>(left) / total;
    const Rect bar{l.card.x + l.card.width * 0.15f, y, l.card.width * 0.7f, line * 0.35f};
    box(bar, kButton, kCardEdge, 4);
    // The clamp keeps the fill inside the bar if the time left is above the total or below zero.
    box({bar.x, bar.y, bar.width * std::clamp(done, 0.0f, 1.0f), bar.height}, kLabel, 0, 4);
    y += line * 0.7f;
    text(line * 0.5f, true, cx, y, kWhite,
         left > 0 ? "REWARD IN " + std::to_string(static_cast<int>(std::ceil(left))) + " S"
                  : "REWARD EARNED",
         true, across);
    if (left > 0) {
      box(l.skip, kButton, kWhite, 6);
      text(l.skip.height * 0.38f, true, l.skip.x + l.skip.width / 2,
           l.skip.y + l.skip.height * 0.3f, kWhite, "SKIP (NO REWARD)", true,
           l.skip.width - 16);
    }
  } else if (ad->kind == Kind::AppOpen) {
    text(line * 0.45f, false, cx, y, kWhite, "Close the card to go on playing", true, across);
  }
  // A rewarded ad gets its cross only when the countdown is over, just as the skip button
  // disappears; the other kinds show it from the start.
  if (ad->kind != Kind::Rewarded || left <= 0) {
    box(l.close, kButton, kWhite, l.close.width / 2);
    const float s = l.close.width * 0.28f;
    const Vec2 c = l.close.Center();
    dl->AddLine(at(c.x - s, c.y - s), at(c.x + s, c.y + s), kWhite, 3 * scale);
    dl->AddLine(at(c.x + s, c.y - s), at(c.x - s, c.y + s), kWhite, 3 * scale);
  }
}

}  // namespace dc
