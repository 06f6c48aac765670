// The level-complete screen: pay, unlock, report, bonus offers and the three exits.
#include "destruction/LvlComp.h"

#include <algorithm>
#include <optional>
#include <string>

#include "ads/AdsManager.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "audio/StoredSettings.h"
#include "core/Analytics.h"
#include "core/Keys.h"
#include "core/Ladder.h"
#include "core/Modes.h"
#include "core/Rewards.h"
#include "core/Scenes.h"
#include "core/Wallet.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menu/MenuMngerScpt.h"

namespace dc {
namespace {

constexpr float kSkinStep = 0.25f;

int Mode() { return keys::ReadInt(keys::CurrentMode); }

// The ladder of the level just won: Destruction's, or Career's for any other mode.
const LevelLadder& WonLadder() { return ladders::ForResult(Mode()); }

bool InDestruction() { return &WonLadder() == &ladders::Destruction; }

void SetActive(Object* o, bool active) {
  if (o) o->SetActive(active);
}

// Raises the ladder's unlock index when its highest unlocked level was the one won.
void UnlockNext(const LevelLadder& ladder) {
  const std::optional<int> raised =
      ladder.LockedAfterWin(keys::ReadInt(ladder.lockedKey), keys::ReadInt(ladder.selectKey));
  if (raised) Prefs::SetInt(ladder.lockedKey, *raised);
}

}  // namespace

void LvlComp::OnEnable() { rewards::Register(*this, *this); }

void LvlComp::OnDisable() { rewards::Unregister(*this); }

bool LvlComp::PaysReward(RewardKind kind) const {
  return kind == RewardKind::CareerLevlCompReward ||
         kind == RewardKind::DestructionSkinUnlockReward;
}

void LvlComp::PayReward(RewardKind kind) {
  if (kind == RewardKind::CareerLevlCompReward) CareerGetReward();
  if (kind == RewardKind::DestructionSkinUnlockReward) DestructionGetReward();
}

void LvlComp::Start() {
  AdsManager::instance->ShowBanner();

  const LevelLadder& ladder = WonLadder();
  const bool destruction = &ladder == &ladders::Destruction;
  const float savedFill = destruction ? keys::ReadFloat(keys::fillamountsave) : 0.0f;
  {
    // The base pay, the unlock and (in Destruction) the skin progress reach the disk in one
    // write, at once: a kill right after the screen opens loses none and pays none twice.
    PrefsTransaction payout;
    UnlockNext(ladder);
    wallet::Add(ladder.winCash);
    if (destruction) {
      Target = savedFill + kSkinStep;
      Prefs::SetFloat(keys::fillamountsave, Target);
    }
  }
  if (txt) txt->text = std::to_string(ladder.winCash);
  const int level = keys::ReadInt(ladder.selectKey);
  const analytics::LevelReport report = analytics::LevelCompleteReport(ladder.mode, level);
  Analytics::LogEvent(analytics::LevelProgression, report.parameter, report.value);
  LogInfo(report.logLine);

  if (destruction) {
    if (Image* bar = DestructionSkinSlider.Get()) bar->SetFillAmount(savedFill);
    SetActive(CareerReward.Get(), false);
    SetActive(DestructionReward.Get(), true);
    // Full on entry means four or more wins since the last skin: the skin can be claimed,
    // while some skin is still locked (with every one owned the reward would pay nothing).
    const Image* bar = DestructionSkinSlider.Get();
    SetRewardButtonLive(bar && bar->FillAmount() == 1.0f &&
                        MenuMngerScpt::instance->HasLockedSkin());
  } else {
    FillChck = false;
    if (Object* b = RewardedButtn.Get())
      if (auto* anim = b->GetComponent<Animator>()) anim->SetEnabled(true);
    SetActive(DestructionReward.Get(), false);
    SetActive(CareerReward.Get(), true);
  }
  Prefs::Save();

  // Never chosen means the music plays, so a fresh player hears the jingle too.
  SettingActions settings = SettingActions::Managers();
  settings.musicOn = [this] {
    MusicManager::instance->PauseMusic();
    if (AudioSource* s = audiosource.Get()) {
      s->mute = false;
      s->Play();
    }
    StartCoroutine(PlaySound());
  };
  settings.musicNeverChosen = settings.musicOn;
  settings.musicOff = [this] {
    if (AudioSource* s = audiosource.Get()) s->mute = true;
  };
  ApplyStoredSettings(settings);

  StartCoroutine(ShowAd());
}

// Switches the button and its animation together, so an offer that can't be pressed doesn't move
// as if it could.
void LvlComp::SetRewardButtonLive(bool live) {
  Object* b = RewardedButtn.Get();
  if (!b) return;
  if (auto* button = b->GetComponent<Button>()) button->interactable = live;
  if (auto* anim = b->GetComponent<Animator>()) anim->SetEnabled(live);
}

Routine LvlComp::PlaySound() {
  co_await Wait(1.0);
  if (AudioSource* s = audiosource.Get()) s->Stop();
  MusicManager::instance->playMenuMusic();
  MusicManager::instance->ResumeMusic();
}

Routine LvlComp::ShowAd() {
  co_await Wait(1.2);
  AdsManager::instance->ShowInterstitial();
  co_await Wait(1.2);
  // Opens the bar's window 2.4 s after the start, once the interstitial has been asked for, and
  // closes it a second later.
  FillChck = true;
  co_await Wait(1.0);
  FillChck = false;
}

void LvlComp::LateUpdate() {
  if (!FillChck) return;
  Image* bar = DestructionSkinSlider.Get();
  if (!bar) return;
  // Covers a share of the remaining gap per frame, so the bar slows as it nears Target: a 0.02 s
  // frame closes a tenth. The clamp keeps a frame longer than 0.2 s from overshooting.
  const float t = std::clamp(Time::DeltaTime() * 5.0f, 0.0f, 1.0f);
  const float f = bar->FillAmount();
  bar->SetFillAmount(f + (Target - f) * t);
}

void LvlComp::ClaimReward() {
  AdsManager::instance->FetchAndCheckRewardedAd(
      RewardKindName(InDestruction() ? RewardKind::DestructionSkinUnlockReward
                                     : RewardKind::CareerLevlCompReward));
}

// Walks the bands in rising order: 0.5 gives 4000, while 0.35 fits two bands and gives the earlier
// one's 2000. NaN fails every comparison and gives 0.
int LvlComp::BonusForMeter(float v) {
  // Each shared bound belongs to the lower band: the first band that holds the value wins.
  struct Band {
    float lo, hi;
    int cash;
  };
  static constexpr Band kBands[] = {
      {0.0f, 0.1f, 1000},  {0.1f, 0.35f, 2000}, {0.35f, 0.6f, 4000},
      {0.6f, 0.85f, 1000}, {0.85f, 1.0f, 2000},
  };
  for (const Band& b : kBands)
    if (v >= b.lo && v <= b.hi) return b.cash;
  return 0;
}

void LvlComp::CareerGetReward() {
  const float v = RewardSlider ? RewardSlider->Value() : 0.0f;
  const int bonus = BonusForMeter(v);
  if (bonus > 0) {
    {
      PrefsTransaction payout;
      // A screen opened without a menu before it (a direct start) still pays the watched ad.
      if (MenuMngerScpt::instance) {
        MenuMngerScpt::instance->AddingCash(bonus);
      } else {
        wallet::Add(bonus);
        Prefs::Save();
      }
    }
    if (txt) txt->text = std::to_string(bonus + WonLadder().winCash);
    if (MsgTxt) MsgTxt->text = "YOU'VE EARNED " + std::to_string(bonus) + " " + "CASH";
  } else {
    LogWarning("LvlComp: bonus meter value " + std::to_string(v) + " lies outside 0..1");
  }
  SetActive(RewardedButtn.Get(), false);
  SetActive(CongratsPanel.Get(), true);
}

void LvlComp::DestructionGetReward() {
  SetRewardButtonLive(false);
  {
    // The skin and the emptied progress reach the disk together; with no skin left to hand
    // out the progress is kept rather than spent on nothing.
    PrefsTransaction payout;
    if (!MenuMngerScpt::instance->RandomSkinUnlock()) {
      LogWarning("LvlComp: every skin is owned; the skin progress is kept");
      return;
    }
    Target = 0;
    Prefs::SetFloat(keys::fillamountsave, 0.0f);
    Prefs::Save();
  }
  if (MsgTxt) MsgTxt->text = "YOU'VE UNLOCKED A NEW CROCODILE.";
  SetActive(CongratsPanel.Get(), true);
}

void LvlComp::GoToMenu() {
  SoundManager::instance->soundBttn();
  Time::SetTimeScale(1);
  SceneManager::LoadScene(scene_names::MainMenu);
}

void LvlComp::Replay() {
  SoundManager::instance->soundBttn();
  Time::SetTimeScale(1);
  SceneManager::LoadScene(WonLadder().scene);
}

void LvlComp::NextLevlLoad() {
  SoundManager::instance->soundBttn();
  // Quest has no ladder: the button only clicks and saves.
  const LevelLadder* ladder = ladders::ForMode(Mode());
  if (!ladder) {
    Prefs::Save();
    return;
  }
  if (keys::ReadInt(keys::CenterLevelPlay) == 1) {
    // After a level played once by an ad, back to the highest unlocked level.
    Prefs::SetInt(keys::CenterLevelPlay, 0);
    Prefs::SetInt(ladder->selectKey, keys::ReadInt(ladder->lockedKey));
  } else {
    Prefs::SetInt(ladder->selectKey, ladder->NextAfter(keys::ReadInt(ladder->selectKey)));
  }
  SceneManager::LoadScene(ladder->scene);
  Prefs::Save();
}

}  // namespace dc
