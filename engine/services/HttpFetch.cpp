// Downloads over the browser's fetch (emscripten_fetch): the web page's transport behind Http.
#ifdef __EMSCRIPTEN__
#include <emscripten/em_asm.h>
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>
#include <emscripten/threading.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "engine/services/HttpAddress.h"
#include "engine/services/HttpTransport.h"

// EM_ASM names its arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace dc::http_detail {
namespace {

// The browser follows redirects itself (up to its own limit) and refuses https-to-http ones as
// mixed content; what it cannot know is our host rule, checked on the address the answer came
// from. It also has no connect timeout of its own: the total timeout covers the connection.
struct Pending {
  Transfer transfer;
  std::function<void(HttpResult)> done;
  double startedMs = 0;
  bool finished = false;  // the result went out; later callbacks of this transfer are ignored
};

// The address the answer came from, after the browser's redirects; empty when unknown or too
// long to be one of ours.
std::string ResponseUrl(const emscripten_fetch_t* fetch) {
  char buffer[2048];
  const int ok = EM_ASM_INT(
      {
        var xhr = Fetch.xhrs[$0 - 1];
        var url = xhr ? xhr.responseURL : "";
        if (!url || lengthBytesUTF8(url) >= $2) return 0;
        stringToUTF8(url, $1, $2);
        return 1;
      },
      fetch->id, buffer, static_cast<int>(sizeof buffer));
  return ok ? std::string(buffer) : std::string();
}

// Stops the browser's request for good: emscripten_fetch_close alone forgets the request but
// lets it run on into memory that has been freed.
void StopRequest(const emscripten_fetch_t* fetch) {
  EM_ASM(
      {
        var xhr = Fetch.xhrs[$0 - 1];
        if (!xhr) return;
        xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
        xhr.abort();
      },
      fetch->id);
}

std::string OverCap(std::size_t cap) {
  return "the answer is larger than " + std::to_string(cap) + " bytes";
}

// Hands the result out once and releases the transfer. `running` is true while the browser is
// still receiving, which then has to be stopped first.
void Finish(emscripten_fetch_t* fetch, HttpResult result, bool running) {
  auto* pending = static_cast<Pending*>(fetch->userData);
  pending->finished = true;
  pending->done(std::move(result));
  if (running) StopRequest(fetch);
  // On a transfer still running this calls OnError once more, which sees `finished`.
  emscripten_fetch_close(fetch);
  delete pending;
}

void OnSuccess(emscripten_fetch_t* fetch) {
  auto* pending = static_cast<Pending*>(fetch->userData);
  if (pending->finished) return;
  HttpResult result;
  result.status = fetch->status;
  const std::string final = ResponseUrl(fetch);
  if (fetch->numBytes > pending->transfer.maxBytes) {
    result.error = OverCap(pending->transfer.maxBytes);
  } else if (std::string why = final.empty() ? "the answer's address is unknown"
                                             : CheckFinalAddress(pending->transfer.url, final);
             !why.empty()) {
    result.error = std::move(why);
  } else {
    result.ok = true;
    result.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  }
  Finish(fetch, std::move(result), false);
}

void OnError(emscripten_fetch_t* fetch) {
  auto* pending = static_cast<Pending*>(fetch->userData);
  if (pending->finished) return;
  HttpResult result;
  const unsigned status = fetch->status;
  if (status >= 100 && status < 600) {
    result.status = status;
    result.error = "HTTP status " + std::to_string(status);
  } else if (emscripten_get_now() - pending->startedMs >= pending->transfer.settings.totalTimeoutMs) {
    result.error = "timed out";
  } else {
    // The browser says no more: no connection, a refused certificate or a cross-origin answer
    // the page may not read all look the same from here.
    result.error = "the browser could not fetch it (network, certificate or cross-origin refusal)";
  }
  Finish(fetch, std::move(result), false);
}

void OnProgress(emscripten_fetch_t* fetch) {
  auto* pending = static_cast<Pending*>(fetch->userData);
  if (pending->finished) return;
  // Without streaming the bytes so far are dataOffset; totalBytes is the announced length.
  const std::uint64_t received = fetch->dataOffset + fetch->numBytes;
  const std::size_t cap = pending->transfer.maxBytes;
  if (received > cap || fetch->totalBytes > cap) {
    HttpResult result;
    result.status = fetch->status;
    result.error = OverCap(cap);
    Finish(fetch, std::move(result), true);
  }
}

void Begin(void* arg) {
  auto* pending = static_cast<Pending*>(arg);
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  // Straight to memory, never through emscripten's IndexedDB cache.
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
  attr.timeoutMSecs = static_cast<unsigned long>(pending->transfer.settings.totalTimeoutMs);
  attr.userData = pending;
  attr.onsuccess = OnSuccess;
  attr.onerror = OnError;
  attr.onprogress = OnProgress;
  pending->startedMs = emscripten_get_now();
  if (!emscripten_fetch(&attr, pending->transfer.url.c_str())) {
    HttpResult result;
    result.error = "could not start a transfer";
    pending->done(std::move(result));
    delete pending;
  }
}

}  // namespace

void StartTransfer(Transfer transfer, std::function<void(HttpResult)> done) {
  if (std::string why = CheckDownloadStart(transfer.url, transfer.settings.allowLoopbackHttp);
      !why.empty()) {
    HttpResult result;
    result.error = std::move(why);
    done(std::move(result));
    return;
  }
  auto* pending = new Pending{std::move(transfer), std::move(done)};
  // The browser's requests and their callbacks belong to the page's thread, which keeps
  // returning to its event loop; a game thread that runs frames back to back never would.
#ifdef __EMSCRIPTEN_PTHREADS__
  if (!emscripten_is_main_runtime_thread()) {
    emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, Begin, pending);
    return;
  }
#endif
  Begin(pending);
}

}  // namespace dc::http_detail
#endif  // __EMSCRIPTEN__
