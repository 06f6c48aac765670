// The level-complete screen's life: the cash counting up with coins, the meter's swinging
// needle, the drawn coin and the screen's entrance.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class AudioSource;
class LvlComp;
class Object;
class Slider;
class Text;

/// Shows the amount held by `source` on `shown`, counted up from what `shown` last showed
/// (0 at first) over `duration` game seconds after `delay`, with a coin sound every `tickEvery`
/// seconds and one on the final amount. `source` keeps the true amount all along; a text that
/// is no whole number is shown as it is.
class CashCountUp : public Component {
 public:
  /// The label whose amount is shown.
  Ref<Text> source;
  /// The label that counts.
  Ref<Text> shown;
  /// Plays the coin sound.
  Ref<AudioSource> speaker;
  /// The coin sound.
  AudioClipPtr coin;
  /// Seconds before the first count starts.
  float delay = 0.35f;
  /// Seconds one count takes.
  float duration = 1.0f;
  /// Seconds between coin sounds while counting.
  float tickEvery = 0.09f;

  /// Follows the source and advances the count.
  void Update() override;
  /// The amount on show.
  long long Shown() const { return value_; }

 private:
  long long from_ = 0, to_ = 0, value_ = 0;
  float elapsed_ = 0, sinceTick_ = 0;
  bool started_ = false;
};

/// Draws a slider's needle as a pendulum hung from its top: it leans against the needle's
/// motion and swings past upright when the motion turns, settling on a damped spring.
class NeedleSwing : public Component {
 public:
  /// The slider whose value moves the needle.
  Ref<Slider> meter;
  /// Lean (horizontal run per unit of height) per unit of meter value per second.
  float leanPerSpeed = 0.3f;
  /// Largest lean either way.
  float maxLean = 0.45f;
  /// Spring stiffness and damping of the swing.
  float stiffness = 140, damping = 7;

  /// Builds the swinging segments in place of the needle's straight drawing.
  void Start() override;
  /// Moves the swing and lays the segments along it.
  void LateUpdate() override;
  /// The lean now (0 upright).
  float Lean() const { return lean_; }

 private:
  void Lay();
  float lean_ = 0, leanSpeed_ = 0, lastValue_ = 0;
  bool seen_ = false;
  float height_ = 0;
};

/// Adds the screen's life to a built "LvlCompScene": the counting amount over the controller's
/// cash label (with its coin drawn), the needle's swing on the bonus meter and the entrance of
/// the title, the cash line and the bonus cards.
void AddResultFlourish(LvlComp& comp);

}  // namespace dc
