// Tweens: values eased from one end to the other over game or real time.
#include "engine/anim/Tween.h"

#include <cmath>

#include "engine/anim/AlphaTarget.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/scene/Object.h"
#include "engine/services/Log.h"

namespace dc {

// Eases an object's position, scale or alpha from captured start values to a target as time
// passes. Play and Restart go through Begin, which captures the start once, zeroes the clock and
// enters Playing. AnimationStep then adds dt, turns the time past the delay into progress from 0
// to 1, bends it with EaseValue and hands it to Apply. Apply relies on captured start values, so
// Restart checks for them before putting the object back.
float EaseValue(TweenEase ease, float t) {
  t = Clamp01(t);
  switch (ease) {
    case TweenEase::Linear:
      return t;
    case TweenEase::InQuad:
      return t * t;
    case TweenEase::OutQuad:
      return t * (2 - t);
    case TweenEase::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    // Here u runs from -1 to 0, so the curve starts at 1 - c3 + c1 = 0 and ends at 1; at t = 0.5
    // it is already about 1.09.
    case TweenEase::OutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

void Tween::Capture() {
  captured_ = true;
  Object& o = GameObject();
  switch (type) {
    case TweenType::Move:
      startVector_ = startFromCurrent ? o.LocalPosition() : from;
      break;
    case TweenType::Scale:
      startVector_ = startFromCurrent ? o.LocalScale() : from;
      break;
    case TweenType::Fade: {
      startAlpha_ = fromAlpha;
      if (startFromCurrent)
        for (const auto& c : o.Components())
          if (auto* a = dynamic_cast<AlphaTarget*>(c.get())) {
            startAlpha_ = a->GetAlpha();
            break;
          }
      break;
    }
  }
}

void Tween::Apply(float eased) {
  Object& o = GameObject();
  switch (type) {
    case TweenType::Move:
      o.SetLocalPosition(startVector_ + (to - startVector_) * eased);
      break;
    case TweenType::Scale:
      o.SetLocalScale(startVector_ + (to - startVector_) * eased);
      break;
    case TweenType::Fade: {
      // An overshooting ease must not push alpha outside 0..1.
      float alpha = Clamp01(startAlpha_ + (toAlpha - startAlpha_) * eased);
      bool any = false;
      for (const auto& c : o.Components())
        if (auto* a = dynamic_cast<AlphaTarget*>(c.get()); a && !c->IsDestroyed()) {
          a->SetAlpha(alpha);
          any = true;
        }
      if (!any && !warnedNoTarget_) {
        warnedNoTarget_ = true;
        LogWarning("fade tween on '" + o.Name() + "' finds nothing with an alpha to fade");
      }
      break;
    }
  }
}

void Tween::Begin() {
  if (!captured_) Capture();
  elapsed_ = 0;
  state_ = State::Playing;
}

void Tween::Play() {
  if (state_ == State::Playing) return;
  if (state_ == State::Paused) {
    state_ = State::Playing;
    return;
  }
  Begin();
}

void Tween::Restart() {
  // Moves the object back at once, so it waits out the delay at its start values.
  if (captured_) Apply(0);
  Begin();
}

void Tween::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void Tween::OnEnable() {
  AnimatedComponent::OnEnable();
  if (playOnEnable) Restart();
}

void Tween::AnimationStep(float dt) {
  if (state_ != State::Playing) return;
  elapsed_ += dt;
  const float t = elapsed_ - std::max(0.0f, delay);
  if (t < 0) return;
  const float d = duration;
  // A duration that is not above zero takes this path whatever the loop type, since the code below
  // divides by it; progress is then 1 and the tween completes.
  if (loopType == LoopType::None || !(d > 0)) {
    const float p = d > 0 ? std::min(1.0f, t / d) : 1.0f;
    Apply(EaseValue(ease, p));
    if (p >= 1) {
      // Set before the callback, so a Restart made inside it is not overwritten.
      state_ = State::Complete;
      detail::SafeCall(onComplete, "a tween's completion callback");
    }
    return;
  }
  // Keep the clock small so a menu left open for hours does not lose precision.
  if (t >= 2 * d) elapsed_ -= 2 * d * std::floor(t / (2 * d));
  // Dropping whole pairs of runs keeps both phase and direction: with d = 2 and t = 9, 8 comes off
  // and 0.5 cycles remain instead of 4.5.
  const float cycles = (elapsed_ - std::max(0.0f, delay)) / d;
  const float whole = std::floor(cycles);
  float p = cycles - whole;
  if (loopType == LoopType::PingPong && std::fmod(whole, 2.0f) >= 1.0f) p = 1 - p;
  Apply(EaseValue(ease, p));
}

}  // namespace dc
