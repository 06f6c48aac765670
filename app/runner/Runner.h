// The game run every frontend shares (store, presets, analytics, trace) and the headless loop.
#pragma once

#include <functional>
#include <iosfwd>

#include "app/runner/Options.h"

namespace dc {

class World;
struct AutoplayReport;

/// How a frontend drives the frames of a game run.
struct FrameDriver {
  /// Runs one frame (input, World::Step, drawing); false ends the run.
  std::function<bool(World&)> frame;
  /// True when addresses may go to the desktop's opener; false only traces them.
  bool opensAddresses = false;
  /// Called once the first scene is loaded, before the first frame.
  std::function<void(World&)> started;
  /// Called after the last frame, before the store is flushed and detached.
  std::function<void(World&)> stopping;
};

/// The game run shared by every frontend: data folder, seed, store, presets, analytics, scene
/// registry and the trace around the frames `driver` runs, until it returns false or the game
/// asks to quit. Returns 0 after a run, 2 when there is no scene to start.
int RunGame(const RunOptions& options, std::ostream& trace, std::ostream& messages,
            const std::function<void(World&)>& registerScenes, const FrameDriver& driver);

/// Runs the game loop without a window: `options.seconds` of frames at `options.frameStep`,
/// as fast as the machine allows. Trace lines (when asked) go to `trace`; messages for the
/// user go to `messages`. `registerScenes` fills the world's scene registry. With
/// `options.autoplay` the bot plays, the run stops at the level's result, the outcome line is
/// printed even without `options.trace`, and `autoplayReport` (when given) receives the outcome.
/// Returns the exit status: 0 after a run (with autoplay: after a won level), 1 after an
/// autoplayed level that was lost or gave no result, 2 when there is no scene to start.
int RunHeadless(const RunOptions& options, std::ostream& trace, std::ostream& messages,
                const std::function<void(World&)>& registerScenes,
                AutoplayReport* autoplayReport = nullptr);

}  // namespace dc
