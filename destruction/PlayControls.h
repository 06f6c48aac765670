// Small pieces the Destruction and stand-alone Career managers share: the clock's text, the
// zoom cycle of the follow camera, and child lookups by index on designer objects.
#pragma once

#include <string>

namespace dc {

class Object;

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

/// Child `index` of `o`, or nullptr (no log line: designer layouts are checked at start).
Object* ChildAt(const Object* o, int index);

/// Activates or deactivates `o` when it exists.
void SetActive(Object* o, bool active);

}  // namespace play_controls
}  // namespace dc
