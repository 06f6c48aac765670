#pragma once

#include <functional>
#include <iosfwd>

#include "app/runner/Options.h"

namespace dc {

class World;
struct AutoplayReport;

/// Runs the game loop without a window: `options.seconds` of frames at `options.frameStep`,
/// as fast as the machine allows. Trace lines (when asked) go to `trace`; messages for the
/// user go to `messages`. `registerScenes` fills the world's scene registry. With
/// `options.autoplay` the bot plays, the run stops at the level's result, the outcome line is
/// traced even without `options.trace`, and `autoplayReport` (when given) receives the outcome.
/// Returns the exit status: 0 after a run (with autoplay: after a won level), 1 after an
/// autoplayed level that was lost or gave no result, 2 when there is no scene to start.
int RunHeadless(const RunOptions& options, std::ostream& trace, std::ostream& messages,
                const std::function<void(World&)>& registerScenes,
                AutoplayReport* autoplayReport = nullptr);

}  // namespace dc
