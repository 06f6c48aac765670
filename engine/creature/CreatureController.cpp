// The crocodile's locomotion controller: modes, pinned input, clip events.
#include "engine/creature/CreatureController.h"

#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "engine/time/Time.h"

namespace dc {

// Moves a creature's body from a ground-plane input and runs one numbered mode at a time on a clip
// clock. Begin copies the chosen mode into run_, and each Update advances time_, fires the due
// events through FireDue, ends or holds the mode, then moves the body with that mode's scale. End
// and ClearMode both empty run_. Begin, End and ClearMode all change serial_, which is how FireDue
// notices that an event's call replaced or stopped the mode it was firing for. Mode and status
// changes reach the animator through Write.
CreatureMode& CreatureMode::AddEvent(float time, std::function<void()> call) {
  events.push_back({time, std::move(call)});
  return *this;
}

void CreatureController::Update() {
  const float dt = Time::DeltaTime();
  // Runs before Move, so a mode that an event starts or ends this frame already decides the
  // movement scale of the same frame.
  AdvanceMode(dt);
  Move(dt);
}

// Movement.

void CreatureController::SetMovement(Vec3 direction) {
  if (!std::isfinite(direction.x) || !std::isfinite(direction.z)) {
    LogWarning("CreatureController on '" + GameObject().Name() +
               "': movement input is not a finite direction; standing still");
    // Zeroed rather than kept, because Move would carry a NaN into the object's position.
    input_ = {};
    return;
  }
  Vec3 flat{direction.x, 0, direction.z};
  float len = flat.Length();
  // Only long input is shortened: (3, 4) has length 5 and becomes (0.6, 0.8), while a half-pushed
  // stick of 0.5 still gives half speed.
  input_ = len > 1 ? flat / len : flat;
}

void CreatureController::SetMovement(Vec2 direction) {
  SetMovement(Vec3{direction.x, 0, direction.y});
}

void CreatureController::Move(float dt) {
  const float scale = activeId_ ? Clamp01(run_.movementScale) : 1.0f;
  // Set before the dt check, so Velocity() follows the input even in a frame with no game time.
  // Walking at 4 with full input and a scale of 0.5 gives 2 units per second.
  velocity_ = input_ * ((inWater_ ? swimSpeed : walkSpeed) * scale);
  if (dt <= 0) return;
  Object& o = GameObject();
  // With groundHeight bound, a body standing still is also placed, so it follows ground that moves
  // under it.
  if (velocity_.SqrLength() > 0 || groundHeight) {
    Vec3 p = o.Position() + velocity_ * dt;
    if (groundHeight) p.y = groundHeight(p);
    o.SetPosition(p);
  }
  // Input shorter than 0.0001 has no usable direction to normalize, so the body keeps its facing.
  // A scale of 0 stops turning as well as moving.
  if (input_.SqrLength() > 1e-8f && scale > 0) {
    Quat facing = Quat::LookRotation(input_.Normalized());
    o.SetRotation(RotateTowards(o.Rotation(), facing, turnRate * scale * dt));
  }
}

// Modes.

CreatureMode* CreatureController::AddMode(int id) {
  // Id 0 must stay unused because activeId_ == 0 means that no mode runs.
  if (id == 0 || FindMode(id)) {
    LogWarning("CreatureController on '" + GameObject().Name() + "': mode " + std::to_string(id) +
               (id == 0 ? " is reserved for \"no mode\"" : " already exists"));
    return nullptr;
  }
  modes.push_back({});
  modes.back().id = id;
  return &modes.back();
}

CreatureMode* CreatureController::FindMode(int id) {
  for (CreatureMode& m : modes)
    if (m.id == id) return &m;
  return nullptr;
}

const CreatureMode* CreatureController::FindMode(int id) const {
  return const_cast<CreatureController*>(this)->FindMode(id);
}

void CreatureController::EnableMode(int id, bool enabled) {
  if (CreatureMode* m = FindMode(id)) {
    m->enabled = enabled;
    return;
  }
  LogWarning("CreatureController on '" + GameObject().Name() + "': EnableMode of unknown mode " +
             std::to_string(id));
}

bool CreatureController::IsModeEnabled(int id) const {
  const CreatureMode* m = FindMode(id);
  return m && m->enabled;
}

bool CreatureController::TryActivateMode(int id) {
  const CreatureMode* m = FindMode(id);
  if (!m) {
    LogWarning("CreatureController on '" + GameObject().Name() + "': no mode " +
               std::to_string(id) + " to activate");
    return false;
  }
  // Unlike ActivateMode, a running mode wins here, even when it has the same id.
  if (!m->enabled || activeId_) return false;
  Begin(*m, false);
  return true;
}

bool CreatureController::ActivateMode(int id) {
  const CreatureMode* m = FindMode(id);
  if (!m) {
    LogWarning("CreatureController on '" + GameObject().Name() + "': no mode " +
               std::to_string(id) + " to activate");
    return false;
  }
  if (!m->enabled) return false;
  // Copied first: ending the running mode may run scene code that edits `modes`.
  CreatureMode mode = *m;
  if (activeId_) End(kStatusFinished);
  Begin(mode, false);
  return true;
}

void CreatureController::Begin(const CreatureMode& mode, bool fromPin) {
  run_ = {};
  run_.held = mode.held;
  run_.movementScale = mode.movementScale;
  run_.clipLength = mode.clipLength;
  // The negated comparison catches NaN as well as negative lengths; isfinite adds infinity, which
  // would keep a non-held mode from ending.
  if (!(mode.clipLength >= 0) || !std::isfinite(mode.clipLength)) {
    LogWarning("CreatureController on '" + GameObject().Name() + "': mode " +
               std::to_string(mode.id) + " has no usable clip length; it plays for 0 s");
    run_.clipLength = 0;
  }
  for (const ClipEvent& e : mode.events) {
    if (!std::isfinite(e.time)) {
      LogWarning("CreatureController on '" + GameObject().Name() + "': mode " +
                 std::to_string(mode.id) + " has an event at a non-finite time; it never fires");
      continue;
    }
    // Held modes are exempt, since their time runs on past the clip until release and can still
    // reach such an event.
    if (!mode.held && e.time > run_.clipLength)
      LogWarning("CreatureController on '" + GameObject().Name() + "': mode " +
                 std::to_string(mode.id) + " has an event at " + std::to_string(e.time) +
                 " s, after its clip ends; it never fires");
    run_.events.push_back(e);
  }
  // FireDue stops at the first event that is not due, so the list must be in time order. The
  // stable sort keeps events of equal time in the order they were added.
  std::stable_sort(run_.events.begin(), run_.events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  activeId_ = mode.id;
  ability_ = mode.ability;
  time_ = 0;
  status_ = kStatusPlaying;
  nextEvent_ = 0;
  startFrame_ = Frame();
  fromPin_ = fromPin;
  ++serial_;
  Write(modeParameter, ModeValue());
  Write(modeStatusParameter, status_);
  // Comes last, because an event at time 0 or earlier runs here and may itself start or stop a
  // mode; the state must be complete by then.
  FireDue();
}

// Leaves time_ and ability_ alone, so ModeTime() and ModeAbility() still describe the mode that
// ended; ClearMode resets them.
void CreatureController::End(int status) {
  activeId_ = 0;
  run_ = {};
  fromPin_ = false;
  ++serial_;
  status_ = status;
  Write(modeStatusParameter, status_);
  Write(modeParameter, 0);
}

void CreatureController::StopMode() { End(kStatusFinished); }

void CreatureController::ClearMode() {
  activeId_ = 0;
  run_ = {};
  fromPin_ = false;
  ++serial_;
  time_ = 0;
  ability_ = 0;
  status_ = kStatusNone;
  Write(modeParameter, 0);
  Write(modeStatusParameter, status_);
}

void CreatureController::SetModeTime(float seconds) {
  if (!std::isfinite(seconds)) {
    LogWarning("CreatureController on '" + GameObject().Name() +
               "': mode time is not a finite number; unchanged");
    return;
  }
  time_ = seconds;
  // Events at or before the new time count as passed; later ones fire as time reaches them.
  nextEvent_ = 0;
  while (nextEvent_ < run_.events.size() && run_.events[nextEvent_].time <= time_) ++nextEvent_;
}

void CreatureController::SetModeAbility(int ability) {
  ability_ = ability;
  // Mode 3 with ability 2 is written as 3002.
  if (activeId_) Write(modeParameter, ModeValue());
}

void CreatureController::SetModeStatus(int status) {
  status_ = status;
  Write(modeStatusParameter, status_);
}

void CreatureController::AdvanceMode(float dt) {
  // The starting frame adds no time, whether the mode began before or after this Update.
  if (!activeId_ || Frame() == startFrame_) return;
  time_ += dt;
  // Events go before the end check, so one placed exactly at the clip's end still fires. On false,
  // the time and clip may belong to another mode, so nothing more is decided this frame.
  if (!FireDue()) return;
  if (time_ < run_.clipLength) return;
  if (!run_.held) {
    // Only Playing turns into Holding, so a status set through SetModeStatus is not overwritten.
    End(kStatusFinished);
  } else if (status_ == kStatusPlaying) {
    SetModeStatus(kStatusHolding);
  }
}

bool CreatureController::FireDue() {
  const uint32_t serial = serial_;
  while (nextEvent_ < run_.events.size() && run_.events[nextEvent_].time <= time_) {
    // Held outside the list while it runs: the call may start another mode, which replaces the
    // list. Moved, not copied, so firing allocates nothing; it goes back if the mode goes on.
    const size_t index = nextEvent_++;
    std::function<void()> call = std::move(run_.events[index].call);
    if (call) call();
    // run_.events may now be another mode's list or empty, so index must not be used again.
    if (serial_ != serial) return false;
    run_.events[index].call = std::move(call);
  }
  return true;
}

// Pinned input.

void CreatureController::PressPinned() {
  pressed_ = true;
  // Checked before the lookup, so a press during a running mode neither restarts it nor logs.
  if (activeId_) return;
  const CreatureMode* m = FindMode(pinnedId_);
  if (!m) {
    LogWarning("CreatureController on '" + GameObject().Name() + "': pinned mode " +
               std::to_string(pinnedId_) + " does not exist");
    return;
  }
  if (m->enabled) Begin(*m, true);
}

void CreatureController::ReleasePinned() {
  pressed_ = false;
  // A held mode started by ActivateMode or TryActivateMode has fromPin_ false and outlasts the
  // release.
  if (activeId_ && fromPin_ && run_.held) End(kStatusFinished);
}

Stat* CreatureController::FindStat(std::string_view name) {
  auto it = stats.find(name);
  return it == stats.end() ? nullptr : &it->second;
}

void CreatureController::Write(const std::string& parameter, int value) const {
  if (parameter.empty()) return;
  if (setAnimatorInt) {
    setAnimatorInt(parameter, value);
    return;
  }
  // Without a binding the mode values go to the creature's own animator, if it has one.
  if (Animator* animator = GameObject().GetComponentInChildren<Animator>())
    animator->SetInteger(parameter, value);
}

uint64_t CreatureController::Frame() const {
  World* w = GameObject().GetWorld();
  // Without a world the frame stays 0, equal to startFrame_, so a mode begun there gains no time.
  return w ? w->GetTime().frameCount : 0;
}

}  // namespace dc
