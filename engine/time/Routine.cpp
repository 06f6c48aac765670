// Timed sequences' runtime: pooled coroutine frames, the current wait record, and errors.
#include "engine/time/Routine.h"

#include <array>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "engine/services/Log.h"

namespace dc {
namespace detail {

thread_local RoutineWait* g_currentRoutine = nullptr;

namespace {
// Coroutine frames come from per-size free lists, so starting sequences in steady state does
// not touch the heap.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are pooled
// Frames of the small classes (up to kWarmBytes) are made ahead, kWarmFrames of each, and every
// class's list has room for kListRoom, so the sequences of a busy scene neither make frames nor
// grow a list in play.
constexpr std::size_t kWarmBytes = 1024, kWarmFrames = 32, kListRoom = 256;
struct FramePool {
  FramePool() {
    for (std::size_t cls = 1; cls < kClasses; ++cls) {
      free[cls].reserve(kListRoom);
      if (cls * kGrain > kWarmBytes) continue;
      for (std::size_t i = 0; i < kWarmFrames; ++i)
        if (void* p = std::malloc(cls * kGrain)) free[cls].push_back(p);
    }
  }
  std::array<std::vector<void*>, kClasses> free;
  ~FramePool() {
    for (auto& list : free)
      for (void* p : list) std::free(p);
  }
};
thread_local FramePool g_pool;
}  // namespace

void* RoutineAlloc(std::size_t size) {
  std::size_t cls = (size + kGrain - 1) / kGrain;
  if (cls < kClasses) {
    auto& list = g_pool.free[cls];
    if (!list.empty()) {
      void* p = list.back();
      list.pop_back();
      return p;
    }
    return std::malloc(cls * kGrain);
  }
  return std::malloc(size);
}

void RoutineFree(void* p, std::size_t size) noexcept {
  std::size_t cls = (size + kGrain - 1) / kGrain;
  if (cls < kClasses) {
    g_pool.free[cls].push_back(p);
    return;
  }
  std::free(p);
}

void SuspendCurrent(std::coroutine_handle<> h, WaitKind kind, double seconds) {
  RoutineWait* e = g_currentRoutine;
  if (!e) {
    LogError("a timed sequence waited outside the scheduler; it will not resume");
    return;
  }
  e->leaf = h;
  e->kind = kind;
  e->wakeAt = seconds;  // made absolute by the scheduler, which knows the clocks
}

void SuspendCurrentUntil(std::coroutine_handle<> h, std::function<bool()> until) {
  SuspendCurrent(h, WaitKind::Until, 0);
  if (g_currentRoutine) g_currentRoutine->until = std::move(until);
}

void SetCurrentLeaf(std::coroutine_handle<> h) {
  if (g_currentRoutine) g_currentRoutine->leaf = h;
}

void FinishCurrent() {
  if (g_currentRoutine) {
    g_currentRoutine->kind = WaitKind::None;
    g_currentRoutine->leaf = {};
  }
}

}  // namespace detail

void Routine::promise_type::unhandled_exception() {
  // No exception may cross a frame; the sequence just ends.
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    LogError(std::string("a timed sequence ended with an error: ") + e.what());
  } catch (...) {
    LogError("a timed sequence ended with an unknown error");
  }
}

}  // namespace dc
