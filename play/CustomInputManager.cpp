#include "play/CustomInputManager.h"

namespace dc {

void CustomInputManager::Start() {}
void CustomInputManager::Action(const std::string& /*Type*/) {}
void CustomInputManager::AttackStop() {}
void CustomInputManager::Sprint(int /*status*/) {}
Routine CustomInputManager::NormalizeAction(std::string /*ActionType*/) { co_return; }

}  // namespace dc
