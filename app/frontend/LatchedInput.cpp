/*
 * Collects input events as they arrive and turns them into one frame's snapshot when Latch is
 * called. Mouse buttons and actions pass through a Track, whose queue gives up one transition per
 * frame, while keys, sticks and the pointer keep just their latest value. Fingers stay listed
 * until their end has been reported.
 */
#include "app/frontend/LatchedInput.h"

#include <algorithm>

namespace dc {
namespace {

// Lengths from zone to 1 pass unchanged, without rescaling; longer ones are cut to length 1.
Vec2 DeadZone(Vec2 v, float zone) {
  float l = v.Length();
  if (l < zone) return {};
  return l > 1 ? v / l : v;
}

}  // namespace

void LatchedInput::Track::Set(bool down) {
  // Compared with target, the newest state asked for, because held lags behind while transitions
  // wait.
  if (down == target) return;
  target = down;
  if (queued < static_cast<int>(queue.size())) queue[queued++] = down;
}

// A press and release queued together give down with held true on the first call, then up with
// held false on the second.
EdgeButton LatchedInput::Track::Latch() {
  EdgeButton e;
  if (queued > 0) {
    bool next = queue[0];
    std::copy(queue.begin() + 1, queue.begin() + queued, queue.begin());
    --queued;
    e.down = next && !held;
    e.up = !next && held;
    held = next;
  }
  e.held = held;
  return e;
}

LatchedInput::Finger* LatchedInput::Live(int id) {
  // An ended finger no longer matches, so later moves cannot alter it while it waits to be
  // reported.
  for (Finger& f : fingers_)
    if (f.id == id && !f.ended) return &f;
  return nullptr;
}

void LatchedInput::Key(DeviceKey key, bool down) {
  if (key != DeviceKey::Count) keys_[static_cast<size_t>(key)] = down;
}

void LatchedInput::MouseButton(int button, bool down) {
  if (button < 0 || button > 2) return;
  mouse_[button].Set(down);
  // The left button is the first finger, as on a phone.
  if (button != 0) return;
  if (down)
    TouchDown(0, pointer_);
  else
    TouchUp(0, pointer_);
}

void LatchedInput::Pointer(Vec2 position) {
  pointer_ = position;
  if (Finger* f = Live(0)) f->position = position;
}

void LatchedInput::TouchDown(int finger, Vec2 position) {
  if (Live(finger)) return;
  fingers_.push_back({finger, position, position, false, false});
}

void LatchedInput::TouchMove(int finger, Vec2 position) {
  if (Finger* f = Live(finger)) f->position = position;
}

void LatchedInput::TouchUp(int finger, Vec2 position) {
  if (Finger* f = Live(finger)) {
    f->position = position;
    f->ended = true;
  }
}

void LatchedInput::TouchCancel(int finger) {
  if (Finger* f = Live(finger)) f->ended = true;
}

void LatchedInput::Sticks(Vec2 left, Vec2 right) {
  left_ = left;
  right_ = right;
}

void LatchedInput::Action(GameAction action, bool down) {
  if (action != GameAction::Count) actions_[static_cast<size_t>(action)].Set(down);
}

void LatchedInput::ReleaseAll() {
  keys_.fill(false);
  // Queues releases instead of clearing the tracks, so held buttons still show their up edge.
  for (Track& t : mouse_) t.Set(false);
  for (Track& t : actions_) t.Set(false);
  for (Finger& f : fingers_) f.ended = true;
  left_ = right_ = {};
}

const FrameInput& LatchedInput::Latch() {
  auto key = [&](DeviceKey k) { return keys_[static_cast<size_t>(k)] ? 1.0f : 0.0f; };
  Vec2 keysMove{
      key(DeviceKey::D) + key(DeviceKey::Right) - key(DeviceKey::A) - key(DeviceKey::Left),
      key(DeviceKey::W) + key(DeviceKey::Up) - key(DeviceKey::S) - key(DeviceKey::Down)};
  Vec2 move = keysMove + DeadZone(left_, kDeadZone);
  move = {Clamp(move.x, -1, 1), Clamp(move.y, -1, 1)};
  // W and D together give (1, 1) with length 1.41, which becomes about 0.71 on each axis, so
  // diagonals are no faster.
  if (move.Length() > 1) move = move / move.Length();
  state_.move = move;
  state_.look = DeadZone(right_, kDeadZone);
  state_.pointer = pointer_;
  for (size_t i = 0; i < mouse_.size(); ++i) state_.mouse[i] = mouse_[i].Latch();
  for (size_t i = 0; i < actions_.size(); ++i) state_.actions[i] = actions_[i].Latch();

  state_.touches.clear();
  for (Finger& f : fingers_) {
    FrameTouch t{f.id, f.position, f.position - f.reported, FrameTouch::Phase::Stationary};
    // Tested before ended, so a touch that came and went between frames shows Began now and Ended
    // next time. Movement before this first report is left out of delta.
    if (!f.began) {
      t.phase = FrameTouch::Phase::Began;
      t.delta = {};
      f.began = true;
    } else if (f.ended) {
      t.phase = FrameTouch::Phase::Ended;
    } else if (t.delta.x != 0 || t.delta.y != 0) {
      t.phase = FrameTouch::Phase::Moved;
    }
    f.reported = f.position;
    state_.touches.push_back(t);
  }
  // A finger that ended is reported once more as Ended (after its Began), then forgotten.
  std::erase_if(fingers_, [&](const Finger& f) {
    if (!f.ended) return false;
    for (const FrameTouch& t : state_.touches)
      if (t.id == f.id && t.phase == FrameTouch::Phase::Ended) return true;
    return false;
  });
  return state_;
}

}  // namespace dc
