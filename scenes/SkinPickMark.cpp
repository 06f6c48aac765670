// The skin screen's pick mark.
#include "scenes/SkinPickMark.h"

#include "engine/scene/Object.h"
#include "menu/MenuMngerScpt.h"

namespace dc {

// Marks are switched only when selectedSkin differs from shown_, which starts at -1, so the first
// valid index sets them all.
void SkinPickMark::LateUpdate() {
  const MenuMngerScpt* m = menu.Get();
  if (!m || m->selectedSkin == shown_) return;
  shown_ = m->selectedSkin;
  for (int i = 0; i < static_cast<int>(marks.size()); ++i)
    if (Object* o = marks[static_cast<size_t>(i)].Get()) o->SetActive(i == shown_);
}

}  // namespace dc
