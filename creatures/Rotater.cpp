// Spins its object about its vertical axis.
#include "creatures/Rotater.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

namespace dc {

void Rotater::FixedUpdate() {
  // Inside a fixed hook DeltaTime is the step, so the spin is exact per second of game time.
  GameObject().Rotate(Vec3(0.0f, MoveSpeed * Time::DeltaTime(), 0.0f));
}

void Rotater::disableAnima() {
  if (auto* animator = GameObject().GetComponent<Animator>()) animator->SetEnabled(false);
}

}  // namespace dc
