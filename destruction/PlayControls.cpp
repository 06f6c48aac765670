// The clock text, the zoom cycle and child lookups shared by the reduced play managers.
#include "destruction/PlayControls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/camera/OrbitFollowCamera.h"
#include "engine/creature/CreatureController.h"
#include "engine/scene/Object.h"
#include "engine/ui/Slider.h"

namespace dc::play_controls {

// Holds the stateless helpers behind a play screen's clock, zoom, health offer, bite and sounds.
// For the zoom, ZoomPress picks a band from the current field of view and raises its flag,
// ZoomStep eases toward that band's target on later frames, and ZoomClear ends the move. Negative
// or NaN seconds show as 00:00, and 75.9 shows as 01:15.
std::string CountdownText(float seconds) {
  if (!(seconds > 0)) seconds = 0;
  const int minutes = static_cast<int>(seconds / 60.0f);
  const int rest = static_cast<int>(std::fmod(seconds, 60.0f));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, rest);
  return buffer;
}

// Shared bounds go to the earlier band, so 40 is First and 49 is Second. Easing down toward 40
// normally stops just above it, in Second, so the next press goes on to 30.
ZoomBand BandOf(float fov) {
  if (fov >= 30 && fov <= 40) return ZoomBand::First;
  if (fov >= 40 && fov <= 49) return ZoomBand::Second;
  if (fov >= 49 && fov <= 60) return ZoomBand::Third;
  return ZoomBand::None;
}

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
  // A filler for None; ZoomStep returns before it would use it.
  return 0;
}

// With dt 0.02, 30 moves toward 50 by a tenth of the gap, to 32. From 0.2 s on it lands on the
// target.
float ZoomTowards(float fov, float target, float dt) {
  return fov + (target - fov) * std::clamp(dt * 5.0f, 0.0f, 1.0f);
}

// Null in gives null out, so lookups can be nested without checks between them.
Object* ChildAt(const Object* o, int index) {
  if (!o || index < 0 || index >= o->ChildCount()) return nullptr;
  return o->Children()[static_cast<size_t>(index)];
}

void SetActive(Object* o, bool active) {
  if (o) o->SetActive(active);
}

void ZoomStep(ZoomFlags flags, OrbitFollowCamera* cam, float dt) {
  ZoomBand band = ZoomBand::None;
  if (flags.first)
    band = ZoomBand::First;
  else if (flags.second)
    band = ZoomBand::Second;
  else if (flags.third)
    band = ZoomBand::Third;
  if (band == ZoomBand::None || !cam) return;
  cam->lens.fieldOfView = ZoomTowards(cam->lens.fieldOfView, BandTarget(band), dt);
}

bool ZoomPress(ZoomFlags flags, OrbitFollowCamera* cam) {
  if (!cam) return false;
  cam->commonLens = true;
  switch (BandOf(cam->lens.fieldOfView)) {
    case ZoomBand::First:
      flags.first = true;
      break;
    case ZoomBand::Second:
      flags.second = true;
      break;
    case ZoomBand::Third:
      flags.third = true;
      break;
    case ZoomBand::None:
      break;
  }
  // True means a camera was present, not that a zoom began: at 70 no flag is raised.
  return true;
}

void ZoomClear(ZoomFlags flags) {
  flags.first = false;
  flags.second = false;
  flags.third = false;
}

// Shows the offer but never hides it; a refilled bar leaves it as it is.
void HealthWarning(Slider* bar, float low) {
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
  // Stays on the source after the clip ends.
  source->volume = 0.5f;
}

void StopSound(AudioSource* source, bool unloop) {
  if (!source) return;
  source->clip = nullptr;
  if (unloop) source->loop = false;
  source->Stop();
}

}  // namespace dc::play_controls
