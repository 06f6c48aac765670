// The runner's scripted taps.
#include "app/runner/TapScript.h"

#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace dc {

// Makes the due taps in list order, moving past each before its lookup, so a missing object costs
// its tap instead of causing a retry.
void TapScript::Due(World& world, const std::function<void(const std::string&)>& note) {
  // The 1e-9 forgives rounding that leaves game time a hair short.
  while (next_ < taps_.size() && world.GetTime().gameTime + 1e-9 >= taps_[next_].at) {
    const ScriptedTap& t = taps_[next_++];
    Object* o = world.FindByName(t.name);
    if (!o) {
      if (note) note("tap " + t.name + ": no active object of that name");
      continue;
    }
    const UiHit hit = world.GetSystem<UiSystem>().TapCentre(*o);
    if (note)
      note("tap " + t.name + (hit.kind == UiHit::Kind::Button ? "" : " (no button took it)"));
  }
}

}  // namespace dc
