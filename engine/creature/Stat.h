// A creature's stat: a base value with its modifiers applied.
#pragma once

namespace dc {

/// A creature's bounded value (health, hunger...): always within 0..Max(). Bad numbers are
/// refused with a log line and leave the stat as it was.
class Stat {
 public:
  /// Empty and without room (max 0).
  Stat() = default;
  /// Full: value = max.
  explicit Stat(float max);
  /// `value` clamped into 0..max.
  Stat(float value, float max);

  /// Current value, 0..Max().
  float Value() const { return value_; }
  /// Upper bound, >= 0.
  float Max() const { return max_; }
  /// Value / Max in 0..1 (0 when Max is 0): what a health bar shows.
  float Normalized() const { return max_ > 0 ? value_ / max_ : 0.0f; }
  /// Value is 0.
  bool IsEmpty() const { return value_ <= 0; }
  /// Value is Max().
  bool IsFull() const { return value_ >= max_; }

  /// Sets the value, clamped into 0..Max.
  void Set(float value);
  /// Adds `delta` (negative lowers), clamped into 0..Max.
  void Add(float delta);
  /// Value = Max.
  void Fill() { value_ = max_; }
  /// New upper bound (>= 0); the value is clamped, or filled when `fill`.
  void SetMax(float max, bool fill = false);

 private:
  float value_ = 0;
  float max_ = 0;
};

/// The health stat a health bar follows (Normalized() is the bar's 0..1 value).
using HealthStat = Stat;

}  // namespace dc
