// The scene's scheduler: resumes its components' timed sequences and fires their delayed calls.
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>

#include "engine/scene/Component.h"
#include "engine/services/Log.h"

namespace dc {
namespace detail {
namespace {
constexpr double kTimeEpsilon = 1e-9;
}  // namespace
}  // namespace detail

using detail::RoutineEntry;
using detail::WaitKind;

Scheduler::~Scheduler() {
  for (RoutineEntry* e : routines_) {
    if (e->top) e->top.destroy();
    delete e;
  }
  for (RoutineEntry* e : freeEntries_) delete e;
}

namespace {
constexpr size_t kFirstEntries = 256;
}  // namespace

RoutineEntry* Scheduler::NewEntry() {
  if (freeEntries_.empty() && entries_ == 0) {
    // The world's first sequence (at a load) makes the entries of a busy scene at once, so
    // sequences started in play find one free.
    freeEntries_.reserve(2 * kFirstEntries);
    routines_.reserve(kFirstEntries);
    for (size_t i = 0; i < kFirstEntries; ++i) freeEntries_.push_back(new RoutineEntry());
    entries_ = kFirstEntries;
  }
  if (freeEntries_.empty()) {
    // Every entry ever made may come back to the free list at once: room for all of them now,
    // while this frame allocates anyway, so an ending sequence never does.
    ++entries_;
    if (freeEntries_.capacity() < entries_) freeEntries_.reserve(entries_ * 2);
    return new RoutineEntry();
  }
  RoutineEntry* e = freeEntries_.back();
  freeEntries_.pop_back();
  *e = RoutineEntry();
  return e;
}

RoutineId Scheduler::Start(Component* owner, Routine routine) {
  if (!routine.Valid()) return 0;
  RoutineEntry* e = NewEntry();
  e->id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;
  e->owner = owner;
  e->ownerHandle = owner ? owner->GetHandle() : Handle{};
  e->top = routine.Release();
  e->leaf = e->top;
  routines_.push_back(e);
  if (owner) ++owner->routines_;
  RoutineId id = e->id;
  Resume(e);
  return id;
}

void Scheduler::Resume(RoutineEntry* e) {
  detail::RoutineWait* prev = detail::g_currentRoutine;
  detail::g_currentRoutine = e;
  ++running_;
  if (e->kind == WaitKind::Until) e->until = nullptr;
  // A game-time wait that ended counts the next one from its own deadline, not from the frame
  // that noticed it, so a chain of waits keeps its timeline at any frame rate.
  const double timeline =
      e->kind == WaitKind::GameTime && e->wakeAt <= time_.gameTime + detail::kTimeEpsilon
          ? e->wakeAt
          : time_.gameTime;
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
  if (e->kind == WaitKind::GameTime) e->wakeAt += timeline;
  if (e->kind == WaitKind::RealTime) e->wakeAt += time_.realTime;
}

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
    auto method = invokes_[i].method;
    if (invokes_[i].repeat > 0) {
      // One call per frame at most; a long frame does not burst repeated calls.
      invokes_[i].at += invokes_[i].repeat;
      if (invokes_[i].at <= time_.gameTime) invokes_[i].at = time_.gameTime + invokes_[i].repeat;
    } else {
      invokes_[i].cancelled = true;
    }
    (owner->*method)();
  }
  Collect();
}

void Scheduler::Collect() {
  if (running_ > 0) return;
  auto dead = [](RoutineEntry* e) { return e->done; };
  if (std::any_of(routines_.begin(), routines_.end(), dead)) {
    // Compacted in place, in order, so a sequence ending mid-play allocates nothing.
    size_t kept = 0;
    for (size_t i = 0; i < routines_.size(); ++i) {
      RoutineEntry* e = routines_[i];
      if (e->done) {
        if (e->top) e->top.destroy();
        e->top = {};
        e->until = nullptr;
        freeEntries_.push_back(e);
      } else {
        routines_[kept++] = e;
      }
    }
    routines_.resize(kept);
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
    out.push_back({e->owner ? e->owner->TypeName() : "(gone)", what, e->wakeAt});
  }
  for (const auto& i : invokes_)
    if (!i.cancelled)
      out.push_back({i.owner->TypeName(), i.repeat > 0 ? "repeated call" : "delayed call", i.at});
  return out;
}

}  // namespace dc
