// Clocks: real and game time, time scale, frame count.
#pragma once

#include <cstdint>

namespace dc {

/// The clocks of one world. Game time is real time times the time scale; a frame's game time
/// is capped so a stall does not teleport anything.
struct TimeState {
  double gameTime = 0;          ///< game seconds since the world started
  double realTime = 0;          ///< real seconds since the world started
  double fixedTime = 0;         ///< game time of the last fixed step
  double fixedAccumulator = 0;  ///< game time not yet covered by fixed steps
  float deltaTime = 0;          ///< this frame's game time (the fixed step inside fixed hooks)
  float unscaledDeltaTime = 0;  ///< this frame's real time
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 0.1f;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

/// Read access to the current world's clocks, and the global time scale.
class Time {
 public:
  /// Game seconds of this frame (the fixed step while in a fixed hook).
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  /// Game time since the world started.
  static double GameTime();
  /// Real time since the world started.
  static double RealTime();
  static float TimeScale();
  /// 0 freezes game time, fixed steps and game-time waits; negative values are taken as 0.
  static void SetTimeScale(float scale);
  static uint64_t FrameCount();
};

}  // namespace dc
