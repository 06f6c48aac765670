// What a Career level, a Quest entry and the player's crocodile ask of the scene's manager.
#pragma once

#include <span>
#include <string>

#include "creatures/PlayHost.h"
#include "engine/scene/Ref.h"

namespace dc {

class Component;
class Object;
class Quest;

// Each interface below holds no state, so the do-nothing copy a scene without such a manager
// gets can never carry a write from one scene into the next.

/// What a Career level (LevelManager) asks of the scene's manager: its labels, the parts of the
/// play view it shows and hides, the clock and the end of the opening. `GameManager` answers
/// all of it; elsewhere (the stand-alone Career scene) nothing is there and nothing happens.
class LevelHost {
 public:
  virtual ~LevelHost() = default;

  /// Writes the level's objective sentence on the objective and the hint labels.
  virtual void ShowObjective(const std::string& sentence) { (void)sentence; }
  /// Writes the level's count so far and its required count on the counters.
  virtual void ShowCount(int current, int required) {
    (void)current;
    (void)required;
  }
  /// Turns the play camera around, for a level that starts facing back.
  virtual void TurnPlayCamera() {}
  /// The fader shown between the opening and play, or nullptr.
  virtual Object* FaderObject() { return nullptr; }
  /// The camera of play, or nullptr.
  virtual Object* PlayCamera() { return nullptr; }
  /// The play interface's canvas object, or nullptr.
  virtual Object* PlayCanvas() { return nullptr; }
  /// The minimap object (carries a Canvas), or nullptr.
  virtual Object* MinimapObject() { return nullptr; }
  /// The first-play tutorial's pages.
  virtual std::span<const Ref<Object>> Tutorial() { return {}; }
  /// The opening ended for a player past the tutorial: the objective panel and play begin.
  virtual void OpeningEnded() {}
  /// The level's targets are met: the clock stops.
  virtual void StopClock() {}
  /// The closing's cheer: `caption` on the cheer label and the level-up burst.
  virtual void Cheer(const std::string& caption) { (void)caption; }
};

/// What a Quest objective entry asks of the scene's manager: the bell and the remaining-target
/// popup. `GameManager` answers it; elsewhere nothing happens.
class QuestHost {
 public:
  virtual ~QuestHost() = default;

  /// An objective reached its count: the bell lights.
  virtual void ObjectiveDone() {}
  /// Shows `quest`'s progress in the remaining-target popup and hides the popup 2 s later.
  virtual void ShowRemaining(const Quest& quest) { (void)quest; }
};

/// What the player's crocodile (PlayerController) asks of the scene's manager when it swims
/// into a race gate, a chest or a skin changer.
class CrocodileZoneHost {
 public:
  virtual ~CrocodileZoneHost() = default;

  /// The race's last gate was passed a second ago. Default: loads "LvlCompScene", as a race
  /// ends its level in every scene.
  virtual void RaceFinished();
  /// A chest paid into the stored Quest cash: the cash label catches up. Default: nothing.
  virtual void CashChanged() {}
  /// Shows or hides the skin changer's offer (the reward button). Default: nothing.
  virtual void ShowSkinOffer(bool shown) { (void)shown; }
};

/// The scene's play host (play_host::Of) seen as `Host` (LevelHost, QuestHost,
/// CrocodileZoneHost). A host that is not one, or no host at all, gives a shared do-nothing
/// `Host`; it has no fields, so nothing written through it lands anywhere.
template <class Host>
Host& HostOf(const Component& asker) {
  if (auto* host = dynamic_cast<Host*>(&play_host::Of(asker))) return *host;
  static Host none;
  return none;
}

}  // namespace dc
