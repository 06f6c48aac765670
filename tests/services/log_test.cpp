/*
 * Checks that a log sink receives lines while it is set and none after it is reset with an empty
 * one.
 */
#include "engine/services/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Log, SinkReceivesLinesUntilReset) {
  std::vector<std::string> lines;
  dc::SetLogSink([&](dc::LogLevel, std::string_view l) { lines.emplace_back(l); });
  dc::LogInfo("LevelStarted 25");
  dc::SetLogSink({});
  dc::LogInfo("to stderr");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "LevelStarted 25");
}
