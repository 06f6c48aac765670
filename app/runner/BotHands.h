// What both bots do alike: fingers on buttons, taps on waiting panels, the flame's reach.
#pragma once

#include <functional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace dc {

class World;
class Object;
class Button;
class BoxCollider;
class PlayerController;

namespace bot {

/// Active in the scene and not on its way out.
bool Live(const Object* o);

/// Distance on the ground (height left out).
float GroundDistance(Vec3 a, Vec3 b);

/// The flame's hit volume: the box on child 0 of the crocodile's flame; null without one.
const BoxCollider* FlameVolume(const PlayerController* pc);

/// True when `point` lies in `volume` grown by `margin` on every side; the height is left out,
/// so a creature low on the shore still meets the flame's box.
bool InBox(const BoxCollider& volume, Vec3 point, float margin);

/// How a held button was pressed, so it is let go the same way.
enum class Via { None, Ui, Direct };

/// A finger (`pointer`) down on or up from the button's centre, so whatever covers it stops the
/// bot as it stops a player; a button on no canvas is pressed through its events. A press is
/// refused (false) when the button is unusable, already held, or covered; when what covers it is
/// a button laid over it (a lock overlay), `overlayHit` is told the centre.
bool Press(World& world, Button* b, bool down, int pointer, Via& via,
           const std::function<void(Vec2 centre)>& overlayHit = {});

/// A tap (down and up) on the button's centre; a button on no canvas gets its events.
void Tap(World& world, Button& b, int pointer);

/// Taps the buttons of panels that wait for the player, once each time a panel shows, after it
/// has been up for `readTime` seconds of real time, as a player reads it first.
class PanelTapper {
 public:
  /// Seconds a panel is read before its buttons are tapped.
  explicit PanelTapper(double readTime) : readTime_(readTime) {}
  /// Looks at `panels` (null entries skipped) at `realTime`; taps with finger `pointer`.
  void Update(World& world, const std::vector<Object*>& panels, double realTime, int pointer);

 private:
  struct Seen {
    Ref<Object> panel;
    double since = -1;
    bool tapped = false;
  };
  double readTime_;
  std::vector<Seen> seen_;
};

}  // namespace bot
}  // namespace dc
