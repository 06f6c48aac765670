#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/TestSupport.h"
#include "engine/services/FileStore.h"

namespace dc {
namespace {

// Three keys that must always agree; a file mixing two saves shows as a mismatch.
std::string TextFor(std::int32_t counter) {
  return "state " + std::to_string(counter) + " " +
         std::string(3000, static_cast<char>('a' + counter % 26));
}

std::int32_t CounterIn(const FileStore& store) {
  auto it = store.Values().find("counter");
  return it == store.Values().end() ? -1 : std::get<std::int32_t>(it->second);
}

// Saves as fast as it can, with the writer replacing the file back to back, until killed.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& path, int readyFd) {
  FileStore store(path, FileStoreOptions{std::chrono::milliseconds(0)});
  std::int32_t counter = CounterIn(store);
  if (::write(readyFd, "r", 1) != 1) ::_exit(2);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (;;) {
    ++counter;
    store.Set("counter", counter);
    store.Set("text", TextFor(counter));
    store.Set("half", static_cast<float>(counter) * 0.5f);
    store.Save();
    // Never return into the test framework: only a kill or this deadline ends the child.
    if (counter % 1024 == 0 && std::chrono::steady_clock::now() > giveUp) ::_exit(3);
  }
}

TEST(StoreCrash, KillDuringSavesLeavesExactlyOneSavedState) {
  test::TempFolder folder;
  const auto path = folder / "prefs.bin";
  {
    FileStore seed(path);
    seed.Set("counter", std::int32_t{0});
    seed.Set("text", TextFor(0));
    seed.Set("half", 0.0f);
    ASSERT_TRUE(seed.Flush());
  }

  std::int32_t previous = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      SaveUntilKilled(path, ready[1]);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    // Spread the kills over writes and over the gaps between them.
    std::this_thread::sleep_for(std::chrono::microseconds(200 + (round * 1777) % 15000));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(started);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    test::LogCapture log;
    FileStore store(path);
    ASSERT_EQ(store.LoadedFrom(), PrefsLoadSource::MainFile);
    ASSERT_TRUE(log.Warnings().empty()) << log.Warnings()[0];
    const std::int32_t counter = CounterIn(store);
    ASSERT_GE(counter, previous);  // never older than what an earlier round found
    EXPECT_EQ(std::get<std::string>(store.Values().at("text")), TextFor(counter));
    EXPECT_EQ(std::get<float>(store.Values().at("half")), static_cast<float>(counter) * 0.5f);
    EXPECT_EQ(store.Values().size(), 3u);
    previous = counter;
  }
  EXPECT_GT(previous, 0) << "the children never got a save onto the disk";
}

}  // namespace
}  // namespace dc
