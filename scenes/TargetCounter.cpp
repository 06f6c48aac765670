// Showing a Career level's count and target in a reduced Career scene.
#include "scenes/TargetCounter.h"

#include <string>

#include "engine/ui/Text.h"
#include "play/LevelManager.h"

namespace dc {

void TargetCounter::Update() {
  const LevelManager* l = level.Get();
  if (!l) return;
  if (l->currentCareerTarget != shownCount_) {
    shownCount_ = l->currentCareerTarget;
    if (Text* t = current.Get()) t->text = std::to_string(shownCount_);
  }
  if (l->LevelCareerTarget != shownTarget_) {
    shownTarget_ = l->LevelCareerTarget;
    if (Text* t = total.Get()) t->text = std::to_string(shownTarget_);
  }
}

}  // namespace dc
