// Play steps the three play managers share: clock text, zoom, fire, bite, health, sounds, time.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Ref.h"

namespace dc {

class Object;
class Component;
class AudioClip;
class AudioSource;
class CreatureController;
class OrbitFollowCamera;
class PlayerController;
class Slider;
class Text;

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

/// Opens or shuts the crocodile's mouth trigger (the box on its SmallEnemyDetectorColider).
void SetMouthBox(PlayerController* pc, bool open);

/// Marks the crocodile busy (a move runs: no catch, no press) or free.
void SetBusy(PlayerController* pc, bool busy);

/// Lets damage reach the crocodile (its DamegableObject) or not.
void SetDamageable(PlayerController* pc, bool damageable);

/// The fire button pressed on a reduced manager: a free crocodile starts the breath while fewer
/// than `freeUses` were spent, and lets go of it once they are; a busy one is left alone.
void FirePress(CreatureController* crocodile, const PlayerController* pc, int spent, int freeUses);

/// The breath has begun on a reduced manager: counts the use (up to the int limit), shuts the
/// mouth and marks the crocodile busy. The manager then runs its own release.
void BreathBegun(int& spent, PlayerController* pc);

/// The fire released on a reduced manager: lets go of the pinned input and opens the mouth.
void BreathReleased(CreatureController* crocodile, PlayerController* pc);

/// The bite lands on a reduced manager: unless one runs (`attacking`), marks the crocodile busy,
/// shuts the mouth, raises `attacking` and hurts the nearest beast round `player`.
void BiteLands(bool& attacking, PlayerController* pc, Object* player);

/// The bite ends on a reduced manager: opens the mouth, lowers `attacking`, frees the crocodile.
void BiteEnds(bool& attacking, PlayerController* pc);

/// The crocodile's stat modifier applies its first change (the scene sets it to a full health
/// refill); without one, a log line naming `who` and nothing else.
void FillHealth(Object* crocodile, std::string_view who);

/// Sets the time scale of `owner`'s world (the global one when it has none).
void SetTimeScale(Component& owner, float scale);

/// Writes `value` into the label when it exists.
void SetText(const Ref<Text>& label, std::string value);

/// Child `index` of `o`, or nullptr (no log line: designer layouts are checked at start).
Object* ChildAt(const Object* o, int index);

/// Activates or deactivates `o` when it exists.
void SetActive(Object* o, bool active);

}  // namespace play_controls
}  // namespace dc
