// Tweens: values eased from one end to the other over game or real time.
#pragma once

#include <functional>

#include "engine/anim/AnimationSystem.h"
#include "engine/math/Math.h"

namespace dc {

/// What a tween drives on its object.
enum class TweenType {
  Move,   ///< local position to `to`
  Scale,  ///< local scale to `to`
  Fade,   ///< alpha of every AlphaTarget component on the object to `toAlpha`
};

/// Easing curves; each maps 0 to 0 and 1 to 1 (OutBack overshoots on the way).
enum class TweenEase { Linear, InQuad, OutQuad, InOutQuad, OutBack };

/// The eased value of progress `t` (0..1).
float EaseValue(TweenEase ease, float t);

/// A designer-made tween on an interface object: move, scale or fade over `duration` after
/// `delay`, eased, once or looping, in game time unless ignoreTimeScale. The start values are
/// taken from the object the first time it plays (or from `from`/`fromAlpha`), so Restart and
/// every later play run the same motion.
class Tween : public AnimatedComponent {
 public:
  TweenType type = TweenType::Move;  ///< what it drives
  /// Target local position (Move) or local scale (Scale).
  Vec3 to;
  /// Target alpha (Fade), 0..1.
  float toAlpha = 0;
  /// Start from the object's values when first played; otherwise from `from` / `fromAlpha`.
  bool startFromCurrent = true;
  Vec3 from;            ///< start position or scale when not startFromCurrent
  float fromAlpha = 1;  ///< start alpha when not startFromCurrent
  /// Seconds from start to end of one run.
  float duration = 1;
  /// Seconds before the motion starts (each Play/Restart waits again).
  float delay = 0;
  TweenEase ease = TweenEase::Linear;  ///< the curve of each run
  /// None: run once and complete; Loop: jump back and repeat; PingPong: run back and forth.
  LoopType loopType = LoopType::None;
  /// Restart each time the object is shown (the component is enabled).
  bool playOnEnable = true;
  /// Runs once when a run that does not loop reaches its end.
  std::function<void()> onComplete;

  /// Starts from the beginning, or resumes a paused tween; a running tween keeps going.
  void Play();
  /// Puts the start values back and runs again from the beginning (delay included).
  void Restart();
  /// Holds the tween where it is until Play.
  void Pause();
  /// Running (waiting out the delay counts).
  bool IsPlaying() const { return state_ == State::Playing; }
  /// Reached its end (only a tween that does not loop completes).
  bool IsComplete() const { return state_ == State::Complete; }

  /// Registers; restarts when playOnEnable.
  void OnEnable() override;
  /// Advances the clock and drives the object.
  void AnimationStep(float dt) override;

 private:
  enum class State { Idle, Playing, Paused, Complete };
  void Capture();
  void Apply(float eased);
  void Begin();

  State state_ = State::Idle;
  bool captured_ = false;
  bool warnedNoTarget_ = false;
  float elapsed_ = 0;
  Vec3 startVector_;
  float startAlpha_ = 1;
};

}  // namespace dc
