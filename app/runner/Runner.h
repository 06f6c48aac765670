// The game run every frontend shares (store, presets, analytics, trace) and the headless loop.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>

#include "app/runner/Options.h"

namespace dc {

class World;
struct AutoplayReport;

/// Exit status of a run whose last save could not be written: the player's latest progress
/// is not on disk (the message says why).
inline constexpr int kExitSaveFailed = 4;

/// How a frontend drives the frames of a game run.
struct FrameDriver {
  /// Runs one frame (input, World::Step, drawing); false ends the run.
  std::function<bool(World&)> frame;
  /// True when addresses may go to the desktop's opener; false only traces them.
  bool opensAddresses = false;
  /// True when the player closes full-screen ads (the window); false: they end by themselves.
  bool playerClosesAds = false;
  /// Called once the first scene is loaded, before the first frame.
  std::function<void(World&)> started;
  /// Called after the last frame, before the store is flushed and detached.
  std::function<void(World&)> stopping;
};

/// One game run that a platform drives frame by frame, so the loop can belong to the platform
/// (a plain loop on the desktop and headless, the browser's animation frames, a phone's
/// activity): Start once, Frame until it returns false, End once. Main thread only; one session
/// at a time (it installs the store, the ad networks and the observers process-wide).
class GameSession {
 public:
  GameSession(const RunOptions& options, std::ostream& trace, std::ostream& messages,
              std::function<void(World&)> registerScenes, FrameDriver driver);
  /// Ends the run when the platform never did, so the store is flushed and detached.
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  /// Sets up the store, presets, ads and trace and loads the first scene, then calls the
  /// driver's `started`. False when there is nothing to run (the message is written; End
  /// returns 2).
  bool Start();
  /// One frame: the sandbox ad networks and scripted taps advance, then the driver's `frame`.
  /// False once the run is over (the driver said so or the game asked to quit); it is then not
  /// called again. Before Start or after End it only returns false.
  bool Frame();
  /// Calls the driver's `stopping`, sends the quit, flushes and detaches the store and the
  /// observers; returns the exit status (0 after a run, 2 when Start found nothing to run,
  /// kExitSaveFailed when the final save failed).
  /// Later calls return the same status and do nothing.
  int End();
  /// Frames run so far.
  long long Frames() const;

 private:
  struct Run;
  std::unique_ptr<Run> run_;
};

/// The game run shared by every frontend: data folder, seed, store, presets, analytics, scene
/// registry and the trace around the frames `driver` runs, until it returns false or the game
/// asks to quit: a GameSession driven by a plain loop. Returns 0 after a run, 2 when there is
/// no scene to start, kExitSaveFailed when the final save failed.
int RunGame(const RunOptions& options, std::ostream& trace, std::ostream& messages,
            const std::function<void(World&)>& registerScenes, const FrameDriver& driver);

/// Runs the game loop without a window: `options.seconds` of frames at `options.frameStep`,
/// as fast as the machine allows. Trace lines (when asked) go to `trace`; messages for the
/// user go to `messages`. `registerScenes` fills the world's scene registry. With
/// `options.autoplay` the bot plays, the run stops at the level's result, the outcome line is
/// printed even without `options.trace`, and `autoplayReport` (when given) receives the outcome.
/// Returns the exit status: 0 after a run (with autoplay: after a won level), 1 after an
/// autoplayed level that was lost or gave no result, 2 when there is no scene to start,
/// kExitSaveFailed when the final save failed (whatever the level's outcome).
int RunHeadless(const RunOptions& options, std::ostream& trace, std::ostream& messages,
                const std::function<void(World&)>& registerScenes,
                AutoplayReport* autoplayReport = nullptr);

}  // namespace dc
