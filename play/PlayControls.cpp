// Small play steps shared by the play managers: clock text, zoom bands, health, sounds.
#include "play/PlayControls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/creature/CreatureController.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/creature/StatModifier.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "play/PlayerController.h"

namespace dc::play_controls {

std::string CountdownText(float seconds) {
  // Written as a negated test so that NaN, which fails every comparison, also becomes 0.
  if (!(seconds > 0)) seconds = 0;
  const int minutes = static_cast<int>(seconds / 60.0f);
  // For 125.9 s the minutes come to 2 and the remainder 5.9 is cut to 5, giving "02:05".
  const int rest = static_cast<int>(std::fmod(seconds, 60.0f));
  // Two ints of at most 11 characters each, the colon and the terminator need 24 bytes.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, rest);
  return buffer;
}

// The bands share their edges and are tested in order, so 40 is First and 49 is Second. The
// overlap leaves no gap for values such as 40.5.
ZoomBand BandOf(float fov) {
  if (fov >= 30 && fov <= 40) return ZoomBand::First;
  if (fov >= 40 && fov <= 49) return ZoomBand::Second;
  if (fov >= 49 && fov <= 60) return ZoomBand::Third;
  return ZoomBand::None;
}

// A view at 30 heads for 50, and one at 50 heads for 40. Stopped just short at 40.2 it counts as
// Second and heads for 30 next, while exactly 40 counts as First and returns to 50.
float BandTarget(ZoomBand band) {
  switch (band) {
    case ZoomBand::First:
      return 50;
    case ZoomBand::Second:
      return 30;
    case ZoomBand::Third:
      return 40;
    case ZoomBand::None:
      break;
  }
  // This is no usable field of view; callers have to leave the zoom alone for None.
  return 0;
}

float ZoomTowards(float fov, float target, float dt) {
  // From 30 towards 50 with dt 0.02, the share is 0.1 and the result 32. From dt 0.2 upwards the
  // clamp lands exactly on the target, where a larger share would overshoot it.
  return fov + (target - fov) * std::clamp(dt * 5.0f, 0.0f, 1.0f);
}

Object* ChildAt(const Object* o, int index) {
  // Null is accepted so that calls can be nested, as HealthWarning does to reach a grandchild.
  if (!o || index < 0 || index >= o->ChildCount()) return nullptr;
  return o->Children()[static_cast<size_t>(index)];
}

void SetActive(Object* o, bool active) {
  if (o) o->SetActive(active);
}

void HealthWarning(Slider* bar, float low) {
  // This only ever shows the warning; a bar that has risen above low is left as it is.
  if (!bar || bar->Value() > low) return;
  SetActive(ChildAt(ChildAt(&bar->GameObject(), 1), 1), true);
}

void BitePress(CreatureController* crocodile, bool busy) {
  if (!crocodile) return;
  if (busy)
    crocodile->ReleasePinned();
  else
    crocodile->PressPinned();
}

void PlayOnce(AudioSource* source, const std::shared_ptr<const AudioClip>& clip) {
  if (!source) return;
  source->clip = nullptr;
  source->PlayOneShot(clip);
  source->volume = 0.5f;
}

void StopSound(AudioSource* source, bool unloop) {
  if (!source) return;
  source->clip = nullptr;
  if (unloop) source->loop = false;
  source->Stop();
}

void SetMouthBox(PlayerController* pc, bool open) {
  if (pc)
    if (Object* mouth = pc->SmallEnemyDetectorColider.Get())
      if (BoxCollider* box = mouth->GetComponent<BoxCollider>()) box->SetEnabled(open);
}

void SetBusy(PlayerController* pc, bool busy) {
  if (pc) pc->SetBusy(busy);
}

void SetDamageable(PlayerController* pc, bool damageable) {
  if (pc)
    if (DamageReceiver* d = pc->DamegableObject.Get()) d->SetEnabled(damageable);
}

void FillHealth(Object* crocodile, std::string_view who) {
  StatModifier* modifier = crocodile ? crocodile->GetComponent<StatModifier>() : nullptr;
  if (!modifier) {
    LogWarning(std::string(who) + ": the crocodile has no stat modifier; health not refilled");
    return;
  }
  modifier->ApplyChange(0);
}

void SetTimeScale(Component& owner, float scale) {
  if (World* w = owner.GameObject().GetWorld())
    w->SetTimeScale(scale);
  else
    Time::SetTimeScale(scale);
}

void SetText(const Ref<Text>& label, std::string value) {
  if (Text* t = label.Get()) t->text = std::move(value);
}

}  // namespace dc::play_controls
