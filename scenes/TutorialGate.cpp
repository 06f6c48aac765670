// Showing and passing the first-play tutorial where no Career manager does it.
#include "scenes/TutorialGate.h"

#include "core/Keys.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/Prefs.h"

namespace dc {

// Leaves early while the panel is itself active, so the stored key is read only while the panel is
// hidden and the game frozen.
void TutorialGate::Update() {
  World* w = GameObject().GetWorld();
  Object* p = panel.Get();
  if (!w || !p || p->ActiveSelf()) return;
  const bool paused = pausePanel && pausePanel->ActiveInHierarchy();
  if (w->GetTime().timeScale <= 0 && !paused && keys::ReadInt(keys::SecondTimeRun) != 1)
    p->SetActive(true);
}

void TutorialGate::Continue() {
  // Without the stored 1, the next freeze outside the pause menu would make Update() open the
  // panel again.
  Prefs::SetInt(keys::SecondTimeRun, 1);
  Prefs::Save();
  if (World* w = GameObject().GetWorld()) w->SetTimeScale(1);
  if (Object* p = panel.Get()) p->SetActive(false);
}

}  // namespace dc
