// Work handed from other threads to run on the main thread.
#include "engine/services/MainThreadQueue.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "engine/services/Log.h"

namespace dc {
namespace {

struct QueueState {
  std::mutex mutex;
  std::vector<std::function<void()>> tasks;
};

QueueState& State() {
  // Never destroyed: a worker finishing during exit may still post.
  static QueueState* state = new QueueState();
  return *state;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> task) {
  if (!task) return;
  QueueState& state = State();
  std::lock_guard lock(state.mutex);
  state.tasks.push_back(std::move(task));
}

std::size_t MainThreadQueue::Drain() {
  QueueState& state = State();
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard lock(state.mutex);
    tasks.swap(state.tasks);
  }
  // Run outside the lock so tasks may post (for the next frame) without deadlocking.
  for (auto& task : tasks) {
    try {
      task();
    } catch (const std::exception& e) {
      LogError(std::string("A main-thread task failed: ") + e.what());
    } catch (...) {
      LogError("A main-thread task failed with an unknown exception");
    }
  }
  return tasks.size();
}

std::size_t MainThreadQueue::Pending() {
  QueueState& state = State();
  std::lock_guard lock(state.mutex);
  return state.tasks.size();
}

}  // namespace dc
