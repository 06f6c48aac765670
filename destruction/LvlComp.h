// The level-complete screen's controller: pays and unlocks for a won level, reports it, and
// offers the mode's bonus for a rewarded ad.
#pragma once

#include "core/RewardReceiver.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace dc {

class Object;
class Image;
class Slider;
class Text;
class AudioSource;

/// Controller of "LvlCompScene". Before the first frame it raises the mode's unlock index when
/// the highest unlocked level was won, pays 500 (Destruction) or 1000 (Career), reports the
/// completion, and shows the Destruction skin bar or the Career bonus meter.
class LvlComp : public Component, public RewardReceiver {
 public:
  // Designer values.
  /// Panel shown in Destruction; holds the skin bar.
  Ref<Object> DestructionReward;
  /// Panel shown in the other modes; holds the bonus meter.
  Ref<Object> CareerReward;
  /// The skin progress bar (fill amount 0..1).
  Ref<Image> DestructionSkinSlider;
  /// The bonus offer; carries a Button and an Animator switched with the button's state.
  Ref<Object> RewardedButtn;
  /// Shown once a bonus was paid.
  Ref<Object> CongratsPanel;
  /// The bonus meter; a scene animation moves it, this component only reads it.
  Ref<Slider> RewardSlider;
  /// The victory jingle.
  Ref<AudioSource> audiosource;

  // Runtime state.
  /// Fill the skin bar moves toward.
  float Target = 0;
  /// While true the skin bar moves toward Target after every frame.
  bool FillChck = false;

  /// The screen's cash total.
  Ref<Text> txt;
  /// The message on CongratsPanel.
  Ref<Text> MsgTxt;

  /// Registers as the payer of the level-complete rewards.
  void OnEnable() override;
  /// Leaves the reward receivers.
  void OnDisable() override;
  /// Bookkeeping of the won level, the bonus panel, the jingle and the ad sequence.
  void Start() override;
  /// Moves the skin bar toward Target while FillChck is set.
  void LateUpdate() override;

  /// Asks for a rewarded ad paying the mode's bonus.
  void ClaimReward();
  /// Pays the Career bonus by the meter's band; shows the congratulations panel.
  void CareerGetReward();
  /// Resets the skin progress, unlocks a random skin, shows the congratulations panel.
  void DestructionGetReward();
  /// Click, time scale 1, "MainMenu".
  void GoToMenu();
  /// Click, time scale 1, the same level again.
  void Replay();
  /// Click, then the next level, or the highest unlocked one after a one-play level.
  void NextLevlLoad();

  /// Career bonus for a meter value by the first band that holds it (bounds shared by two
  /// bands go to the lower one); 0 when the value lies outside 0..1.
  static int BonusForMeter(float v);

  /// Pays CareerLevlCompReward and DestructionSkinUnlockReward.
  bool PaysReward(RewardKind kind) const override;
  /// Calls CareerGetReward or DestructionGetReward.
  void PayReward(RewardKind kind) override;

 private:
  Routine ShowAd();
  Routine PlaySound();
  void SetRewardButtonLive(bool live);
};

}  // namespace dc
