/*
 * Checks that logged events reach a JSON-lines file, an in-memory list and an observer, and that
 * the dependency check gives its answer through the main-thread queue. The tests log through the
 * static Analytics calls, then read the file back from a temporary data folder and compare it with
 * what was recorded. Hooks, clock and recorded events are shared by the whole process, so the
 * fixture resets them around each test. A check started here stays at Checking until the test
 * drains the queue, as a frame would.
 */
#include "engine/services/Analytics.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "support/TestSupport.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/Platform.h"

namespace dc {
namespace {

using namespace std::string_literals;

class AnalyticsTest : public testing::Test {
 protected:
  // The folder and clock go in before a test logs its first event. The fixed time is the number
  // expected in the "t" field of the lines.
  void SetUp() override {
    Platform::SetDataDir(folder_.Path());
    Platform::SetClock([] { return std::int64_t{1700000123}; });
    Analytics::ClearRecorded();
  }
  // One test's observer holds a reference to a local vector that is gone by now, so the hook must
  // be taken out before another test logs an event.
  void TearDown() override {
    Analytics::SetEventObserver({});
    Analytics::SetDependencyCheck({});
    Analytics::ClearRecorded();
    Platform::SetClock({});
    Platform::SetDataDir({});
  }
  // Reads the file afresh at each call and splits it at newlines. The newline that ends the last
  // event adds no empty entry, so the size equals the number of events written.
  std::vector<std::string> FileLines() {
    std::istringstream in(test::ReadFile(folder_ / "analytics.jsonl"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Drains the main-thread queue the way frames would, until the check has answered.
  void WaitForCheck() {
    // Gives up after 500 rounds of 5 ms, about 2.5 s, without failing the test. Callers therefore
    // check the status themselves afterwards.
    for (int i = 0; i < 500 && Analytics::Status() == AnalyticsStatus::Checking; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      MainThreadQueue::Drain();
    }
  }
  // Members are destroyed after TearDown, so the data folder setting is cleared before this folder
  // object goes away.
  test::TempFolder folder_;
};

TEST_F(AnalyticsTest, EachEventIsOneEscapedJsonLine) {
  // valueAsParsed differs from value in two cases: bytes that are not valid UTF-8, and an empty
  // name, where the value is dropped.
  struct Case {
    std::string event, name, value, valueAsParsed;
  };
  // The s suffix keeps the bytes after an embedded NUL; a plain literal would be cut to "nul" when
  // turned into a string.
  const Case cases[] = {
      {"LevelStarted", "level", "3", "3"},
      {"LevelComplete", "mode \"Career\"", "line\nbreak\ttab\\slash", "line\nbreak\ttab\\slash"},
      {"odd\"event\n", "nul\0name"s, "nul\0value"s, "nul\0value"s},
      {"Unicode", "name", "crocodile \xF0\x9F\x90\x8A", "crocodile \xF0\x9F\x90\x8A"},
      {"BadUtf8", "name",
       "a\xFF"
       "b",
       "a\xEF\xBF\xBD"
       "b"},  // replaced by U+FFFD
      {"Empty", "", "ignored", ""},
  };
  for (const auto& c : cases) Analytics::LogEvent(c.event, c.name, c.value);

  const auto lines = FileLines();
  // Six events must give six lines. A newline written raw from an event name or value would raise
  // the count and shift the cases after it.
  ASSERT_EQ(lines.size(), std::size(cases));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    // rfind with position 0 matches at the start alone, so this is a prefix test. It fixes field
    // order and spacing, which the parsed object no longer shows.
    EXPECT_EQ(lines[i].rfind("{\"t\":1700000123,\"event\":", 0), 0u);
    const auto json = nlohmann::json::parse(lines[i]);
    EXPECT_EQ(json.at("t").get<std::int64_t>(), 1700000123);
    EXPECT_EQ(json.at("event").get<std::string>(), cases[i].event);
    const auto& params = json.at("params");
    ASSERT_TRUE(params.is_object());
    // An empty parameter name still gives a params object, but one with nothing in it.
    if (cases[i].name.empty()) {
      EXPECT_TRUE(params.empty());
    } else {
      ASSERT_EQ(params.size(), 1u);
      EXPECT_EQ(params.at(cases[i].name).get<std::string>(), cases[i].valueAsParsed);
    }
  }
  ASSERT_EQ(Analytics::RecordedEvents().size(), std::size(cases));
  EXPECT_EQ(Analytics::RecordedEvents()[2].paramValue, "nul\0value"s);  // recorded as given
}

TEST_F(AnalyticsTest, EventsAreRecordedObservedAndAppended) {
  std::vector<std::string> trace;
  Analytics::SetEventObserver(
      [&](const AnalyticsEvent& e) { trace.push_back(e.name + ":" + e.paramValue); });
  test::WriteFile(folder_ / "analytics.jsonl", "{\"earlier\":1}\n");
  Analytics::LogEvent("LevelFail", "level", "4");
  Analytics::LogEvent("", "level", "5");  // refused
  // The event with the empty name must not have reached the observer either.
  EXPECT_EQ(trace, std::vector<std::string>{"LevelFail:4"});
  EXPECT_EQ(FileLines().size(), 2u);  // appended after the earlier line

  // With LevelFail before them the 300 ticks make 301 events, and the list keeps the latest 256.
  // The last tick is 299, so the first one kept is 299 - 255 = 44.
  for (int i = 0; i < 300; ++i) Analytics::LogEvent("Tick", "i", std::to_string(i));
  ASSERT_EQ(Analytics::RecordedEvents().size(), 256u);
  EXPECT_EQ(Analytics::RecordedEvents().back().paramValue, "299");
  EXPECT_EQ(Analytics::RecordedEvents().front().paramValue, "44");
}

TEST_F(AnalyticsTest, AFullLogBecomesTheOneOldFileAndANewOneStarts) {
  // A log just under the cap, and an older old file that the rotation replaces.
  test::WriteFile(folder_ / "analytics.jsonl", std::string(Analytics::kMaxLogBytes - 10, 'x'));
  test::WriteFile(folder_ / "analytics.jsonl.1", "older\n");
  // Ten bytes of room are too few for this line, so the full log is moved away first and the event
  // opens a new file.
  Analytics::LogEvent("LevelComplete", "level", "3");
  EXPECT_EQ(FileLines().size(), 1u);
  // The exact size shows that the full log took the place of the "older" text and that no part of
  // the new event went into it.
  EXPECT_EQ(std::filesystem::file_size(folder_ / "analytics.jsonl.1"), Analytics::kMaxLogBytes - 10);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "analytics.jsonl.2"));
  // Many levels later the two files together stay within twice the cap.
  for (int i = 0; i < 30000; ++i) Analytics::LogEvent("LevelComplete", "level", std::to_string(i));
  EXPECT_LE(std::filesystem::file_size(folder_ / "analytics.jsonl"), Analytics::kMaxLogBytes);
  EXPECT_LE(std::filesystem::file_size(folder_ / "analytics.jsonl.1"), Analytics::kMaxLogBytes);
}

TEST_F(AnalyticsTest, DependencyCheckAnswersOnTheMainThread) {
  test::LogCapture log;
  Analytics::CheckDependenciesAsync();
  EXPECT_EQ(Analytics::Status(), AnalyticsStatus::Checking);
  Analytics::LogEvent("LevelStarted", "level", "1");  // before the answer: still written
  // Gives the worker time to finish. Its answer then waits in the queue, and the status must stay
  // as it is until WaitForCheck drains it.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(Analytics::Status(), AnalyticsStatus::Checking);  // nothing changes off the main thread
  WaitForCheck();
  EXPECT_EQ(Analytics::Status(), AnalyticsStatus::Available);
  EXPECT_TRUE(log.Warnings().empty());
  EXPECT_EQ(FileLines().size(), 1u);
}

TEST_F(AnalyticsTest, FailedDependencyCheckLogsOneLine) {
  test::LogCapture log;
  // The code 3 and the text must both turn up in the error line below.
  Analytics::SetDependencyCheck([] { return DependencyResult{3, "analytics runtime missing"}; });
  Analytics::CheckDependenciesAsync();
  Analytics::CheckDependenciesAsync();  // ignored while the first runs
  WaitForCheck();
  EXPECT_EQ(Analytics::Status(), AnalyticsStatus::Unavailable);
  EXPECT_TRUE(log.Warnings().empty());
  EXPECT_EQ(log.Lines(LogLevel::Error),
            std::vector<std::string>{"Could not resolve all analytics dependencies: status 3 "
                                     "(analytics runtime missing)"});
  // An unavailable result does not stop events from being written to the file.
  Analytics::LogEvent("LevelStarted", "level", "1");
  EXPECT_EQ(FileLines().size(), 1u);
}

// Tests (and a crash reporter) may fork the game: the child has no worker, only the parent's
// handle, and the answer the worker queued before the fork.
TEST_F(AnalyticsTest, AForkedChildAnswersTheCheckAndChecksAgainWithoutTheParentsWorker) {
  Analytics::CheckDependenciesAsync();
  while (MainThreadQueue::Pending() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // fork copies the memory but just the calling thread, so the wait above makes sure that the
  // child's copy of the queue already holds the answer.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A thread of the child's own takes the stack the parent's worker had.
    std::thread other([] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); });
    MainThreadQueue::Drain();
    // Taken before the second check starts, so the exit code covers both the inherited answer and
    // the child's own.
    const bool answered = Analytics::Status() == AnalyticsStatus::Available;
    Analytics::CheckDependenciesAsync();
    WaitForCheck();
    other.join();
    ::_exit(answered && Analytics::Status() == AnalyticsStatus::Available ? 0 : 1);
  }
  // Polls for about 5 s (500 times 10 ms) instead of blocking, so a hung child becomes a failed
  // test. waitpid returns 0 while the child is still running.
  int status = 0;
  pid_t done = 0;
  for (int i = 0; i < 500 && done == 0; ++i) {
    done = ::waitpid(child, &status, WNOHANG);
    if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (done == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    FAIL() << "the child hung on the parent's worker";
  }
  // A child ended by a signal fails the first half; a wrong status in the child gives exit code 1
  // and fails the second.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // The child drained its own copy of the queue, so the parent's answer is still waiting here.
  WaitForCheck();
  EXPECT_EQ(Analytics::Status(), AnalyticsStatus::Available);
}

}  // namespace
}  // namespace dc
