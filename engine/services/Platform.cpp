// Platform services: data folder, quit requests, opening allow-listed addresses.
#include "engine/services/Platform.h"

#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/em_asm.h>
// EM_ASM names its arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include "engine/services/BrowserStorage.h"
#include "engine/services/Log.h"

// Keeps the platform state in one process-wide record behind State(): identity, clock, quit flag,
// address opener and data folder. The clock, opener and folder can be replaced, and an empty
// replacement brings the built-in behaviour back. OpenURL passes an address through IsOpenableUrl,
// records it, then hands it to the replacement opener or to SpawnOpener. DataDir settles its
// folder on first use and keeps it until SetDataDir. Nothing here locks the record, so calls from
// several threads need ordering from outside.
extern char** environ;

namespace dc {
namespace {

struct PlatformState {
  RuntimePlatform platform = RuntimePlatform::Other;
  std::string applicationIdentifier = "com.deltacroc.game";
  std::function<std::int64_t()> clock;
  bool quitRequested = false;
  std::function<bool(std::string_view)> urlOpener;
  std::vector<std::string> openedUrls;
  std::filesystem::path dataDirOverride;
  std::filesystem::path dataDir;
  bool dataDirReady = false;
};

PlatformState& State() {
  // Never destroyed: stores flushed from static destructors still ask for the time.
  static PlatformState* state = new PlatformState();
  return *state;
}

std::filesystem::path DefaultDataDir() {
#ifdef __EMSCRIPTEN__
  // The page keeps only what lies under its persistent mount across reloads.
  return std::filesystem::path(BrowserStorage::kMountPoint) / "deltacroc";
#endif
  // Relative values are invalid for XDG variables and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    return std::filesystem::path(xdg) / "deltacroc";
  }
  std::filesystem::path home;
  if (const char* h = std::getenv("HOME"); h && h[0] == '/') {
    home = h;
  } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
    home = pw->pw_dir;
  } else {
    home = std::filesystem::temp_directory_path();
  }
  return home / ".local" / "share" / "deltacroc";
}

#ifdef __EMSCRIPTEN__
// The browser has no processes to start: the address opens in a new tab that cannot reach back
// into the game's page. A blocked pop-up is not reported by the browser, so this says yes.
bool SpawnOpener(std::string_view url) {
  std::string address(url);
  MAIN_THREAD_EM_ASM(
      {
        if (typeof window !== "undefined") window.open(UTF8ToString($0), "_blank", "noopener");
      },
      address.c_str());
  return true;
}
#else
bool SpawnOpener(std::string_view url) {
  std::string program = "xdg-open";
  std::string argument(url);
  std::array<char*, 3> argv = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    LogWarning("Could not open address: starting xdg-open failed (" +
               std::string(std::strerror(rc)) + ")");
    return false;
  }
  // The opener may stay up for a while; reap it off the main thread so no zombie is left.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}
#endif

// scheme must be given in lower case, as only the letters of url are folded. The colon test makes
// the match exact: "http" fails on an https address because position 4 holds 's'.
bool HasScheme(std::string_view url, std::string_view scheme) {
  if (url.size() <= scheme.size() || url[scheme.size()] != ':') return false;
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    char c = url[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != scheme[i]) return false;
  }
  return true;
}

}  // namespace

RuntimePlatform Platform::GetRuntimePlatform() { return State().platform; }
void Platform::SetRuntimePlatform(RuntimePlatform platform) { State().platform = platform; }

const std::string& Platform::ApplicationIdentifier() { return State().applicationIdentifier; }
void Platform::SetApplicationIdentifier(std::string identifier) {
  State().applicationIdentifier = std::move(identifier);
}

std::int64_t Platform::UnixTime() {
  if (const auto& clock = State().clock) return clock();
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}
void Platform::SetClock(std::function<std::int64_t()> clock) { State().clock = std::move(clock); }

void Platform::Quit() { State().quitRequested = true; }
bool Platform::QuitRequested() { return State().quitRequested; }
void Platform::ClearQuitRequest() { State().quitRequested = false; }

bool Platform::IsOpenableUrl(std::string_view url) {
  // Printable ASCII only: no spaces, no control characters, nothing an opener could split on.
  for (char c : url) {
    auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F) return false;
  }
  for (std::string_view scheme : {"https", "http"}) {
    // A web address needs a host after the slashes.
    if (HasScheme(url, scheme)) {
      std::string_view rest = url.substr(scheme.size() + 1);
      // rest starts after the colon: "//a" passes with 3 characters, while "//" is too short and
      // "///x" has no host.
      return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
    }
  }
  for (std::string_view scheme : {"itms-apps", "market"}) {
    // At least one character must follow the colon, so "market:" is refused and "market:x" passes.
    if (HasScheme(url, scheme)) return url.size() > scheme.size() + 1;
  }
  return false;
}

bool Platform::OpenURL(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    std::string shown;
    // The refused text may hold control characters; keep the log line one line.
    for (char c : url.substr(0, 200)) {
      auto byte = static_cast<unsigned char>(c);
      shown += (byte < 0x20 || byte == 0x7F) ? '?' : c;
    }
    LogWarning("Refused to open address '" + shown +
               "': only https, http, itms-apps and market addresses without spaces are opened");
    return false;
  }
  PlatformState& state = State();
  // Recorded before the attempt, so the list also holds addresses whose opener failed, but no
  // refused ones.
  state.openedUrls.emplace_back(url);
  if (state.urlOpener) return state.urlOpener(url);
  return SpawnOpener(url);
}

void Platform::SetUrlOpener(std::function<bool(std::string_view)> opener) {
  State().urlOpener = std::move(opener);
}
const std::vector<std::string>& Platform::OpenedUrls() { return State().openedUrls; }
void Platform::ClearOpenedUrls() { State().openedUrls.clear(); }

const std::filesystem::path& Platform::DataDir() {
  PlatformState& state = State();
  if (!state.dataDirReady) {
    state.dataDir = state.dataDirOverride.empty() ? DefaultDataDir() : state.dataDirOverride;
    std::error_code error;
    std::filesystem::create_directories(state.dataDir, error);
    if (error) {
      LogWarning("Could not create the data folder '" + state.dataDir.string() +
                 "': " + error.message());
    }
    // Set even after a failed creation, so the warning comes once and later calls return the same
    // path without retrying.
    state.dataDirReady = true;
  }
  return state.dataDir;
}

// Creates nothing yet; the next DataDir call does, and it also changes the path seen through
// references handed out earlier.
void Platform::SetDataDir(std::filesystem::path path) {
  PlatformState& state = State();
  state.dataDirOverride = std::move(path);
  state.dataDirReady = false;
}

}  // namespace dc
