/*
 * Helpers for tests that need captured log output, a scratch folder or whole-file reads and
 * writes. LogCapture and TempFolder work by scope: the constructor installs the sink or makes the
 * folder and the destructor takes it away, so the object must live as long as the test needs its
 * effect. Neither can be copied.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "engine/services/Log.h"

namespace dc::test {

// Records every log line (from any thread) while alive.
class LogCapture {
 public:
  LogCapture() {
    SetLogSink([this](LogLevel level, std::string_view line) {
      std::lock_guard lock(mutex_);
      lines_.push_back({level, std::string(line)});
    });
  }
  // Sets an empty sink rather than the previous one, so captures do not nest: when an inner one
  // ends, the outer one receives nothing more.
  ~LogCapture() { SetLogSink({}); }
  // The sink points at this object; a copy would get no new lines, and its destructor would cut
  // off the original.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Returns copies made under the lock, so a caller can walk them while other threads go on
  // logging.
  std::vector<std::string> Lines(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [l, text] : lines_)
      if (l == level) out.push_back(text);
    return out;
  }
  std::vector<std::string> Warnings() const { return Lines(LogLevel::Warning); }
  /// Every line of any level, in order.
  std::vector<std::string> All() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& entry : lines_) out.push_back(entry.second);
    return out;
  }
  /// Number of lines of any level.
  size_t Count() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
  }
  /// True when any line of any level contains `part`.
  bool Contains(std::string_view part) const {
    std::lock_guard lock(mutex_);
    for (const auto& [l, text] : lines_)
      if (text.find(part) != std::string::npos) return true;
    return false;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<LogLevel, std::string>> lines_;
};

// A fresh folder under the test temp dir, removed with everything in it afterwards.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp writes the final name over the X's, so it needs a writable string.
    std::string pattern = (std::filesystem::path(testing::TempDir()) / "dc-test-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) path_ = made;
    // A constructor cannot use a fatal ASSERT, so this records the failure and the test goes on.
    EXPECT_FALSE(path_.empty()) << "mkdtemp failed";
  }
  ~TempFolder() {
    // The error_code overload reports failure without throwing, which in a destructor would end
    // the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  // The stream closes on return, so the bytes can be read back at once.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Names in folder starting with prefix.
inline std::vector<std::string> FilesStartingWith(const std::filesystem::path& folder,
                                                  const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    // Searching from position 0 backwards can match only at the start of the name.
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  // Directory order is unspecified; sorting lets tests compare the whole list.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace dc::test
