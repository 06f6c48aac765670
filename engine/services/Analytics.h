// The analytics service: a JSON-lines event log in the data folder.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace dc {

/// Progress of the analytics dependency check.
enum class AnalyticsStatus { NotChecked, Checking, Available, Unavailable };

/// What the dependency check found: status 0 when every dependency resolved, else a non-zero
/// status value and what is missing.
struct DependencyResult {
  int status = 0;
  std::string missing;
};

/// One reported event with its single text parameter.
struct AnalyticsEvent {
  std::int64_t time = 0;
  std::string name;
  std::string paramName;
  std::string paramValue;
};

/// The analytics service: a JSON-lines event log in the data folder. Events are written the
/// moment they are logged, whether or not the dependency check has finished or failed, since
/// the local log needs no dependency and nothing should be lost. Main thread only.
class Analytics {
 public:
  /// Size past which analytics.jsonl is renamed analytics.jsonl.1 (replacing the older one)
  /// and a new log starts: at most about twice this on disk.
  static constexpr std::uint64_t kMaxLogBytes = 1u << 20;

  /// Starts the dependency check on a worker thread; its result arrives through
  /// MainThreadQueue, and a failure logs the error "Could not resolve all analytics
  /// dependencies: status <value> (<what is missing>)".
  /// Ignored while a check is running.
  static void CheckDependenciesAsync();
  /// Where the dependency check stands.
  static AnalyticsStatus Status();
  /// Replaces the check run on the worker (tests simulate failures). Must be thread-safe; a
  /// check that throws counts as status 1. Empty restores the default, which always succeeds.
  static void SetDependencyCheck(std::function<DependencyResult()> check);

  /// Appends {"t":<unix time>,"event":eventName,"params":{paramName:paramValue}} as one line to
  /// <data dir>/analytics.jsonl (rotated past kMaxLogBytes), records it and tells the observer. An empty paramName gives
  /// empty params; an empty eventName is refused with a log line. Invalid UTF-8 is written as
  /// U+FFFD.
  static void LogEvent(std::string_view eventName, std::string_view paramName,
                       std::string_view paramValue);

  /// The last events logged (up to 256), oldest first.
  static const std::deque<AnalyticsEvent>& RecordedEvents();
  /// Forgets the recorded events (the file is left alone).
  static void ClearRecorded();
  /// Called for every logged event; empty to stop (the headless runner's trace).
  static void SetEventObserver(std::function<void(const AnalyticsEvent&)> observer);

  /// The JSON text LogEvent writes for event, without the line break.
  static std::string EventLine(const AnalyticsEvent& event);
};

}  // namespace dc
