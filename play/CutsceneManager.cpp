#include "play/CutsceneManager.h"

namespace dc {

void CutsceneManager::OnEnable() {}
void CutsceneManager::EnableEndCamera(Object& /*DeadAnimal*/) {}

}  // namespace dc
