// Small play steps the managers and the play core share: clock text, zoom bands, health, sounds.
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
