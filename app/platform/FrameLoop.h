// Who owns the frame loop: a plain loop on the desktop, the browser's animation frames on the web.
#pragma once

#include <functional>

namespace dc {

/// Calls `frame` until it returns false, then `done` once. On the desktop both happen before
/// RunFrameLoop returns. In the browser each call of `frame` is one animation frame: RunFrameLoop
/// returns at once and the page goes on running, so whatever the two functions use must live on
/// the heap (they own it), not on the caller's stack.
void RunFrameLoop(std::function<bool()> frame, std::function<void()> done);

/// True when RunFrameLoop returns before the loop has run (the browser).
bool FrameLoopReturnsEarly();

}  // namespace dc
