// The desktop loop: window, input, sound device, drawing and inspector around the game run.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "app/runner/Options.h"

namespace dc {

class World;

/// Result of trying to run the game in a window.
struct WindowedResult {
  bool opened = false;  ///< false: no window could be made (no display, no OpenGL 3.3)
  int exitCode = 0;     ///< the run's exit status when opened
  std::string why;      ///< why no window could be made
};

/// Runs the game in an SDL window with OpenGL 3.3: the frame time comes from the real clock;
/// with `options.screenshot` set it runs fixed 1/60 s frames to `options.screenshotAt` game
/// seconds instead, saves that frame as a PNG and ends (exit status 3 when the file could not
/// be written). `registerScenes` fills the scene registry; when it registers none, the
/// frontend's demo scene is used.
WindowedResult RunWindowed(const RunOptions& options, std::ostream& trace, std::ostream& messages,
                           const std::function<void(World&)>& registerScenes);

}  // namespace dc
