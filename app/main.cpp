// main(): the window when there is a display, the headless runner otherwise.
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "app/DesktopApp.h"
#include "app/runner/Options.h"
#include "app/runner/Runner.h"
#include "scenes/GameScenes.h"

int main(int argc, char** argv) {
  std::string message;
  int exitCode = 0;
  auto options = dc::ParseOptions(argc, argv, message, exitCode);
  if (!options) {
    (exitCode == 0 ? std::cout : std::cerr) << message << '\n';
    return exitCode;
  }
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  if (!options->headless && display) {
    dc::WindowedResult r = dc::RunWindowed(*options, std::cout, std::cerr, dc::RegisterGameScenes);
    if (r.opened) return r.exitCode;
    std::cerr << "deltacroc: no window (" << r.why << "); running headless\n";
  }
  // A screenshot needs a window; running headless instead would report success with no file.
  if (!options->screenshot.empty()) {
    std::cerr << "deltacroc: --screenshot needs a display (try xvfb-run)\n";
    return 3;
  }
  // Asked for a window and got none: say what runs instead, or a player sees a silent exit.
  const bool fellBack = !options->headless;
  if (fellBack) {
    if (!display)
      std::cerr << "deltacroc: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";
    std::cerr << "deltacroc: running the game headless, nothing drawn: " << options->seconds
              << " s of game time at 1/" << std::lround(1.0 / options->frameStep)
              << " s a frame (add --trace to follow it, --seconds N for longer)\n"
              << "deltacroc: for a window, start it from a desktop session\n";
  }
  const int code = dc::RunHeadless(*options, std::cout, std::cerr, dc::RegisterGameScenes);
  if (fellBack) std::cerr << "deltacroc: headless run ended (exit status " << code << ")\n";
  return code;
}
