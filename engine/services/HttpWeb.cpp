// The browser's stand-in for the downloads until the fetch back-end lands: every download fails.
#ifdef __EMSCRIPTEN__
#include <mutex>
#include <utility>

#include "engine/render/Texture.h"
#include "engine/services/Http.h"
#include "engine/services/Log.h"
#include "engine/services/MainThreadQueue.h"

namespace dc {
namespace {

std::mutex& SettingsMutex() {
  static std::mutex* mutex = new std::mutex();
  return *mutex;
}

HttpSettings& CurrentSettings() {
  static HttpSettings* settings = new HttpSettings();
  return *settings;
}

// The failure reaches the caller on the main thread, a frame later, as a real one would.
void Fail(const std::string& url, std::function<void(HttpResult)> done) {
  LogWarning("Download of " + url.substr(0, 200) + " failed: downloads are not built for the browser yet");
  MainThreadQueue::Post([done = std::move(done)]() mutable {
    HttpResult result;
    result.error = "downloads are not built for the browser yet";
    if (done) done(std::move(result));
  });
}

}  // namespace

void Http::Get(std::string url, std::size_t, std::function<void(HttpResult)> done) {
  Fail(url, std::move(done));
}

void Http::Configure(HttpSettings settings) {
  std::lock_guard lock(SettingsMutex());
  CurrentSettings() = std::move(settings);
}

HttpSettings Http::Settings() {
  std::lock_guard lock(SettingsMutex());
  return CurrentSettings();
}

std::size_t Http::InFlight() { return 0; }

bool Http::WaitIdle(int) { return true; }

void ImageDownloader::Load(std::string url, Ref<Image>, std::function<void(bool)> done) {
  Fail(url, [done = std::move(done)](HttpResult) {
    if (done) done(false);
  });
}

}  // namespace dc
#endif  // __EMSCRIPTEN__
