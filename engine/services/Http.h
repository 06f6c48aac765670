// Downloads over HTTPS on worker threads: text bodies and pictures for the interface.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace dc {

/// What a download brought back. On failure `body` is empty and `error` says why.
struct HttpResult {
  bool ok = false;
  long status = 0;  ///< the last HTTP status seen (0 when no answer came)
  std::string body;
  std::string error;
};

/// Settings of every download; tests shorten the timeouts, allow plain http to the loopback
/// address and trust their own certificate.
struct HttpSettings {
  int connectTimeoutMs = 5000;  ///< giving up on a connection that is not made in time
  int totalTimeoutMs = 15000;   ///< the whole download, redirects included
  /// Plain http is refused unless this is set, and even then only to 127.0.0.1, ::1 and
  /// localhost, and never as a redirect target.
  bool allowLoopbackHttp = false;
  /// A PEM file of certificate authorities used instead of the system's when not empty.
  std::string caFile;
};

/// HTTP GET over libcurl. Only https (see HttpSettings for the loopback exception), at most
/// kMaxRedirects redirects and only to https on the same host and port, the size cap enforced
/// while receiving, nothing written to disk. Every result is handed to the main thread through
/// MainThreadQueue; a failure of any kind is one log line and a failed result.
class Http {
 public:
  /// Largest settings file, list file and picture in bytes.
  static constexpr std::size_t kSettingsCap = 1024;
  static constexpr std::size_t kListCap = 64 * 1024;
  static constexpr std::size_t kPictureCap = 1024 * 1024;
  /// Redirects followed before a download fails.
  static constexpr int kMaxRedirects = 3;

  /// Main thread: starts a GET of `url` whose body may not exceed `maxBytes`; returns at once.
  /// `done` runs later on the main thread (inside a frame's MainThreadQueue::Drain).
  static void Get(std::string url, std::size_t maxBytes, std::function<void(HttpResult)> done);

  /// Replaces the settings used by downloads started from now on.
  static void Configure(HttpSettings settings);
  /// The settings in use.
  static HttpSettings Settings();

  /// Downloads queued or running (any thread).
  static std::size_t InFlight();
  /// Tests only (never the game's main thread): waits up to `timeoutMs` until nothing is in
  /// flight; true when idle. Results still wait in MainThreadQueue.
  static bool WaitIdle(int timeoutMs);
};

/// Limits a picture must keep besides Http::kPictureCap and the texture limits.
struct PictureLimits {
  /// Most pixels (width times height) a picture may have; checked in its header before it is
  /// decoded, so a small file of a huge picture costs no memory.
  long long maxPixels = 4096LL * 4096LL;
};

/// Loads a PNG picture from an address into an interface image. The image gets the picture
/// only once it has arrived and decoded whole (within Http::kPictureCap, `limits` and the
/// texture limits); anything else leaves it untouched. Main thread only.
class ImageDownloader {
 public:
  /// Starts loading `url` into `target`; `done(ok)` runs later on the main thread, also when
  /// the image is gone by then (it is simply not touched).
  static void Load(std::string url, Ref<Image> target, std::function<void(bool ok)> done,
                   PictureLimits limits = {});
};

}  // namespace dc
