// Small pieces the Destruction and stand-alone Career managers share: the clock's text, the
// zoom cycle, the low-health warning, the bite press, the own source's sound steps and child lookups.
#pragma once

#include <memory>
#include <string>

namespace dc {

class Object;
class AudioClip;
class AudioSource;
class CreatureController;
class OrbitFollowCamera;
class Slider;

namespace play_controls {

/// "mm:ss" of a countdown: whole minutes and the whole seconds left over, both truncated toward
/// zero, at least two digits each; a time at or below zero reads "00:00".
std::string CountdownText(float seconds);

/// The zoom step a press starts from the current field of view `fov`.
enum class ZoomBand { None, First, Second, Third };

/// First for 30..40, else Second for 40..49, else Third for 49..60, None outside 30..60.
ZoomBand BandOf(float fov);

/// Field of view a band approaches: First 50, Second 30, Third 40.
float BandTarget(ZoomBand band);

/// One frame's approach: fov + (target - fov) * clamp(dt * 5, 0, 1).
float ZoomTowards(float fov, float target, float dt);

/// The three zoom flags each manager keeps under its own field names.
struct ZoomFlags {
  bool& first;
  bool& second;
  bool& third;
};

/// One frame of the zoom cycle: the first raised flag's band moves `cam`'s lens toward its target.
void ZoomStep(ZoomFlags flags, OrbitFollowCamera* cam, float dt);

/// A zoom press: every rig shares the lens and the band of the current view raises its flag.
/// False without a camera (nothing to lower later).
bool ZoomPress(ZoomFlags flags, OrbitFollowCamera* cam);

/// Lowers the three flags (the press's end, 1.1 s later).
void ZoomClear(ZoomFlags flags);

/// Shows the low-health warning (the bar's child 1 of child 1) once the bar is at or below `low`.
void HealthWarning(Slider* bar, float low);

/// The bite button: a busy crocodile lets go of the pinned bite, an idle one presses it.
void BitePress(CreatureController* crocodile, bool busy);

/// The manager's own source plays `clip` once at volume 0.5 (no looped clip left on it).
void PlayOnce(AudioSource* source, const std::shared_ptr<const AudioClip>& clip);

/// Clears and stops the manager's own source; `unloop` also ends a looped clip's looping.
void StopSound(AudioSource* source, bool unloop);

/// Child `index` of `o`, or nullptr (no log line: designer layouts are checked at start).
Object* ChildAt(const Object* o, int index);

/// Activates or deactivates `o` when it exists.
void SetActive(Object* o, bool active);

}  // namespace play_controls
}  // namespace dc
