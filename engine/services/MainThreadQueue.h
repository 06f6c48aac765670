// Work handed from other threads to run on the main thread.
#pragma once

#include <cstddef>
#include <functional>

namespace dc {

/// Hands work finished on other threads (downloads, ad callbacks, dependency checks) to the
/// main thread, which runs it at one fixed point of the frame.
class MainThreadQueue {
 public:
  /// Queues task to run at the next Drain; callable from any thread. Empty tasks are ignored.
  static void Post(std::function<void()> task);
  /// Main thread: runs every task queued before this call, in posting order. Tasks they post
  /// wait for the next Drain. A task that throws is logged and the rest still run. Returns the
  /// number of tasks run.
  static std::size_t Drain();
  /// Number of tasks waiting (any thread).
  static std::size_t Pending();
};

}  // namespace dc
