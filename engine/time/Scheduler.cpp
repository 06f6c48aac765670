/*
 * Runs timed sequences and delayed or repeated component calls against game and real time. Start
 * runs a sequence at once up to its first wait; the awaiters write that wait into the record
 * g_currentRoutine points to, and Resume turns its seconds into a clock time. RunDue then resumes
 * the due sequences, makes the due calls and ends with Collect. Stopping and cancelling only mark
 * entries; Collect later destroys the frames and drops the calls, once no sequence is running.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>

#include "engine/scene/Component.h"
#include "engine/services/Log.h"

namespace dc {
namespace detail {

thread_local RoutineEntry* g_currentRoutine = nullptr;

namespace {
// Coroutine frames come from per-size free lists, so starting sequences in steady state does
// not touch the heap.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are pooled
struct FramePool {
  std::array<std::vector<void*>, kClasses> free;
  ~FramePool() {
    for (auto& list : free)
      for (void* p : list) std::free(p);
  }
};
thread_local FramePool g_pool;
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

// Rounds the size up to whole grains: 100 bytes give class 2, a 128-byte block. Every block of a
// class has the same full size, so any frame of that class can reuse it. The largest pooled class
// is 63, or 4032 bytes.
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

// Must compute the class exactly as RoutineAlloc does, or a block would land in a list whose
// frames don't fit it.
void RoutineFree(void* p, std::size_t size) noexcept {
  std::size_t cls = (size + kGrain - 1) / kGrain;
  if (cls < kClasses) {
    g_pool.free[cls].push_back(p);
    return;
  }
  std::free(p);
}

void SuspendCurrent(std::coroutine_handle<> h, WaitKind kind, double seconds) {
  RoutineEntry* e = g_currentRoutine;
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

// Keeps the leaf on the innermost frame: a nested routine when it is awaited, its parent again
// when it ends. Resume can then enter that frame directly.
void SetCurrentLeaf(std::coroutine_handle<> h) {
  if (g_currentRoutine) g_currentRoutine->leaf = h;
}

// Called when the outermost routine ends. The empty leaf is what tells Resume that the sequence is
// over.
void FinishCurrent() {
  if (g_currentRoutine) {
    g_currentRoutine->kind = WaitKind::None;
    g_currentRoutine->leaf = {};
  }
}

}  // namespace detail

// Only the failing routine ends. It still reaches its final suspend, so a parent awaiting it
// carries on as after a normal end.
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

using detail::RoutineEntry;
using detail::WaitKind;

Scheduler::~Scheduler() {
  for (RoutineEntry* e : routines_) {
    // Finished entries not yet collected still own a frame, so done is not checked here.
    if (e->top) e->top.destroy();
    delete e;
  }
  for (RoutineEntry* e : freeEntries_) delete e;
}

RoutineEntry* Scheduler::NewEntry() {
  if (freeEntries_.empty()) return new RoutineEntry();
  RoutineEntry* e = freeEntries_.back();
  freeEntries_.pop_back();
  *e = RoutineEntry();
  return e;
}

RoutineId Scheduler::Start(Component* owner, Routine routine) {
  if (!routine.Valid()) return 0;
  RoutineEntry* e = NewEntry();
  e->id = nextId_++;
  // Skips 0 when the counter wraps, because 0 means "none".
  if (nextId_ == 0) nextId_ = 1;
  e->owner = owner;
  e->ownerHandle = owner ? owner->GetHandle() : Handle{};
  e->top = routine.Release();
  e->leaf = e->top;
  routines_.push_back(e);
  // Counted before Resume, since the sequence may finish inside it and take the count down again.
  if (owner) ++owner->routines_;
  RoutineId id = e->id;
  Resume(e);
  return id;
}

void Scheduler::Resume(RoutineEntry* e) {
  // A running sequence may start another, which nests Resume; the outer record must be back in
  // place before the outer sequence waits.
  RoutineEntry* prev = detail::g_currentRoutine;
  detail::g_currentRoutine = e;
  ++running_;
  if (e->kind == WaitKind::Until) e->until = nullptr;
  e->kind = WaitKind::None;
  std::coroutine_handle<> leaf = e->leaf;
  leaf.resume();
  --running_;
  detail::g_currentRoutine = prev;
  if (!e->leaf) {
    // Ran to its end.
    if (!e->done) {
      e->done = true;
      if (e->owner && e->owner->routines_ > 0) --e->owner->routines_;
    }
    return;
  }
  // Waits were recorded relative; make them absolute now.
  e->suspendFrame = time_.frameCount;
  // Wait(2) recorded at game time 10.5 becomes due at 12.5.
  if (e->kind == WaitKind::GameTime) e->wakeAt += time_.gameTime;
  if (e->kind == WaitKind::RealTime) e->wakeAt += time_.realTime;
}

// Leaves the frame alive, because the sequence being stopped may be the one running now.
void Scheduler::FinishEntry(RoutineEntry* e) {
  if (e->done) return;
  e->done = true;
  if (e->owner && e->owner->routines_ > 0) --e->owner->routines_;
}

void Scheduler::Stop(RoutineId id) {
  if (id == 0) return;
  for (RoutineEntry* e : routines_)
    if (e->id == id) FinishEntry(e);
}

void Scheduler::StopAll(Component* owner) {
  if (!owner || owner->routines_ == 0) return;
  for (RoutineEntry* e : routines_)
    if (e->owner == owner) FinishEntry(e);
}

bool Scheduler::Due(const RoutineEntry& e) const {
  // A sequence suspended in frame 10 is due in frame 11 at the earliest, even after a wait of 0
  // seconds.
  if (e.done || time_.frameCount <= e.suspendFrame) return false;
  switch (e.kind) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::GameTime:
      return time_.gameTime + detail::kTimeEpsilon >= e.wakeAt;
    case WaitKind::RealTime:
      return time_.realTime + detail::kTimeEpsilon >= e.wakeAt;
    case WaitKind::Until:
      return !e.until || e.until();
    case WaitKind::None:
      return false;
  }
  return false;
}

void Scheduler::RunDue() {
  // Sequences started during this pass ran up to their first wait already; they wait for a
  // later frame, so only the ones present at the start are looked at.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry* e = routines_[i];
    if (Due(*e)) Resume(e);
  }
  size_t m = invokes_.size();
  for (size_t i = 0; i < m; ++i) {
    // Index, not reference: a call may schedule more and grow the vector.
    if (invokes_[i].cancelled) continue;
    if (invokes_[i].at > time_.gameTime + detail::kTimeEpsilon) continue;
    Component* owner = invokes_[i].owner;
    if (owner->IsDestroyed() || owner->GetHandle() != invokes_[i].ownerHandle) {
      invokes_[i].cancelled = true;
      continue;
    }
    // Copied out, and the entry updated before the call, so the method can cancel its own repeat
    // or grow the vector.
    auto method = invokes_[i].method;
    if (invokes_[i].repeat > 0) {
      // One call per frame at most; a long frame does not burst repeated calls.
      invokes_[i].at += invokes_[i].repeat;
      // Due at 1.0 with a repeat of 0.5, a call made at 1.1 is next due at 1.5. Made at 3.2, it
      // moves to 3.7 and the missed calls are dropped.
      if (invokes_[i].at <= time_.gameTime) invokes_[i].at = time_.gameTime + invokes_[i].repeat;
    } else {
      invokes_[i].cancelled = true;
    }
    (owner->*method)();
  }
  Collect();
}

void Scheduler::Collect() {
  // Destroying a coroutine that is not suspended is undefined behaviour, so cleanup waits until no
  // Resume is active.
  if (running_ > 0) return;
  auto dead = [](RoutineEntry* e) { return e->done; };
  if (std::any_of(routines_.begin(), routines_.end(), dead)) {
    std::vector<RoutineEntry*> keep;
    keep.reserve(routines_.size());
    for (RoutineEntry* e : routines_) {
      if (e->done) {
        // Destroying the outermost frame also destroys the Routine objects held in it, and with
        // them the nested frames.
        if (e->top) e->top.destroy();
        e->top = {};
        e->until = nullptr;
        freeEntries_.push_back(e);
      } else {
        keep.push_back(e);
      }
    }
    routines_.swap(keep);
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                [](const InvokeEntry& i) { return i.cancelled; }),
                 invokes_.end());
}

void Scheduler::Invoke(Component* owner, void (Component::*method)(), float delay, float repeat) {
  if (!owner || !method) return;
  InvokeEntry e;
  e.owner = owner;
  e.ownerHandle = owner->GetHandle();
  e.method = method;
  e.at = time_.gameTime + std::max(0.0f, delay);
  e.repeat = repeat;
  // A positive repeat recurs and a negative one means a single call; 0 is turned into -1 after the
  // warning.
  if (repeat == 0) {
    LogWarning("InvokeRepeating on " + owner->TypeName() +
               " with a repeat rate of 0; it is called once");
    e.repeat = -1;
  }
  invokes_.push_back(e);
}

void Scheduler::CancelInvoke(Component* owner, void (Component::*method)(), bool match) {
  for (auto& i : invokes_)
    if (i.owner == owner && (!match || i.method == method)) i.cancelled = true;
}

bool Scheduler::IsInvoking(const Component* owner, void (Component::*method)(), bool match) const {
  for (const auto& i : invokes_)
    if (!i.cancelled && i.owner == owner && (!match || i.method == method)) return true;
  return false;
}

void Scheduler::RemoveOwner(Component* owner) {
  // Must come before the owner pointers are cleared, as StopAll finds the sequences by them.
  StopAll(owner);
  for (RoutineEntry* e : routines_)
    if (e->owner == owner) e->owner = nullptr;
  CancelInvoke(owner, nullptr, false);
  for (auto& i : invokes_)
    if (i.owner == owner) i.cancelled = true;
}

size_t Scheduler::RunningRoutines() const {
  return static_cast<size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](auto* e) { return !e->done; }));
}

size_t Scheduler::PendingInvokes() const {
  return static_cast<size_t>(
      std::count_if(invokes_.begin(), invokes_.end(), [](auto& i) { return !i.cancelled; }));
}

std::vector<ScheduledInfo> Scheduler::Describe() const {
  std::vector<ScheduledInfo> out;
  for (const RoutineEntry* e : routines_) {
    if (e->done) continue;
    const char* what = "sequence: next frame";
    switch (e->kind) {
      case WaitKind::GameTime:
        what = "sequence: game-time wait";
        break;
      case WaitKind::RealTime:
        what = "sequence: real-time wait";
        break;
      case WaitKind::Until:
        what = "sequence: waiting for a condition";
        break;
      default:
        break;
    }
    // The time is on the game or real clock according to the wait; next-frame and condition waits
    // record 0.
    out.push_back({e->owner ? e->owner->TypeName() : "(gone)", what, e->wakeAt});
  }
  for (const auto& i : invokes_)
    if (!i.cancelled)
      out.push_back({i.owner->TypeName(), i.repeat > 0 ? "repeated call" : "delayed call", i.at});
  return out;
}

}  // namespace dc
