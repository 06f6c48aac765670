// The diagnostic log: stderr or a replaceable sink.
#include "engine/services/Log.h"

#include <cstdio>
#include <mutex>

namespace dc {
namespace {
struct LogState {
  // Recursive so a sink that itself logs does not deadlock.
  std::recursive_mutex mutex;
  LogSink sink;
};
LogState& State() {
  // Never destroyed: stores and worker threads may still log while statics are torn down.
  static LogState* state = new LogState();
  return *state;
}
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}
}  // namespace

void SetLogSink(LogSink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sink = std::move(sink);
}

void Log(LogLevel level, std::string_view line) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.sink) {
    state.sink(level, line);
    return;
  }
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
}

}  // namespace dc
