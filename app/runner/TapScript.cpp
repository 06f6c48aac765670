// The runner's scripted taps.
#include "app/runner/TapScript.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace dc {

// Plays scripted taps against the interface and lists the buttons such a tap would press. Due
// works through the list front to back with next_, so an entry is spent even when its object is
// not found and is not tried again. TapTargets is separate from the script and asks the same
// UiSystem what lies at a button's centre.
void TapScript::Due(World& world, const std::function<void(const std::string&)>& note) {
  const TimeState& time = world.GetTime();
  if (time.timeScale <= 0) frozenSeconds_ += time.unscaledDeltaTime;
  // Frozen seconds stay in the sum after game time resumes: 5 s of game time plus 2 s frozen makes
  // a tap at 7 due.
  const double clock = time.gameTime + frozenSeconds_;
  while (next_ < taps_.size() && clock + 1e-9 >= taps_[next_].at) {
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

std::vector<std::string> TapTargets(World& world) {
  UiSystem& ui = world.GetSystem<UiSystem>();
  std::vector<std::string> lines;
  for (Button* b : world.FindAll<Button>()) {
    Object& o = b->GameObject();
    const auto* rt = o.GetComponent<RectTransform>();
    if (!rt) continue;
    // Only what a finger at the centre would press: covered or unusable buttons are left out.
    const UiHit hit = ui.HitTest(rt->ScreenRect().Center());
    if (hit.kind != UiHit::Kind::Button || hit.button != b) continue;
    std::string line = "tap target " + o.Name();
    const Text* label = o.GetComponentInChildren<Text>();
    if (label && !label->text.empty()) {
      // A copy, so line breaks can become spaces without changing the label on screen.
      std::string text = label->text;
      for (char& c : text)
        if (c == '\n') c = ' ';
      line += " \"" + text + "\"";
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace dc
