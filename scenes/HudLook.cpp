// Look-only helpers of the play interface: sprite icons, the health readout, the layout switch.
#include "scenes/HudLook.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace dc {

void SpriteIcon::Awake() {
  if (!image) image = GameObject().GetComponent<Image>();
}

void SpriteIcon::LateUpdate() {
  Image* img = image.Get();
  if (!img || !table) return;
  const Texture* now = img->sprite.get();
  if (!first_ && now == seen_) return;
  first_ = false;
  seen_ = now;
  for (const IconName& e : *table)
    if (e.sprite.get() == now) {
      img->icon = e.icon;
      if (Text* t = caption.Get()) t->text = e.name;
      return;
    }
  img->icon = UiIcon::None;
}

void HealthReadout::LateUpdate() {
  Slider* s = bar.Get();
  if (!s) return;
  const float share = s->NormalizedValue();
  const int percent = static_cast<int>(std::lround(share * 100));
  if (percent != shown_) {
    shown_ = percent;
    if (Text* t = value.Get()) t->text = std::to_string(percent);
    if (Image* f = fill.Get()) {
      // Green when healthy, through yellow to red when nearly gone.
      const Color green{0.3f, 0.82f, 0.34f, 1}, yellow{0.98f, 0.8f, 0.2f, 1},
          red{0.92f, 0.24f, 0.2f, 1};
      f->color = share > 0.5f ? Lerp(yellow, green, (share - 0.5f) * 2)
                              : Lerp(red, yellow, Clamp01((share - 0.15f) / 0.35f));
    }
  }
  if (Object* h = heart.Get()) {
    float k = 1;
    if (share < lowShare && share > 0)
      k = 1 + 0.18f * std::fabs(std::sin(static_cast<float>(Time::RealTime()) * 6.0f));
    h->SetLocalScale(Vec3{k, k, 1});
  }
}

void HudLayout::Add(RectTransform* rect, Vec2 narrowPos, Vec2 narrowSize) {
  if (!rect) return;
  places.push_back({rect, rect->anchoredPosition, rect->sizeDelta, narrowPos,
                    narrowSize.x > 0 ? narrowSize : rect->sizeDelta});
}

void HudLayout::LateUpdate() {
  const Canvas* c = canvas.Get();
  if (!c) return;
  const int mode = c->CanvasSize().x < narrowBelow ? 1 : 0;
  if (mode == mode_) return;
  mode_ = mode;
  for (const Place& p : places)
    if (RectTransform* rt = p.rect.Get()) {
      rt->anchoredPosition = mode ? p.narrowPos : p.widePos;
      rt->sizeDelta = mode ? p.narrowSize : p.wideSize;
    }
}

void StickThumb::Start() {
  if (RectTransform* r = ring.Get()) {
    rest_ = r->anchoredPosition;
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
    if (t.phase == TouchPhase::Began && finger_ < 0 && t.position.x < 0.4f * w &&
        t.position.y > 0.45f * h) {
      finger_ = t.fingerId;
      origin_ = t.position;
    }
    if (t.fingerId != finger_) continue;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      finger_ = -1;
      break;
    }
    held = true;
    at = t.position;
  }
  const Canvas* c = GameObject().GetComponentInParent<Canvas>();
  const float s = c ? c->ScaleFactor() : 1;
  if (!held) {
    r->anchorMin = r->anchorMax = r->pivot = restAnchor_;
    r->anchoredPosition = rest_;
    k->anchoredPosition = {};
    return;
  }
  // The ring's centre goes where the drag began (screen pixels to canvas units, top-left).
  r->anchorMin = r->anchorMax = {0, 0};
  r->pivot = {0.5f, 0.5f};
  r->anchoredPosition = {origin_.x / s, origin_.y / s};
  Vec2 d{at.x - origin_.x, at.y - origin_.y};
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (len > stickRange) d = {d.x / len * stickRange, d.y / len * stickRange};
  k->anchoredPosition = {d.x / s, d.y / s};
}

}  // namespace dc
