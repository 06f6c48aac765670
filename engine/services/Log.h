// The diagnostic log: stderr or a replaceable sink.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace dc {

/// Severity of a diagnostic line.
enum class LogLevel { Info, Warning, Error };

/// The engine's diagnostic log. Lines go to standard error by default; a sink set with
/// SetLogSink receives every line instead (tests record lines, the runner adds its trace).
/// Safe from any thread: lines are delivered one at a time, under a lock, on the thread that
/// logged them, so a sink must be thread-safe if worker threads log.
using LogSink = std::function<void(LogLevel, std::string_view)>;

/// Replaces the sink; an empty function restores the default (standard error).
void SetLogSink(LogSink sink);

/// Writes one diagnostic line.
void Log(LogLevel level, std::string_view line);
inline void LogInfo(std::string_view line) { Log(LogLevel::Info, line); }
inline void LogWarning(std::string_view line) { Log(LogLevel::Warning, line); }
inline void LogError(std::string_view line) { Log(LogLevel::Error, line); }

}  // namespace dc
