// The burn's sound: heard when the fire breath sets a creature alight.
#include "audio/FlameBurnSound.h"

#include "audio/PlaySounds.h"
#include "core/Tags.h"
#include "creatures/EnemyController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"

namespace dc {

void FlameBurnSound::OnTriggerEnter(Collider& other) {
  Object& creature = other.GameObject();
  if (!creature.CompareTag(tags::SmallEnemy) && !creature.CompareTag(tags::Enemy)) return;
  const auto* ec = creature.GetComponent<EnemyController>();
  if (!ec || !ec->isalive) return;
  if (PlaySounds* s = sounds.Get()) s->Burn();
}

}  // namespace dc
