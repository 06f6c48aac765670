// Moves its object along a designer path made of a container's children.
#include "engine/anim/PathFollower.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/Object.h"
#include "engine/services/Log.h"

namespace dc {

void PathFollower::SetPath(Ref<Object> container) {
  path_ = container;
  if (moving_ || pendingStart_) {
    moving_ = false;
    pendingStart_ = true;
  }
}

void PathFollower::StartMove() {
  pendingStart_ = false;
  Object* path = path_.Get();
  const int count = path ? path->ChildCount() : 0;
  if (count == 0) {
    moving_ = false;
    return;
  }
  int sp = startPoint;
  if (sp < 0 || sp >= count) {
    sp = std::clamp(sp, 0, count - 1);
    LogWarning("path follower on '" + GameObject().Name() + "': start point " +
               std::to_string(startPoint) + " is outside path '" + path->Name() + "' (0.." +
               std::to_string(count - 1) + "); starting at " + std::to_string(sp));
  }
  currentPoint_ = sp;
  direction_ = 1;
  moving_ = true;
}

void PathFollower::Stop() {
  moving_ = false;
  pendingStart_ = false;
}

void PathFollower::ClearPath() {
  path_ = nullptr;
  Stop();
}

void PathFollower::OnEnable() {
  AnimatedComponent::OnEnable();
  if (moveOnEnable) pendingStart_ = true;
}

void PathFollower::Advance(int count) {
  switch (loopType) {
    case LoopType::None:
      if (currentPoint_ + 1 < count)
        ++currentPoint_;
      else
        moving_ = false;
      break;
    case LoopType::Loop:
      currentPoint_ = (currentPoint_ + 1) % count;
      break;
    case LoopType::PingPong:
      if (count == 1) break;
      if (currentPoint_ + direction_ < 0 || currentPoint_ + direction_ >= count)
        direction_ = -direction_;
      currentPoint_ += direction_;
      break;
  }
}

void PathFollower::AnimationStep(float dt) {
  if (pendingStart_) StartMove();
  if (!moving_) return;
  Object* path = path_.Get();
  const int count = path ? path->ChildCount() : 0;
  if (count == 0) {
    // The container went away or lost its points: stop quietly, as with no path at all.
    moving_ = false;
    return;
  }
  currentPoint_ = std::clamp(currentPoint_, 0, count - 1);

  Object& self = GameObject();
  Vec3 pos = self.Position();
  Vec3 heading;
  float budget = std::max(0.0f, speed) * dt;
  // Distance left after reaching a point carries on toward the next, so the pace is exact;
  // the bound stops a path whose points all coincide from spinning.
  for (int guard = 0; guard <= count && moving_; ++guard) {
    Vec3 target = path->Children()[static_cast<size_t>(currentPoint_)]->Position();
    Vec3 d = target - pos;
    float dist = d.Length();
    if (dist > 1e-6f) heading = d;
    if (dist > budget) {
      pos += d * (budget / dist);
      break;
    }
    pos = target;
    budget -= dist;
    Advance(count);
    if (budget <= 0) break;
  }
  self.SetPosition(pos);

  Vec3 flat{heading.x, 0, heading.z};
  if (faceDirection && flat.SqrLength() > 1e-10f) {
    Quat want = Quat::LookRotation(flat);
    self.SetRotation(turnSpeed > 0 ? RotateTowards(self.Rotation(), want, turnSpeed * dt) : want);
  }
}

}  // namespace dc
