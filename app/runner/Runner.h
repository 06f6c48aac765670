#pragma once

#include <functional>
#include <iosfwd>

#include "app/runner/Options.h"

namespace dc {

class World;

/// Runs the game loop without a window: `options.seconds` of frames at `options.frameStep`,
/// as fast as the machine allows. Trace lines (when asked) go to `trace`; messages for the
/// user go to `messages`. `registerScenes` fills the world's scene registry. Returns the exit
/// status: 0 after a run, 2 when there is no scene to start.
int RunHeadless(const RunOptions& options, std::ostream& trace, std::ostream& messages,
                const std::function<void(World&)>& registerScenes);

}  // namespace dc
