// The safe area of a canvas and the SafeFrame that keeps screens and popups inside it.
#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/input/Screen.h"
#include "engine/scene/Object.h"
#include "engine/services/ads/SandboxAds.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace dc {
namespace safe_area {
namespace {
// Turns device insets and banner rectangles, both in screen pixels, into a free rectangle in
// canvas units, and lays an object out against it. The insets and the replaceable banner source
// are shared by all canvases and read again at each layout, so a change shows at the next Apply.
// Apply picks landscape or portrait from the shape of the free rectangle, moves the registered
// pieces through Put when that choice changes, and then places the frame's own object by its fit
// mode.
ScreenInsets g_insets;
std::function<void(std::vector<Rect>&)>& Source() {
  static std::function<void(std::vector<Rect>&)> source;
  return source;
}
}  // namespace

void SetDeviceInsets(ScreenInsets px) {
  g_insets = {std::max(0.0f, px.left), std::max(0.0f, px.top), std::max(0.0f, px.right),
              std::max(0.0f, px.bottom)};
}
ScreenInsets DeviceInsets() { return g_insets; }
void SetBannerSource(std::function<void(std::vector<Rect>&)> source) {
  Source() = std::move(source);
}

void Banners(std::vector<Rect>& out) {
  if (Source()) {
    Source()(out);
    return;
  }
  if (const ads::SandboxAds* sandbox = ads::SandboxAds::Active())
    for (const ads::SandboxBanner& b : sandbox->VisibleBanners())
      out.push_back(b.ScreenRect(static_cast<float>(Screen::Width()),
                                 static_cast<float>(Screen::Height())));
}

Rect Compute(Vec2 canvasSize, float scale, ScreenInsets insets, std::span<const Rect> banners,
             float gap) {
  // A scale of zero or less would divide by zero or mirror the rectangle, so it reads as one pixel
  // per unit.
  const float s = scale > 0 ? scale : 1;
  float left = insets.left / s, top = insets.top / s;
  float right = canvasSize.x - insets.right / s, bottom = canvasSize.y - insets.bottom / s;
  for (const Rect& b : banners) {
    if (b.width <= 0 || b.height <= 0) continue;
    const float y0 = b.y / s, y1 = (b.y + b.height) / s;
    // The banner's middle picks its edge. On a canvas 720 units high, a banner from 620 to 720 has
    // its middle at 670, past 360, so a gap of 8 moves the bottom up to 612. The min and max keep
    // the tightest limit when insets and several banners share an edge.
    if ((y0 + y1) * 0.5f >= canvasSize.y * 0.5f)
      bottom = std::min(bottom, y0 - gap);
    else
      top = std::max(top, y1 + gap);
  }
  // A screen too small for its strips keeps at least a sliver, never a negative size.
  return {left, top, std::max(1.0f, right - left), std::max(1.0f, bottom - top)};
}

Rect OfCanvas(const Canvas& canvas, float gap) {
  std::vector<Rect> banners;
  Banners(banners);
  return Compute(canvas.CanvasSize(), canvas.ScaleFactor(), g_insets, banners, gap);
}

}  // namespace safe_area

void SafeFrame::AddPortrait(RectTransform* rect, Vec2 anchor, Vec2 pos, Vec2 size, float scale) {
  if (!rect) return;
  // Index 0 of each pair is read from the rect now, so it must still hold its landscape place. A
  // size with either axis above zero is taken whole, and only the x of the local scale is kept;
  // Put writes it to both axes.
  Place p{rect,
          rect->anchorMax,
          rect->pivot,
          {rect->anchorMin, anchor},
          {rect->anchoredPosition, pos},
          {rect->sizeDelta, size.x > 0 || size.y > 0 ? size : rect->sizeDelta},
          {rect->GameObject().LocalScale().x, scale}};
  places_.push_back(p);
  // Apply moves pieces only when the orientation changes, so one added while portrait holds has to
  // be placed here.
  if (portrait_ == 1) Put(p, 1);
}

void SafeFrame::Put(const Place& pl, int p) {
  RectTransform* r = pl.rect.Get();
  if (!r) return;
  // The landscape place keeps its own anchors and pivot; the portrait one has a single point.
  if (p == 1) {
    r->anchorMin = r->anchorMax = r->pivot = pl.anchor[1];
  } else {
    r->anchorMin = pl.anchor[0];
    r->anchorMax = pl.anchorMax;
    r->pivot = pl.pivot;
  }
  r->anchoredPosition = pl.pos[p];
  r->sizeDelta = pl.size[p];
  r->GameObject().SetLocalScale({pl.scale[p], pl.scale[p], 1});
}

void SafeFrame::PortraitOf(Object* o, Vec2 anchor, Vec2 pos, Vec2 size, float scale) {
  if (!o) return;
  for (Object* up = o->Parent(); up; up = up->Parent())
    if (auto* frame = up->GetComponent<SafeFrame>()) {
      frame->AddPortrait(o->GetComponent<RectTransform>(), anchor, pos, size, scale);
      return;
    }
}

void SafeFrame::SetPortraitSize(Vec2 size) {
  // Keeps the first Apply from filling the portrait size with the built one.
  hasOwnPortrait_ = true;
  ownSize_[1] = size;
}

void SafeFrame::AddPortraitFont(Text* text, int size) {
  if (!text) return;
  fonts_.push_back({text, {text->fontSize, size}});
  if (portrait_ == 1) text->fontSize = size;
}

void SafeFrame::Apply() {
  Object& self = GameObject();
  auto* rt = self.GetComponent<RectTransform>();
  const Canvas* canvas = self.GetComponentInParent<Canvas>();
  if (!rt || !canvas) return;
  // Taken once, before the code below writes to the rect. Read on each call, Anchor would take its
  // last result as the built position and drift.
  if (!sized_) {
    sized_ = true;
    ownSize_[0] = rt->sizeDelta;
    builtPos_ = rt->anchoredPosition;
    if (!hasOwnPortrait_) ownSize_[1] = rt->sizeDelta;
  }
  banners_.clear();
  safe_area::Banners(banners_);
  const float scale = canvas->ScaleFactor();
  const Rect safe = safe_area::Compute(canvas->CanvasSize(), scale, safe_area::DeviceInsets(),
                                       banners_, gap);
  const int p = safe.width < safe.height ? 1 : 0;
  // portrait_ starts at -1, so the first call always counts as a change. Between changes the
  // pieces are left alone, and other code may move them.
  if (p != portrait_) {
    const bool first = portrait_ < 0;
    portrait_ = p;
    // The first switch to landscape leaves every piece where it was built.
    if (p == 1 || !first)
      for (const Place& pl : places_) Put(pl, p);
    if (p == 1 || !first)
      for (const Font& f : fonts_)
        if (Text* t = f.text.Get()) t->fontSize = f.size[p];
  }
  // Where the parent sits in canvas units (the canvas itself when it is the parent).
  Vec2 parentMin{}, parentSize = canvas->CanvasSize();
  // The safe rectangle is measured from the canvas corner but anchored positions from the parent,
  // so the parent's corner is needed to convert. Without a RectTransform the parent counts as the
  // whole canvas.
  if (Object* parent = self.Parent(); parent && !parent->GetComponent<Canvas>())
    if (const auto* prt = parent->GetComponent<RectTransform>()) {
      const Rect r = prt->ScreenRect();
      parentMin = {r.x / scale, r.y / scale};
      parentSize = {r.width / scale, r.height / scale};
    }
  if (fit == Fit::Fill) {
    const Vec2 d = p == 1 && portraitDesign.x > 0 ? portraitDesign : design;
    // The tighter axis sets the scale and the other gets the spare room: 1600 x 720 with a 1280 x
    // 720 design gives min(1.25, 1) = 1 and a size of 1600 x 720.
    const float k = std::min(safe.width / std::max(1.0f, d.x), safe.height / std::max(1.0f, d.y));
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = safe.Min() - parentMin;
    rt->sizeDelta = {safe.width / k, safe.height / k};
    self.SetLocalScale({k, k, 1});
    return;
  }
  if (fit == Fit::Anchor) {
    const Vec2 size = ownSize_[0];
    const float k = std::min(1.0f, (safe.width - 2 * gap) / std::max(1.0f, size.x));
    const Vec2 at = safe.Min() + Vec2{safe.width * rt->anchorMin.x, safe.height * rt->anchorMin.y};
    // The same anchor point in the parent; the difference carries the built offset over. With
    // anchor x 0.5, a safe area from 100 to 1200 and a parent from 0 to 1280, `at` is 650 and
    // `was` 640, a shift of 10.
    const Vec2 was = parentMin + Vec2{parentSize.x * rt->anchorMin.x, parentSize.y * rt->anchorMin.y};
    rt->anchoredPosition = builtPos_ * k + (at - was);
    self.SetLocalScale({k, k, 1});
    return;
  }
  const Vec2 size = ownSize_[p];
  rt->sizeDelta = size;
  // A 600 x 800 sheet in a 640 x 600 safe area with a gap of 8 gets min(1, 624 / 600, 584 / 800) =
  // 0.73.
  const float k = std::min({1.0f, (safe.width - 2 * gap) / std::max(1.0f, size.x),
                            (safe.height - 2 * gap) / std::max(1.0f, size.y)});
  rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
  rt->anchoredPosition = safe.Center() - (parentMin + parentSize * 0.5f);
  self.SetLocalScale({k, k, 1});
}

}  // namespace dc
