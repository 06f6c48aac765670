// HTTP GET and picture loading: the rules every platform shares, results handed to the main thread.
#include "engine/services/Http.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/render/Texture.h"
#include "engine/services/HttpTransport.h"
#include "engine/services/Log.h"
#include "engine/services/MainThreadQueue.h"

namespace dc {
namespace http_detail {

// Each byte outside printable ASCII becomes one '?', so "a", a line break and "b" show as "a?b"
// and stay on one line. Text longer than `max` is cut there and gains three dots.
std::string Printable(std::string_view text, std::size_t max) {
  std::string out;
  for (char c : text.substr(0, max)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (text.size() > max) out += "...";
  return out;
}

}  // namespace http_detail

namespace {

using http_detail::Printable;

struct HttpState {
  // Guards `inFlight` and `settings`; the count also changes on transport threads.
  std::mutex mutex;
  std::condition_variable idle;
  std::size_t inFlight = 0;
  HttpSettings settings;
};

HttpState& State() {
  // Never destroyed: a transfer finishing during exit may still touch it.
  static HttpState* state = new HttpState();
  return *state;
}

// `finish` runs on the transport's thread with the result and must only post to the main thread.
void Enqueue(std::string url, std::size_t maxBytes, std::function<void(HttpResult)> finish) {
  HttpState& state = State();
  http_detail::Transfer transfer;
  transfer.url = std::move(url);
  transfer.maxBytes = maxBytes;
  {
    std::lock_guard lock(state.mutex);
    transfer.settings = state.settings;
    // Counted before the transfer starts, because StartTransfer may run the callback before it
    // returns and that callback lowers the count. The settings were copied under the same lock, so
    // a later Configure does not reach this transfer.
    ++state.inFlight;
  }
  std::string shown = Printable(transfer.url);
  http_detail::StartTransfer(
      std::move(transfer),
      [shown = std::move(shown), finish = std::move(finish)](HttpResult result) mutable {
        if (!result.ok) {
          result.body.clear();
          LogWarning("Download of " + shown + " failed: " + Printable(result.error));
        }
        // The result is handed on before the count drops, so when WaitIdle sees zero, the finished
        // downloads have already posted theirs.
        finish(std::move(result));
        HttpState& state = State();
        {
          std::lock_guard lock(state.mutex);
          --state.inFlight;
        }
        state.idle.notify_all();
      });
}

}  // namespace

void Http::Get(std::string url, std::size_t maxBytes, std::function<void(HttpResult)> done) {
  Enqueue(std::move(url), maxBytes, [done = std::move(done)](HttpResult result) mutable {
    MainThreadQueue::Post([done = std::move(done), result = std::move(result)]() mutable {
      if (done) done(std::move(result));
    });
  });
}

void Http::Configure(HttpSettings settings) {
  HttpState& state = State();
  std::lock_guard lock(state.mutex);
  // Zero and negative values become 1 ms: libcurl reads a connect timeout of 0 as its own long
  // default, not as giving up at once.
  settings.connectTimeoutMs = std::max(1, settings.connectTimeoutMs);
  settings.totalTimeoutMs = std::max(1, settings.totalTimeoutMs);
  state.settings = std::move(settings);
}

HttpSettings Http::Settings() {
  HttpState& state = State();
  std::lock_guard lock(state.mutex);
  return state.settings;
}

std::size_t Http::InFlight() {
  HttpState& state = State();
  std::lock_guard lock(state.mutex);
  return state.inFlight;
}

bool Http::WaitIdle(int timeoutMs) {
  HttpState& state = State();
  std::unique_lock lock(state.mutex);
  // Waiting releases the mutex, which lets finishing transfers lower the count. With nothing in
  // flight this returns true at once.
  return state.idle.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return state.inFlight == 0; });
}

// Width times height from a PNG header, or -1 when the bytes are too short to hold one (the
// decoder then refuses them).
static long long PngPixels(const std::string& body) {
  // 24 bytes reach to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk type,
  // then width at 16 and height at 20, both big-endian. Bytes 00 00 03 20 read as 800.
  if (body.size() < 24) return -1;
  auto be32 = [&](std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(body.data()) + at;
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
  };
  return static_cast<long long>(be32(16)) * static_cast<long long>(be32(20));
}

void ImageDownloader::Load(std::string url, Ref<Image> target, std::function<void(bool)> done,
                           PictureLimits limits) {
  // A copy, because the callback also needs `url` for the decoder and the log.
  std::string address = url;
  Enqueue(std::move(address), Http::kPictureCap, [url, target, done = std::move(done), limits](
                                                      HttpResult result) mutable {
    std::shared_ptr<Texture> texture;
    if (result.ok) {
      static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
      std::string why;
      // The size test comes first so that memcmp never reads past a short body.
      if (result.body.size() < sizeof kSignature ||
          std::memcmp(result.body.data(), kSignature, sizeof kSignature) != 0) {
        why = "not a PNG picture";
      } else if (const long long pixels = PngPixels(result.body); pixels > limits.maxPixels) {
        // The default cap is 4096 * 4096 = 16777216: a 5000 by 4000 header gives 20000000 and is
        // refused, while exactly 16777216 passes.
        why = std::to_string(pixels) + " pixels, over the cap of " +
              std::to_string(limits.maxPixels);
      } else {
        auto bytes =
            std::span(reinterpret_cast<const uint8_t*>(result.body.data()), result.body.size());
        // Decoding runs in the transport's callback, which leaves the main thread only the
        // assignment below.
        texture = Texture::DecodePng(bytes, url, &why);
        if (!texture && why.empty()) why = "the picture could not be decoded";
      }
      if (!texture) LogWarning("Picture " + Printable(url) + " refused: " + Printable(why));
    }
    MainThreadQueue::Post([target, texture = std::move(texture), done = std::move(done)] {
      if (texture) {
        // Looked up only now, on the main thread, since the image may have gone meanwhile. `done`
        // reports the decoding, so it gets true even then.
        if (Image* image = target.Get()) image->sprite = texture;
      }
      if (done) done(texture != nullptr);
    });
  });
}

}  // namespace dc
