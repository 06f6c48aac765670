// Downloads over libcurl on worker threads: the desktop's transport behind Http.
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/services/HttpAddress.h"
#include "engine/services/HttpTransport.h"
#include "engine/services/Log.h"

namespace dc::http_detail {
namespace {

// Upper bound on downloads running at once; further jobs wait in the queue.
constexpr int kWorkers = 2;

struct Job {
  Transfer transfer;
  // Runs on the worker with the finished result.
  std::function<void(HttpResult)> done;
};

struct CurlState {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  // Threads started so far. It never goes down, since WorkerLoop does not return.
  int workers = 0;
  // Still includes a job that a worker has taken off `jobs`, so StartTransfer can tell whether the
  // existing threads are enough.
  std::size_t queuedOrRunning = 0;
};

CurlState& State() {
  // Never destroyed: a worker finishing during exit may still touch it.
  static CurlState* state = new CurlState();
  return *state;
}

struct UrlParts {
  std::string scheme, host, port;
};

// Uses libcurl's own parser, so the checks in Fetch read an address as the transfer will. The
// default port is filled in: an https address without a port equals one that names 443. On false,
// `parts` may be half filled.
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
  // Hosts are later compared exactly, by IsLoopbackHost and against redirect targets, so case is
  // removed here.
  std::transform(parts.host.begin(), parts.host.end(), parts.host.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ok;
}

struct Sink {
  std::string body;
  std::size_t cap = 0;
  bool over = false;
};

size_t Receive(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  size_t n = size * count;
  // A body of exactly `cap` bytes passes: with a cap of 1024 and 1000 bytes held, a chunk of 24
  // fits and one of 25 sets `over`.
  if (sink->body.size() + n > sink->cap) {
    sink->over = true;
    return 0;  // makes curl stop at once with a write error
  }
  sink->body.append(data, n);
  return n;
}

// Makes one request per pass of the loop and follows redirects by hand, so that each target is
// checked before it is contacted. The body is filled in only on success.
HttpResult Fetch(const Transfer& job) {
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
    // All hops share one time budget: with 12000 of 15000 ms used, the next hop gets 3000, and a
    // connect timeout of 5000 shrinks to 3000 too. Zero must not reach curl, where it means no
    // limit.
    long remaining = job.settings.totalTimeoutMs - elapsed;
    if (remaining <= 0) {
      result.error = "timed out";
      break;
    }
    // Drops the previous hop's options but keeps live connections, which a redirect to the same
    // host may reuse. Everything needed is therefore set again below.
    curl_easy_reset(curl);
    sink.body.clear();
    sink.over = false;
    errorText[0] = '\0';
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Only the first request may use plain http; a redirect must lead to https, even from a
    // loopback host.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR,
                     plainAllowed && hop == 0 ? "http,https" : "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);  // redirects are checked and followed below
    // Keeps curl from using signals for timeouts, which do not mix with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     std::min<long>(job.settings.connectTimeoutMs, remaining));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, remaining);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!job.settings.caFile.empty())
      curl_easy_setopt(curl, CURLOPT_CAINFO, job.settings.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // Stops early when the server announces too great a length; Receive catches answers that
    // announce none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "deltacroc");

    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    result.status = status;
    // Tested before `rc`, because a stop by Receive comes back as a mere write error.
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
      // `hop` starts at 0, so with a limit of 3 the first three requests may redirect and the
      // fourth must bring the answer.
      if (hop >= Http::kMaxRedirects) {
        result.error = "more than " + std::to_string(Http::kMaxRedirects) + " redirects";
        break;
      }
      // Plain http on localhost port 8080 may move to https on port 8080, but not to https without
      // a port, which counts as 443.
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
  CurlState& state = State();
  for (;;) {
    Job job;
    {
      std::unique_lock lock(state.mutex);
      // The predicate also finds jobs queued while this worker was busy and missed the
      // notification.
      state.wake.wait(lock, [&] { return !state.jobs.empty(); });
      job = std::move(state.jobs.front());
      state.jobs.pop_front();
    }
    HttpResult result;
    // An exception escaping the thread would end the program; a standard one from Fetch becomes a
    // failed result instead.
    try {
      result = Fetch(job.transfer);
    } catch (const std::exception& e) {
      result = HttpResult{};
      result.error = e.what();
    }
    // Called without the lock; the job counts as running until this returns.
    job.done(std::move(result));
    {
      std::lock_guard lock(state.mutex);
      --state.queuedOrRunning;
    }
  }
}

}  // namespace

void StartTransfer(Transfer transfer, std::function<void(HttpResult)> done) {
  static std::once_flag curlReady;
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CurlState& state = State();
  bool noWorker = false;
  {
    std::lock_guard lock(state.mutex);
    state.jobs.push_back(Job{std::move(transfer), std::move(done)});
    // Counted before the test below: a first job starts one thread, and a second job starts
    // another only while the first is unfinished.
    ++state.queuedOrRunning;
    // Workers live for the run, idle on the condition variable; none is joined at exit.
    if (state.workers < kWorkers &&
        static_cast<std::size_t>(state.workers) < state.queuedOrRunning) {
      try {
        std::thread(WorkerLoop).detach();
        ++state.workers;
      } catch (const std::system_error& e) {
        LogError(std::string("Could not start a download thread: ") + e.what());
        // If one thread already runs, it will work through the queue alone, so only zero workers
        // is fatal.
        noWorker = state.workers == 0;
      }
    }
    if (noWorker) {
      // Nobody will ever run the queue: fail what waits in it rather than leave it hanging.
      while (!state.jobs.empty()) {
        Job failed = std::move(state.jobs.front());
        state.jobs.pop_front();
        --state.queuedOrRunning;
        HttpResult result;
        result.error = "no download thread";
        // Runs on the caller's thread with the mutex held, so `done` must not start another
        // transfer.
        failed.done(std::move(result));
      }
    }
  }
  state.wake.notify_one();
}

}  // namespace dc::http_detail
#endif  // !__EMSCRIPTEN__
