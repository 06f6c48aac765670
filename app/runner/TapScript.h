// Taps the runner makes on the interface at given game times (--tap NAME@SECONDS).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/runner/Options.h"

namespace dc {

class World;

/// Plays a list of taps in game-time order: each names an active object with a rectangle and is
/// tapped at its centre through the interface's tap routing, as a finger would, so whatever
/// covers the object takes the tap. The taps' clock is game time, except that while game time
/// is frozen (a pause panel, the tutorial card) real seconds count, so a script can press the
/// button that unfreezes it.
class TapScript {
 public:
  /// `taps` in game-time order.
  explicit TapScript(std::vector<ScriptedTap> taps) : taps_(std::move(taps)) {}
  /// Makes every tap that is due at this frame of `world`; `note` hears one line per tap (or why
  /// it could not be made). Called once a frame.
  void Due(World& world, const std::function<void(const std::string&)>& note);
  /// Every tap was made.
  bool Done() const { return next_ >= taps_.size(); }

 private:
  std::vector<ScriptedTap> taps_;
  std::size_t next_ = 0;
  double frozenSeconds_ = 0;  ///< real seconds passed while game time stood still
};

/// One line per button of `world` that a tap at its centre would press now (active, usable,
/// not covered): "tap target NAME" and its label in quotes when it has one, in hierarchy order.
std::vector<std::string> TapTargets(World& world);

}  // namespace dc
