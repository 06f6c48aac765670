// A page of the platform services alone (store, downloads, opened addresses) for the browser tests.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/FileStore.h"
#include "engine/services/Http.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/Platform.h"

namespace {

std::unique_ptr<dc::FileStore> store;
std::optional<dc::HttpResult> download;
std::string answer;

std::string Json(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) < 0x20) {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", c);
      out += code;
      continue;
    }
    out += c;
  }
  return out + "\"";
}

}  // namespace

extern "C" {

/// Opens the store in the default data folder; returns where its values came from (0 empty,
/// 1 main file, 2 backup).
EMSCRIPTEN_KEEPALIVE int probe_open() {
  store = std::make_unique<dc::FileStore>(dc::Platform::DataDir() / "prefs.dat");
  return static_cast<int>(store->LoadedFrom());
}

/// The int stored under key, or -1.
EMSCRIPTEN_KEEPALIVE int probe_get_int(const char* key) {
  const auto& values = store->Values();
  auto it = values.find(key);
  if (it == values.end()) return -1;
  const auto* value = std::get_if<std::int32_t>(&it->second);
  return value ? *value : -1;
}

/// Stores value under key and saves (the writer thread writes it shortly after).
EMSCRIPTEN_KEEPALIVE void probe_set_int(const char* key, int value) {
  store->Set(key, value);
  store->Save();
}

/// Completed file writes of the store.
EMSCRIPTEN_KEEPALIVE int probe_writes() { return static_cast<int>(store->WriteCount()); }

/// Starts a download; allowLoopback lets plain http reach this machine.
EMSCRIPTEN_KEEPALIVE void probe_download(const char* url, int cap, int allowLoopback,
                                         int timeoutMs) {
  dc::HttpSettings settings = dc::Http::Settings();
  settings.allowLoopbackHttp = allowLoopback != 0;
  settings.totalTimeoutMs = timeoutMs;
  dc::Http::Configure(settings);
  download.reset();
  dc::Http::Get(url, static_cast<std::size_t>(cap),
                [](dc::HttpResult result) { download = std::move(result); });
}

/// Runs the main-thread queue once; the download's result as JSON once it is back, else "".
EMSCRIPTEN_KEEPALIVE const char* probe_poll() {
  dc::MainThreadQueue::Drain();
  answer.clear();
  if (download) {
    answer = "{\"ok\":" + std::string(download->ok ? "true" : "false") +
             ",\"status\":" + std::to_string(download->status) + ",\"body\":" +
             Json(download->body) + ",\"error\":" + Json(download->error) + "}";
  }
  return answer.c_str();
}

/// Opens an address as the game does; 1 when it was handed to the browser.
EMSCRIPTEN_KEEPALIVE int probe_open_url(const char* url) { return dc::Platform::OpenURL(url); }
}

int main() {
  // The page stays up for the test to call in.
  emscripten_exit_with_live_runtime();
}
