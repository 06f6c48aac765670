// Button input entry on the manager's object, with its flags.
#include "play/CustomInputManager.h"

#include <string_view>

#include "engine/scene/Object.h"
#include "play/GameManager.h"

namespace dc {
namespace {

// Action names the scene's buttons pass.
constexpr std::string_view kAttack = "Attack";
constexpr std::string_view kJump = "Jump";

}  // namespace

void CustomInputManager::Start() { GM = GameObject().GetComponent<GameManager>(); }

void CustomInputManager::Action(const std::string& Type) {
  if (Type == kAttack && !Attacking) Attacking = true;
}

void CustomInputManager::AttackStop() { Attacking = false; }

void CustomInputManager::Sprint(int /*status*/) {}

Routine CustomInputManager::NormalizeAction(std::string ActionType) {
  if (ActionType == kAttack) {
    co_await Wait(0.1);
    co_await Wait(1.1);
    Attacking = false;
  } else if (ActionType == kJump) {
    co_await Wait(0.1);
    co_await Wait(1.1);
    Jumping = false;
  }
}

}  // namespace dc
