// The main menu's controller: the wallet and skin ownership that every scene reaches through
// its instance (the screens, carousel and achievements build on this).
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Instance.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace dc {

class Object;

/// The menu's controller. Other scenes call the wallet operations through `instance`, which
/// keeps the last menu's controller usable after its scene has gone.
class MenuMngerScpt : public Component {
 public:
  /// Price, lock and stats of one skin (designer-filled, one per skin).
  struct CrocLockCheck {
    int CrocPrice = 0;
    /// True while the skin is locked.
    bool IsUnlock = true;
    int Attack = 0;
    int Speed = 0;
    int power = 0;
  };

  static inline Instance<MenuMngerScpt> instance;

  // Designer values.
  std::vector<CrocLockCheck> CrocChecklock;
  std::vector<Ref<Text>> CashTxt;
  /// Ticks beside the music and sound choices of the settings popup.
  Ref<Object> MusicOnTick, MusicOffTick, SoundOnTick, SoundOffTick;

  /// "cash" += amount and the store is saved; labels are not refreshed.
  void AddingCash(int amount);
  /// False with no change when "cash" < amount; otherwise pays, saves, refreshes the labels.
  bool SubtractCash(int amount);
  /// Every label in CashTxt shows the wallet.
  void CashTxtUpdate();
  /// Owns one random locked skin among 1..7 and stores it; with every one owned, does nothing.
  void RandomSkinUnlock();

  /// Shows the music-on tick, stores "Music" 1 on disk, resumes the music, clicks.
  void MusicButtnOn();
  /// Shows the music-off tick, stores "Music" 2 on disk, pauses the music, clicks.
  void MusicButtnOff();
  /// Shows the sound-on tick, stores "Sound" 1 on disk, resumes the effects, clicks.
  void SoundBttnOn();
  /// Shows the sound-off tick, stores "Sound" 2 on disk, pauses the effects, clicks.
  void SoundBttnOff();
};

}  // namespace dc
