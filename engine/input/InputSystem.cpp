// Latches what the frontend fed in at the start of each frame.
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <string>

#include "engine/services/Log.h"

namespace dc {
namespace {

// Long enough for any real burst of presses between two frames; older pairs are dropped.
constexpr size_t kMaxQueuedTransitions = 8;

// Removes the dead zone and stretches the rest, so the length grows from 0 at the edge instead of
// jumping to dz. With dz = 0.15 a length of 0.575 becomes 0.425 / 0.85 = 0.5; the direction stays
// and the length is capped at 1.
Vec2 DeadZone(Vec2 v, float dz) {
  float len = v.Length();
  if (!(len > dz)) return {};  // also catches NaN
  // The lower bound on the divisor avoids dividing by zero when dz is 1.
  float scaled = std::min(1.0f, (len - dz) / std::max(1e-6f, 1 - dz));
  return v * (scaled / len);
}

}  // namespace

void InputSystem::ButtonTrack::Set(bool down) {
  // Compares with the newest queued state, not with held, which lags behind while transitions
  // wait.
  if (down == queuedState) return;  // key repeats and duplicate events change nothing
  queuedState = down;
  queue.push_back(down);
  // Dropping a whole down/up pair keeps the sequence consistent with `held`.
  while (queue.size() > kMaxQueuedTransitions) {
    // Set() refuses repeats, so the queue alternates and its front differs from held; removing two
    // entries preserves both facts.
    queue.pop_front();
    queue.pop_front();
  }
}

// Takes at most one transition per call. A queued press and release give held and down in one
// frame, then up in the next; with an empty queue held persists and both edges are false.
ButtonFrame InputSystem::ButtonTrack::Latch() {
  ButtonFrame f;
  if (!queue.empty()) {
    bool v = queue.front();
    queue.pop_front();
    held = v;
    f.down = v;
    f.up = !v;
  }
  f.held = held;
  return f;
}

void InputSystem::BeginFrame(World&) {
  for (size_t i = 0; i < keys_.size(); ++i) state_.keys[i] = keys_[i].Latch();
  for (size_t i = 0; i < mouse_.size(); ++i) state_.mouseButtons[i] = mouse_[i].Latch();
  for (size_t i = 0; i < pad_.size(); ++i) state_.gamepadButtons[i] = pad_[i].Latch();

  // The delta needs the previous latched position, so it is computed before the next line
  // overwrites it.
  state_.mouseDelta = mousePosition_ - latchedMouse_;
  state_.mousePosition = latchedMouse_ = mousePosition_;
  state_.leftStick = DeadZone(leftStick_, stickDeadZone);
  state_.rightStick = DeadZone(rightStick_, stickDeadZone);

  state_.touches.clear();
  std::vector<int> reportedIds;
  for (TouchTrack& t : touches_) {
    // A finger id reused right after its end waits until the end has been seen.
    if (std::find(reportedIds.begin(), reportedIds.end(), t.id) != reportedIds.end()) continue;
    reportedIds.push_back(t.id);
    Touch out;
    out.fingerId = t.id;
    out.position = t.position;
    // Tested before the end flags, so a finger that has already lifted still shows Began now and
    // its end on the next frame.
    if (!t.reportedBegan) {
      out.phase = TouchPhase::Began;
      t.reportedBegan = true;
    } else if (t.ended || t.canceled) {
      out.deltaPosition = t.position - t.reported;
      out.phase = t.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
      // TouchDown() refuses negative ids, so -1 cannot belong to a real finger. Removal waits
      // until the loop is over because erasing here would disturb the iteration.
      t.id = -1;  // reported its end: removed below
    } else {
      out.deltaPosition = t.position - t.reported;
      out.phase = out.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    t.reported = t.position;
    state_.touches.push_back(out);
  }
  std::erase_if(touches_, [](const TouchTrack& t) { return t.id == -1; });
}

void InputSystem::SetKey(KeyCode key, bool down) {
  auto i = static_cast<size_t>(key);
  if (key == KeyCode::None || i >= keys_.size()) return;
  keys_[i].Set(down);
}

void InputSystem::SetMouseButton(int button, bool down) {
  if (button < 0 || button >= InputState::kMouseButtons) return;
  // Read before Set() changes it, so a repeated press or release does not feed the emulated touch
  // again.
  bool was = mouse_[button].queuedState;
  mouse_[button].Set(down);
  if (button == 0 && emulateTouchWithMouse && was != down) {
    if (down)
      TouchDown(0, mousePosition_);
    else
      TouchUp(0, mousePosition_);
  }
}

void InputSystem::SetMousePosition(Vec2 position) {
  mousePosition_ = position;
  // Uses the queued state, so a drag follows the button from the press event on, even before that
  // press is latched.
  if (emulateTouchWithMouse && mouse_[0].queuedState) TouchMove(0, position);
}

// Finds the track of a finger that is still down. Ended tracks with the same id can remain until
// they are reported, so they are skipped. The pointer is valid only until touches_ grows or
// shrinks.
InputSystem::TouchTrack* InputSystem::LiveTrack(int id) {
  for (auto it = touches_.rbegin(); it != touches_.rend(); ++it)
    if (it->id == id && !it->ended && !it->canceled) return &*it;
  return nullptr;
}

void InputSystem::TouchDown(int fingerId, Vec2 position) {
  if (fingerId < 0) return;
  if (TouchTrack* t = LiveTrack(fingerId)) {
    t->position = position;  // a second down without an up is a move
    return;
  }
  TouchTrack t;
  t.id = fingerId;
  t.position = t.reported = position;
  touches_.push_back(t);
}

void InputSystem::TouchMove(int fingerId, Vec2 position) {
  if (TouchTrack* t = LiveTrack(fingerId)) t->position = position;
}

void InputSystem::TouchUp(int fingerId, Vec2 position) {
  if (TouchTrack* t = LiveTrack(fingerId)) {
    t->position = position;
    t->ended = true;
  }
}

void InputSystem::TouchCancel(int fingerId) {
  if (TouchTrack* t = LiveTrack(fingerId)) t->canceled = true;
}

void InputSystem::SetGamepadButton(GamepadButton button, bool down) {
  auto i = static_cast<size_t>(button);
  if (i < pad_.size()) pad_[i].Set(down);
}

void InputSystem::SetSticks(Vec2 left, Vec2 right) {
  leftStick_ = left;
  rightStick_ = right;
}

// Releases go through the queues, so the game still sees up edges in the following frames. The
// emulated touch is canceled with the other fingers instead of ending as a lift, while touches
// that had already ended keep their normal end.
void InputSystem::ReleaseAll() {
  for (auto& k : keys_) k.Set(false);
  for (auto& b : mouse_) b.Set(false);
  for (auto& b : pad_) b.Set(false);
  for (auto& t : touches_)
    if (!t.ended) t.canceled = true;
  leftStick_ = rightStick_ = {};
}

void InputSystem::WarnUnknownAxis(std::string_view name) {
  if (warnedAxes_.insert(std::string(name)).second)
    LogWarning("Input::GetAxis: unknown axis '" + std::string(name) + "' reads 0");
}

}  // namespace dc
