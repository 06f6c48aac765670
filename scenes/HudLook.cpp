// Look-only helpers of the play interface: sprite icons, the health readout, the layout switch.
#include "scenes/HudLook.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/Object.h"
#include "engine/services/ads/SandboxAds.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace dc {

// Updates the play interface late in each frame from state set elsewhere: sprites, the health
// slider, touches, canvas size and banners. HudLayout and ControlsClearance record a piece's built
// place when it is added and compute from that record, so repeated passes don't accumulate, but
// pieces must be added before they are moved. ControlsClearance turns controls and banners into
// canvas rectangles, gets one move per control from ClearControls and applies it. For the stick's
// ring it only sets restOffset, which StickThumb adds while no finger drags.
void SpriteIcon::Awake() {
  if (!image) image = GameObject().GetComponent<Image>();
}

void SpriteIcon::LateUpdate() {
  Image* img = image.Get();
  if (!img || !table) return;
  const Texture* now = img->sprite.get();
  // An image that starts without a sprite equals the initial null seen_, so first_ forces one pass
  // that still sets its icon.
  if (!first_ && now == seen_) return;
  first_ = false;
  seen_ = now;
  // Sprites match by pointer, and the first matching entry wins.
  for (const IconName& e : *table)
    if (e.sprite.get() == now) {
      img->icon = e.icon;
      img->glyph = e.glyph;
      if (Text* t = caption.Get()) t->text = e.name;
      return;
    }
  // An unlisted sprite clears the icon and glyph, while the caption keeps its last name.
  img->icon = UiIcon::None;
  img->glyph = nullptr;
}

void HealthReadout::LateUpdate() {
  Slider* s = bar.Get();
  if (!s) return;
  const float share = s->NormalizedValue();
  const int percent = static_cast<int>(std::lround(share * 100));
  // shown_ starts at -1, so the first frame writes the figures and colour; later ones do so only
  // when the rounded percentage changes.
  if (percent != shown_) {
    shown_ = percent;
    if (Text* t = value.Get()) t->text = std::to_string(percent);
    if (Image* f = fill.Get()) {
      // Green when healthy, through yellow to red when nearly gone.
      const Color green{0.3f, 0.82f, 0.34f, 1}, yellow{0.98f, 0.8f, 0.2f, 1},
          red{0.92f, 0.24f, 0.2f, 1};
      // Both branches give yellow at 0.5. A share of 0.75 is halfway from yellow to green, 0.325
      // is halfway from red to yellow, and 0.15 or less is fully red.
      f->color = share > 0.5f ? Lerp(yellow, green, (share - 0.5f) * 2)
                              : Lerp(red, yellow, Clamp01((share - 0.15f) / 0.35f));
    }
  }
  if (Object* h = heart.Get()) {
    // The scale is written every frame, so the heart returns to normal size once health recovers
    // or reaches zero.
    float k = 1;
    if (share < lowShare && share > 0)
      k = 1 + 0.18f * std::fabs(std::sin(static_cast<float>(Time::RealTime()) * 6.0f));
    h->SetLocalScale(Vec3{k, k, 1});
  }
}

void HudLayout::Add(RectTransform* rect, Vec2 narrowPos, Vec2 narrowSize) {
  if (!rect) return;
  // The current place is stored as the wide one, so call this before the narrow layout has been
  // applied. Only the x of narrowSize decides whether it counts: a size of {0, 40} is ignored
  // entirely.
  places.push_back({rect, rect->anchoredPosition, rect->sizeDelta, narrowPos,
                    narrowSize.x > 0 ? narrowSize : rect->sizeDelta});
}

void HudLayout::AddFont(Text* text, int narrowSize) {
  if (text) own_.push_back({text, text->fontSize, narrowSize});
}

void HudLayout::LateUpdate() {
  const Canvas* c = canvas.Get();
  if (!c) return;
  const float width = c->CanvasSize().x;
  const int mode = width < narrowBelow ? 1 : 0;
  // Wide places don't depend on the exact width, so they are applied once per switch. Narrow ones
  // are applied again whenever the width changes, because the label limit below depends on it.
  if (mode == mode_ && (mode == 0 || width == width_)) return;
  const bool modeChanged = mode != mode_;
  mode_ = mode;
  width_ = width;
  constexpr float kMargin = 12;
  for (const Place& p : places)
    if (RectTransform* rt = p.rect.Get()) {
      rt->anchoredPosition = mode ? p.narrowPos : p.widePos;
      rt->sizeDelta = mode ? p.narrowSize : p.wideSize;
      // On a canvas 500 wide a label's box is at most 476. The lower bound of 1 keeps the width
      // positive on a tiny canvas.
      if (mode && rt->GameObject().GetComponent<Text>())
        rt->sizeDelta.x = std::min(rt->sizeDelta.x, std::max(width - 2 * kMargin, 1.0f));
    }
  if (!modeChanged) return;
  if (narrowMinFont <= 0 && own_.empty()) return;
  if (!fontsFound_ && mode == 1) {
    // Every label the canvas carries by now, its own entries apart; each keeps its wide size.
    fontsFound_ = true;
    // Runs before any size in fonts_ is written, so the size read here is still the wide one.
    // Labels created after this single search are not picked up.
    for (Text* t : GameObject().GetComponentsInChildren<Text>(true)) {
      const bool own = std::any_of(own_.begin(), own_.end(),
                                   [t](const Font& f) { return f.text.Get() == t; });
      // With a floor of 20, a label of 14 is stored as 14 wide and 20 narrow, while one of 24 is
      // left alone.
      if (!own && t->fontSize < narrowMinFont) fonts_.push_back({t, t->fontSize, narrowMinFont});
    }
  }
  for (const std::vector<Font>* list : {&fonts_, &own_})
    for (const Font& f : *list)
      if (Text* t = f.text.Get()) t->fontSize = mode ? f.narrow : f.wide;
}

void StickThumb::Start() {
  if (RectTransform* r = ring.Get()) {
    rest_ = r->anchoredPosition;
    // At rest this one value is written to both anchors and the pivot, so the ring should be built
    // with all three equal.
    restAnchor_ = r->anchorMin;
  }
}

void StickThumb::LateUpdate() {
  RectTransform* r = ring.Get();
  RectTransform* k = knob.Get();
  if (!r || !k) return;
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  Vec2 at{};
  bool held = false;
  for (int i = 0; i < Input::TouchCount(); ++i) {
    const Touch t = Input::GetTouch(i);
    // Only a touch that begins in the area takes the stick: on a 1000 by 500 screen, x below 400
    // and y above 225. Sliding in from elsewhere does not, nor does a second finger.
    if (t.phase == TouchPhase::Began && finger_ < 0 && t.position.x < 0.4f * w &&
        t.position.y > 0.45f * h) {
      finger_ = t.fingerId;
      origin_ = t.position;
    }
    if (t.fingerId != finger_) continue;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      finger_ = -1;
      // Leaves held false, so the ring goes back to rest in this same frame.
      break;
    }
    held = true;
    at = t.position;
  }
  const Canvas* c = GameObject().GetComponentInParent<Canvas>();
  const float s = c ? c->ScaleFactor() : 1;
  if (!held) {
    // A drag changes the anchors and pivot, so they must be restored for rest_ to mean the same
    // place again.
    r->anchorMin = r->anchorMax = r->pivot = restAnchor_;
    r->anchoredPosition = rest_ + restOffset;
    k->anchoredPosition = {};
    return;
  }
  // The ring's centre goes where the drag began (screen pixels to canvas units, top-left).
  r->anchorMin = r->anchorMax = {0, 0};
  r->pivot = {0.5f, 0.5f};
  r->anchoredPosition = {origin_.x / s, origin_.y / s};
  Vec2 d{at.x - origin_.x, at.y - origin_.y};
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  // The reach is limited in screen pixels, before scaling. With a range of 90, a drag of 120 to
  // the right becomes 90, which is 45 canvas units at scale 2.
  if (len > stickRange) d = {d.x / len * stickRange, d.y / len * stickRange};
  k->anchoredPosition = {d.x / s, d.y / s};
}

// Handles each group separately: finds the largest shift its members need to clear the banners,
// then corrects the shifted group against the canvas edges. Group numbers count from 0, and unused
// numbers do no harm.
std::vector<Vec2> ClearControls(std::span<const ControlBox> controls, std::span<const Rect> banners,
                                Vec2 size, float gap) {
  std::vector<Vec2> out(controls.size());
  int groups = 0;
  for (const ControlBox& c : controls) groups = std::max(groups, c.group + 1);
  for (int g = 0; g < groups; ++g) {
    // Away from the banners first: up from one along the bottom, down from one along the top.
    float up = 0, down = 0;
    for (const ControlBox& c : controls) {
      if (c.group != g) continue;
      const Rect& r = c.rect;
      for (const Rect& b : banners) {
        const bool across = r.x < b.x + b.width + gap && r.x + r.width > b.x - gap;
        const bool meets = r.y < b.y + b.height + gap && r.y + r.height > b.y - gap;
        if (!across || !meets) continue;
        // The half of the canvas holding the banner's centre decides the direction. With a gap of
        // 12, a control ending at 580 over a bottom banner starting at 550 needs 42 up, which ends
        // it at 538.
        if (b.y + b.height * 0.5f >= size.y * 0.5f)
          up = std::max(up, r.y + r.height - (b.y - gap));
        else
          down = std::max(down, b.y + b.height + gap - r.y);
      }
    }
    // Then inside the screen, the group as one.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const ControlBox& c : controls) {
      if (c.group != g) continue;
      left = std::min(left, c.rect.x);
      right = std::max(right, c.rect.x + c.rect.width);
      // Vertical edges are measured after the banner shift; horizontal ones need none, since
      // banners only push up or down.
      top = std::min(top, c.rect.y - up + down);
      bottom = std::max(bottom, c.rect.y + c.rect.height - up + down);
    }
    // Then inside the screen, the group as one (the top edge wins on a screen too short).
    Vec2 move{0, down - up};
    // The left edge is tested first, so it wins when the group is wider than the canvas allows.
    if (left < gap)
      move.x = gap - left;
    else if (right > size.x - gap)
      move.x = size.x - gap - right;
    float extra = 0;
    if (bottom > size.y - gap) extra = size.y - gap - bottom;
    // Replaces the bottom correction instead of adding to it. With height 300, gap 12 and a group
    // from 20 to 320, the bottom asks for -32, but -8 is used so the top lands on 12.
    if (top + extra < gap) extra = gap - top;
    move.y += extra;
    for (size_t i = 0; i < controls.size(); ++i)
      if (controls[i].group == g) out[i] = move;
  }
  return out;
}

void ControlsClearance::Add(RectTransform* rect, int group, StickThumb* thumb) {
  if (!rect) return;
  controls_.push_back({rect, thumb, rect->anchoredPosition, group, false, {}});
}

void ControlsClearance::AddWithNarrow(RectTransform* rect, int group, Vec2 narrowPlace) {
  if (!rect) return;
  controls_.push_back({rect, Ref<StickThumb>(), rect->anchoredPosition, group, true, narrowPlace});
}

void ControlsClearance::LateUpdate() {
  const Canvas* c = canvas.Get();
  if (!c) return;
  const double now = Time::RealTime();
  // The second test polls at once if the clock reads earlier than the last poll.
  if (now - polledAt_ >= 0.25 || now < polledAt_) {
    polledAt_ = now;
    shown_.clear();
    // A callback takes precedence over the sandbox networks. With neither, the list stays empty
    // and only the screen edges move the controls.
    if (banners) {
      banners(shown_);
    } else if (const ads::SandboxAds* sandbox = ads::SandboxAds::Active()) {
      for (const ads::SandboxBanner& b : sandbox->VisibleBanners())
        shown_.push_back(b.ScreenRect(static_cast<float>(Screen::Width()),
                                      static_cast<float>(Screen::Height())));
    }
  }
  const float s = c->ScaleFactor();
  const Vec2 size = c->CanvasSize();
  // Nothing to move again while the screen and the banners stay as they were.
  if (size == lastSize_ && shown_ == lastShown_ && !controls_.empty() && laid_ == controls_.size())
    return;
  lastSize_ = size;
  lastShown_ = shown_;
  // Remembering the count makes a control added later trigger a new layout.
  laid_ = controls_.size();
  scaled_.clear();
  for (const Rect& b : shown_) scaled_.push_back({b.x / s, b.y / s, b.width / s, b.height / s});
  // Each control's rectangle at the place it was built, on this canvas.
  boxes_.clear();
  const bool narrow = size.x < narrowBelow;
  for (const Control& ctl : controls_) {
    const Vec2 base = narrow && ctl.hasNarrow ? ctl.narrow : ctl.base;
    const RectTransform* rt = ctl.rect.Get();
    if (!rt) {
      // An empty box keeps boxes_ in step with controls_, so moves[i] still belongs to control i.
      boxes_.push_back({});
      continue;
    }
    // Finds the top-left corner from anchor, offset and pivot, reading sizeDelta as the full size.
    // On a canvas 1920 wide, anchor 1, offset -40, pivot 1 and width 200 give x = 1680.
    const Vec2 at{rt->anchorMin.x * size.x + base.x - rt->pivot.x * rt->sizeDelta.x,
                  rt->anchorMin.y * size.y + base.y - rt->pivot.y * rt->sizeDelta.y};
    boxes_.push_back({{at.x, at.y, rt->sizeDelta.x, rt->sizeDelta.y}, ctl.group});
  }
  const std::vector<Vec2> moves = ClearControls(boxes_, scaled_, size, gap);
  for (size_t i = 0; i < controls_.size(); ++i) {
    const Control& ctl = controls_[i];
    if (StickThumb* t = ctl.thumb.Get()) {
      t->restOffset = moves[i];  // the stick puts its ring back at rest itself
    } else if (RectTransform* rt = ctl.rect.Get()) {
      rt->anchoredPosition = (narrow && ctl.hasNarrow ? ctl.narrow : ctl.base) + moves[i];
    }
  }
}

}  // namespace dc
