// The animator: parameters, states, transitions, cross-fades and clip events.
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/services/Log.h"

namespace dc {

namespace {
// Runs a state machine over the controller's clips. Setters store parameters through Write();
// EnsureResolved() turns the controller's names into indices once per controller; each
// AnimationStep() then fires at most one transition, advances the playing states, applies the pose
// and runs the events passed. Two counters tie this together: paramWrites_ tells
// EvaluateTransitions() that a condition may have changed, and generation_ marks each change of
// state, so events collected for an earlier one are dropped.
const char* KindName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

double Convert(AnimatorParameterType to, double v) {
  switch (to) {
    case AnimatorParameterType::Int:
      return std::round(v);
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger:
      return v != 0 ? 1.0 : 0.0;
    case AnimatorParameterType::Float:
      break;
  }
  return v;
}
}  // namespace

// Parameters.

const Animator::Param* Animator::FindParam(std::string_view name) const {
  for (const Param& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

Animator::Param* Animator::FindParam(std::string_view name) {
  for (Param& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

// Creates an unknown parameter with the writer's kind, so values may be set before a controller is
// assigned. An existing parameter keeps its own kind, and the value is converted to it.
void Animator::Write(std::string_view name, AnimatorParameterType type, double value) {
  Param* p = FindParam(name);
  if (!p) {
    params_.push_back(Param{std::string(name), type, Convert(type, value)});
    ++paramWrites_;
    return;
  }
  // Logged once per name, so a mismatched setter called every frame does not flood the log.
  if (p->type != type && std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.emplace_back(name);
    LogWarning("animator on '" + GameObject().Name() + "': parameter \"" + std::string(name) +
               "\" is a " + KindName(p->type) + ", written as a " + KindName(type));
  }
  const double v = Convert(p->type, value);
  // Only a real change counts. Writing the same value every frame leaves the count alone, and
  // EvaluateTransitions() can keep skipping its work.
  if (!(v == p->value)) ++paramWrites_;
  p->value = v;
}

void Animator::SetInteger(std::string_view name, int value) {
  Write(name, AnimatorParameterType::Int, value);
}
int Animator::GetInteger(std::string_view name) const {
  const Param* p = FindParam(name);
  return p ? static_cast<int>(p->value) : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
  Write(name, AnimatorParameterType::Bool, value ? 1 : 0);
}
bool Animator::GetBool(std::string_view name) const {
  const Param* p = FindParam(name);
  return p && p->value != 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  Write(name, AnimatorParameterType::Float, std::isfinite(value) ? value : 0.0f);
}
float Animator::GetFloat(std::string_view name) const {
  const Param* p = FindParam(name);
  return p ? static_cast<float>(p->value) : 0.0f;
}
// The trigger stays raised until a transition that tests it fires or ResetTrigger() lowers it.
void Animator::SetTrigger(std::string_view name) { Write(name, AnimatorParameterType::Trigger, 1); }
void Animator::ResetTrigger(std::string_view name) {
  Write(name, AnimatorParameterType::Trigger, 0);
}

// Controller.

bool Animator::EnsureResolved() {
  const AnimatorController* c = controller.get();
  if (!c || c->states.empty()) return false;
  if (c == resolvedFor_) return true;
  resolvedFor_ = c;
  ++paramWrites_;
  transitions_.clear();
  for (const AnimatorTransition& t : c->transitions) {
    Resolved r{t.from.empty() ? -1 : c->StateIndex(t.from), c->StateIndex(t.to), {}};
    if ((!t.from.empty() && r.from < 0) || r.to < 0) {
      LogWarning("animator on '" + GameObject().Name() + "': transition \"" + t.from + "\" -> \"" +
                 t.to + "\" names an unknown state; it never fires");
      r.to = -1;
    }
    transitions_.push_back(r);
  }
  for (const AnimatorParameter& p : c->parameters) {
    if (Param* mine = FindParam(p.name)) {
      // A value written before the controller arrived keeps its value, takes the declared kind.
      mine->type = p.type;
      mine->value = Convert(p.type, mine->value);
    } else {
      double v = p.type == AnimatorParameterType::Trigger ? 0.0 : p.defaultValue;
      params_.push_back(Param{p.name, p.type, Convert(p.type, v)});
    }
  }
  anyStateTransitions_.clear();
  stateTransitions_.assign(c->states.size(), {});
  exitTimed_.assign(c->states.size(), 0);
  for (size_t i = 0; i < transitions_.size(); ++i) {
    transitions_[i].params.assign(c->transitions[i].conditions.size(), -1);
    const int from = transitions_[i].from;
    if (transitions_[i].to < 0) continue;
    if (from < 0) {
      anyStateTransitions_.push_back(static_cast<int>(i));
    } else {
      stateTransitions_[static_cast<size_t>(from)].push_back(static_cast<int>(i));
      if (c->transitions[i].exitTime >= 0) exitTimed_[static_cast<size_t>(from)] = 1;
    }
  }
  // Every clip the machine can play is bound now, while the model stands in its rest pose, so
  // entering a state for the first time in play allocates nothing.
  for (const AnimatorState& st : c->states)
    if (st.clip) binder_.Prepare(GameObject(), st.clip);
  MakeRoom();
  EnterDefault();
  return true;
}

// Caches an index rather than a pointer, because appending to params_ may move its elements. A
// name not found stays at -1 and is looked up again next time, so a parameter created later is
// still picked up.
Animator::Param* Animator::ParamAt(int& index, std::string_view name) {
  if (index < 0) {
    const Param* p = FindParam(name);
    if (!p) return nullptr;
    index = static_cast<int>(p - params_.data());
  }
  return &params_[static_cast<size_t>(index)];
}

void Animator::EnterDefault() {
  int s = 0;
  if (!controller->defaultState.empty()) {
    s = controller->StateIndex(controller->defaultState);
    if (s < 0) {
      LogWarning("animator on '" + GameObject().Name() + "': default state \"" +
                 controller->defaultState + "\" is unknown; starting in the first state");
      s = 0;
    }
  }
  current_ = Playing{s, 0, true};
  fading_ = false;
  ++generation_;
}

// A state without a clip has length 0, which callers must check before dividing by it.
float Animator::LengthOf(int state) const {
  const auto& clip = controller->states[static_cast<size_t>(state)].clip;
  return clip ? std::max(0.0f, clip->length) : 0.0f;
}

// Lifecycle.

void Animator::Awake() {
  // A copy of a model is resolved already, but its buffers came without their room.
  if (EnsureResolved()) MakeRoom();
}

void Animator::MakeRoom() {
  if (!resolvedFor_) return;
  const size_t parts = binder_.BindingCount();
  for (detail::Pose* p : {&poseA_, &poseB_, &blended_, &applied_, &frozen_}) p->reserve(parts);
  // Every event of every state in one step is the most a step collects but for a clip that
  // wraps more than once in a step.
  size_t events = events_.size();
  for (const AnimatorState& st : resolvedFor_->states)
    if (st.clip) events += st.clip->events.size();
  hits_.reserve(std::max<size_t>(events, 8));
}

void Animator::OnEnable() {
  AnimatedComponent::OnEnable();
  if (restartOnEnable_) {
    // Play() and CrossFade() clear this flag too, so a state requested while the component is
    // disabled is not replaced by the default one on enabling.
    restartOnEnable_ = false;
    if (EnsureResolved()) EnterDefault();
  }
}

void Animator::OnDisable() {
  AnimatedComponent::OnDisable();
  restartOnEnable_ = !keepStateOnDisable;
}

// States.

bool Animator::Play(std::string_view stateName, float normalizedTime) {
  int s = EnsureResolved() ? controller->StateIndex(stateName) : -1;
  if (s < 0) {
    LogWarning("animator on '" + GameObject().Name() + "': no state \"" + std::string(stateName) +
               "\" to play");
    return false;
  }
  // A start of 0.5 in a 2 s clip begins at 1 s. Negative or non-finite input starts at 0.
  float nt = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
  current_ = Playing{s, static_cast<double>(nt) * LengthOf(s), true};
  fading_ = false;
  restartOnEnable_ = false;
  ++generation_;
  return true;
}

bool Animator::CrossFade(std::string_view stateName, float seconds) {
  int s = EnsureResolved() ? controller->StateIndex(stateName) : -1;
  if (s < 0) {
    LogWarning("animator on '" + GameObject().Name() + "': no state \"" + std::string(stateName) +
               "\" to cross-fade to");
    return false;
  }
  restartOnEnable_ = false;
  // Asking again for the fade already running (an every-frame call) must not restart it.
  if (fading_ && s == current_.state) return true;
  StartFade(s, std::isfinite(seconds) ? seconds : 0.0f);
  return true;
}

void Animator::StartFade(int state, float seconds) {
  // Written as a negation so that NaN also switches at once. This also keeps fadeDuration_ above
  // zero for the division in AnimationStep().
  if (!(seconds > 0) || current_.state < 0) {
    current_ = Playing{state, 0, true};
    fading_ = false;
    ++generation_;
    return;
  }
  if (fading_) {
    // Interrupted: fade on from the pose on screen, which the old source no longer explains.
    frozen_ = applied_;
    sourceIsPose_ = true;
  } else {
    // The old state goes on playing as the fade's source, so its time advances and its events are
    // still collected until the fade ends.
    source_ = current_;
    source_.fresh = false;
    sourceIsPose_ = false;
  }
  current_ = Playing{state, 0, true};
  fading_ = true;
  fadeElapsed_ = 0;
  fadeDuration_ = seconds;
  ++generation_;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
  AnimatorStateInfo info;
  const AnimatorController* c = controller.get();
  if (!c || c->states.empty()) return info;
  // During a fade current_ is already the target, so the target is what gets reported.
  int s = current_.state;
  double t = current_.time;
  // This const method cannot resolve the controller, so for one not yet resolved it reports the
  // state playback would begin in, at time 0.
  if (c != resolvedFor_ || s < 0 || s >= static_cast<int>(c->states.size())) {
    s = std::max(0, c->StateIndex(c->defaultState));
    t = 0;
  }
  const AnimatorState& st = c->states[static_cast<size_t>(s)];
  info.name = st.name;
  info.length = st.clip ? std::max(0.0f, st.clip->length) : 0.0f;
  info.loop = st.loop;
  // Not wrapped: a looping 2 s clip that has played for 5 s reports 2.5.
  info.normalizedTime = info.length > 0 ? static_cast<float>(t / info.length) : 0.0f;
  return info;
}

void Animator::AddEvent(std::string_view stateName, AnimationEvent event) {
  events_.emplace_back(std::string(stateName), std::move(event));
}

// Stepping.

bool Animator::Holds(const AnimatorCondition& c, const Param* p) {
  // A missing parameter reads as 0, so False holds for it, and so does Less with a threshold of 1.
  const double v = p ? p->value : 0.0;
  const double th = c.threshold;
  switch (c.mode) {
    case AnimatorConditionMode::Trigger:
    case AnimatorConditionMode::True:
      return v != 0;
    case AnimatorConditionMode::False:
      return v == 0;
    case AnimatorConditionMode::Equals:
      return v == th;
    case AnimatorConditionMode::NotEqual:
      return v != th;
    case AnimatorConditionMode::Greater:
      return v > th;
    case AnimatorConditionMode::Less:
      return v < th;
  }
  return false;
}

void Animator::EvaluateTransitions() {
  // Nothing fired last time and nothing it tested has changed since: nothing fires now. Only a
  // state's exit time moves on its own.
  if (quiet_.valid && !quiet_.timed && quiet_.writes == paramWrites_ &&
      quiet_.generation == generation_ && quiet_.fading == fading_)
    return;
  const bool timed = !fading_ && current_.state >= 0 &&
                     static_cast<size_t>(current_.state) < exitTimed_.size() &&
                     exitTimed_[static_cast<size_t>(current_.state)];
  // Recorded before testing. If a transition fires, StartFade() raises generation_, the record no
  // longer matches and the next step tests again.
  quiet_ = {paramWrites_, generation_, fading_, timed, true};
  const auto& list = controller->transitions;
  // The first pass takes transitions from any state, which therefore win over the current state's
  // own. Within a pass the controller's order decides, and the first match ends the search.
  for (int pass = 0; pass < 2; ++pass) {
    const bool anyState = pass == 0;
    if (!anyState && (fading_ || current_.state < 0 ||
                      static_cast<size_t>(current_.state) >= stateTransitions_.size()))
      return;
    const std::vector<int>& candidates =
        anyState ? anyStateTransitions_ : stateTransitions_[static_cast<size_t>(current_.state)];
    for (const int i : candidates) {
      const AnimatorTransition& t = list[static_cast<size_t>(i)];
      Resolved& r = transitions_[static_cast<size_t>(i)];
      if (anyState) {
        // While the fade into a state runs, a condition that stays true would otherwise restart it
        // every step, so canTransitionToSelf counts only after the fade.
        if (r.to == current_.state && (fading_ || !t.canTransitionToSelf)) continue;
      } else {
        // A state's own transitions wait until the fade into it has finished.
        if (fading_ || r.from != current_.state) continue;
        if (t.exitTime >= 0) {
          float len = LengthOf(current_.state);
          // Measured in whole plays and not wrapped: an exit time of 0.9 in a 2 s clip is reached
          // at 1.8 s and stays reached while looping. An empty state counts as played once.
          double nt = len > 0 ? current_.time / len : 1.0;
          if (nt < t.exitTime) continue;
        }
      }
      bool ok = true;
      for (size_t k = 0; k < t.conditions.size() && ok; ++k)
        ok = Holds(t.conditions[k], ParamAt(r.params[k], t.conditions[k].parameter));
      if (!ok) continue;
      // Triggers are lowered only after every condition has held; one that is raised while another
      // condition fails stays raised for a later step.
      for (size_t k = 0; k < t.conditions.size(); ++k)
        if (t.conditions[k].mode == AnimatorConditionMode::Trigger)
          if (Param* p = ParamAt(r.params[k], t.conditions[k].parameter);
              p && p->type == AnimatorParameterType::Trigger) {
            p->value = 0;
            ++paramWrites_;
          }
      StartFade(r.to, t.duration);
      return;
    }
  }
}

void Animator::Advance(Playing& p, float step, std::vector<detail::EventHit>& hits) {
  const AnimatorState& s = controller->states[static_cast<size_t>(p.state)];
  const double from = p.time;
  // A negative state speed counts as 0, so playback can stand still but not run backwards.
  p.time += static_cast<double>(step) * std::max(0.0f, s.speed);
  const float len = LengthOf(p.state);
  if (s.clip)
    for (const AnimationEvent& e : s.clip->events)
      detail::CollectEvent(e, from, p.time, len, s.loop, p.fresh, hits);
  for (const auto& [name, e] : events_)
    if (name == s.name) detail::CollectEvent(e, from, p.time, len, s.loop, p.fresh, hits);
  p.fresh = false;
}

void Animator::AnimationStep(float dt) {
  if (!EnsureResolved()) return;
  EvaluateTransitions();
  const float step = dt * std::max(0.0f, speed);
  const uint32_t generation = generation_;
  hits_.clear();
  if (fading_ && !sourceIsPose_) Advance(source_, step, hits_);
  Advance(current_, step, hits_);

  Object& root = GameObject();
  // An event reads the model at its moment, and colliders on the parts meet the physics: both
  // need the pose. Otherwise an unseen model only binds its clips (as a sample would) and waits.
  bool pose = PoseDue() || !hits_.empty();
  if (!pose) {
    auto prepare = [&](const Playing& p) {
      const AnimatorState& s = controller->states[static_cast<size_t>(p.state)];
      if (s.clip) binder_.Prepare(root, s.clip);
    };
    prepare(current_);
    if (fading_ && !sourceIsPose_) prepare(source_);
    pose = binder_.MovesColliders();
  }
  if (!pose) {
    if (fading_) {
      fadeElapsed_ += step;
      if (std::min(1.0f, fadeElapsed_ / fadeDuration_) >= 1) fading_ = false;
    }
    return;
  }
  auto sample = [&](const Playing& p, detail::Pose& out) {
    const AnimatorState& s = controller->states[static_cast<size_t>(p.state)];
    if (s.clip)
      binder_.Sample(root, s.clip, detail::ClipTime(p.time, LengthOf(p.state), s.loop), out,
                     SampleCache());
    else
      out.clear();
  };
  sample(current_, poseB_);
  if (fading_) {
    fadeElapsed_ += step;
    const float w = std::min(1.0f, fadeElapsed_ / fadeDuration_);
    if (!sourceIsPose_) sample(source_, poseA_);
    // The last step of a fade still blends (at 1), so parts only the old clip moved come to rest.
    binder_.Blend(sourceIsPose_ ? frozen_ : poseA_, poseB_, w, blended_);
    binder_.Apply(blended_);
    applied_.swap(blended_);
    if (w >= 1) fading_ = false;
  } else {
    binder_.Apply(poseB_);
    applied_.swap(poseB_);  // the next sample refills poseB_ whole
  }

  // Events run after the pose of their moment is on the model; a state change or a disable by
  // one of them drops the rest.
  if (!hits_.empty()) {
    // The hits point into the controller's clips: hold it while they run, whatever they change.
    const std::shared_ptr<const AnimatorController> keepClips = controller;
    detail::RunEvents(
        hits_, [this, generation] { return generation_ == generation && IsActiveAndEnabled(); });
  }
}

}  // namespace dc
