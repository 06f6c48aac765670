// HTTP GET and picture loading over libcurl on worker threads, results handed to the main thread.
#include "engine/services/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/render/Texture.h"
#include "engine/services/Log.h"
#include "engine/services/MainThreadQueue.h"

namespace dc {
namespace {

constexpr int kWorkers = 2;

struct Job {
  std::string url;
  std::size_t maxBytes = 0;
  HttpSettings settings;
  // Runs on the worker with the finished result; must only post to the main thread.
  std::function<void(HttpResult)> finish;
};

struct HttpState {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<Job> jobs;
  std::size_t inFlight = 0;
  int workers = 0;
  HttpSettings settings;
};

HttpState& State() {
  // Never destroyed: a worker finishing during exit may still touch it.
  static HttpState* state = new HttpState();
  return *state;
}

// Addresses and reasons from the network go into log lines: keep them on one printable line.
std::string Printable(std::string_view text, std::size_t max = 200) {
  std::string out;
  for (char c : text.substr(0, max)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (text.size() > max) out += "...";
  return out;
}

struct UrlParts {
  std::string scheme, host, port;
};

bool ParseUrl(const std::string& url, UrlParts& parts) {
  CURLU* u = curl_url();
  if (!u) return false;
  bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
  auto take = [&](CURLUPart part, std::string& out, unsigned flags) {
    char* value = nullptr;
    if (curl_url_get(u, part, &value, flags) != CURLUE_OK) return false;
    out = value;
    curl_free(value);
    return true;
  };
  ok = ok && take(CURLUPART_SCHEME, parts.scheme, 0) && take(CURLUPART_HOST, parts.host, 0) &&
       take(CURLUPART_PORT, parts.port, CURLU_DEFAULT_PORT);
  curl_url_cleanup(u);
  std::transform(parts.host.begin(), parts.host.end(), parts.host.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ok;
}

bool IsLoopbackHost(const std::string& host) {
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

struct Sink {
  std::string body;
  std::size_t cap = 0;
  bool over = false;
};

size_t Receive(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  size_t n = size * count;
  if (sink->body.size() + n > sink->cap) {
    sink->over = true;
    return 0;  // makes curl stop at once with a write error
  }
  sink->body.append(data, n);
  return n;
}

HttpResult Fetch(const Job& job) {
  HttpResult result;
  UrlParts first;
  if (!ParseUrl(job.url, first)) {
    result.error = "not a valid address";
    return result;
  }
  bool plainAllowed = job.settings.allowLoopbackHttp && IsLoopbackHost(first.host);
  if (first.scheme != "https" && !(first.scheme == "http" && plainAllowed)) {
    result.error = "only https addresses are downloaded";
    return result;
  }

  CURL* curl = curl_easy_init();
  if (!curl) {
    result.error = "could not start a transfer";
    return result;
  }
  auto started = std::chrono::steady_clock::now();
  std::string url = job.url;
  Sink sink;
  sink.cap = job.maxBytes;
  char errorText[CURL_ERROR_SIZE];

  for (int hop = 0;; ++hop) {
    long elapsed = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - started)
                                         .count());
    long remaining = job.settings.totalTimeoutMs - elapsed;
    if (remaining <= 0) {
      result.error = "timed out";
      break;
    }
    curl_easy_reset(curl);
    sink.body.clear();
    sink.over = false;
    errorText[0] = '\0';
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR,
                     plainAllowed && hop == 0 ? "http,https" : "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);  // redirects are checked and followed below
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     std::min<long>(job.settings.connectTimeoutMs, remaining));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, remaining);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!job.settings.caFile.empty())
      curl_easy_setopt(curl, CURLOPT_CAINFO, job.settings.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "deltacroc");

    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    result.status = status;
    if (sink.over || rc == CURLE_FILESIZE_EXCEEDED) {
      result.error = "the answer is larger than " + std::to_string(job.maxBytes) + " bytes";
      break;
    }
    if (rc != CURLE_OK) {
      result.error = errorText[0] ? errorText : curl_easy_strerror(rc);
      break;
    }
    if (status >= 300 && status < 400) {
      char* location = nullptr;
      curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
      if (!location) {
        result.error = "redirect without a target";
        break;
      }
      std::string target = location;
      if (hop >= Http::kMaxRedirects) {
        result.error = "more than " + std::to_string(Http::kMaxRedirects) + " redirects";
        break;
      }
      UrlParts next;
      if (!ParseUrl(target, next) || next.scheme != "https" || next.host != first.host ||
          next.port != first.port) {
        result.error = "refused a redirect to " + Printable(target);
        break;
      }
      url = target;
      continue;
    }
    if (status < 200 || status >= 300) {
      result.error = "HTTP status " + std::to_string(status);
      break;
    }
    result.ok = true;
    result.body = std::move(sink.body);
    break;
  }
  curl_easy_cleanup(curl);
  return result;
}

void WorkerLoop() {
  HttpState& state = State();
  for (;;) {
    Job job;
    {
      std::unique_lock lock(state.mutex);
      state.wake.wait(lock, [&] { return !state.jobs.empty(); });
      job = std::move(state.jobs.front());
      state.jobs.pop_front();
    }
    HttpResult result;
    try {
      result = Fetch(job);
    } catch (const std::exception& e) {
      result = HttpResult{};
      result.error = e.what();
    }
    if (!result.ok) {
      result.body.clear();
      LogWarning("Download of " + Printable(job.url) + " failed: " + Printable(result.error));
    }
    job.finish(std::move(result));
    {
      std::lock_guard lock(state.mutex);
      --state.inFlight;
    }
    state.idle.notify_all();
  }
}

void Enqueue(Job job) {
  static std::once_flag curlReady;
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  HttpState& state = State();
  bool noWorker = false;
  {
    std::lock_guard lock(state.mutex);
    job.settings = state.settings;
    state.jobs.push_back(std::move(job));
    ++state.inFlight;
    // Workers live for the run, idle on the condition variable; none is joined at exit.
    if (state.workers < kWorkers && static_cast<std::size_t>(state.workers) < state.inFlight) {
      try {
        std::thread(WorkerLoop).detach();
        ++state.workers;
      } catch (const std::system_error& e) {
        LogError(std::string("Could not start a download thread: ") + e.what());
        noWorker = state.workers == 0;
      }
    }
    if (noWorker) {
      // Nobody will ever run the queue: fail what waits in it rather than leave it hanging.
      while (!state.jobs.empty()) {
        Job failed = std::move(state.jobs.front());
        state.jobs.pop_front();
        --state.inFlight;
        HttpResult result;
        result.error = "no download thread";
        failed.finish(std::move(result));
      }
    }
  }
  state.wake.notify_one();
}

}  // namespace

void Http::Get(std::string url, std::size_t maxBytes, std::function<void(HttpResult)> done) {
  Job job;
  job.url = std::move(url);
  job.maxBytes = maxBytes;
  job.finish = [done = std::move(done)](HttpResult result) mutable {
    MainThreadQueue::Post([done = std::move(done), result = std::move(result)]() mutable {
      if (done) done(std::move(result));
    });
  };
  Enqueue(std::move(job));
}

void Http::Configure(HttpSettings settings) {
  HttpState& state = State();
  std::lock_guard lock(state.mutex);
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
  return state.idle.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return state.inFlight == 0; });
}

// Width times height from a PNG header, or -1 when the bytes are too short to hold one (the
// decoder then refuses them).
static long long PngPixels(const std::string& body) {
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
  Job job;
  job.url = url;
  job.maxBytes = Http::kPictureCap;
  job.finish = [url, target, done = std::move(done), limits](HttpResult result) mutable {
    std::shared_ptr<Texture> texture;
    if (result.ok) {
      static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
      std::string why;
      if (result.body.size() < sizeof kSignature ||
          std::memcmp(result.body.data(), kSignature, sizeof kSignature) != 0) {
        why = "not a PNG picture";
      } else if (const long long pixels = PngPixels(result.body); pixels > limits.maxPixels) {
        why = std::to_string(pixels) + " pixels, over the cap of " +
              std::to_string(limits.maxPixels);
      } else {
        auto bytes =
            std::span(reinterpret_cast<const uint8_t*>(result.body.data()), result.body.size());
        texture = Texture::DecodePng(bytes, url, &why);
        if (!texture && why.empty()) why = "the picture could not be decoded";
      }
      if (!texture) LogWarning("Picture " + Printable(url) + " refused: " + Printable(why));
    }
    MainThreadQueue::Post([target, texture = std::move(texture), done = std::move(done)] {
      if (texture) {
        if (Image* image = target.Get()) image->sprite = texture;
      }
      if (done) done(texture != nullptr);
    });
  };
  Enqueue(std::move(job));
}

}  // namespace dc
