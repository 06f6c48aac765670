// What the play interface shows beside the world: gains at their spot, the level's targets and
// the beasts in the current fight.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "core/Creatures.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class Object;
class DamageReceiver;
class LevelManager;
class World;

/// What a gain adds to.
enum class GainKind : int {
  /// Points (Quest level progress, Destruction props).
  Points,
  /// One more toward the level's count or an objective.
  Progress,
};

/// On the play interface (one per play scene): the feedback the game hands to the screen. Game
/// code reports gains with `play_cues::Gain`; app/ reads the gains, the targets and the fight
/// and draws them. Draws nothing itself.
class PlayCues : public Component {
 public:
  /// One gain, where it was earned.
  struct GainCue {
    Vec3 where;       ///< world point it was earned at
    int amount = 0;   ///< what was added
    GainKind kind = GainKind::Points;
    double at = 0;    ///< real seconds when it was earned
    int stack = 0;    ///< how many gains were earned at the same spot and moment before it
  };

  /// The crocodile: the fight is judged around it.
  Ref<Object> player;
  /// A hurt beast this close to the crocodile (metres) is in the fight.
  float fightReach = 14;
  /// A beast hurt this recently (seconds) is in the fight wherever it is.
  float fightMemory = 4;
  /// Gains kept for drawing (seconds).
  float gainSeconds = 1.4f;

  /// Records a gain (nothing for amount <= 0); at most 24 are kept, the oldest go first.
  void Add(Vec3 where, int amount, GainKind kind);
  /// Gains of the last `gainSeconds`, oldest first.
  std::span<const GainCue> Gains() const { return gains_; }
  /// The things the current level or objective asks for, standing now, as the scene's play host
  /// answers them (creatures/PlayHost.h): Career creatures that count for the level (the next
  /// gate in a race), Quest creatures that count for an open objective, intact Destruction
  /// props. Appended to `out`.
  void CollectTargets(std::vector<Object*>& out) const;
  /// Whether `beast` is in the current fight: alive, hurt, and near the crocodile or hurt within
  /// `fightMemory` seconds.
  bool InFight(const DamageReceiver& beast) const;
  /// Follows every creature's health for the fight and drops old gains.
  void LateUpdate() override;

 private:
  struct Hurt {
    float health = 0;
    double at = -1e9;
  };
  std::vector<GainCue> gains_;
  std::unordered_map<uint64_t, Hurt> hurt_;  // object id -> last health and when it dropped
  double scannedAt_ = -1e9;
  std::vector<DamageReceiver*> receivers_;  // kept between scans
};

namespace play_cues {

/// Reports a gain earned at `where` to the play cues of `from`'s world; nothing without them.
void Gain(const Component& from, Vec3 where, int amount, GainKind kind);

/// A Career level's targets in `w`: the next gate of a race, else the live creatures credited in
/// Career that count for `level`. Nothing for a missing or inactive level. Appended to `out`.
void CollectLevelTargets(World& w, const LevelManager* level, std::vector<Object*>& out);
/// The live Quest creatures in `w` that count for one of the `open` objective kinds. Appended to
/// `out`.
void CollectObjectiveTargets(World& w, std::span<const QuestEnemy> open, std::vector<Object*>& out);

/// Whether a beast at `distance` metres from the crocodile, hurt `sinceHurt` seconds ago, with
/// health share `share`, is in the fight (`reach` metres, `memory` seconds).
bool IsFighting(float distance, double sinceHurt, float share, float reach, float memory);

}  // namespace play_cues
}  // namespace dc
