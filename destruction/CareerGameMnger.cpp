// The stand-alone Career scene's manager: level activation, countdown, controls, results.
#include "destruction/CareerGameMnger.h"

#include <string>

#include "core/Keys.h"
#include "core/Modes.h"
#include "core/Scenes.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "play/CareerCredit.h"
#include "play/LevelManager.h"
#include "play/PlayControls.h"

namespace dc {
namespace {

using play_controls::SetActive;
using play_controls::SetText;

}  // namespace

// Runs one Career level from activation to its result scene. Start activates the stored level and
// keeps its LevelManager, ClockStart releases the clock once the opening is over, and Update then
// drains the time held in that LevelManager until it reaches zero. IsTimeRun is the switch between
// these steps: it stays false through the opening, and the countdown clears it when the level
// closes, vanishes or runs out of time. Crediting and second-beast calls go to the same
// LevelManager.
CareerGameMnger::CareerGameMnger()
    : PlayCore({.who = "CareerGameMnger",
                .scene = scene_names::CareerMode,
                .clicks = false,
                .storesRefill = false}) {}

Object* CareerGameMnger::PauseScreen() { return PausePanel.Get(); }

void CareerGameMnger::Awake() {
  instance.Set(this);
  play_host::Register(*this, *this);
}

void CareerGameMnger::OnDestroy() { play_host::Unregister(*this); }

void CareerGameMnger::Start() {
  const int count = static_cast<int>(Careerlevels.size());
  StartStoredLevel(keys::CareerLevelSelct, count, "Career");
  Object* level = count > 0 ? Careerlevels[static_cast<size_t>(LevelIndex)].Get() : nullptr;
  if (!level)
    LogWarning("CareerGameMnger: Career level " + std::to_string(LevelIndex) + " is missing");
  SetActive(level, true);
  TakeCrocodileParts();
  IsTimeRun = false;
  // Stays empty when the level object is missing or carries no LevelManager; the clock coroutine
  // is then not started and the countdown stays off.
  CurrentLvlMnger = level ? level->GetComponent<LevelManager>() : nullptr;
  SetText(CashTxt, std::to_string(keys::ReadInt(keys::Careercash)));
  if (CurrentLvlMnger) StartCoroutine(ClockStart());
}

Routine CareerGameMnger::ClockStart() {
  // With the default values play is untimed for 5.2 + 1.0 = 6.2 s after Start.
  co_await Wait(openingSeconds + clockDelay);
  // A level met during its opening is already closing; its clock must not start.
  const LevelManager* level = CurrentLvlMnger.Get();
  if (level && !level->IsClosing()) IsTimeRun = true;
}

// ---------------------------------------------------------------------------------------------
// Every frame

void CareerGameMnger::Update() {
  CountdownStep();
  LowHealthStep();
  ZoomStep();
}

void CareerGameMnger::CountdownStep() {
  if (!IsTimeRun) return;
  LevelManager* level = CurrentLvlMnger.Get();
  // The level may be gone while the clock runs; stopping here avoids touching it and ends the
  // countdown for good.
  if (!level) {
    IsTimeRun = false;
    return;
  }
  // The level's closing sequence loads "LvlCompScene"; a clock still running would fail it.
  if (level->IsClosing()) {
    IsTimeRun = false;
    return;
  }
  // The remaining time lives in the level, not here. With 0.01 s left, a 0.016 s frame gives
  // -0.006, so the level ends in this same frame.
  level->CurrentTime -= Time::DeltaTime();
  SetText(CurrentTimeTxt, play_controls::CountdownText(level->CurrentTime));
  if (level->CurrentTime > 0) return;
  // Cleared before the outcome is chosen, so the next frame cannot trigger the ending a second
  // time.
  IsTimeRun = false;
  if (level->IslevelFailed) {
    level->GoEnableOff();
    SetActive(level->endingCutscene.Get(), true);
  } else {
    SceneManager::LoadScene(scene_names::LvlFailScene);
  }
}

// ---------------------------------------------------------------------------------------------
// Fire and bite

void CareerGameMnger::FireBttonOn() {
  // The base handles the press first, so the limit check below sees the ration as the press left
  // it.
  PlayCore::FireBttonOn();
  fireLimitCheck();
}

void CareerGameMnger::fireLimitCheck() {
  Button* fire = FireBttn.Get();
  if (!fire) return;
  if (FireSpent())
    fire->interactable = false;
  else if (tempCount == 0)
    fire->interactable = true;
}

// ---------------------------------------------------------------------------------------------
// The play host

void CareerGameMnger::CreditTake(const Take& take) {
  // A creature of another mode is dropped whatever took it; the stored mode is consulted only for
  // fire.
  if (take.creatureMode != ModeType::Career) return;
  // The flame credits by the stored mode, the mouth and a death by the creature's own.
  if (take.how == TakenBy::Fire && keys::ReadInt(keys::CurrentMode) != ModeToInt(ModeType::Career))
    return;
  crediting::CreditCareerLevel(CurrentLvlMnger.Get(), take);
}

void CareerGameMnger::BeastEaten() { crediting::SendSecondBeast(CurrentLvlMnger.Get()); }

void CareerGameMnger::BlockActions(bool blocked) {
  if (Button* fire = FireBttn.Get()) fire->SetEnabled(!blocked);
}

Object* CareerGameMnger::Waypoints() { return AIWayPoints.Get(); }

Object* CareerGameMnger::DangerWaypoints() { return DangerEnemyAIWaypoint.Get(); }

// ---------------------------------------------------------------------------------------------
// Results

void CareerGameMnger::LevlFailed() { SceneManager::LoadScene(scene_names::LvlFailScene); }

void CareerGameMnger::LevlComp() { SceneManager::LoadScene(scene_names::LvlCompScene); }

}  // namespace dc
