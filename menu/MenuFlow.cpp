// The menu controller's life cycle and screens: loading, the timed moves between the main, skin,
// mode and level screens, the level map, the mode locks, settings, links, quit and the rewards.
#include <string>

#include "ads/AdsManager.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "audio/StoredSettings.h"
#include "core/Ladder.h"
#include "core/Keys.h"
#include "core/Modes.h"
#include "core/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "menu/MenuMngerScpt.h"
#include "menu/PromoIcon.h"
#include "menu/Rating.h"

namespace dc {
namespace {

void Show(const Ref<Object>& o, bool shown) {
  if (Object* p = o.Get()) p->SetActive(shown);
}

// Asks for the state in the whole hierarchy, so a panel that is switched on under a hidden parent
// still counts as not shown.
bool IsShown(const Ref<Object>& o) {
  const Object* p = o.Get();
  return p && p->ActiveInHierarchy();
}

// Child by index without a log line: a missing designer child is skipped.
Object* ChildAt(const Object* o, int index) {
  return o && index >= 0 && index < o->ChildCount() ? o->Children()[static_cast<size_t>(index)]
                                                    : nullptr;
}

void Click() { SoundManager::instance->soundBttn(); }

// Read from the store at each call, so the steps after ModeSelect work with the mode it has just
// written.
int Mode() { return keys::ReadInt(keys::CurrentMode); }

// The ladder of the mode chosen on the mode screen; nullptr in Quest.
const LevelLadder* ChosenLadder() { return ladders::ForMode(Mode()); }

// The copy keeps the template's position and rotation. Without a template or a current world the
// result is an empty Ref, which Show and ChildAt skip, so loading goes on without that backdrop.
Ref<Object> Copy(const Ref<Object>& original) {
  const Object* t = original.Get();
  World* w = World::Current();
  if (!t || !w) return {};
  return w->Instantiate(*t, t->Position(), t->Rotation());
}

void SetSprite(Object* o, const std::shared_ptr<Texture>& sprite) {
  if (!o) return;
  if (Image* i = o->GetComponent<Image>()) i->sprite = sprite;
}

// Switches the Button component itself on, whereas SetInteractable below sets the flag that the
// mode buttons start without.
void EnableButton(Object* o) {
  if (!o) return;
  if (Button* b = o->GetComponent<Button>()) b->SetEnabled(true);
}

void SetInteractable(const Ref<Object>& o) {
  if (Object* p = o.Get())
    if (Button* b = p->GetComponent<Button>()) b->interactable = true;
}

// L is the stored lock value of the ladder. With L = 3, levels 0 to 2 get the passed look with
// their mark, level 4 gets the unlock look without a badge, and level 5 onwards get the unlock
// look plus the play badge. Level 3 itself meets none of the tests and keeps the look it already
// has.
void LayOut(const std::vector<Ref<Object>>& buttons, int L, const std::shared_ptr<Texture>& unlock,
            const std::shared_ptr<Texture>& passed, const std::shared_ptr<Texture>& play) {
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
    Object* b = buttons[static_cast<size_t>(i)].Get();
    if (!b) continue;
    Object* mark = ChildAt(b, 0);
    Object* badge = ChildAt(b, 1);
    // Three independent tests: a level two beyond the lock also gets the first one's look.
    if (i > L) {
      SetSprite(b, unlock);
      EnableButton(b);
      if (mark) mark->SetActive(false);
      if (badge) badge->SetActive(false);
    }
    // Has to come after the test above, which hides the badge for these same levels; in the other
    // order the badge would never stay visible.
    if (i > L + 1) {
      SetSprite(badge, play);
      if (mark) mark->SetActive(false);
      if (badge) badge->SetActive(true);
    }
    if (i < L) {
      SetSprite(b, passed);
      EnableButton(b);
      if (badge) badge->SetActive(false);
      if (mark) mark->SetActive(true);
    }
  }
}

// Only starts the opening clip and leaves the lock object active, since hiding it would cut the
// clip off. On later visits HideLock removes the overlay instead.
void OpenLock(const Ref<Object>& modeButton) {
  if (Object* lock = ChildAt(modeButton.Get(), 0))
    if (Animator* a = lock->GetComponent<Animator>()) a->SetEnabled(true);
}

void HideLock(const Ref<Object>& modeButton) {
  if (Object* lock = ChildAt(modeButton.Get(), 0)) lock->SetActive(false);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Life cycle

void MenuMngerScpt::Start() {
  // Takes the place only when it is empty or its holder has been destroyed; a controller that is
  // still alive keeps it.
  if (!instance || instance->IsDestroyed()) instance.Set(this);
  Analytics::CheckDependenciesAsync();
  // The service logs a failed check itself; the menu only keeps whether it can be used.
  StartCoroutine([](MenuMngerScpt* self) -> Routine {
    // self is a parameter because parameters are kept in the coroutine's frame. A captured pointer
    // would live in the temporary lambda, which is gone by the time the wait resumes.
    co_await WaitUntil([] { return Analytics::Status() != AnalyticsStatus::Checking; });
    self->app = Analytics::Status() == AnalyticsStatus::Available;
  }(this));
  // Runs beside the analytics check and does not wait for its result, so a slow check cannot hold
  // up the menu.
  StartCoroutine(FunctionLoad());
}

void MenuMngerScpt::OnEnable() { rewards::Register(*this, *this); }

void MenuMngerScpt::OnDisable() { rewards::Unregister(*this); }

void MenuMngerScpt::LateUpdate() {
  if (Input::GetKeyDown(KeyCode::Escape) &&
      SceneManager::ActiveSceneName() == scene_names::MainMenu)
    ShowQuitPanel();
}

// Has to name the same kinds as the cases in PayReward; a new reward needs an entry in both.
bool MenuMngerScpt::PaysReward(RewardKind kind) const {
  return kind == RewardKind::WatchAd100 || kind == RewardKind::WatchVideoLvlUnlock ||
         kind == RewardKind::CenterWatchVideoLvlplay;
}

void MenuMngerScpt::PayReward(RewardKind kind) {
  switch (kind) {
    case RewardKind::WatchAd100:
      AddingCash(100);
      CashTxtUpdate();
      // The offer is done: close it and show what it paid.
      Show(RewardedPanel, false);
      ShowPromoIcon(true);
      for (const Ref<Object>& pop : CashPops) Show(pop, true);
      // Drops a hide still pending from an earlier payout. With payouts at 0 s and 1 s the pops
      // then stay until 2.5 s, instead of vanishing at 1.5 s through the first timer.
      CancelInvoke(&MenuMngerScpt::HideCashPops);
      Invoke(&MenuMngerScpt::HideCashPops, kCashPopSeconds);
      break;
    case RewardKind::WatchVideoLvlUnlock:
      // The level was put aside by LevelSelected before the ad was requested, because the reward
      // brings only its kind. It is stored as the selected level before SceneLoad starts the
      // launch.
      WatchVideoLvlUnlock(instance->WatchVideo);
      SceneLoad();
      break;
    case RewardKind::CenterWatchVideoLvlplay:
      WatchVideoCenterLvlPlay(instance->WatchVideoCentrLvl);
      SceneLoad();
      break;
    default:
      break;
  }
}

Routine MenuMngerScpt::FunctionLoad() {
  co_await Wait(0.5);
  Environment = Copy(SceneEnviroment);
  co_await Wait(0.5);
  _3dSceneSkinSltStore = Copy(SkinSelect3DScene);
  Show(_3dSceneSkinSltStore, false);
  // Taken from the copy, not the template, because the copy is the crocodile the player sees and
  // the carousel arrows animate.
  if (Object* croc = ChildAt(_3dSceneSkinSltStore.Get(), 0))
    PlayerAnima = croc->GetComponent<Animator>();
  co_await Wait(0.8);
  _3dSceneMenuStore = Copy(Menu3DScene);
  Show(_3dSceneMenuStore, true);
  co_await Wait(0.8);
  // Matches selectedSkin, which starts at 0, so the materials, price, stats and buttons all
  // describe the same skin when the skin screen first opens.
  PutSkinOnMaterials(0);
  AdsManager::instance->ShowBanner();
  // Comes before CashTxtUpdate because AddingCash leaves the labels alone; the other way round
  // they would miss the cash just moved in.
  SceneCashAdded();
  CashTxtUpdate();
  StatsUpdate();
  // Ownership is restored into the records first, then the buttons are drawn from them.
  CheckUnLockskin();
  CrocUnLockCheck();
  CheckLevelLocking();
  MusicChk();
  Show(menuPanel, true);
  Show(loadingPanel, false);
}

// ---------------------------------------------------------------------------------------------
// Screens

void MenuMngerScpt::PlayBttn() {
  Click();
  ShowPromoIcon(false);
  CheckLevelLocking();
  Show(menuPanel, false);
  Show(_3dSceneMenuStore, false);
  // The cover may go up after this call, since the routine waits 3 s before it touches any panel.
  StartCoroutine(GoToSkinSelction());
  Show(loadingPanel, true);
}

Routine MenuMngerScpt::GoToSkinSelction() {
  co_await Wait(3.0);
  AdsManager::instance->ShowInterstitial();
  co_await Wait(0.3);
  // The skin stage appears 0.3 s ahead of its panel, while the cover is still up, so both are in
  // place when the cover drops.
  Show(_3dSceneSkinSltStore, true);
  co_await Wait(0.3);
  Show(SkinSelectionPanel, true);
  Show(loadingPanel, false);
}

// No skin index is stored here. The choice is carried by the shared materials, on which the
// carousel has already put the textures.
void MenuMngerScpt::SkinSelected() {
  Show(_3dSceneSkinSltStore, false);
  Show(SkinSelectionPanel, false);
  Click();
  Show(loadingPanel, true);
  StartCoroutine(GoToModeSelction());
}

Routine MenuMngerScpt::GoToModeSelction() {
  co_await Wait(3.6);
  Show(ModeSelectionPanel, true);
  // Has to run before UnlockAnima. That one sets the mode's flag to 1, and this one hides the lock
  // of any open mode whose flag is 1, so in the reverse order a newly opened lock would vanish
  // before its clip could play.
  ModeUnlockChking();
  UnlockAnima();
  Show(loadingPanel, false);
}

void MenuMngerScpt::ModeSelect(int i) {
  // Written before the routine starts, because GoToLevelSelction reads the mode back from the
  // store.
  Prefs::SetInt(keys::CurrentMode, i);
  Show(ModeSelectionPanel, false);
  Click();
  Show(loadingPanel, true);
  StartCoroutine(GoToLevelSelction());
}

// Hides the other ladder's list as well, since one from an earlier visit may still be active under
// the same panel. The tween is restarted so that the list plays its entry on every visit.
void MenuMngerScpt::ShowLevelList(const Ref<Object>& show, const Ref<Object>& hide) {
  Show(show, true);
  Show(hide, false);
  if (Object* list = ChildAt(ChildAt(show.Get(), 0), 0))
    if (Tween* t = list->GetComponent<Tween>()) t->Restart();
}

Routine MenuMngerScpt::GoToLevelSelction() {
  co_await Wait(3.0);
  co_await Wait(0.6);
  Show(levelSelectionPanel, true);
  const int mode = Mode();
  if (mode == ModeToInt(ModeType::QuestMode)) {
    Show(levelSelectionPanel, false);
    StartCoroutine(GoToGamePlay(std::string(scene_names::CareerAndQuestMode)));
    // Quest goes straight on into play: the cover stays up through the launch rather than
    // leaving a bare backdrop on screen for three seconds.
    co_return;
  }
  // The ladder is recognised by its address, so any ladder other than Destruction shows the Career
  // list. A mode without a ladder leaves both lists as they are.
  if (const LevelLadder* ladder = ladders::ForMode(mode)) {
    const bool destruction = ladder == &ladders::Destruction;
    ShowLevelList(destruction ? DestructionLevelsGO : CareerLevelsGO,
                  destruction ? CareerLevelsGO : DestructionLevelsGO);
  }
  Show(loadingPanel, false);
}

// The name is taken by value because the routine outlives the statement that starts it; a
// reference to the caller's temporary string would dangle after the first wait.
Routine MenuMngerScpt::GoToGamePlay(std::string sceneName) {
  co_await Wait(3.0);
  AdsManager::instance->ShowInterstitial();
  co_await Wait(0.5);
  SceneManager::LoadScene(sceneName);
  co_await Wait(0.1);
  Show(loadingPanel, false);
}

void MenuMngerScpt::BackFromLevelSelection() {
  Click();
  Show(levelSelectionPanel, false);
  StartCoroutine(BackFromPanels(ModeSelectionPanel));
}

void MenuMngerScpt::BackFromModeSelection() {
  Click();
  Show(ModeSelectionPanel, false);
  StartCoroutine(BackFromPanels(SkinSelectionPanel));
}

void MenuMngerScpt::BackFromSkinSelection() {
  Click();
  PutSkinOnMaterials(0);
  // The next visit starts from skin 0 too, so the price, stats and buttons match the crocodile.
  selectedSkin = 0;
  CrocUnLockCheck();
  StatsUpdate();
  Show(SkinSelectionPanel, false);
  StartCoroutine(BackFromPanels(menuPanel));
}

// The target is a copy for the same reason as the scene name in GoToGamePlay: it has to stay valid
// across the waits.
Routine MenuMngerScpt::BackFromPanels(Ref<Object> target) {
  Show(loadingPanel, true);
  co_await Wait(3.0);
  co_await Wait(0.6);
  Show(loadingPanel, false);
  // Everything is hidden first, so whichever screen the player came from, only the target is
  // switched on afterwards. The list holds pointers to the members, which avoids copying each Ref.
  for (const Ref<Object>* o : {&menuPanel, &Menu3DScene, &_3dSceneMenuStore, &_3dSceneSkinSltStore,
                               &levelSelectionPanel, &SkinSelectionPanel, &ModeSelectionPanel})
    Show(*o, false);
  Show(target, true);
  // Picks the backdrop that belongs to the target. The mode and level screens have none here, so
  // for them both stages stay hidden.
  if (IsShown(menuPanel))
    Show(_3dSceneMenuStore, true);
  else if (IsShown(SkinSelectionPanel))
    Show(_3dSceneSkinSltStore, true);
}

// ---------------------------------------------------------------------------------------------
// Levels

void MenuMngerScpt::LevelSelected(int a) {
  Click();
  // Quest has no ladder and therefore no levels to pick, so a tap in that mode launches nothing.
  const LevelLadder* ladder = ChosenLadder();
  if (!ladder) {
    Prefs::Save();
    return;
  }
  const int L = keys::ReadInt(ladder->lockedKey);
  switch (ladder->Access(a, L)) {
    case LevelAccess::Play:
      // Stored ahead of the launch so that the choice is already in place when the play scene
      // loads.
      Prefs::SetInt(ladder->selectKey, a);
      StartCoroutine(GoToGamePlay(std::string(ladder->scene)));
      Show(loadingPanel, true);
      break;
    case LevelAccess::UnlockByAd:
      // Remembered here because the payout comes later through PayReward, which is told the kind
      // of reward but not the level.
      WatchVideo = a;
      AdsManager::instance->FetchAndCheckRewardedAd(
          RewardKindName(RewardKind::WatchVideoLvlUnlock));
      break;
    case LevelAccess::PlayOnceByAd:
      break;  // the badge's own button offers the one play
  }
  Prefs::Save();
}

// Level i becomes both the new lock value and the level to play. Moving the lock from 3 to 4 makes
// LayOut show level 3 as passed, level 5 as the next to unlock and level 6 onwards with the play
// badge.
void MenuMngerScpt::WatchVideoLvlUnlock(int i) {
  const LevelLadder* ladder = ChosenLadder();
  if (!ladder) return;
  Prefs::SetInt(ladder->lockedKey, i);
  Prefs::SetInt(ladder->selectKey, i);
  // The player watched a whole ad for this level: the unlock must survive a kill right after.
  Prefs::Save();
}

void MenuMngerScpt::CenterLvlPlay(int i) {
  const int C = keys::ReadInt(ladders::Career.lockedKey);
  const int D = keys::ReadInt(ladders::Destruction.lockedKey);
  if (i == C + 1 && D == C) return;
  // Kept apart from WatchVideo, so a request for a single play does not overwrite the level
  // waiting for an unlock.
  WatchVideoCentrLvl = i;
  AdsManager::instance->FetchAndCheckRewardedAd(
      RewardKindName(RewardKind::CenterWatchVideoLvlplay));
}

// Leaves the ladder's lock value untouched, unlike WatchVideoLvlUnlock: the level can be played
// this time but still shows as locked on the map.
void MenuMngerScpt::WatchVideoCenterLvlPlay(int i) {
  if (const LevelLadder* ladder = ChosenLadder()) Prefs::SetInt(ladder->selectKey, i);
  Prefs::SetInt(keys::CenterLevelPlay, 1);
  Prefs::Save();
}

void MenuMngerScpt::SceneLoad() {
  if (const LevelLadder* ladder = ChosenLadder())
    StartCoroutine(GoToGamePlay(std::string(ladder->scene)));
  Show(loadingPanel, true);
}

// Lays out both ladders whatever the stored mode is, because it runs at loading and on Play,
// before the player has picked a mode for this visit.
void MenuMngerScpt::CheckLevelLocking() {
  LayOut(Destructionlevels, keys::ReadInt(ladders::Destruction.lockedKey), WatchAdToUnlock,
         LevelUnLockSprite, WatchAdToPlay);
  LayOut(Careerlevels, keys::ReadInt(ladders::Career.lockedKey), WatchAdToUnlock,
         LevelUnLockSprite, WatchAdToPlay);
}

void MenuMngerScpt::ModeUnlockChking() {
  // Career's ladder opens Destruction, Destruction's opens Quest.
  if (ladders::Career.OpensNextMode(keys::ReadInt(ladders::Career.lockedKey))) {
    // Repeated on each visit, because the button's state is not stored and starts non-interactable
    // with every menu scene.
    SetInteractable(DestructionMode);
    // The flag is 1 once the opening clip has been started on some earlier visit. While it is 0
    // the lock is left standing for UnlockAnima to open.
    if (keys::ReadInt(keys::DestructionModeUnlock) == 1) HideLock(DestructionMode);
  }
  if (ladders::Destruction.OpensNextMode(keys::ReadInt(ladders::Destruction.lockedKey))) {
    SetInteractable(QuestMode);
    if (keys::ReadInt(keys::QuestModeUnlock) == 1) HideLock(QuestMode);
  }
}

// Each mode has its own flag, going from 0 to 1 when its clip starts, so the clip plays once and
// not on every visit. Both modes can open in the same call.
void MenuMngerScpt::UnlockAnima() {
  if (ladders::Career.OpensNextMode(keys::ReadInt(ladders::Career.lockedKey)) &&
      keys::ReadInt(keys::DestructionModeUnlock) == 0) {
    OpenLock(DestructionMode);
    Prefs::SetInt(keys::DestructionModeUnlock, 1);
  }
  if (ladders::Destruction.OpensNextMode(keys::ReadInt(ladders::Destruction.lockedKey)) &&
      keys::ReadInt(keys::QuestModeUnlock) == 0) {
    OpenLock(QuestMode);
    Prefs::SetInt(keys::QuestModeUnlock, 1);
  }
  Prefs::Save();
}

// ---------------------------------------------------------------------------------------------
// Settings, links, quit

void MenuMngerScpt::MusicChk() {
  // The music is started first and the stored choice applied after it, so a stored "off" can still
  // pause it.
  MusicManager::instance->playMenuMusic();
  ApplyStoredSettings(SettingToggles());
}

// Hides the promotion icon while the popup is up; ReturnFromSettingPanel is its counterpart and
// brings the icon back. The quit popup follows the same pairing.
void MenuMngerScpt::GotoSettingPanel() {
  Click();
  ShowPromoIcon(false);
  Show(settingPanel, true);
}

void MenuMngerScpt::ReturnFromSettingPanel() {
  Click();
  ShowPromoIcon(true);
  Show(settingPanel, false);
}

// Reached from the back key in LateUpdate as well as from a control, so it must not rely on which
// screen is showing.
void MenuMngerScpt::ShowQuitPanel() {
  Click();
  ShowPromoIcon(false);
  Show(quitPanel, true);
}

void MenuMngerScpt::DonotQuitGame() {
  Click();
  ShowPromoIcon(true);
  Show(quitPanel, false);
}

void MenuMngerScpt::YesQuit() {
  Click();
  SceneManager::LoadScene(scene_names::QuitScene);
}

void MenuMngerScpt::ShowRateUs() {
  Click();
  Rating::instance->OpenRateus();
}

void MenuMngerScpt::MoreButton() {
  Click();
  AdsManager::instance->MoreGames();
}

void MenuMngerScpt::PrivacyButton() {
  Click();
  AdsManager::instance->PrivacyPolicy();
}

}  // namespace dc
