// Timed sequences as C++20 coroutines and what they may wait for.
#pragma once

// Timed sequences as C++20 coroutines. A function returning Routine may co_await:
//   Wait(seconds)          game time (stops while the time scale is 0)
//   WaitRealtime(seconds)  real time (runs while paused)
//   NextFrame()            resume on the next frame
//   WaitUntil(predicate)   checked once a frame
//   another Routine        runs it to its end, then continues
// A sequence suspended in one frame resumes at the earliest in the next one.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace dc {

/// Identifies a running sequence for StopCoroutine; 0 is "none".
using RoutineId = uint32_t;

namespace detail {
void* RoutineAlloc(std::size_t size);
void RoutineFree(void* p, std::size_t size) noexcept;

enum class WaitKind : uint8_t { None, NextFrame, GameTime, RealTime, Until };

/// What a running sequence waits for next: written by the awaiters below, read by whoever
/// resumes sequences (the scene's Scheduler keeps one per sequence, with its owner).
struct RoutineWait {
  std::coroutine_handle<> leaf;  ///< the innermost frame to resume
  WaitKind kind = WaitKind::None;
  double wakeAt = 0;  ///< seconds to wait, made absolute by the scheduler
  std::function<bool()> until;
};
/// The wait record of the sequence running right now (set by the scheduler around each resume).
extern thread_local RoutineWait* g_currentRoutine;
void SuspendCurrent(std::coroutine_handle<> h, WaitKind kind, double seconds);
void SuspendCurrentUntil(std::coroutine_handle<> h, std::function<bool()> until);
void SetCurrentLeaf(std::coroutine_handle<> h);
void FinishCurrent();
}  // namespace detail

/// A timed sequence; move-only. Start it with Component::StartCoroutine or co_await it from
/// another sequence.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    std::coroutine_handle<promise_type> parent;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        if (auto p = h.promise().parent) {
          detail::SetCurrentLeaf(p);
          return p;
        }
        detail::FinishCurrent();
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    static void* operator new(std::size_t size) { return detail::RoutineAlloc(size); }
    static void operator delete(void* p, std::size_t size) noexcept {
      detail::RoutineFree(p, size);
    }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  bool Valid() const { return static_cast<bool>(h_); }
  /// Hands the coroutine frame to the scheduler.
  std::coroutine_handle<promise_type> Release() { return std::exchange(h_, {}); }

  // Awaiting a Routine runs it as a nested step of the current sequence.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
    h_.promise().parent = std::coroutine_handle<promise_type>::from_address(parent.address());
    detail::SetCurrentLeaf(h_);
    return h_;
  }
  void await_resume() const noexcept {}

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
  std::coroutine_handle<promise_type> h_;
};

/// Awaitable produced by Wait, WaitRealtime and NextFrame.
struct WaitAwaiter {
  detail::WaitKind kind;
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) { detail::SuspendCurrent(h, kind, seconds); }
  void await_resume() const noexcept {}
};

/// Awaitable produced by WaitUntil.
struct UntilAwaiter {
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) {
    detail::SuspendCurrentUntil(h, std::move(until));
  }
  void await_resume() const noexcept {}
};

/// Waits `seconds` of game time.
inline WaitAwaiter Wait(double seconds) { return {detail::WaitKind::GameTime, seconds}; }
/// Waits `seconds` of real time, which passes while the game is paused.
inline WaitAwaiter WaitRealtime(double seconds) { return {detail::WaitKind::RealTime, seconds}; }
/// Resumes on the next frame.
inline WaitAwaiter NextFrame() { return {detail::WaitKind::NextFrame, 0}; }
/// Resumes on the first later frame where `predicate` returns true.
inline UntilAwaiter WaitUntil(std::function<bool()> predicate) { return {std::move(predicate)}; }

}  // namespace dc
