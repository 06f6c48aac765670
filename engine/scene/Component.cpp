// The component base: lifecycle hooks, timed sequences, delayed calls.
#include "engine/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"

namespace dc {

// Forwards a component's enable, routine and delayed-call requests to the World and its Scheduler,
// both reached through the owning object, and turns the runtime type into a readable name. Without
// an owner those requests are dropped, except that SetEnabled still stores its flag. Delayed calls
// arrive with the method already cast to a Component member pointer.
Object& Component::GameObject() const { return object_ ? *object_ : detail::NullObject(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Only an attached, living component goes through the World; otherwise the flag alone changes.
  if (object_ && object_->GetWorld() && !destroyed_)
    object_->GetWorld()->SetComponentEnabled(this, enabled);
  else
    enabled_ = enabled;
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->ActiveInHierarchy();
}

RoutineId Component::StartCoroutine(Routine routine) {
  if (!object_ || destroyed_ || !object_->ActiveInHierarchy()) {
    // An inactive object cannot run sequences; the frame is dropped with the Routine.
    LogWarning("StartCoroutine on " + TypeName() + " of an inactive or destroyed object ignored");
    return 0;
  }
  return object_->GetWorld()->GetScheduler().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
  if (object_ && object_->GetWorld()) object_->GetWorld()->GetScheduler().Stop(id);
}

void Component::StopAllCoroutines() {
  if (object_ && object_->GetWorld()) object_->GetWorld()->GetScheduler().StopAll(this);
}

// Unlike StartCoroutine, this accepts a component on an inactive object. Invoke passes -1 as the
// repeat.
void Component::InvokeErased(void (Component::*method)(), float delay, float repeat) {
  if (!object_ || destroyed_) return;
  object_->GetWorld()->GetScheduler().Invoke(this, method, delay, repeat);
}

void Component::CancelInvokeErased(void (Component::*method)(), bool match) {
  if (object_ && object_->GetWorld())
    object_->GetWorld()->GetScheduler().CancelInvoke(this, method, match);
}

bool Component::IsInvokingErased(void (Component::*method)(), bool match) const {
  return object_ && object_->GetWorld() &&
         object_->GetWorld()->GetScheduler().IsInvoking(this, method, match);
}

std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  // The demangler allocates its result with malloc, so it is freed here, after being copied into
  // the string; on failure this frees a null pointer, which is harmless.
  std::free(demangled);
  if (name.rfind("dc::", 0) == 0) name.erase(0, 4);
  return name;
}

}  // namespace dc
