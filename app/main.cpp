#include <cstdlib>
#include <iostream>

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
  if (!options->headless && display)
    std::cerr << "deltacroc: the window frontend is not built yet; running headless\n";
  return dc::RunHeadless(*options, std::cout, std::cerr, dc::RegisterGameScenes);
}
