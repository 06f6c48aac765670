// The executable's command line: options, parsing, and how --set values are typed.
#include "app/runner/Options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace dc {

namespace {

// Scanners instead of std::regex, which recurses once per character and overflows the stack on
// a long value.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// [+-]?[0-9]+
bool LooksLikeInt(std::string_view v) {
  // Skips one optional sign, so an empty text or a lone "-" leaves i at the end and is refused by
  // the next test. For "-12" the digit loop starts at index 1.
  std::size_t i = (!v.empty() && (v[0] == '+' || v[0] == '-')) ? 1 : 0;
  if (i == v.size()) return false;
  for (; i < v.size(); ++i)
    if (!IsDigit(v[i])) return false;
  return true;
}

// [+-]?([0-9]+\.[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?
bool LooksLikeFloat(std::string_view v) {
  std::size_t i = (!v.empty() && (v[0] == '+' || v[0] == '-')) ? 1 : 0;
  // Digits on each side of the point are counted apart because either side may be empty, but not
  // both: "5." and ".5" pass, "." does not.
  std::size_t before = 0, after = 0;
  while (i < v.size() && IsDigit(v[i])) ++i, ++before;
  // The point is required, so "1e5" is no float here and ends up stored as a string.
  if (i == v.size() || v[i] != '.') return false;
  ++i;
  while (i < v.size() && IsDigit(v[i])) ++i, ++after;
  if (before == 0 && after == 0) return false;
  if (i == v.size()) return true;
  if (v[i] != 'e' && v[i] != 'E') return false;
  ++i;
  if (i < v.size() && (v[i] == '+' || v[i] == '-')) ++i;
  // An exponent mark must be followed by digits: "1.5e" and "1.5e+" both stop here.
  if (i == v.size()) return false;
  for (; i < v.size(); ++i)
    if (!IsDigit(v[i])) return false;
  return true;
}

}  // namespace

PresetKind ClassifyPreset(const std::string& value) {
  if (LooksLikeInt(value)) {
    // strtoll reports overflow through errno and leaves it alone on success, so a stale error
    // would reject a good number. A text of thirty digits fails on errno; 3000000000 parses, then
    // fails the 32-bit bounds.
    errno = 0;
    long long v = std::strtoll(value.c_str(), nullptr, 10);
    if (errno == 0 && v >= INT32_MIN && v <= INT32_MAX) return PresetKind::Int;
    return PresetKind::String;  // out of the store's int range: kept as written
  }
  if (LooksLikeFloat(value)) {
    // Too large for a float: kept as written, like an int out of range. A value too small
    // becomes the nearest float (a denormal or zero).
    float f = std::strtof(value.c_str(), nullptr);
    // strtof gives infinity on overflow, so "1.0e39" falls through to String.
    if (std::isfinite(f)) return PresetKind::Float;
  }
  return PresetKind::String;
}

namespace {

// Ranges let NaN through (every comparison with it is false); a number must be finite first.
const CLI::Validator Finite(
    [](std::string& text) {
      char* end = nullptr;
      const double v = std::strtod(text.c_str(), &end);
      // The whole text must be consumed: "5x" leaves end on the x and is refused. strtod also
      // accepts "nan" and "inf", hence the finiteness test. An empty result tells CLI11 the value
      // is valid.
      if (end == text.c_str() || *end != '\0' || !std::isfinite(v))
        return "needs a finite number, got \"" + text + "\"";
      return std::string();
    },
    "FINITE");

}  // namespace
PrefValue PresetValue(const std::string& value) {
  switch (ClassifyPreset(value)) {
    case PresetKind::Int:
      // The cast loses nothing, since ClassifyPreset gives Int only after checking the 32-bit
      // range. "+7" is stored as 7.
      return static_cast<std::int32_t>(std::strtoll(value.c_str(), nullptr, 10));
    case PresetKind::Float:
      return std::strtof(value.c_str(), nullptr);
    case PresetKind::String:
      break;
  }
  return value;
}

std::optional<RunOptions> ParseOptions(int argc, const char* const* argv, std::string& message,
                                       int& exitCode) {
  // The member initializers are the defaults: an option absent from the command line leaves its
  // field untouched, and its checks do not run on the default.
  RunOptions o;
  CLI::App app{"Delta Croc"};
  app.add_flag("--headless", o.headless, "Run without a window at a fixed frame step");
  // The returned option is kept so that its count can later tell a typed value from an equal
  // default.
  auto* secs = app.add_option("--seconds", o.seconds, "Headless: seconds of frames to run")
                   ->check(Finite)
                   ->check(CLI::Range(0.0, 1e7));
  app.add_option("--frame-step", o.frameStep, "Headless: real seconds per frame")
      ->check(Finite)
      ->check(CLI::Range(1e-4, 1.0));
  auto* dataDir = app.add_option("--data-dir", o.dataDir, "Folder of the player's data");
  auto* seed = app.add_option("--seed", o.seed, "Seed of the game's random numbers");
  app.add_flag("--trace", o.trace, "Print scene loads, analytics events, store writes and saves");
  app.add_option("--scene", o.scene, "Start in this scene");
  app.add_flag("--autoplay", o.autoplay,
               "Run headless while a bot plays the level; stop at its result (with --screenshot: "
               "the bot plays in the window up to the shot)");
  app.add_option("--screenshot", o.screenshot,
                 "Window: run to --at game seconds, save the frame as a PNG and exit");
  app.add_option("--at", o.screenshotAt, "Window: game seconds before the screenshot (default 1)")
      ->check(Finite)
      ->check(CLI::Range(0.0, 3600.0));
  app.add_flag("--inspector", o.inspector, "Window: open the developer inspector (F1) at start");
  app.add_flag("--list-taps", o.listTaps,
               "When the run stops, print the buttons of the open scene a --tap can press");
  app.add_option("--promo-server", o.promoServer,
                 "Cross-promotion server: an https address (or http to 127.0.0.1 for testing)")
      ->check([](const std::string& v) {
        return v.rfind("https://", 0) == 0 || v.rfind("http://", 0) == 0
                   ? std::string()
                   : std::string("needs an https:// or http:// address");
      });
  app.add_option("--width", o.windowWidth, "Window: width in pixels (default 1280)")
      ->check(CLI::Range(320, 7680));
  app.add_option("--height", o.windowHeight, "Window: height in pixels (default 720)")
      ->check(CLI::Range(240, 4320));
  app.add_option("--shadow-map", o.shadowMapSize,
                 "Window: the sun's shadow map side in texels (default 2048, 1024 on phones)")
      ->check(CLI::Range(256, 4096));
  app.add_option("--ads", o.ads, "Sandbox ads: fill, nofill, slow, flaky or skip (default fill)")
      ->check(CLI::IsMember({"fill", "nofill", "slow", "flaky", "skip"}));
  // The default of -1 lies outside this range, so it cannot be typed and keeps meaning that no
  // level was chosen.
  app.add_option("--autoplay-career", o.autoplayCareer,
                 "Autoplay from the menus, choosing this Career level on the level map")
      ->check(CLI::Range(0, 14));
  app.add_option("--gl", o.gl,
                 "Window: OpenGL context, core (desktop 3.3, default) or es (ES 3.0, as on phones)")
      ->check(CLI::IsMember({"core", "es"}));
  // Taps and presets are collected as raw text and split only after parsing succeeds.
  std::vector<std::string> taps;
  app.add_option("--tap", taps,
                 "NAME@SECONDS: tap the interface object NAME at that game time (repeatable; while game "
                 "time is frozen, real seconds count)");
  std::vector<std::string> sets;
  app.add_option("--set", sets, "KEY=VALUE: preset a store key (repeatable)");
  // CLI11 derives CallForHelp from ParseError, so its handler must come first, or asking for help
  // would end as an error with code 64.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    message = app.help();
    exitCode = 0;
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    message = std::string(e.what()) + "\nRun with --help for the options.";
    exitCode = 64;
    return std::nullopt;
  }
  for (const std::string& s : sets) {
    // The first equals sign splits the pair, so "A=b=c" gives key "A" and value "b=c". "A="
    // presets an empty string, while an empty key is refused.
    auto eq = s.find('=');
    if (eq == std::string::npos || eq == 0) {
      message = "--set needs KEY=VALUE, got \"" + s + "\"";
      exitCode = 64;
      return std::nullopt;
    }
    o.sets.emplace_back(s.substr(0, eq), s.substr(eq + 1));
  }
  // An empty folder name would quietly fall back to the player's real data.
  if (dataDir->count() > 0 && o.dataDir.empty()) {
    message = "--data-dir needs a folder; an empty one would use the player's real data";
    exitCode = 2;
    return std::nullopt;
  }
  // A screenshot is taken in the window, which --headless rules out.
  if (!o.screenshot.empty() && o.headless) {
    message = "--screenshot and --headless conflict: a screenshot is taken in the window";
    exitCode = 64;
    return std::nullopt;
  }
  for (const std::string& t : taps) {
    const auto at = t.rfind('@');
    char* end = nullptr;
    const double when = at == std::string::npos ? -1 : std::strtod(t.c_str() + at + 1, &end);
    // The order matters: without an @, end is still null, and the first test stops before it is
    // dereferenced. Writing the last test as a negated comparison also refuses NaN, which "when <
    // 0" would let through.
    if (at == std::string::npos || at == 0 || end == t.c_str() + at + 1 || *end != '\0' ||
        !(when >= 0)) {
      message = "--tap needs NAME@SECONDS, got \"" + t + "\"";
      exitCode = 64;
      return std::nullopt;
    }
    o.taps.push_back({t.substr(0, at), when});
  }
  // A stable sort keeps taps with equal times in command-line order.
  std::stable_sort(o.taps.begin(), o.taps.end(),
                   [](const ScriptedTap& a, const ScriptedTap& b) { return a.at < b.at; });
  // Must come before the headless decision below, which reads autoplay: choosing a Career level
  // alone then also runs without a window, unless a screenshot is asked for.
  if (o.autoplayCareer >= 0) o.autoplay = true;
  o.secondsGiven = secs->count() > 0;
  o.seedGiven = seed->count() > 0;
  // The bot drives the headless loop, and the window only to take a screenshot of its play.
  if (o.autoplay && o.screenshot.empty()) o.headless = true;
  return o;
}

}  // namespace dc
