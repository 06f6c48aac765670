#pragma once

#include <string>
#include <vector>

#include "engine/services/Log.h"

namespace dc::test {

/// Captures log lines for the life of the fixture.
class LogCapture {
 public:
  LogCapture() {
    SetLogSink([this](LogLevel, std::string_view l) { lines.emplace_back(l); });
  }
  ~LogCapture() { SetLogSink({}); }
  bool Contains(std::string_view part) const {
    for (auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;
};

}  // namespace dc::test
