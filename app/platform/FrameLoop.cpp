// The frame loop's two owners: a plain loop on the desktop, requestAnimationFrame in the browser.
#include "app/platform/FrameLoop.h"

#include <memory>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace dc {

#ifdef __EMSCRIPTEN__

namespace {

struct BrowserLoop {
  std::function<bool()> frame;
  std::function<void()> done;
};

void BrowserFrame(void* arg) {
  auto* loop = static_cast<BrowserLoop*>(arg);
  if (loop->frame()) return;
  emscripten_cancel_main_loop();
  std::unique_ptr<BrowserLoop> owned(loop);
  owned->done();
}

}  // namespace

void RunFrameLoop(std::function<bool()> frame, std::function<void()> done) {
  auto* loop = new BrowserLoop{std::move(frame), std::move(done)};
  // Frame rate 0: the browser's animation frames pace the loop. Not simulating an infinite loop
  // lets main() return; the runtime stays alive for the frames.
  emscripten_set_main_loop_arg(BrowserFrame, loop, 0, 0);
}

bool FrameLoopReturnsEarly() { return true; }

#else

void RunFrameLoop(std::function<bool()> frame, std::function<void()> done) {
  while (frame()) {
  }
  done();
}

bool FrameLoopReturnsEarly() { return false; }

#endif

}  // namespace dc
