// The level-complete screen's counting cash, swinging needle, drawn coin and entrance.
#include "scenes/ResultFlourish.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "destruction/LvlComp.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scenes/SceneKit.h"

namespace dc {
namespace {

using namespace kit;
namespace a = kit::anchor;

// Start creates this many pieces and Lay spaces them by the same number, so both must use it. A
// needle 88 high gives pieces of 5.5.
constexpr int kSwingSegments = 16;
const Color kNeedleRim = Color::White();
const Color kNeedleCore{0.86f, 0.16f, 0.2f, 1};

// True only when the whole text is one number: "1200" passes, while an empty text, "1,200" or a
// value too large for the type fails. A text such as "12a" still writes 12 to `out`, so use it
// only after a true result.
bool ParseWhole(const std::string& text, long long& out) {
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && p == end;
}

// Pops `o` in from a smaller size once it is shown, after `delay` seconds.
void PopIn(Object* o, float delay) {
  // Accepts null so that callers can pass the result of a lookup straight in.
  if (!o) return;
  constexpr Vec3 kFrom{0.72f, 0.72f, 1};
  // Set at once, not left to the tween, so the object does not show at full size during its delay.
  o->SetLocalScale(kFrom);
  auto* t = o->AddComponent<Tween>();
  t->type = TweenType::Scale;
  t->startFromCurrent = false;
  t->from = kFrom;
  t->to = Vec3::One();
  t->duration = 0.35f;
  t->delay = delay;
  // This ease runs slightly past full size and settles back, which gives the pop.
  t->ease = TweenEase::OutBack;
}

}  // namespace

void CashCountUp::Update() {
  Text* src = source.Get();
  Text* out = shown.Get();
  if (!src || !out) return;
  long long target = 0;
  if (!ParseWhole(src->text, target)) {
    // A label that is not a plain number is shown as it stands, and the count's progress is left
    // alone.
    out->text = src->text;
    return;
  }
  // A new total restarts the run from the number now on show, so the display never jumps back to
  // zero.
  if (target != to_) {
    from_ = value_;
    to_ = target;
    elapsed_ = 0;
  }
  const float dt = Time::DeltaTime();
  if (!started_) {
    // The delay is served once. `started_` then stays true, so later changes of total begin
    // counting immediately.
    elapsed_ += dt;
    if (elapsed_ < delay) {
      out->text = std::to_string(value_);
      return;
    }
    started_ = true;
    elapsed_ = 0;
  }
  if (value_ != to_) {
    elapsed_ += dt;
    const float p = duration > 0 ? std::min(elapsed_ / duration, 1.0f) : 1.0f;
    // Fast at first, slower towards the end: halfway through, eased is 0.75, so a count from 0 to
    // 1000 shows 750.
    const float eased = 1 - (1 - p) * (1 - p);
    // At the end the total is assigned directly, so it is exact whatever the rounding did.
    value_ = p >= 1 ? to_
                    : from_ + static_cast<long long>(std::llround(static_cast<double>(to_ - from_) *
                                                                  static_cast<double>(eased)));
    sinceTick_ += dt;
    AudioSource* s = speaker.Get();
    // Ticks are held to one per `tickEvery`, except that reaching the total always sounds. That
    // last coin also plays at full volume.
    if (s && coin && (sinceTick_ >= tickEvery || value_ == to_)) {
      sinceTick_ = 0;
      // Each coin a little higher than the last, the final one highest.
      s->pitch = 1.0f + 0.35f * p;
      s->PlayOneShot(coin, value_ == to_ ? 1.0f : 0.55f);
    }
  }
  out->text = std::to_string(value_);
}

void NeedleSwing::Start() {
  Object& needle = GameObject();
  const RectTransform* rt = needle.GetComponent<RectTransform>();
  height_ = rt ? rt->sizeDelta.y : 88;
  const float width = rt ? rt->sizeDelta.x : 12;
  // The straight drawing gives way to the segments that bend with the swing.
  if (Panel* p = needle.GetComponent<Panel>()) p->color.a = 0;
  // Must run before the segments are added, or they would be switched off with the old drawing.
  for (Object* child : needle.Children()) child->SetActive(false);
  const float seg = height_ / kSwingSegments;
  for (int i = 0; i < kSwingSegments; ++i) {
    // Each piece is one unit taller than its spacing, so neighbours overlap and no gaps open when
    // the needle bends.
    Object* piece = &UiPanel(&needle, "Swing" + std::to_string(i), a::Top,
                             {0, seg * static_cast<float>(i)}, {width, seg + 1}, kNeedleRim)
                         ->GameObject();
    UiPanel(piece, "Core", a::Center, {}, {width / 3, seg + 1}, kNeedleCore)->raycastTarget = false;
    if (Panel* p = piece->GetComponent<Panel>()) p->raycastTarget = false;
  }
  // Without this the first LateUpdate would read the meter's starting value as a sudden move and
  // kick the needle.
  if (const Slider* s = meter.Get()) lastValue_ = s->Value();
  Lay();
}

void NeedleSwing::LateUpdate() {
  const Slider* s = meter.Get();
  const float dt = Time::DeltaTime();
  // A frame with no elapsed time is skipped, which avoids dividing by zero and leaves the swing as
  // it was while time stands still.
  if (!s || dt <= 0) return;
  const float speed = (s->Value() - lastValue_) / dt;
  lastValue_ = s->Value();
  // Hung from the top, the needle trails its motion; when the motion turns it swings through.
  const float target = std::clamp(-speed * leanPerSpeed, -maxLean, maxLean);
  // A damped spring: stiffness pulls towards the target lean and damping resists the speed. The
  // speed is updated first and then used to move the lean.
  leanSpeed_ += (stiffness * (target - lean_) - damping * leanSpeed_) * dt;
  // The target stays within `maxLean`, but the swing may overshoot to twice that before it is cut
  // off.
  lean_ = std::clamp(lean_ + leanSpeed_ * dt, -2 * maxLean, 2 * maxLean);
  Lay();
}

void NeedleSwing::Lay() {
  const float seg = height_ / kSwingSegments;
  int i = 0;
  for (Object* child : GameObject().Children()) {
    // Skips the hidden original children without counting them, so `i` numbers only the segments,
    // in the order Start made them.
    if (child->Name().rfind("Swing", 0) != 0) continue;
    if (auto* rt = child->GetComponent<RectTransform>()) {
      const float y = seg * static_cast<float>(i);
      // The shift grows with the distance from the top, so the needle slants from its pivot. With
      // a height of 88 and a lean of 0.1, the first piece moves 0.275 and the last about 8.5.
      rt->anchoredPosition = {lean_ * (y + seg / 2), y};
    }
    ++i;
  }
}

void AddResultFlourish(LvlComp& comp) {
  Object* cashBox = nullptr;
  // The counting amount lies over the controller's label, which keeps the true total.
  if (Text* amount = comp.txt.Get()) {
    Object* label = &amount->GameObject();
    Text* counting = UiText(label, "Counting", "0", a::Center, {}, {}, amount->fontSize,
                            amount->color, amount->alignment);
    if (auto* rt = counting->GameObject().GetComponent<RectTransform>()) rt->StretchToParent();
    counting->bold = amount->bold;
    counting->raycastTarget = false;
    // Comes after the counting text has copied the colour, or that would be invisible too. Only
    // the alpha changes, so CashCountUp can still read the label's text.
    amount->color.a = 0;
    auto* count = label->AddComponent<CashCountUp>();
    count->source = amount;
    count->shown = counting;
    // A source of its own, because the count changes its pitch with every coin.
    count->speaker = label->AddComponent<AudioSource>();
    static const AudioClipPtr kCoin = SynthLibrary::Build("coin");
    count->coin = kCoin;
    cashBox = label->Parent();
    // The cash line's coin is drawn, not a flat swatch.
    if (Object* coin = cashBox ? cashBox->Find("Coin") : nullptr)
      if (Image* img = coin->GetComponent<Image>()) img->icon = UiIcon::Coin;
  }
  if (Slider* meter = comp.RewardSlider.Get())
    if (Object* needle = meter->GameObject().Find("Fill/Needle"))
      needle->AddComponent<NeedleSwing>()->meter = meter;
  // The entrance: the title first, then the cash line, then the bonus card.
  if (Object* screen = cashBox ? cashBox->Parent() : nullptr) {
    PopIn(screen->Find("TitleShadow"), 0);
    PopIn(screen->Find("Title"), 0);
  }
  // Null when the controller has no cash label, and PopIn then does nothing. The delays overlap
  // the 0.35 s pops, so the whole entrance is over in about half a second.
  PopIn(cashBox, 0.08f);
  PopIn(comp.CareerReward.Get(), 0.16f);
  PopIn(comp.DestructionReward.Get(), 0.16f);
}

}  // namespace dc
