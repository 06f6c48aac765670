// main() of the browser's programs: the game page (a window on the page's canvas) and, built
// with DC_WEB_HEADLESS, the headless runner that prints the same trace as the desktop's.
#ifdef __EMSCRIPTEN__
#include <iostream>

#include "app/runner/Options.h"
#include "app/runner/Runner.h"
#include "scenes/GameScenes.h"
#ifndef DC_WEB_HEADLESS
#include "app/DesktopApp.h"
#endif

int main(int argc, char** argv) {
  std::string message;
  int exitCode = 0;
  auto options = dc::ParseOptions(argc, argv, message, exitCode);
  if (!options) {
    (exitCode == 0 ? std::cout : std::cerr) << message << std::endl;
    return exitCode;
  }
#ifndef DC_WEB_HEADLESS
  if (!options->headless) {
    // The page's animation frames run the game after main returns; the runtime stays alive.
    dc::WindowedResult r = dc::RunWindowed(*options, std::cout, std::cerr, dc::RegisterGameScenes);
    if (r.opened) return r.exitCode;
    std::cerr << "deltacroc: no WebGL 2 canvas (" << r.why << ")" << std::endl;
    return 1;
  }
  // Asked for on the game page, the headless run holds the page's thread until it ends; the
  // headless page runs it in a worker instead.
#endif
  if (!options->screenshot.empty()) {
    std::cerr << "deltacroc: --screenshot needs a window" << std::endl;
    return 3;
  }
  // Blocks until the run ends: the headless page runs main in a worker for this reason.
  const int status = dc::RunHeadless(*options, std::cout, std::cerr, dc::RegisterGameScenes);
  std::cout << std::flush;
  return status;
}
#endif  // __EMSCRIPTEN__
