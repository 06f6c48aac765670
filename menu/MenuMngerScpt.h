// The main menu's controller: its screens and their timed moves, the level map, the mode locks,
// the settings and quit, the skin carousel with the wallet, and the achievements panel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/RewardReceiver.h"
#include "engine/scene/Component.h"
#include "engine/scene/Instance.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace dc {

class Animator;
class Image;
class Material;
class Object;
class Text;
class Texture;

/// The menu's controller. Other scenes call the wallet, skin and settings operations through
/// `instance`, which keeps the last menu's controller usable after its scene has gone. It pays
/// the menu's rewarded-ad rewards ("WatchAd100", "WatchVideoLvlUnlock",
/// "CenterWatchVideoLvlplay") while it is enabled.
class MenuMngerScpt : public Component, public RewardReceiver {
 public:
  /// Price, lock and stats of one skin (designer-filled, one per skin).
  struct CrocLockCheck {
    /// Price in cash; 0 once the skin is owned.
    int CrocPrice = 0;
    /// True while the skin is locked.
    bool IsUnlock = true;
    /// Attack stat in percent, 0..100.
    int Attack = 0;
    /// Speed stat in percent, 0..100.
    int Speed = 0;
    /// Power stat in percent, 0..100.
    int power = 0;
  };

  /// The cash of each achievement, by index.
  static constexpr int kAchievementCash[7] = {200, 300, 500, 1000, 500, 1800, 2000};

  /// The controller of the current menu scene; other scenes keep using the last one.
  static inline Instance<MenuMngerScpt> instance;

  // ---- Designer values: screens and the level map.
  Ref<Object> menuPanel, SkinSelectionPanel, ModeSelectionPanel, levelSelectionPanel;
  /// The two level lists; child 0 of child 0 of each carries the list's Tween.
  Ref<Object> CareerLevelsGO, DestructionLevelsGO;
  /// Level buttons by level index: a Button and an Image; child 0 the passed mark, child 1 the
  /// watch-ad-to-play badge (an Image).
  std::vector<Ref<Object>> Careerlevels, Destructionlevels;
  /// The three looks of a level button.
  std::shared_ptr<Texture> WatchAdToUnlock, LevelUnLockSprite, WatchAdToPlay;
  /// The mode buttons; Destruction and Quest start non-interactable with child 0 a lock overlay
  /// whose disabled Animator plays the lock's opening when enabled.
  Ref<Object> CareerMode, DestructionMode, QuestMode;
  /// Full-screen cover, active when the scene opens.
  Ref<Object> loadingPanel;
  Ref<Object> settingPanel, quitPanel;
  Ref<Object> MusicOnTick, MusicOffTick, SoundOnTick, SoundOffTick;
  /// Backdrop templates: the environment, the skin stage (child 0 the crocodile on show with
  /// an Animator), the menu stage.
  Ref<Object> SceneEnviroment, SkinSelect3DScene, Menu3DScene;

  // ---- Designer values: skins and wallet (lists in skin order, one element per skin).
  std::vector<std::shared_ptr<Texture>> BodyTxture, EyeTxture;
  std::vector<CrocLockCheck> CrocChecklock;
  std::vector<Ref<Object>> LockIcon;
  /// The shared crocodile materials the play scenes draw with.
  std::shared_ptr<Material> BodyMatt, EyeMatt;
  std::vector<Ref<Text>> CashTxt;
  Ref<Object> SkinBuyBttn, SkinselctBttn, LockIcon1;
  Ref<Text> CrocPriceTxt, AttackTxt, SpeedTxt, PowerTxt;
  Ref<Image> AttackImg, SpeedImg, PowerImg;
  Ref<Object> NotEnoughCash, SkinUnlockPanel, RewardedPanel;

  // ---- Designer values: achievements.
  /// Child 1 is the reward popup: a Text and a disabled Animator that plays it when enabled.
  Ref<Object> AchievementPanel;
  std::vector<Ref<Object>> AchievementClaimBttn, AchievementTicks;

  // ---- Runtime state.
  Ref<Object> Environment, _3dSceneSkinSltStore, _3dSceneMenuStore;
  Ref<Animator> PlayerAnima;
  /// Level waiting for the unlock-by-ad reward.
  int WatchVideo = 0;
  /// Level waiting for the play-once-by-ad reward.
  int WatchVideoCentrLvl = 0;
  /// Index of the skin on show.
  int selectedSkin = 0;
  /// Skins bought with cash since this menu scene opened (not stored).
  int CrocCountAchievement = 0;
  /// True once the analytics dependency check reported the service available.
  bool app = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  /// The back key opens the quit popup while "MainMenu" is the active scene.
  void LateUpdate() override;

  bool PaysReward(RewardKind kind) const override;
  void PayReward(RewardKind kind) override;

  // ---- Screens (bound to the menu's controls).
  /// Main screen's Play: to the skin screen.
  void PlayBttn();
  /// Skin screen's Select: to the mode screen.
  void SkinSelected();
  /// Skin screen's Back: skin 0 goes back on the materials; to the main screen.
  void BackFromSkinSelection();
  /// Stores "CurrentMode" = i; to the level screen, or straight into Quest play for 0.
  void ModeSelect(int i);
  /// Mode screen's Back: to the skin screen.
  void BackFromModeSelection();
  /// Plays level a when unlocked; offers the next locked level for a rewarded ad.
  void LevelSelected(int a);
  /// Offers a further locked level to play once for a rewarded ad.
  void CenterLvlPlay(int i);
  /// Level screen's Back: to the mode screen.
  void BackFromLevelSelection();
  void GotoSettingPanel();
  void ReturnFromSettingPanel();
  /// Stores and applies a music or sound setting and shows its tick; the store is saved.
  void MusicButtnOn();
  void MusicButtnOff();
  void SoundBttnOn();
  void SoundBttnOff();
  void ShowQuitPanel();
  void DonotQuitGame();
  /// Loads "QuitScene", which ends the application.
  void YesQuit();
  void ShowRateUs();
  void MoreButton();
  void PrivacyButton();

  // ---- Called by the reward pay-out.
  /// Stores level i as the lock and select value of the current mode, and saves.
  void WatchVideoLvlUnlock(int i);
  /// Stores level i as the select value of the current mode and "CenterLevelPlay" = 1.
  void WatchVideoCenterLvlPlay(int i);
  /// Launches the play scene of the current mode (Destruction or Career).
  void SceneLoad();

  // ---- Level map, modes, settings.
  /// Lays out every level button from the stored lock values.
  void CheckLevelLocking();
  /// Makes unlocked modes' buttons interactable and hides locks already opened.
  void ModeUnlockChking();
  /// Plays the opening clip of a mode lock the first time its mode is open.
  void UnlockAnima();
  /// Starts the menu music and applies the stored settings.
  void MusicChk();

  // ---- Wallet and skins.
  /// "cash" += amount and the store is saved; labels are not refreshed.
  void AddingCash(int amount);
  /// False with no change when "cash" < amount; otherwise pays, saves, refreshes the labels.
  bool SubtractCash(int amount);
  /// Every label in CashTxt shows the wallet.
  void CashTxtUpdate();
  /// Owns one random locked skin among 1..7 and stores it; with every one owned, does nothing.
  void RandomSkinUnlock();
  /// Moves the per-mode cash totals into the wallet once (each total is then 0).
  void SceneCashAdded();
  /// Rebuilds ownership from the store ("SkinPurchase0" is always owned).
  void CheckUnLockskin();
  /// Buy or select button, lock icon and price label for the skin on show.
  void CrocUnLockCheck();
  /// Stat labels and bars for the skin on show.
  void StatsUpdate();
  /// Carousel arrows.
  void NextBttn();
  void PreviousBttn();
  /// Direct skin pick.
  void OnClickSkin(int SelectSkin);
  /// Buys the skin on show, or shows NotEnoughCash.
  void CrocBuy();
  /// Offers 100 cash for a rewarded ad.
  void SkinSelectionWatchAd();
  void ShowRewarded();
  void CloseRewarded();

  // ---- Achievements.
  /// Opens the panel and shows what can be claimed and what was.
  void AchievementPanelOn();
  /// Pays achievement a once and shows its popup.
  void Claim(int a);
  void CloseAchievementPanel();

  // Timed sequences (public so tests can read the durations from their names).
  Routine FunctionLoad();
  Routine GoToSkinSelction();
  Routine GoToModeSelction();
  Routine GoToLevelSelction();
  Routine GoToGamePlay(std::string sceneName);
  Routine BackFromPanels(Ref<Object> target);

 private:
  void PutSkinOnMaterials(int skin);
  void ShowLevelList(const Ref<Object>& show, const Ref<Object>& hide);
};

}  // namespace dc
