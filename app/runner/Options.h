// The executable's command line: options, parsing, and how --set values are typed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/Store.h"

namespace dc {

/// A tap on the interface the runner makes itself: the button (or any object with a rectangle)
/// named `name`, tapped at its centre through the interface once game time reaches `at`.
struct ScriptedTap {
  std::string name;
  double at = 0;
};

/// Command line of the game executable.
struct RunOptions {
  bool headless = false;        ///< no window, even with a display
  double seconds = 60;          ///< headless: seconds of frames to run
  double frameStep = 1.0 / 60;  ///< headless: real seconds per frame
  std::string dataDir;          ///< where the player's data lives (empty: the platform default)
  uint32_t seed = 1;            ///< seeds the game's random numbers
  bool trace = false;           ///< print scene loads, events, store saves and writes, addresses
  std::string scene;            ///< first scene (empty: the game's first scene)
  std::vector<std::pair<std::string, std::string>> sets;  ///< store keys preset before start
  bool autoplay = false;  ///< the bot plays and the run stops at the level's result scene
  bool secondsGiven = false;
  bool seedGiven = false;
  std::string screenshot;     ///< window: save a PNG of the frame at game time `screenshotAt`
  double screenshotAt = 1.0;  ///< window: game seconds to run before the screenshot
  bool inspector = false;     ///< window: open the developer inspector at start
  bool listTaps = false;      ///< print the buttons a tap can press when the run stops
  std::string promoServer;    ///< cross-promotion server (empty: the designer's)
  int windowWidth = 1280;     ///< window: width in pixels (screenshots are this size)
  int windowHeight = 720;     ///< window: height in pixels
  int shadowMapSize = 0;      ///< window: the sun's shadow map side in texels (0: the build's)
  std::string ads = "fill";   ///< sandbox ad networks: fill, nofill, slow, flaky or skip
  std::vector<ScriptedTap> taps;  ///< taps made in game-time order (--tap NAME@SECONDS)
  /// With autoplay from the menus: the Career level the bot picks on the level map (-1: the
  /// highest unlocked one).
  int autoplayCareer = -1;
  /// Window: the OpenGL context, "core" (desktop 3.3) or "es" (ES 3.0, as phones and browsers).
  std::string gl = "core";
};

/// Parses argv; on a bad command line returns the message to print and sets `exitCode`.
std::optional<RunOptions> ParseOptions(int argc, const char* const* argv, std::string& message,
                                       int& exitCode);

/// How a --set value is stored: an integer as int, a number with a decimal point as float,
/// anything else as a string.
enum class PresetKind { Int, Float, String };
/// The kind of a --set value: Int within the store's int range, Float for a decimal number
/// that is finite as a float (one too small becomes the nearest float), else String. Linear in
/// the length of the value, any length.
PresetKind ClassifyPreset(const std::string& value);
/// The value a --set text is stored as, of the kind ClassifyPreset gives; never throws.
PrefValue PresetValue(const std::string& value);

}  // namespace dc
