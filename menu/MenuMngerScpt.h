// The main menu's controller: its screens and their timed moves, the level map, the mode locks,
// the settings and quit, the skin carousel with the wallet, and the achievements panel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/StoredSettings.h"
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

  /// Seconds the "+100" pops stay up after a rewarded ad paid.
  static constexpr float kCashPopSeconds = 1.5f;
  /// The cash of each achievement, by index.
  static constexpr int kAchievementCash[7] = {200, 300, 500, 1000, 500, 1800, 2000};

  /// The controller of the current menu scene; other scenes keep using the last one.
  static inline Instance<MenuMngerScpt> instance;

  // ---- Designer values: screens and the level map.
  /// The four screens: main, skin selection, mode selection, level selection.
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
  /// The settings and quit popups.
  Ref<Object> settingPanel, quitPanel;
  /// Ticks beside the music and sound choices of the settings popup.
  Ref<Object> MusicOnTick, MusicOffTick, SoundOnTick, SoundOffTick;
  /// Backdrop templates: the environment, the skin stage (child 0 the crocodile on show with
  /// an Animator), the menu stage.
  Ref<Object> SceneEnviroment, SkinSelect3DScene, Menu3DScene;

  // ---- Designer values: skins and wallet (lists in skin order, one element per skin).
  /// Body and eye texture of each skin; the body list's length is the skin count.
  std::vector<std::shared_ptr<Texture>> BodyTxture, EyeTxture;
  /// Price, lock and stats of each skin.
  std::vector<CrocLockCheck> CrocChecklock;
  /// Per-skin lock icons of the direct picks (changed only by a purchase).
  std::vector<Ref<Object>> LockIcon;
  /// The shared crocodile materials the play scenes draw with.
  std::shared_ptr<Material> BodyMatt, EyeMatt;
  /// Every label that shows the wallet.
  std::vector<Ref<Text>> CashTxt;
  /// A "+100" under each cash label, shown for a moment when a rewarded ad pays cash.
  std::vector<Ref<Object>> CashPops;
  /// Buy and select buttons and the lock icon of the skin on show.
  Ref<Object> SkinBuyBttn, SkinselctBttn, LockIcon1;
  /// Price and stats of the skin on show, as text.
  Ref<Text> CrocPriceTxt, AttackTxt, SpeedTxt, PowerTxt;
  /// The stats bars (fill = stat / 100).
  Ref<Image> AttackImg, SpeedImg, PowerImg;
  /// Popups: wallet short, skin bought, 100 cash for an ad.
  Ref<Object> NotEnoughCash, SkinUnlockPanel, RewardedPanel;

  // ---- Designer values: achievements.
  /// Child 1 is the reward popup: a Text and a disabled Animator that plays it when enabled.
  Ref<Object> AchievementPanel;
  /// Claim button and tick of each of the seven entries (hidden when the scene opens).
  std::vector<Ref<Object>> AchievementClaimBttn, AchievementTicks;

  // ---- Runtime state.
  /// The backdrop copies made while loading.
  Ref<Object> Environment, _3dSceneSkinSltStore, _3dSceneMenuStore;
  /// The animator of the crocodile on show ("IdleAnimation" 1..3).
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

  /// Takes `instance`, starts the analytics check and the loading sequence.
  void Start() override;
  /// Registers as the receiver of the menu's rewards.
  void OnEnable() override;
  /// Leaves the receivers.
  void OnDisable() override;
  /// The back key opens the quit popup while "MainMenu" is the active scene.
  void LateUpdate() override;

  /// True for "WatchAd100", "WatchVideoLvlUnlock" and "CenterWatchVideoLvlplay".
  bool PaysReward(RewardKind kind) const override;
  /// 100 cash and the labels; or the unlock or play-once choice, then the launch.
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
  /// Opens the settings popup (the promotion icon hides).
  void GotoSettingPanel();
  /// Closes the settings popup.
  void ReturnFromSettingPanel();
  /// Music on: tick, "Music" 1 saved, music resumed.
  void MusicButtnOn();
  /// Music off: tick, "Music" 2 saved, music paused.
  void MusicButtnOff();
  /// Sound on: tick, "Sound" 1 saved, effects resumed.
  void SoundBttnOn();
  /// Sound off: tick, "Sound" 2 saved, effects paused.
  void SoundBttnOff();
  /// Opens the quit confirmation.
  void ShowQuitPanel();
  /// Closes the quit confirmation.
  void DonotQuitGame();
  /// Loads "QuitScene", which ends the application.
  void YesQuit();
  /// Opens the rating popup.
  void ShowRateUs();
  /// Opens the publisher's store page.
  void MoreButton();
  /// Opens the privacy page.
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
  /// Starts the menu music and applies the stored settings through the toggles below.
  void MusicChk();
  /// The four settings toggles as the actions of a stored choice (other scenes apply the
  /// settings through them).
  SettingActions SettingToggles();

  // ---- Wallet and skins.
  /// Adds amount to the wallet by its rule (never below 0, never past the int limit) and saves;
  /// labels are not refreshed.
  void AddingCash(int amount);
  /// False with no change when "cash" < amount; otherwise pays, saves, refreshes the labels.
  bool SubtractCash(int amount);
  /// Every label in CashTxt shows the wallet.
  void CashTxtUpdate();
  /// Hides the "+100" pops again.
  void HideCashPops();
  /// Owns one random locked skin among 1..7 and stores it; false (nothing changed) when every
  /// one is owned. Without the menu's records it decides by the store alone.
  bool RandomSkinUnlock();
  /// Whether some skin among 1..7 is still locked (by the records, or the store without them).
  bool HasLockedSkin() const;
  /// Moves the per-mode cash totals into the wallet once (each total is then 0).
  void SceneCashAdded();
  /// Rebuilds ownership from the store ("SkinPurchase0" is always owned).
  void CheckUnLockskin();
  /// Buy or select button, lock icon and price label for the skin on show.
  void CrocUnLockCheck();
  /// Stat labels and bars for the skin on show.
  void StatsUpdate();
  /// The carousel's right arrow (wraps to skin 0).
  void NextBttn();
  /// The carousel's left arrow (wraps to the last skin).
  void PreviousBttn();
  /// Direct skin pick.
  void OnClickSkin(int SelectSkin);
  /// Buys the skin on show, or shows NotEnoughCash.
  void CrocBuy();
  /// Offers 100 cash for a rewarded ad.
  void SkinSelectionWatchAd();
  /// Opens the 100-cash offer.
  void ShowRewarded();
  /// Closes the 100-cash offer.
  void CloseRewarded();

  // ---- Achievements.
  /// Opens the panel and shows what can be claimed and what was.
  void AchievementPanelOn();
  /// Pays achievement a once and shows its popup.
  void Claim(int a);
  /// Closes the achievements panel.
  void CloseAchievementPanel();

  /// Loading (2.6 s): backdrop copies, skins, wallet, level map, settings, then the main screen.
  Routine FunctionLoad();
  /// Main to skins (3.6 s, an interstitial after 3 s).
  Routine GoToSkinSelction();
  /// Skins to modes (3.6 s).
  Routine GoToModeSelction();
  /// Modes to the level list of the stored mode (3.6 s), or on into Quest play.
  Routine GoToLevelSelction();
  /// Loads `sceneName` 3.5 s after it starts (an interstitial after 3 s).
  Routine GoToGamePlay(std::string sceneName);
  /// Back to `target` behind the loading cover (3.6 s).
  Routine BackFromPanels(Ref<Object> target);

 private:
  bool SkinLocked(int skin) const;
  void PutSkinOnMaterials(int skin);
  void ShowLevelList(const Ref<Object>& show, const Ref<Object>& hide);
};

}  // namespace dc
