// Building a Career level's objects from the shared Career tables, for every scene that plays them.
#pragma once

#include <functional>
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Ref.h"
#include "scenes/CareerLevels.h"
#include "scenes/Creatures.h"
#include "scenes/LakeWorld.h"
#include "scenes/PlayInterface.h"
#include "scenes/SceneKit.h"

namespace dc {

class Object;
class World;

namespace career_levels {

/// What a scene gives the level builder: its world, materials, creatures' cast, the props'
/// footprints herds avoid, the jet-ski and rider paths, the crocodile, the play interface, and
/// what a timed-out level's ending calls (the manager's level failure).
struct LevelWiring {
  /// The world being built.
  World& w;
  /// The build's materials.
  const kit::Palette& pal;
  /// The creature builders' shared state.
  const cast::Cast& cast;
  /// Where props stand (herds are placed clear of them).
  const lake::KeepClear& props;
  /// GameManager.AIWaypointPath[2] and [3]: the jet-skis' loop and their riders' swim.
  Ref<Object> jetskiPath, riderPath;
  /// The player's crocodile (the closing shot follows it; the confetti flies over it).
  Object* crocodile = nullptr;
  /// The play interface (two-kind counters, the target counter's icon, the clock).
  const ui::PlayInterface& ui;
  /// Called 3.5 s into a timed-out level's ending cut-scene.
  std::function<void()> timedOut;
};

/// A point `i` of herd `h`: a golden-angle spiral inside its circle, clear of `props`.
Vec2 HerdPoint(const Herd& h, int i, const lake::KeepClear& props);

/// The i-th of the three kinds of people, in turn.
cast::Kind PersonOf(int i);

/// A cut-scene under `parent`: child 0 its camera, child 1 its letterbox caption; inactive.
Object* Cutscene(World& w, Object* parent, std::string name, const std::string& title,
                 const std::string& caption);

/// Builds Career level `index` under `parent` as "CareerLevel<index>", inactive: its
/// LevelManager filled from the level's rows, opening glide, spawn point, creatures, beasts,
/// race gates, closing or time-out cut-scene, confetti and target badge. Returns the level.
Object* BuildLevel(const LevelWiring& wiring, int index, Object* parent);

/// Marks every level's spawn, herds, beasts and gates in `ground.clear`, so props keep off them.
void ReserveLevelGround(lake::Ground& ground);

}  // namespace career_levels
}  // namespace dc
