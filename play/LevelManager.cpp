// One Career level: opening cut-scene, target counters, countdown checks and its result.
#include "play/LevelManager.h"

#include <string>

#include "core/Keys.h"
#include "core/Scenes.h"
#include "creatures/EnemyController.h"
#include "creatures/PlayHost.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "play/PlayHosts.h"

namespace dc {
namespace {

// Accepts null, so the level's optional objects can be passed without a check at each call.
void SetActive(Object* o, bool active) {
  if (o) o->SetActive(active);
}

void SetActive(const Ref<Object>& o, bool active) { SetActive(o.Get(), active); }

void SetText(const Ref<Text>& t, const std::string& s) {
  if (Text* p = t.Get()) p->text = s;
}

// Heads the enemy's navigation agent for the crocodile.
void SendAgent(EnemyController& enemy, Object* player) {
  if (!player) return;
  // The controller's own agent reference is preferred; the component on the enemy's object is the
  // fallback. With neither, no destination is set.
  NavMeshAgent* agent = enemy.agent.Get();
  if (!agent) agent = enemy.GameObject().GetComponent<NavMeshAgent>();
  if (agent) agent->SetDestination(player->Position());
}

}  // namespace

void LevelManager::OnEnable() { StartCutSceneRun(); }

void LevelManager::Start() {
  LevelHost& host = HostOf<LevelHost>(*this);
  if (Object* player = play_host::Of(*this).Crocodile()) {
    if (Object* spawn = CurrentPlayerSpwnPos.Get()) {
      player->SetPositionAndRotation(spawn->Position(), spawn->Rotation());
    } else {
      LogWarning("LevelManager \"" + GameObject().Name() +
                 "\": no CurrentPlayerSpwnPos, the crocodile starts where it stands");
    }
    // The crocodile stays hidden behind the opening cut-scene until StartCutScneOff activates it
    // again, about 5.2 s after the opening starts.
    player->SetActive(false);
  }
  host.ShowObjective(LevelObjective);
  CareerTargetUpdate();
  if (IsCameraRotate) host.TurnPlayCamera();
  if (ChickenTargetTxt && DuckTargetTxt) DoubleTargetUpdate();
  GoEnableOff();
}

void LevelManager::StartCutSceneRun() {
  SetActive(startCutscene, true);
  StartCoroutine(StartCutScneOff());
}

// Runs the opening in order: 5 s of cut-scene, 0.2 s of fader, then the enemy, the play camera,
// the crocodile and the interface together. What Start hid through GoEnableOff is brought back
// here.
Routine LevelManager::StartCutScneOff() {
  co_await Wait(5.0);
  // The fader goes up before the cut-scene goes off and comes down just ahead of the play camera's
  // return, so it covers the time between the two views.
  SetActive(HostOf<LevelHost>(*this).FaderObject(), true);
  SetActive(startCutscene, false);
  co_await Wait(0.2);

  LevelHost& host = HostOf<LevelHost>(*this);
  SetActive(host.FaderObject(), false);
  SetActive(Enemy, true);
  SetActive(host.PlayCamera(), true);
  if (Object* player = play_host::Of(*this).Crocodile()) player->SetActive(true);
  SetActive(host.PlayCanvas(), true);
  SetMinimapCanvas(true);
  if (ChickenProgressContainer || DuckProgressContainer) {
    SetActive(ChickenProgressContainer, true);
    SetActive(DuckProgressContainer, true);
  }

  // A stored 1 skips the tutorial and reports the opening as ended at once. Otherwise the tutorial
  // objects are shown and the game is frozen half a second later.
  if (keys::ReadInt(keys::SecondTimeRun) == 1) {
    host.OpeningEnded();
    for (const Ref<Object>& t : HostOf<LevelHost>(*this).Tutorial()) SetActive(t, false);
  } else {
    for (const Ref<Object>& t : host.Tutorial()) SetActive(t, true);
    co_await Wait(0.5);
    // A tutorial finished within that half second has already restored the time scale;
    // freezing now would leave the level stuck with nothing left to unfreeze it.
    if (keys::ReadInt(keys::SecondTimeRun) != 1) Time::SetTimeScale(0.0f);
  }

  SetActive(CheckPoint, true);

  // Only the enemy's advance is delayed here; the enemy itself has been active since the fader
  // went down.
  if (EnemyComeAuto) {
    co_await Wait(2.0);
    if (!Enemy) {
      LogWarning("LevelManager \"" + GameObject().Name() +
                 "\": EnemyComeAuto is set but the level has no Enemy");
    } else {
      SendAtPlayer(Enemy.Get());
    }
  }
}

Routine LevelManager::EndCutScnestart() {
  co_await Wait(4.0);
  HostOf<LevelHost>(*this).Cheer("Level Complete");
  co_await Wait(1.0);

  GoEnableOff();
  SetActive(HostOf<LevelHost>(*this).FaderObject(), true);
  co_await Wait(0.18);

  SetActive(HostOf<LevelHost>(*this).FaderObject(), false);
  if (HasEndingCutScne) {
    SetActive(endingCutscene, true);
    co_await Wait(3.0);
    if (Object* c = confeti.Get()) {
      // The group is activated before its effects are played, because particle systems on an
      // inactive object would not run.
      c->SetActive(true);
      for (Object* child : c->Children())
        if (auto* ps = child->GetComponent<ParticleSystem>()) ps->Play();
    }
    co_await Wait(1.8);
    SetActive(endingCutscene, false);
  }

  if (Object* player = play_host::Of(*this).Crocodile()) player->SetActive(false);
  SceneManager::LoadScene(scene_names::LvlCompScene);
}

// Called from Start as well as on later counts, so a one-kind level needs a LevelCareerTarget
// above 0; with 0 the test 0 >= 0 would close the level as it opens.
void LevelManager::CareerTargetUpdate() {
  LevelHost& host = HostOf<LevelHost>(*this);
  host.ShowCount(currentCareerTarget, LevelCareerTarget);
  // A set ChickenProgressContainer marks a two-kind level. There this method only refreshes the
  // display, since meeting the first target alone must not end the level; DoubleTargetUpdate
  // decides instead.
  if (currentCareerTarget >= LevelCareerTarget && !ChickenProgressContainer) {
    host.StopClock();
    // Set before the closing sequence starts, so IsClosing already answers true during its first 4
    // s wait.
    closing_ = true;
    StartCoroutine(EndCutScnestart());
  }
}

void LevelManager::DoubleTargetUpdate() {
  if (!ChickenProgressContainer) return;
  SetText(DuckTargetTxt, std::to_string(LevelCareerTarget1));
  SetText(DuckCurrentTargetTxt, std::to_string(currentCareerTarget1));
  SetText(ChickenTargetTxt, std::to_string(LevelCareerTarget));
  SetText(ChickenCurrentTargetTxt, std::to_string(currentCareerTarget));
  // Both counts must be reached. With 3 of 3 ducks but 2 of 4 chickens the level goes on.
  if (currentCareerTarget1 >= LevelCareerTarget1 && currentCareerTarget >= LevelCareerTarget) {
    HostOf<LevelHost>(*this).StopClock();
    closing_ = true;
    StartCoroutine(EndCutScnestart());
  }
}

void LevelManager::AutoCome() {
  if (!SecondEnemy) {
    LogWarning("LevelManager \"" + GameObject().Name() + "\": AutoCome without a SecondEnemy");
    return;
  }
  SendAtPlayer(SecondEnemy.Get());
}

// Used at both ends of the level: by Start for the opening and by EndCutScnestart before the final
// fade.
void LevelManager::GoEnableOff() {
  SetMinimapCanvas(false);
  LevelHost& host = HostOf<LevelHost>(*this);
  SetActive(host.PlayCanvas(), false);
  SetActive(host.PlayCamera(), false);
}

void LevelManager::SetMinimapCanvas(bool enabled) {
  Object* minimap = HostOf<LevelHost>(*this).MinimapObject();
  if (!minimap) return;
  // Only the Canvas component is switched, so the minimap object itself keeps its active state.
  if (auto* canvas = minimap->GetComponent<Canvas>()) {
    canvas->SetEnabled(enabled);
  } else {
    LogWarning("LevelManager: the minimap \"" + minimap->Name() + "\" has no Canvas");
  }
}

// The enemy must not be null; both callers test their reference before passing it on.
void LevelManager::SendAtPlayer(Object* enemy) {
  auto* ec = enemy->GetComponent<EnemyController>();
  if (!ec) {
    LogWarning("LevelManager: enemy \"" + enemy->Name() + "\" has no EnemyController");
    return;
  }
  // A beast killed before its call would otherwise get up and run at the crocodile.
  if (!ec->isalive) return;
  // The scene's play host knows the crocodile, whichever manager runs the level.
  Object* player = play_host::Of(*this).Crocodile();
  // The agent receives the crocodile's position at this moment, while Target below keeps hold of
  // the crocodile itself.
  SendAgent(*ec, player);
  ec->Target = player;
  ec->ResetAnimAfterAttack();
}

}  // namespace dc
