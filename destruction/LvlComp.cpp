// The level-complete screen: pay, unlock, report, bonus offers and the three exits.
#include "destruction/LvlComp.h"

#include <algorithm>
#include <climits>
#include <string>

#include "ads/AdsManager.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "core/Analytics.h"
#include "core/Keys.h"
#include "core/Modes.h"
#include "core/Rewards.h"
#include "core/Scenes.h"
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

constexpr int kDestructionMode = ModeToInt(ModeType::Destruction);
constexpr int kCareerMode = ModeToInt(ModeType::Career);
constexpr int kDestructionPay = 500;
constexpr int kCareerPay = 1000;
constexpr float kSkinStep = 0.25f;

int Mode() { return keys::ReadInt(keys::CurrentMode); }

// Adds to the wallet, stopping at the int limit rather than wrapping into a debt.
void AddToWallet(int amount) {
  Prefs::SetInt(keys::cash, keys::AddSaturated(keys::ReadInt(keys::cash), amount));
}

void SetActive(Object* o, bool active) {
  if (o) o->SetActive(active);
}

// Raises a mode's unlock index when its highest unlocked level was the one won.
void UnlockNext(std::string_view locked, std::string_view selected, int max) {
  const int lock = keys::ReadInt(locked);
  if (lock != keys::ReadInt(selected)) return;
  Prefs::SetInt(locked, lock + 1 > max ? max : lock + 1);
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

  const bool destruction = Mode() == kDestructionMode;
  const float savedFill = destruction ? keys::ReadFloat(keys::fillamountsave) : 0.0f;
  {
    // The base pay, the unlock and (in Destruction) the skin progress reach the disk in one
    // write, at once: a kill right after the screen opens loses none and pays none twice.
    PrefsTransaction payout;
    if (destruction) {
      UnlockNext(keys::DestructionLevelLocked, keys::DestructionLevelSelct,
                 keys::DestructionLevelMax);
      AddToWallet(kDestructionPay);
      Target = savedFill + kSkinStep;
      Prefs::SetFloat(keys::fillamountsave, Target);
    } else {
      UnlockNext(keys::CareerLevelLocked, keys::CareerLevelSelct, keys::CareerLevelMax);
      AddToWallet(kCareerPay);
    }
  }
  if (txt) txt->text = std::to_string(destruction ? kDestructionPay : kCareerPay);
  const int level =
      keys::ReadInt(destruction ? keys::DestructionLevelSelct : keys::CareerLevelSelct);
  const analytics::LevelReport report =
      analytics::LevelCompleteReport(destruction ? ModeType::Destruction : ModeType::Career, level);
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

  const int music = keys::ReadInt(keys::Music);
  // Never chosen means the music plays, so a fresh player hears the jingle too.
  if (music == keys::setting_values::On || music == keys::setting_values::NeverChosen) {
    MusicManager::instance->PauseMusic();
    if (AudioSource* s = audiosource.Get()) {
      s->mute = false;
      s->Play();
    }
    StartCoroutine(PlaySound());
  } else if (music == keys::setting_values::Off) {
    if (AudioSource* s = audiosource.Get()) s->mute = true;
  }
  const int sound = keys::ReadInt(keys::Sound);
  if (sound == keys::setting_values::On) SoundManager::instance->ResumeSound();
  if (sound == keys::setting_values::Off) SoundManager::instance->PauseSound();

  StartCoroutine(ShowAd());
}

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
  FillChck = true;
  co_await Wait(1.0);
  FillChck = false;
}

void LvlComp::LateUpdate() {
  if (!FillChck) return;
  Image* bar = DestructionSkinSlider.Get();
  if (!bar) return;
  const float t = std::clamp(Time::DeltaTime() * 5.0f, 0.0f, 1.0f);
  const float f = bar->FillAmount();
  bar->SetFillAmount(f + (Target - f) * t);
}

void LvlComp::ClaimReward() {
  AdsManager::instance->FetchAndCheckRewardedAd(
      RewardKindName(Mode() == kDestructionMode ? RewardKind::DestructionSkinUnlockReward
                                                : RewardKind::CareerLevlCompReward));
}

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
        AddToWallet(bonus);
        Prefs::Save();
      }
    }
    const int base = Mode() == kDestructionMode ? kDestructionPay : kCareerPay;
    if (txt) txt->text = std::to_string(bonus + base);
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
  SceneManager::LoadScene(Mode() == kDestructionMode ? scene_names::DestructionMode
                                                     : scene_names::CareerAndQuestMode);
}

void LvlComp::NextLevlLoad() {
  SoundManager::instance->soundBttn();
  const int mode = Mode();
  const int center = keys::ReadInt(keys::CenterLevelPlay);
  // Kept in this order: the next-level steps run first, the one-play steps after them.
  if (mode == kDestructionMode && center == 0) {
    const int next = keys::ReadInt(keys::DestructionLevelSelct) + 1;
    Prefs::SetInt(keys::DestructionLevelSelct, next > keys::DestructionLevelMax ? 0 : next);
    SceneManager::LoadScene(scene_names::DestructionMode);
  } else if (mode == kCareerMode && center == 0) {
    const int next = keys::ReadInt(keys::CareerLevelSelct) + 1;
    Prefs::SetInt(keys::CareerLevelSelct, next > keys::CareerLevelMax ? 0 : next);
    SceneManager::LoadScene(scene_names::CareerAndQuestMode);
  }
  if (mode == kDestructionMode && center == 1) {
    Prefs::SetInt(keys::CenterLevelPlay, 0);
    Prefs::SetInt(keys::DestructionLevelSelct, keys::ReadInt(keys::DestructionLevelLocked));
    SceneManager::LoadScene(scene_names::DestructionMode);
    Prefs::Save();
  } else if (mode == kCareerMode && center == 1) {
    Prefs::SetInt(keys::CenterLevelPlay, 0);
    Prefs::SetInt(keys::CareerLevelSelct, keys::ReadInt(keys::CareerLevelLocked));
    SceneManager::LoadScene(scene_names::CareerAndQuestMode);
    Prefs::Save();
  } else {
    Prefs::Save();
  }
}

}  // namespace dc
