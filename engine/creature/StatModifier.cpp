// Stat changes the game applies by number: fill health, feed on a catch.
#include "engine/creature/StatModifier.h"

#include <string>

#include "engine/creature/CreatureController.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/scene/Object.h"
#include "engine/services/Log.h"

namespace dc {

// Applies one entry of `changes` to the target's stats. It checks the index, resolves the owner,
// then sends health through the DamageReceiver and named stats straight to the Stat found by the
// CreatureController. Each failed lookup logs and returns false before anything is changed.
bool StatModifier::ApplyChange(int i) {
  // Only a warning needs the name: a change applied in play builds no text.
  const auto who = [this] { return "StatModifier on '" + GameObject().Name() + "'"; };
  if (i < 0 || i >= static_cast<int>(changes.size())) {
    LogWarning(who() + ": no change " + std::to_string(i) + " (it has " +
               std::to_string(changes.size()) + ")");
    return false;
  }
  // A null handle means the target was never set, so this object is used; a set target that is
  // gone gives null and is refused below instead of falling back.
  Object* owner = target.GetHandle().IsNull() ? &GameObject() : target.Get();
  if (!owner || !owner->GetWorld()) {
    LogWarning(who() + ": its target is gone; change " + std::to_string(i) + " not applied");
    return false;
  }
  const StatChange change = changes[i];  // a copy: applying may run scene code
  if (change.stat == StatTarget::Health) {
    DamageReceiver* r = owner->GetComponentInChildren<DamageReceiver>(true);
    if (!r) {
      LogWarning(who() + ": '" + owner->Name() + "' has no DamageReceiver for change " +
                 std::to_string(i));
      return false;
    }
    // Goes through the receiver, not its stat, so a change that brings health to zero also reports
    // death.
    switch (change.operation) {
      case StatOperation::Set:
        r->SetHealth(change.value);
        break;
      case StatOperation::Add:
        r->ChangeHealth(change.value);
        break;
      case StatOperation::Fill:
        r->FillHealth();
        break;
    }
    return true;
  }
  CreatureController* c = owner->GetComponentInChildren<CreatureController>(true);
  // A missing controller and an unknown name end in the same warning.
  Stat* s = c ? c->FindStat(change.name) : nullptr;
  if (!s) {
    LogWarning(who() + ": '" + owner->Name() + "' has no stat \"" + change.name + "\" for change " +
               std::to_string(i));
    return false;
  }
  switch (change.operation) {
    case StatOperation::Set:
      s->Set(change.value);
      break;
    case StatOperation::Add:
      s->Add(change.value);
      break;
    case StatOperation::Fill:
      s->Fill();
      break;
  }
  // True means the operation was passed on, not that the value moved: filling a full stat also
  // returns true.
  return true;
}

}  // namespace dc
