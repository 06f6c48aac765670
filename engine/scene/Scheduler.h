// The scene's scheduler: its components' timed sequences and delayed calls, run each frame.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace dc {

class Component;

namespace detail {
/// The scheduler's record of one running sequence: its wait, its owner and its frames.
struct RoutineEntry : RoutineWait {
  RoutineId id = 0;
  Component* owner = nullptr;
  Handle ownerHandle;
  std::coroutine_handle<> top;
  uint64_t suspendFrame = 0;
  bool done = false;
};
}  // namespace detail

/// A read-only view of a pending sequence or delayed call, for the developer inspector.
struct ScheduledInfo {
  std::string owner;
  std::string what;
  double due = 0;
};

/// Runs the world's timed sequences and delayed calls. Main thread only.
class Scheduler {
 public:
  explicit Scheduler(const TimeState& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Takes ownership of `routine` and runs it until its first wait.
  RoutineId Start(Component* owner, Routine routine);
  void Stop(RoutineId id);
  /// Ends every sequence of `owner` (deactivation, destruction).
  void StopAll(Component* owner);
  void Invoke(Component* owner, void (Component::*method)(), float delay, float repeat);
  void CancelInvoke(Component* owner, void (Component::*method)(), bool match);
  bool IsInvoking(const Component* owner, void (Component::*method)(), bool match) const;
  /// Ends everything `owner` scheduled.
  void RemoveOwner(Component* owner);
  /// Resumes the sequences that are due, then fires the delayed calls that are due.
  void RunDue();
  /// Frees the frames of ended sequences; only called where no sequence is running.
  void Collect();
  size_t RunningRoutines() const;
  size_t PendingInvokes() const;
  std::vector<ScheduledInfo> Describe() const;

 private:
  struct InvokeEntry {
    Component* owner = nullptr;
    Handle ownerHandle;
    void (Component::*method)() = nullptr;
    double at = 0;
    float repeat = -1;
    bool cancelled = false;
  };
  void Resume(detail::RoutineEntry* e);
  bool Due(const detail::RoutineEntry& e) const;
  detail::RoutineEntry* NewEntry();
  static void FinishEntry(detail::RoutineEntry* e);

  const TimeState& time_;
  std::vector<detail::RoutineEntry*> routines_;
  std::vector<detail::RoutineEntry*> freeEntries_;
  size_t entries_ = 0;  // entries made so far, running or free
  std::vector<InvokeEntry> invokes_;
  RoutineId nextId_ = 1;
  int running_ = 0;  // nesting depth of resumes; frames are freed only at depth 0
};

}  // namespace dc
