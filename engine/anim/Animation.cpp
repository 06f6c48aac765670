// Legacy clip playback: a set of named clips on one object, one playing at a time.
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/services/Log.h"

namespace dc {

// Keeps named clips in a list and plays one at a time by its index. Play() sets the index, rewinds
// the time and raises generation_; AnimationStep() then advances the time, collects the events
// passed, poses the model and only then runs those events. A Stop() or Play() called by an event
// changes generation_, which drops the rest of that step's events. A clip added under a used name
// takes over the old slot, so playing_ keeps its meaning.
void Animation::AddClip(std::shared_ptr<const AnimationClip> c, std::string name) {
  if (!c) return;
  if (name.empty()) name = c->name;
  for (auto& [n, existing] : clips_)
    if (n == name) {
      existing = std::move(c);
      return;
    }
  clips_.emplace_back(std::move(name), std::move(c));
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
  for (const auto& [n, c] : clips_)
    if (n == name) return c.get();
  return nullptr;
}

bool Animation::Play() {
  if (clip.empty()) {
    if (clips_.empty()) {
      LogWarning("animation on '" + GameObject().Name() + "' has no clip to play");
      return false;
    }
    return Play(clips_.front().first);
  }
  return Play(clip);
}

bool Animation::Play(std::string_view name) {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].first == name) {
      playing_ = static_cast<int>(i);
      time_ = 0;
      fresh_ = true;
      ++generation_;
      return true;
    }
  LogWarning("animation on '" + GameObject().Name() + "' has no clip \"" + std::string(name) +
             "\"");
  return false;
}

void Animation::Stop() {
  playing_ = -1;
  ++generation_;
}

bool Animation::IsPlaying(std::string_view name) const {
  return playing_ >= 0 && clips_[static_cast<size_t>(playing_)].first == name;
}

void Animation::AddEvent(std::string_view clipName, AnimationEvent event) {
  events_.emplace_back(std::string(clipName), std::move(event));
}

void Animation::OnEnable() {
  AnimatedComponent::OnEnable();
  if (playAutomatically && !clips_.empty()) Play();
}

void Animation::AnimationStep(float dt) {
  if (playing_ < 0) return;
  // A copy of the clip's handle: the hits point into it while they run, whatever they change.
  const std::string& name = clips_[static_cast<size_t>(playing_)].first;
  const std::shared_ptr<const AnimationClip> c = clips_[static_cast<size_t>(playing_)].second;
  const float len = std::max(0.0f, c->length);
  const double from = time_;
  // Not wrapped here, even for a looping clip: ClipTime() derives the time to sample, and the
  // stretch from `from` to time_ decides which events are due.
  time_ += dt;
  const uint32_t generation = generation_;
  hits_.clear();
  for (const AnimationEvent& e : c->events)
    detail::CollectEvent(e, from, time_, len, c->loop, fresh_, hits_);
  for (const auto& [n, e] : events_)
    if (n == name) detail::CollectEvent(e, from, time_, len, c->loop, fresh_, hits_);
  fresh_ = false;
  binder_.Sample(GameObject(), c, detail::ClipTime(time_, len, c->loop), pose_, SampleCache());
  binder_.Apply(pose_);
  // Cleared before the events run, so an event at the clip's end can start another clip without
  // being overwritten. generation_ stays as it is, so the other events of this last step still
  // run.
  if (!c->loop && time_ >= len) playing_ = -1;
  if (!hits_.empty())
    detail::RunEvents(
        hits_, [this, generation] { return generation_ == generation && IsActiveAndEnabled(); });
}

}  // namespace dc
