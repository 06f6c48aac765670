// The hand-over from the ad manager to whichever component of the open scene pays a reward.
#pragma once

#include <vector>

#include "core/Rewards.h"
#include "engine/scene/Component.h"

namespace dc {

/// What a component that pays rewarded-ad rewards implements besides Component. The component
/// registers itself when enabled and leaves when disabled, so only receivers of the open scene
/// are ever paid and the ad manager never names a scene manager.
class RewardReceiver {
 public:
  virtual ~RewardReceiver() = default;
  /// Whether this receiver pays `kind` right now (a receiver may depend on the stored mode).
  virtual bool PaysReward(RewardKind kind) const = 0;
  /// Pays `kind`; called on the main thread after a frame, never inside a network callback.
  virtual void PayReward(RewardKind kind) = 0;
};

namespace rewards {

/// Adds `receiver`, owned by `owner`, to the current world's receivers (call from OnEnable).
/// Registering twice keeps one entry.
void Register(Component& owner, RewardReceiver& receiver);
/// Removes `owner`'s entry (call from OnDisable); unknown owners are ignored.
void Unregister(Component& owner);
/// Pays `kind` to the first registered receiver, in component creation order, that pays it,
/// with everything the payment stores flushed to disk in one write before this returns. With
/// none in the open scene the reward is kept (one log line) for PayKept and false is returned:
/// a watched ad is never lost while the game runs.
bool PayFirst(RewardKind kind);
/// Pays each kept reward whose receiver is now in the open scene, oldest first; the rest stay
/// kept. Cheap when nothing is kept; call after every frame.
void PayKept();
/// Rewards kept for a receiver not yet in the open scene, oldest first.
std::vector<RewardKind> Kept();
/// Forgets every kept reward (tests, and the end of a game run).
void ForgetKept();

}  // namespace rewards
}  // namespace dc
