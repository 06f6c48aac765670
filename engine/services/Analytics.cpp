// The analytics service: a JSON-lines event log in the data folder.
#include "engine/services/Analytics.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/services/Log.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/Platform.h"

namespace dc {
namespace {

constexpr std::size_t kRecordedLimit = 256;

struct AnalyticsState {
  AnalyticsStatus status = AnalyticsStatus::NotChecked;
  std::function<DependencyResult()> check;
  std::thread worker;
  std::deque<AnalyticsEvent> recorded;
  std::function<void(const AnalyticsEvent&)> observer;
};

AnalyticsState* g_state = nullptr;

// A forked child has no worker thread, only the parent's handle to one: joining it would wait on
// whatever thread reuses its stack. The child forgets the handle (without ending a thread it
// does not have) and checks again when asked; a completion already queued still lands.
[[maybe_unused]] void ForgetWorkerInChild() {
  if (!g_state) return;
  new (&g_state->worker) std::thread();
  if (g_state->status == AnalyticsStatus::Checking) g_state->status = AnalyticsStatus::NotChecked;
}

AnalyticsState& State() {
  // Never destroyed: a check still running at exit must not meet a destroyed thread object.
  static AnalyticsState* state = [] {
    g_state = new AnalyticsState();
#ifndef __EMSCRIPTEN__
    ::pthread_atfork(nullptr, nullptr, ForgetWorkerInChild);
#endif
    return g_state;
  }();
  return *state;
}

void Append(const std::filesystem::path& file, const std::string& line) {
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) {
    LogWarning("Could not open the analytics log '" + file.string() + "': " + std::strerror(errno));
    return;
  }
  // A full log becomes the one old file, replacing the previous old one, and a new log starts.
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size >= 0 &&
      static_cast<std::uint64_t>(info.st_size) + line.size() > Analytics::kMaxLogBytes) {
    ::close(fd);
    const std::filesystem::path old = file.string() + ".1";
    if (::rename(file.c_str(), old.c_str()) != 0)
      LogWarning("Could not rotate the analytics log '" + file.string() +
                 "': " + std::strerror(errno));
    fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
      LogWarning("Could not open the analytics log '" + file.string() +
                 "': " + std::strerror(errno));
      return;
    }
  }
  // One write per line: with O_APPEND a line is never interleaved with another.
  std::size_t done = 0;
  while (done < line.size()) {
    ssize_t wrote = ::write(fd, line.data() + done, line.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) {
      LogWarning("Could not write the analytics log '" + file.string() +
                 "': " + std::strerror(errno));
      break;
    }
    done += static_cast<std::size_t>(wrote);
  }
  ::close(fd);
}

}  // namespace

void Analytics::CheckDependenciesAsync() {
  AnalyticsState& state = State();
  if (state.status == AnalyticsStatus::Checking) return;
  if (state.worker.joinable()) state.worker.join();
  state.status = AnalyticsStatus::Checking;
  std::function<DependencyResult()> check = state.check;
  state.worker = std::thread([check = std::move(check)] {
    DependencyResult result;
    try {
      if (check) result = check();
    } catch (const std::exception& e) {
      result = {1, e.what()};
    } catch (...) {
      result = {1, "the check failed"};
    }
    MainThreadQueue::Post([result = std::move(result)] {
      AnalyticsState& s = State();
      // The worker has posted its last act; joining here only waits for it to return.
      if (s.worker.joinable()) s.worker.join();
      if (result.status == 0) {
        s.status = AnalyticsStatus::Available;
      } else {
        s.status = AnalyticsStatus::Unavailable;
        std::string line = "Could not resolve all analytics dependencies: status " +
                           std::to_string(result.status);
        if (!result.missing.empty()) line += " (" + result.missing + ")";
        LogError(line);
      }
    });
  });
}

AnalyticsStatus Analytics::Status() { return State().status; }

void Analytics::SetDependencyCheck(std::function<DependencyResult()> check) {
  State().check = std::move(check);
}

std::string Analytics::EventLine(const AnalyticsEvent& event) {
  // ordered_json keeps the fields in the documented order.
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  if (!event.paramName.empty()) params[event.paramName] = event.paramValue;
  nlohmann::ordered_json line = {{"t", event.time}, {"event", event.name}, {"params", params}};
  // Replace invalid UTF-8 rather than throw: event text may come from anywhere.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void Analytics::LogEvent(std::string_view eventName, std::string_view paramName,
                         std::string_view paramValue) {
  if (eventName.empty()) {
    LogWarning("Analytics event without a name ignored");
    return;
  }
  AnalyticsState& state = State();
  AnalyticsEvent event{Platform::UnixTime(), std::string(eventName), std::string(paramName),
                       std::string(paramValue)};
  Append(Platform::DataDir() / "analytics.jsonl", EventLine(event) + "\n");
  state.recorded.push_back(event);
  if (state.recorded.size() > kRecordedLimit) state.recorded.pop_front();
  if (state.observer) state.observer(event);
}

const std::deque<AnalyticsEvent>& Analytics::RecordedEvents() { return State().recorded; }

void Analytics::ClearRecorded() { State().recorded.clear(); }

void Analytics::SetEventObserver(std::function<void(const AnalyticsEvent&)> observer) {
  State().observer = std::move(observer);
}

}  // namespace dc
