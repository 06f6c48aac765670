// Every creature but the player's crocodile: alert, flight, chase, attack, bite damage and death.
#include "creatures/EnemyController.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "core/Anim.h"
#include "core/CreatureCatalogue.h"
#include "core/Creatures.h"
#include "core/Keys.h"
#include "core/Tags.h"
#include "creatures/PlayHost.h"
#include "creatures/SmallEnemyDetector.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/PathFollower.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/MinimapMarker.h"
#include "engine/creature/CreatureController.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "engine/time/Time.h"

namespace dc {
namespace {

// Runs a creature from first noticing the crocodile to being eaten. A repeating distance check
// raises or clears the alert and picks a Target, Update steers the navigation agent toward it, and
// for chasers a second repeating check starts attacks. Bites arrive through OnHurt, which lowers
// health and at zero calls OnDeath; that starts the BodyEat coroutine, which ends by deactivating
// the object. Alerts, steering, attacks and bite damage all depend on isalive, so it has to drop
// before the carcass sequence starts.
constexpr float kAlertDistance = 8.0f;
// Waypoints this far away or farther never qualify as a flight target.
constexpr float kSearchLimit = 500.0f;
constexpr float kCrossFadeSeconds = 0.2f;
constexpr float kBiteDamage = 0.2f;
constexpr float kCryVolume = 0.3f;
constexpr float kBaseGlideRate = 5.0f;
constexpr int kQuestKillPoints = 200;

// "animState" poses.
constexpr int kAnimCalm = 0;
constexpr int kAnimAlarmed = 1;
constexpr int kAnimAlarmPose = -1;
constexpr int kAnimReset = -2;
constexpr int kAnimArrived = 3;
constexpr int kAnimDead = 4;
constexpr int kAnimPathCalm = 5;

// The crocodile's eating move and the status written right after it.
constexpr int kEatMode = 4002;
constexpr int kModeStatusAfterMove = -1;

// Sinking ladder, written as single-precision literals so the exact comparisons hold.
constexpr std::array<float, 21> kBaseOffsetLadder = {
    0.0f,   -0.05f, -0.1f,  -0.15f, -0.2f,  -0.25f, -0.3f,  -0.35f, -0.4f,  -0.45f, -0.5f,
    -0.55f, -0.6f,  -0.65f, -0.7f,  -0.75f, -0.8f,  -0.85f, -0.9f,  -0.95f, -1.0f};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lifecycle.

void EnemyController::OnEnable() {
  // Targeting itself means standing still: the distance to Target is then 0, which never exceeds a
  // stoppingDistance of 0 or more, so Update sends no destination.
  Target = &GameObject();
  FindOwnParts();
  // The crocodile may still be hidden behind the opening cut-scene when a level's enemy wakes.
  if (World* w = GameObject().GetWorld()) SED = w->FindFirst<SmallEnemyDetector>(true);
  InvokeRepeating(&EnemyController::AlertCheck, 2.0f, 1.0f);
  if (HasAgent()) {
    ConfigureAgent();
    isalive = true;
  }
  health = FullHealth;
}

void EnemyController::Start() {
  Target = &GameObject();
  SetAnimState(kAnimCalm);
  if (!GM()) {
    LogWarning("EnemyController on '" + GameObject().Name() +
               "': no GameManager in the scene; the creature will not notice the crocodile");
  } else if (Object* player = GM()->Crocodile()) {
    animal = player->GetComponent<CreatureController>();
  }
  InvokeRepeating(&EnemyController::AlertCheck, 2.0f, 1.0f);
  if (HasAgent()) {
    ConfigureAgent();
    isalive = true;
  }
  health = FullHealth;
  SetAnimState(kAnimCalm);
}

void EnemyController::Update() {
  if (IsBaseChange && HasAgent()) {
    // From 0, a frame of 0.02 s covers 1 - exp(-0.1), about 0.095 of the gap, so the offset
    // becomes about -0.095. The share stays below one, so -1 is approached and not passed.
    const float b = AgentBaseOffset();
    // An exponential glide: the same depth after the same game time at any frame rate.
    SetAgentBaseOffset(b + (-1.0f - b) * (1.0f - std::exp(-Time::DeltaTime() * kBaseGlideRate)));
  }
  Object* target = Target.Get();
  // During a meal no new destination is sent, but one the agent already has is not cancelled here.
  const bool eating = SED && SED->IsEat;
  if (target && isalive && !eating && AlertTriggered && HasAgent() &&
      Distance(GameObject().Position(), target->Position()) > stoppingDistance)
    SetAgentDestination(target->Position());
  ControlAttackBehaviour();
}

void EnemyController::OnDisable() { FreeBodyConstraints(); }

void EnemyController::OnTriggerEnter(Collider& other) {
  Object& volume = other.GameObject();
  if (volume.CompareTag(tags::Waypoint) && isalive) {
    // Only the waypoint held in Target counts as an arrival; others crossed on the way are
    // ignored.
    Object* target = Target.Get();
    if (target && target == &volume) {
      if (IsDangerEnemy) SetAnimState(kAnimArrived);
      Invoke(&EnemyController::AfterTrigger, 0.0f);
    }
  }
  // A carcass must not get up and run off to the danger waypoints.
  if (volume.CompareTag(tags::Water) && IsDangerEnemy && isalive) {
    // Cleared before the search, so that if no danger waypoint qualifies, Update has no crocodile
    // left to steer toward.
    Target = nullptr;
    SetAnimState(kAnimReset);
    SetAnimState(kAnimAlarmed);
    IsCrocoNear = true;
    SetAgentStoppingDistance(0.0f);
    SearchNextPointForDangerAI();
  }
}

// ---------------------------------------------------------------------------------------------
// Alert, flight, chase and attack.

void EnemyController::AlertCheck() {
  if (!GM() || !GM()->Crocodile()) return;
  // A distance of exactly 8 matches neither branch, so the alert keeps its state there.
  // AlertTriggered keeps either branch from repeating every second.
  const float d = CheckPlayerDistance();
  if (d < kAlertDistance && isalive && !AlertTriggered) {
    PlayScreamSound();
    if (animalBehavior == AnimalType::aggressive) {
      SetAnimState(kAnimAlarmed);
      AlertTriggered = true;
      SetAgentEnabled(true);
      SetAgentStoppingDistance(stoppingDistance);
      // Lifts the attack ban left by an earlier retreat; otherwise CheckForAttack would keep
      // refusing.
      IsCrocoNear = false;
      FollowPlayer();
      return;
    }
    PathFollower* follower = OwnPathFollower();
    if (follower && (IsRunCharacter || IsSwimCharacter || IsRunAnimal)) follower->speed = 2.0f;
    if (!IsSwimCharacter) SetAnimState(kAnimAlarmed);
    if ((EnemyName == creature_names::duck || EnemyName == creature_names::Character) &&
        GameObject().ActiveInHierarchy())
      StartCoroutine(RunAnima());
    AlertTriggered = true;
    SearchNextPoint();
  } else if (d > kAlertDistance && isalive && AlertTriggered) {
    AlertTriggered = false;
    PathFollower* follower = OwnPathFollower();
    // Path walkers return to speed 1 and their path pose. An IsRunAnimal without a follower is not
    // one of them, so it can still take the danger retreat below.
    if (IsRunCharacter || (IsRunAnimal && follower)) {
      if (follower) follower->speed = 1.0f;
      SetAnimState(kAnimPathCalm);
    } else if (IsDangerEnemy) {
      Target = nullptr;
      SetAnimState(kAnimReset);
      SearchNextPointForDangerAI();
      SetAnimState(kAnimAlarmed);
      // The CheckForAttack schedule of an earlier chase is not cancelled here, so this flag is
      // what keeps a retreating beast from attacking.
      IsCrocoNear = true;
      SetAgentStoppingDistance(0.0f);
    }
    GM()->StopSceneSound();
    SoundStop();
  }
}

float EnemyController::CheckPlayerDistance() {
  Object* player = GM() ? GM()->Crocodile() : nullptr;
  // Infinity fails the closer-than-8 test, so a missing crocodile can never raise an alert.
  if (!player) return std::numeric_limits<float>::infinity();
  return Distance(GameObject().Position(), player->Position());
}

void EnemyController::FollowPlayer() {
  // Needs a host: GM() is not tested here because AlertCheck returns early without one. A new
  // caller must make the same test.
  Target = GM()->Crocodile();
  InvokeRepeating(&EnemyController::CheckForAttack, 0.0f, 1.0f);
}

void EnemyController::SearchNextPoint() {
  Object* chosen =
      SearchWaypoints(GM() ? GM()->Waypoints() : nullptr, lowestIndex, secondLowestIndex);
  // With no candidate, Target and both remembered waypoints stay as they were.
  if (!chosen) return;
  Target = chosen;
  lastTarget = currentTarget;
  currentTarget = Target;
}

void EnemyController::SearchNextPointForDangerAI() {
  Object* chosen = SearchWaypoints(GM() ? GM()->DangerWaypoints() : nullptr, lowestIndexForAI,
                                   secondLowestIndexForAI);
  if (!chosen) return;
  Target = chosen;
  // Update steers only while AlertTriggered is set, and AlertCheck has just cleared it when it
  // calls this, so the destination has to be sent here.
  SetAgentDestination(chosen->Position());
  lastTarget = currentTarget;
  currentTarget = Target;
}

// One pass keeps the nearest and second-nearest child and returns the second. For distances 30,
// 10, 20 the first child becomes nearest, the second pushes it down to second place, and the third
// then replaces it there, so the child at 20 is returned.
Object* EnemyController::SearchWaypoints(Object* group, int& lowest, int& secondLowest) {
  if (!group) {
    LogWarning("EnemyController on '" + GameObject().Name() +
               "': no waypoint group to flee to; it stays on its target");
    return nullptr;
  }
  float best = kSearchLimit;
  // Negative infinity keeps second place closed until a nearest child exists. From then on it
  // starts at the 500 limit, so a child 500 or more away cannot take either place.
  float second = -std::numeric_limits<float>::infinity();
  int ranked = 0;
  const Vec3 here = GameObject().Position();
  const Object* last = lastTarget.Get();
  const std::vector<Object*>& children = group->Children();
  for (int i = 0; i < static_cast<int>(children.size()); ++i) {
    const Object* child = children[i];
    // Only the waypoint before the current one is skipped. A creature standing at its current
    // waypoint finds that one nearest, and taking the second-nearest is what moves it on.
    if (!child || child == last) continue;
    const float c = Distance(here, child->Position());
    if (best > c) {
      secondLowest = lowest;
      lowest = i;
      second = best;
      best = c;
      ++ranked;
    } else if (second > c) {
      secondLowest = i;
      second = c;
      ++ranked;
    }
  }
  // With two or more candidates the second-nearest was set by this search. With one, the
  // stored index is left over from an earlier search, so the one candidate is taken instead.
  if (ranked >= 2) return group->Child(secondLowest);
  if (ranked == 1) return group->Child(lowest);
  LogWarning("EnemyController on '" + GameObject().Name() + "': no waypoint under '" +
             group->Name() + "' to flee to; it stays on its target");
  return nullptr;
}

void EnemyController::CheckForAttack() {
  if (isalive && AgentActiveAndEnabled() && AgentRemainingDistance() < minimumDistanceForAttack &&
      !IsCrocoNear)
    Attack();
}

void EnemyController::Attack() {
  // CheckForAttack calls in every second, so with an attackTimer of 2 the call one second after an
  // attack is turned away here.
  if (isAttacking || !isalive) return;
  attackCounter = attackTimer;
  const bool crocodileBusy = GM() && GM()->CrocodileBusy();
  for (const Ref<Object>& trigger : AttackTriggers)
    if (Object* o = trigger.Get()) o->SetActive(!crocodileBusy);
  isAttacking = true;
  if (Animator* a = AnimController.Get()) a->CrossFade(anim_names::Attack, kCrossFadeSeconds);
}

void EnemyController::ControlAttackBehaviour() {
  if (!isAttacking) return;
  // Takes off a whole frame's time per call. Update already calls this each frame, so a further
  // call in the same frame shortens the cool-down.
  attackCounter -= Time::DeltaTime();
  if (attackCounter <= 0.0f) {
    attackCounter = 0.0f;
    isAttacking = false;
  }
}

void EnemyController::ResetAnimAfterAttack() {
  if (Animator* a = AnimController.Get()) a->CrossFade(anim_names::Run, kCrossFadeSeconds);
}

void EnemyController::AfterTrigger() {
  // Clearing the alert keeps the flight going in hops: if the crocodile is still closer than 8,
  // the next AlertCheck raises it again and picks another waypoint.
  AlertTriggered = false;
  SetAnimState(kAnimArrived);
  // Its own position as destination brings the agent to a halt.
  SetAgentDestination(GameObject().Position());
}

void EnemyController::PlayScreamSound() { PlayLooped(ScreamSound, kCryVolume); }

void EnemyController::SoundStop() { StopOwnSound(); }

void EnemyController::BaseOffsetChange() {
  if (!HasAgent()) return;
  const float b = AgentBaseOffset();
  // Stops one short of the end, so -1 has no next step and stays, while -0.5 becomes -0.55. A
  // value left between rungs by the glide in Update matches nothing.
  for (size_t i = 0; i + 1 < kBaseOffsetLadder.size(); ++i) {
    if (b == kBaseOffsetLadder[i]) {
      SetAgentBaseOffset(kBaseOffsetLadder[i + 1]);
      return;
    }
  }
}

Routine EnemyController::BaseBooloff() {
  // Two seconds at glide rate 5 shrink the gap by a factor of e^-10, so an offset that began at 0
  // has reached about -0.99995 when the glide stops.
  co_await Wait(2.0);
  IsBaseChange = false;
}

Routine EnemyController::RunAnima() {
  // Leaves the pose set by AlertCheck in place for 0.1 s before -1 overwrites it.
  co_await Wait(0.1);
  SetAnimState(kAnimAlarmPose);
}

// ---------------------------------------------------------------------------------------------
// Damage, death and carcass eating.

void EnemyController::OnHurt() {
  if (!isalive) {
    play_host::Of(*this).SetCrocodileDamageable(true);
    return;
  }
  PlayEnemySound();
  // With a FullHealth of 0.5, health goes to about 0.3, 0.1 and -0.1, so the third bite kills.
  health = health - kBiteDamage;
  // Given back when the crocodile's bite ends.
  play_host::Of(*this).SetCrocodileDamageable(false);
  if (health <= 0.0f) OnDeath();
}

void EnemyController::PlayEnemySound() { PlayOnce(EnemySound, kCryVolume); }

void EnemyController::OnDeath() {
  // Held until FreeMouth near the end of BodyEat, so that coroutine has to run through to free the
  // crocodile.
  if (GM()) GM()->SetCrocodileBusy(true);
  SetAnimState(kAnimDead);
  if (GM()) GM()->SetMouthOpen(false);
  // From here a further bite takes the early return in OnHurt, so it cannot credit the kill twice.
  isalive = false;
  for (const Ref<Object>& trigger : AttackTriggers)
    if (Object* o = trigger.Get()) o->SetActive(false);
  if (modetype == ModeType::Career || modetype == ModeType::QuestMode) CreditKill();
  StartCoroutine(BodyEat());
}

PlayHost* EnemyController::GM() const {
  // Of returns a reference even in a scene without a host; IsStandIn tells that case apart, and it
  // becomes nullptr here. Code that calls Of directly needs no null test.
  PlayHost& host = play_host::Of(*this);
  return play_host::IsStandIn(host) ? nullptr : &host;
}

void EnemyController::CreditKill() {
  PlayHost& host = play_host::Of(*this);
  // Only a Quest kill is dropped for want of a host; a Career kill is passed on to whatever Of
  // returned.
  if (modetype == ModeType::QuestMode && play_host::IsStandIn(host)) {
    LogWarning("EnemyController on '" + GameObject().Name() +
               "': a Quest kill with no GameManager; not credited");
    return;
  }
  host.CreditTake(Take{EnemyName, TakenBy::Bite, modetype, EnemyCrocCheck, GameObject().Position()});
}

Object* EnemyController::CarcassProp() const {
  // The catalogue row gives an index into SED's ColideObject list. An unknown name yields -1 and
  // no prop, and so does an index past the end, such as 5 in a list of five.
  const CreatureRow* row = catalogue::Named(EnemyName);
  const int index = row ? row->carcass : -1;
  SmallEnemyDetector* sed = SED.Get();
  if (index < 0 || !sed) return nullptr;
  if (index >= static_cast<int>(sed->ColideObject.size())) return nullptr;
  return sed->ColideObject[index].Get();
}

void EnemyController::FreeMouth() {
  if (GM()) {
    GM()->SetCrocodileBusy(false);
    GM()->SetMouthOpen(true);
  }
}

Routine EnemyController::BodyEat() {
  co_await Wait(0.01);
  Object& self = GameObject();
  for (int i = 0; i < 2 && i < self.ChildCount(); ++i) self.Children()[i]->SetActive(false);
  HideMinimapMarker();
  SmallEnemyDetector* sed = SED.Get();
  if (sed && sed->BloodParticle) sed->BloodParticle->Play();
  if (EnemyName == creature_names::EnemyCrocodile && modetype == ModeType::QuestMode &&
      EnemyMaterial)
    EnemyMaterial->mainTexture = EnemyTxture;
  if (Object* prop = CarcassProp()) prop->SetActive(true);
  if (Animator* a = AnimController.Get()) a->SetEnabled(false);
  if (sed && sed->PlayerAnimaController)
    sed->PlayerAnimaController->SetInteger(anim_names::Mode, kEatMode);
  co_await Wait(0.1);

  // Fetched from the Ref again after the wait, because a raw pointer held across it could outlive
  // its object.
  sed = SED.Get();
  if (sed && sed->PlayerAnimaController)
    sed->PlayerAnimaController->SetInteger(anim_names::ModeStatus, kModeStatusAfterMove);
  co_await Wait(1.0);

  if (modetype != ModeType::Career) play_host::Of(*this).HidePointCaption();
  co_await Wait(1.0);

  // The eating move is cleared before FreeMouth runs, so the crocodile is not reported free while
  // still in it.
  if (CreatureController* croc = animal.Get()) {
    croc->ClearMode();
    croc->SetModeTime(0.0f);
    croc->SetModeAbility(0);
    croc->SetModeStatus(0);
  }
  co_await Wait(0.1);

  if (Object* prop = CarcassProp()) prop->SetActive(false);
  sed = SED.Get();
  if (sed && sed->BloodParticle) sed->BloodParticle->Stop();
  SetEnabled(false);
  SetAgentEnabled(false);
  // Tests the stored mode, not this creature's modetype; with 0, Quest, the host is not told.
  if (keys::ReadInt(keys::CurrentMode) != 0) play_host::Of(*this).BeastEaten();
  FreeMouth();
  // The trigger reset below follows without a wait, so it runs in the same resume as this
  // deactivation.
  GameObject().SetActive(false);
  // Ready for the next time the creature's object is shown.
  for (const Ref<Object>& trigger : AttackTriggers)
    if (Object* o = trigger.Get()) o->SetActive(true);
}

float EnemyController::NormalizedHealth() {
  // A creature without full health set would divide by zero.
  if (!(FullHealth > 0.0f)) return 0.0f;
  // Not clamped: health of -0.1 after the last bite with a FullHealth of 0.5 gives -0.2.
  return health / FullHealth;
}

void EnemyController::FaderClose() {}
void EnemyController::FaderOpen() {}
void EnemyController::DisappearIcon() {}

// ---------------------------------------------------------------------------------------------
// Small helpers.

PathFollower* EnemyController::OwnPathFollower() const {
  return GameObject().GetComponent<PathFollower>();
}

void EnemyController::SetAnimState(int value) {
  if (Animator* a = AnimController.Get()) a->SetInteger(anim_names::animState, value);
}

// ---------------------------------------------------------------------------------------------
// Engine parts.

void EnemyController::FindOwnParts() {
  Object& self = GameObject();
  audioSource = self.GetComponent<AudioSource>();
  agent = self.GetComponent<NavMeshAgent>();
  AnimController = self.GetComponent<Animator>();
  // A model may carry its animator on a child, so children are searched when the object itself has
  // none.
  if (!AnimController) AnimController = self.GetComponentInChildren<Animator>(true);
}

bool EnemyController::HasAgent() const { return agent.Get() != nullptr; }

void EnemyController::ConfigureAgent() {
  if (NavMeshAgent* a = agent.Get()) {
    a->stoppingDistance = stoppingDistance;
    a->speed = speed;
    a->angularSpeed = angularSpeed;
  }
}

void EnemyController::SetAgentEnabled(bool enabled) {
  if (NavMeshAgent* a = agent.Get()) a->SetEnabled(enabled);
}

void EnemyController::SetAgentStoppingDistance(float distance) {
  if (NavMeshAgent* a = agent.Get()) a->stoppingDistance = distance;
}

void EnemyController::SetAgentDestination(Vec3 destination) {
  // A switched-off agent (a path walker's, a carcass's) has nowhere to go.
  if (NavMeshAgent* a = agent.Get(); a && a->IsActiveAndEnabled()) a->SetDestination(destination);
}

bool EnemyController::AgentActiveAndEnabled() const {
  NavMeshAgent* a = agent.Get();
  return a && a->IsActiveAndEnabled();
}

float EnemyController::AgentRemainingDistance() const {
  NavMeshAgent* a = agent.Get();
  // Infinity is never below minimumDistanceForAttack, so a creature without an agent cannot count
  // as within reach.
  return a ? a->RemainingDistance() : std::numeric_limits<float>::infinity();
}

float EnemyController::AgentBaseOffset() const {
  NavMeshAgent* a = agent.Get();
  return a ? a->baseOffset : 0.0f;
}

void EnemyController::SetAgentBaseOffset(float offset) {
  if (NavMeshAgent* a = agent.Get()) a->baseOffset = offset;
}

void EnemyController::PlayLooped(const std::shared_ptr<const AudioClip>& clip, float volume) {
  AudioSource* source = audioSource.Get();
  if (!source) return;
  source->clip = nullptr;
  source->clip = clip;
  source->Play();
  source->loop = true;
  source->volume = volume;
}

void EnemyController::PlayOnce(const std::shared_ptr<const AudioClip>& clip, float volume) {
  AudioSource* source = audioSource.Get();
  if (!source) return;
  // Both cries share one source, so the loop flag left by the alarm cry has to be cleared before
  // the hurt cry plays.
  source->loop = false;
  source->clip = nullptr;
  if (clip) source->PlayOneShot(clip);
  source->volume = volume;
}

void EnemyController::StopOwnSound() {
  AudioSource* source = audioSource.Get();
  if (!source) return;
  source->clip = nullptr;
  source->Stop();
  source->loop = false;
}

void EnemyController::HideMinimapMarker() {
  if (MinimapMarker* marker = GameObject().GetComponentInChildren<MinimapMarker>(true))
    marker->Hide();
}

void EnemyController::FreeBodyConstraints() {
  if (Rigidbody* body = GameObject().GetComponent<Rigidbody>())
    body->constraints = RigidbodyConstraints::None;
}

}  // namespace dc
