/*
 * Checks the queue that carries work from other threads to the one that drains it. Tasks keep the
 * order in which each thread posted them, a drain leaves tasks posted meanwhile for the next one,
 * and a throwing task is logged without stopping the rest.
 */
#include "engine/services/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "support/TestSupport.h"

namespace dc {
namespace {

TEST(MainThreadQueue, RunsWorkFromOtherThreadsOnTheDrainingThreadInOrder) {
  // The queue is shared by the whole process, so leftovers from earlier tests would upset the
  // counts.
  MainThreadQueue::Drain();
  const auto mainThread = std::this_thread::get_id();
  std::vector<int> ran;
  bool allOnMain = true;
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w) {
    workers.emplace_back([&, w] {
      for (int i = 0; i < 100; ++i) {
        MainThreadQueue::Post([&, w, i] {
          allOnMain &= std::this_thread::get_id() == mainThread;
          // Encodes worker and index in one number, 2042 being post 42 of worker 2; the vector has
          // no lock because tasks are to run on the draining thread alone.
          ran.push_back(w * 1000 + i);
        });
      }
    });
  }
  for (auto& t : workers) t.join();
  EXPECT_EQ(MainThreadQueue::Pending(), 400u);
  EXPECT_EQ(MainThreadQueue::Drain(), 400u);
  EXPECT_TRUE(allOnMain);
  ASSERT_EQ(ran.size(), 400u);
  // Each worker's posts keep their order.
  std::vector<int> last(4, -1);
  for (int v : ran) {
    EXPECT_GT(v % 1000, last[static_cast<std::size_t>(v / 1000)]);
    last[static_cast<std::size_t>(v / 1000)] = v % 1000;
  }
}

TEST(MainThreadQueue, TasksPostedWhileDrainingWaitAndThrowingTasksAreLogged) {
  MainThreadQueue::Drain();
  test::LogCapture log;
  int later = 0;
  MainThreadQueue::Post([] { throw std::runtime_error("boom"); });
  MainThreadQueue::Post([&] { MainThreadQueue::Post([&] { ++later; }); });
  MainThreadQueue::Post({});  // ignored
  // The throwing task counts as run.
  EXPECT_EQ(MainThreadQueue::Drain(), 2u);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(log.Lines(LogLevel::Error),
            std::vector<std::string>{"A main-thread task failed: boom"});
  EXPECT_EQ(MainThreadQueue::Drain(), 1u);
  EXPECT_EQ(later, 1);
}

}  // namespace
}  // namespace dc
