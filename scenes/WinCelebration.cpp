// The win's celebration in the world and the caption's pop.
#include "scenes/WinCelebration.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "play/LevelManager.h"

namespace dc {
namespace {

// Rise over the first quarter, hold, settle over the last third.
float Envelope(float t, float length) {
  // Leaving here on a zero length also keeps the division below from running with it.
  if (length <= 0 || t <= 0 || t >= length) return 0;
  const float u = t / length;
  // Its slope is zero at 0 and at 1, so the pose starts, reaches the hold and leaves it without a
  // jerk.
  const auto smooth = [](float x) { return x * x * (3 - 2 * x); };
  if (u < 0.25f) return smooth(u / 0.25f);
  // With a length of 1.8 the settle starts after about 1.21 s; at 1.5 s, u is 0.833 and the weight
  // is about 0.51.
  if (u > 0.67f) return smooth((1 - u) / 0.33f);
  return 1;
}

// The tolerance is per axis and in degrees, and takes no account of wrap: 359.99999 and 0 count as
// different.
bool Near(Vec3 a, Vec3 b) {
  return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f;
}

}  // namespace

float WinCelebration::PoseWeight() const { return fired_ ? Envelope(elapsed_, poseSeconds) : 0; }

void WinCelebration::Update() {
  if (fired_) {
    // The firing frame adds no time, so the first LateUpdate() after Fire() lays the pose at
    // weight 0.
    elapsed_ += Time::DeltaTime();
    return;
  }
  if (won && won()) Fire();
}

void WinCelebration::Fire() {
  fired_ = true;
  elapsed_ = 0;
  if (ParticleSystem* f = fountain.Get()) f->Play();
  Object* croc = crocodile.Get();
  if (ParticleSystem* b = burst.Get()) {
    // Moved before Play(), so the first particles already leave from 1.2 above the crocodile's
    // position.
    if (croc) b->GameObject().SetPosition(croc->Position() + Vec3{0, 1.2f, 0});
    b->Play();
  }
  if (!croc) return;
  // Rear up: the body tips back, the head lifts, the jaw opens wide.
  const struct {
    const char* path;
    Vec3 offset;
  } kParts[] = {{"Body", {-14, 0, 0}}, {"Head", {-28, 0, 0}}, {"Head/Jaw", {24, 0, 0}}};
  for (size_t i = 0; i < std::size(kParts); ++i) {
    // Clearing has makes the next LateUpdate() take the part's current angles as its base. A part
    // that Find() does not give stays empty and is skipped there.
    layers_[i] = {};
    layers_[i].part = croc->Find(kParts[i].path);
    layers_[i].offset = kParts[i].offset;
  }
}

void WinCelebration::LateUpdate() {
  if (!fired_) return;
  const float w = PoseWeight();
  for (Layer& l : layers_) {
    Object* part = l.part.Get();
    if (!part) continue;
    // The animator may not pose a part every frame: what this wrote last is taken back
    // first, so the pose never piles up.
    const Vec3 now = part->LocalEulerAngles();
    // Angles equal to the last write mean that nothing else posed the part, so the old base
    // stands. With base 10 and offset -14 at full weight, -4 is written; taking that -4 as the
    // base would give -18 next frame.
    if (!l.has || !Near(now, l.written)) l.base = now;
    l.has = true;
    l.written = l.base + l.offset * w;
    part->SetLocalEulerAngles(l.written);
    // Reads the angles back because the next frame compares with what the part reports, which may
    // be another form of the same rotation.
    l.written = part->LocalEulerAngles();
  }
}

WinCelebration* AddWinCelebration(World& world, Object& crocodile,
                                  const Ref<ParticleSystem>& fountain, Text* caption,
                                  std::function<bool()> won) {
  Object* o = world.CreateObject("WinCelebration");
  auto* c = o->AddComponent<WinCelebration>();
  c->won = std::move(won);
  c->crocodile = &crocodile;
  c->fountain = fountain;

  Object* confetti = world.CreateObject("WinConfetti", o);
  confetti->SetEulerAngles({-90, 0, 0});  // the cone opens upward
  auto* burst = confetti->AddComponent<ParticleSystem>();
  burst->playOnAwake = false;
  burst->looping = false;
  burst->duration = 0.4f;
  burst->burstCount = 90;
  burst->rateOverTime = 60;
  burst->startSpeed = 7.5f;
  burst->startSize = 0.22f;
  burst->startLifetime = 1.8f;
  burst->gravityModifier = 0.6f;
  burst->shapeAngle = 40;
  burst->shapeRadius = 0.6f;
  burst->simulationSpace = ParticleSpace::World;
  burst->startColor = {1, 0.86f, 0.2f, 1};
  burst->colorOverLifetime = true;
  burst->endColor = {0.25f, 0.8f, 1, 0};
  burst->randomSeed = 2027u;
  burst->Stop();  // enabling it started a cycle; it waits for the win
  burst->Clear();
  c->burst = burst;

  if (caption) {
    Object& label = caption->GameObject();
    auto* pop = label.AddComponent<Tween>();
    pop->type = TweenType::Scale;
    // Each pop starts at 0.3, whatever scale an interrupted one left behind.
    pop->startFromCurrent = false;
    pop->from = {0.3f, 0.3f, 1};
    pop->to = Vec3::One();
    pop->duration = 0.45f;
    pop->ease = TweenEase::OutBack;
    pop->playOnEnable = true;
  }
  return c;
}

std::function<bool()> CareerLevelWon(const std::vector<Ref<Object>>& levels) {
  // The list is captured by value, so the test outlives the caller's vector. Empty references and
  // inactive levels are passed over, and an empty list is never won.
  return [levels] {
    for (const Ref<Object>& l : levels)
      if (const Object* o = l.Get(); o && o->ActiveInHierarchy())
        if (const LevelManager* m = o->GetComponent<LevelManager>(); m && m->IsClosing())
          return true;
    return false;
  };
}

}  // namespace dc
