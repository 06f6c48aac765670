// Platform services: data folder, quit requests, opening allow-listed addresses.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dc {

/// The device family the game believes it runs on.
enum class RuntimePlatform { Android, IPhonePlayer, Other };

/// Facts about the running device and the operations that leave the game: opening an address,
/// quitting, the wall clock and the data folder. Main thread only.
class Platform {
 public:
  /// The running platform; Other until set.
  static RuntimePlatform GetRuntimePlatform();
  /// Overrides the running platform (tests and the runner pretend to be a phone).
  static void SetRuntimePlatform(RuntimePlatform platform);

  /// The application's store identifier; "com.deltacroc.game" until set.
  static const std::string& ApplicationIdentifier();
  /// Overrides the application identifier.
  static void SetApplicationIdentifier(std::string identifier);

  /// Current time as whole Unix seconds (UTC), from the clock set with SetClock if any.
  static std::int64_t UnixTime();
  /// Replaces the clock (tests use a fake one); an empty function restores the system clock.
  static void SetClock(std::function<std::int64_t()> clock);

  /// Asks the application loop to end; never exits the process itself.
  static void Quit();
  /// True once Quit was called (until ClearQuitRequest).
  static bool QuitRequested();
  /// Forgets a quit request (tests, and a runner that keeps going).
  static void ClearQuitRequest();

  /// Opens a web or store address with the desktop's opener. Only https, http, itms-apps and
  /// market addresses of printable ASCII without spaces are accepted; anything else is refused
  /// with a log line. Returns whether the opener accepted it. Never goes through a shell.
  static bool OpenURL(std::string_view url);
  /// True when OpenURL would hand url to the opener.
  static bool IsOpenableUrl(std::string_view url);
  /// Replaces the opener (tests record, the headless runner traces); an empty function
  /// restores the real one (posix_spawnp of xdg-open with the address as its only argument).
  static void SetUrlOpener(std::function<bool(std::string_view)> opener);
  /// Every address that passed the checks and was handed to an opener, oldest first.
  static const std::vector<std::string>& OpenedUrls();
  /// Empties OpenedUrls.
  static void ClearOpenedUrls();

  /// Folder for the player's data: the one set with SetDataDir, else $XDG_DATA_HOME/deltacroc,
  /// else ~/.local/share/deltacroc. Created on first use (a failure is logged once per folder).
  static const std::filesystem::path& DataDir();
  /// Overrides the data folder (--data-dir, tests); an empty path restores the default.
  static void SetDataDir(std::filesystem::path path);
};

}  // namespace dc
