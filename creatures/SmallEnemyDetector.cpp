// The crocodile's mouth trigger: catching, crediting and eating prey, and striking jet-skis.
#include "creatures/SmallEnemyDetector.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/Anim.h"
#include "core/Creatures.h"
#include "core/Keys.h"
#include "core/Modes.h"
#include "core/Tags.h"
#include "creatures/EnemyController.h"
#include "creatures/PlayHost.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/PathFollower.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/MinimapMarker.h"
#include "engine/creature/CreatureController.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/creature/StatModifier.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "engine/time/Time.h"

namespace dc {

namespace {

namespace cn = creature_names;

// Animator "Mode" values of the crocodile's moves, and the status written 0.1 s after them.
constexpr int kEatMove = 4002;
constexpr int kStrikeMove = 1002;
constexpr int kMoveStatus = -1;
// Creature-controller modes that must not start while the crocodile eats or strikes.
constexpr int kBusyModes[] = {1, 4, 3};
// "animState" of a rider whose jet-ski was struck.
constexpr int kRiderFreed = 8;

// Host creature template indices of the replacements.
constexpr int kChickenTemplate = 0;
constexpr int kDuckTemplate = 2;
constexpr int kRabbitTemplate = 13;
// Host waypoint path indices.
constexpr int kRunPath = 0;
constexpr int kSwimPath = 1;
constexpr int kJetskiPath = 2;
constexpr int kRiderPath = 3;
constexpr int kChickenPath = 4;
constexpr int kRabbitPath = 5;
constexpr int kDuckPath = 6;
constexpr int kJetskiSpawn = 8;

// ColideObject indices.
constexpr int kMouthPose = 0;
constexpr int kZebraInMouth = 8;
// CatchaudioClips indices.
constexpr int kChickenClip = 0;
constexpr int kDuckClip = 1;
constexpr int kRabbitClip = 2;
constexpr int kPersonClip = 3;
constexpr int kCharacter1Clip = 4;
constexpr int kZebraClip = 5;

constexpr float kCatchVolume = 0.5f;

int StoredMode() { return keys::ReadInt(keys::CurrentMode); }

// A draw in [low, high) that never repeats the slot's previous draw: a repeat moves up by one,
// except `wrapAt`, which starts over at 1. The result becomes the slot's previous draw.
int DrawAvoiding(int low, int high, int& previous, int wrapAt) {
  int v = Random::Range(low, high);
  if (v == previous) v = v == wrapAt ? 1 : v + 1;
  previous = v;
  return v;
}

void SetActive(const Ref<Object>& o, bool active) {
  if (Object* p = o.Get()) p->SetActive(active);
}

void EnableBox(Object* o, bool on) {
  if (!o) return;
  if (auto* box = o->GetComponent<BoxCollider>()) box->SetEnabled(on);
}

void EnableBusyModes(const Ref<CreatureController>& animal, bool on) {
  if (CreatureController* c = animal.Get())
    for (int id : kBusyModes) c->EnableMode(id, on);
}

void SetAnimInt(const Ref<Animator>& animator, std::string_view name, int value) {
  if (Animator* a = animator.Get()) a->SetInteger(name, value);
}

void StopPathWalk(Object& o) {
  if (auto* f = o.GetComponent<PathFollower>()) {
    f->SetEnabled(false);
    f->Stop();
    f->ClearPath();
  }
}

// The host's template or path `index`, or nullptr (with a log line) when the scene lacks it.
Object* Entry(PlayHost& host, bool path, int index) {
  Object* o = path ? host.WaypointPath(index) : host.CreatureTemplate(index);
  const char* what = path ? "AIWaypointPath" : "Enemies";
  if (!o)
    LogWarning(std::string("SmallEnemyDetector: no GameManager ") + what + " entry " +
               std::to_string(index) + "; replacement skipped");
  return o;
}

Object* SpawnWaypoint(PlayHost& host, int child) {
  Object* group = host.Waypoints();
  if (!group || child < 0 || child >= group->ChildCount()) {
    LogWarning("SmallEnemyDetector: AIWayPoints has no child " + std::to_string(child) +
               "; replacement skipped");
    return nullptr;
  }
  return group->Child(child);
}

// A copy of template `index` at the pose of `at`; nullptr when either is missing.
Object* Spawn(PlayHost& host, int index, Object* at) {
  Object* original = Entry(host, false, index);
  if (!original || !at) return nullptr;
  return original->GetWorld()->Instantiate(*original, at->Position(), at->Rotation());
}

void FollowFrom(Object* o, Object* path, int startPoint) {
  if (!o || !path) return;
  if (auto* f = o->GetComponent<PathFollower>()) {
    f->SetPath(path);
    f->startPoint = startPoint;
  }
}

// Chickens, ducks and rabbits: a fresh start point on the family's path, a free spawn waypoint.
void SpawnSmallPrey(PlayHost& host, int templateIndex, int pathIndex, int startHigh, int wrapAt,
                    int& previous, Ref<Object>& store) {
  for (int i = 0; i < host.ReplacementCount(); ++i) {
    const int start = DrawAvoiding(1, startHigh, previous, wrapAt);
    const int waypoint = Random::Range(1, 22);
    Object* copy = Spawn(host, templateIndex, SpawnWaypoint(host, waypoint));
    if (!copy) continue;
    store = copy;
    FollowFrom(copy, Entry(host, true, pathIndex), start);
  }
}

AudioClipPtr Clip(const std::vector<std::shared_ptr<const AudioClip>>& clips, int index) {
  if (index >= 0 && index < static_cast<int>(clips.size()) && clips[index]) return clips[index];
  LogWarning("SmallEnemyDetector: no catch sound " + std::to_string(index) +
             "; the last one plays");
  return nullptr;
}

bool IsPerson(const std::string& name) {
  return name == cn::Character1 || name == cn::Character2 || name == cn::Character3;
}

}  // namespace

void SmallEnemyDetector::Start() { audiosource = GameObject().GetComponent<AudioSource>(); }

void SmallEnemyDetector::Update() { JetskiRotationChange(); }

void SmallEnemyDetector::OnTriggerEnter(Collider& other) {
  // While the mouth is shut (eating, striking, biting, breathing fire) nothing new starts, also
  // for a second collider reported in the same physics step as a catch.
  if (auto* mouth = GameObject().GetComponent<BoxCollider>(); mouth && !mouth->Enabled()) return;
  Object& entering = other.GameObject();
  if (entering.CompareTag(tags::SmallEnemy)) {
    auto* prey = entering.GetComponent<EnemyController>();
    if (!prey) {
      // Without its controller the prey cannot be switched off or credited, and a catch begun
      // here would leave the crocodile busy with blocked buttons.
      LogWarning("SmallEnemyDetector: '" + entering.Name() +
                 "' is tagged SmallEnemy but has no EnemyController; not caught");
      return;
    }
    Catch(other, *prey);
  }
  if (entering.CompareTag(tags::Jetski)) Strike(other);
}

void SmallEnemyDetector::Catch(Collider& other, EnemyController& ec) {
  Object& prey = other.GameObject();
  // A rider freed from a struck jet-ski still sits on its sunk hull; the strike already brought
  // a new jet-ski with its rider, so the rider brings no other replacement, and the hull goes
  // with the rider once eaten.
  Object* seat = prey.Parent();
  const Ref<Object> sunkJetski = seat && seat->CompareTag(tags::Jetski) ? seat : nullptr;
  PlayHost& host = play_host::Of(*this);

  host.BlockActions(true);
  host.SetCrocodileBusy(true);
  EnableBox(&GameObject(), false);
  host.SetCrocodileDamageable(false);

  if (auto* agent = prey.GetComponent<NavMeshAgent>()) {
    agent->SetDestination(prey.Position());
    agent->SetEnabled(false);
  }
  EnableBox(&prey, false);
  ec.SetEnabled(false);
  if (auto* animator = prey.GetComponent<Animator>()) animator->SetEnabled(false);
  if (auto* marker = prey.GetComponent<MinimapMarker>()) marker->Hide();

  if (ParticleSystem* blood = BloodParticle.Get()) blood->Play();
  host.PlayEatSound();

  const std::string& name = ec.EnemyName;
  const bool quest = ec.modetype == ModeType::QuestMode;
  int clip = -1;
  auto applyStat = [&prey] {
    if (auto* stat = prey.GetComponent<StatModifier>()) stat->ApplyChange(0);
  };

  // Quest replacements come first, then the credit by the crediting table.
  const Take take{name, TakenBy::Mouth, ec.modetype, ec.EnemyCrocCheck, prey.Position()};
  if (name == cn::Chicken) {
    if (quest)
      SpawnSmallPrey(host, kChickenTemplate, kChickenPath, 30, 28, Chickentemp, ChickenStore);
    host.CreditTake(take);
    applyStat();
    clip = kChickenClip;
  } else if (name == cn::duck) {
    if (quest) SpawnSmallPrey(host, kDuckTemplate, kDuckPath, 24, 22, Ducktemp, DuckStore);
    host.CreditTake(take);
    applyStat();
    clip = kDuckClip;
  } else if (name == cn::Rabbit) {
    if (quest) SpawnSmallPrey(host, kRabbitTemplate, kRabbitPath, 15, 13, Rabbittemp, RabbitStore);
    host.CreditTake(take);
    applyStat();
    clip = kRabbitClip;
  } else if (name == cn::Zebra) {
    host.CreditTake(take);
    prey.SetActive(false);
    if (kZebraInMouth < static_cast<int>(ColideObject.size()))
      SetActive(ColideObject[kZebraInMouth], true);
    clip = kZebraClip;
  }

  if (name == cn::Chicken || name == cn::duck || name == cn::Rabbit) {
    if (Object* pose = kMouthPose < static_cast<int>(ColideObject.size())
                           ? ColideObject[kMouthPose].Get()
                           : nullptr) {
      prey.SetPosition(pose->Position());
      prey.SetRotation(pose->Rotation());
      prey.SetLocalScale(pose->LocalScale());
    }
  }

  if (IsPerson(name)) {
    const int k = name == cn::Character1 ? 1 : name == cn::Character2 ? 2 : 3;
    prey.SetActive(false);
    if (k < static_cast<int>(ColideObject.size())) SetActive(ColideObject[k], true);
    if (quest && !sunkJetski.Get()) SpawnPeople(host, ec);
    host.CreditTake(take);
    clip = name == cn::Character1 ? kCharacter1Clip : kPersonClip;
  }

  if (ec.IsRunCharacter || ec.IsSwimCharacter || ec.IsRunAnimal) StopPathWalk(prey);

  if (AudioSource* source = audiosource.Get()) {
    if (clip >= 0)
      if (AudioClipPtr chosen = Clip(CatchaudioClips, clip)) source->clip = std::move(chosen);
    source->volume = kCatchVolume;
    source->Play();
  }

  IsEat = true;
  if (Object* mouth = MouthHolder.Get()) prey.SetParent(mouth);
  IsEat = false;

  StartCoroutine(RunEatAnimation(Ref<Collider>(other), sunkJetski));
}

void SmallEnemyDetector::SpawnPeople(PlayHost& host, const EnemyController& caught) {
  for (int i = 0; i < host.ReplacementCount(); ++i) {
    const int runTemplate = Random::Range(14, 17);
    const int swimTemplate = Random::Range(17, 20);
    const int runStart = DrawAvoiding(1, 70, Humantemp1, 68);
    const int swimStart = DrawAvoiding(1, 75, Humantemp2, 73);
    const int waypoint = DrawAvoiding(1, 22, Humantemp3, 20);
    Object* at = SpawnWaypoint(host, waypoint);
    if (caught.IsRunCharacter) {
      if (Object* copy = Spawn(host, runTemplate, at)) {
        HumanStore1 = copy;
        FollowFrom(copy, Entry(host, true, kRunPath), runStart);
      }
    } else if (caught.IsSwimCharacter) {
      if (Object* copy = Spawn(host, swimTemplate, at)) {
        HumanStore2 = copy;
        FollowFrom(copy, Entry(host, true, kSwimPath), swimStart);
      }
    } else {
      Spawn(host, Random::Range(4, 7), at);
    }
  }
}

void SmallEnemyDetector::Strike(Collider& other) {
  Object& jetski = other.GameObject();
  EnableBox(&GameObject(), false);

  PlayHost& host = play_host::Of(*this);
  if (StoredMode() == ModeToInt(ModeType::QuestMode) && !play_host::IsStandIn(host)) {
    const int index = Random::Range(8, 11);
    const int start = DrawAvoiding(0, 60, jetskiTemp, 58);
    if (Object* copy = Spawn(host, index, Entry(host, true, kJetskiSpawn))) {
      StoreGO = copy;
      FollowFrom(copy, Entry(host, true, kJetskiPath), start);
      if (copy->ChildCount() > 1) FollowFrom(copy->Child(1), Entry(host, true, kRiderPath), start);
    }
    host.AddLevelProgress(150);
  }

  IsTurn = true;
  StoreColideGO = &jetski;
  auto* ride = jetski.GetComponent<PathFollower>();
  if (ride) {
    ride->ClearPath();
    ride->Stop();
  }
  if (jetski.ChildCount() > 1) {
    Object* rider = jetski.Child(1);
    auto* walk = rider->GetComponent<PathFollower>();
    if (walk && ride) walk->startPoint = ride->CurrentPoint();
    if (auto* animator = rider->GetComponent<Animator>())
      animator->SetInteger(anim_names::animState, kRiderFreed);
    if (walk) {
      walk->moveOnEnable = true;
      walk->StartMove();
    }
  } else {
    LogWarning("SmallEnemyDetector: jet-ski '" + jetski.Name() + "' has no rider (child 1)");
  }
  EnableBox(&jetski, false);

  struckJetskis_.push_back(StoreColideGO);
  Invoke(&SmallEnemyDetector::JetskiDisappear, 2.0f);
  StartCoroutine(RunAttackAnimation(Ref<Collider>(other)));
}

void SmallEnemyDetector::JetskiDisappear() {
  Ref<Object> struck = StoreColideGO;
  if (!struckJetskis_.empty()) {
    struck = struckJetskis_.front();
    struckJetskis_.pop_front();
  }
  Object* jetski = struck.Get();
  if (!jetski) return;
  if (jetski->ChildCount() > 0) {
    Object* hull = jetski->Child(0);
    if (auto* body = hull->GetComponent<Rigidbody>()) body->useGravity = true;
    hull->SetActive(false);
  }
  if (jetski->ChildCount() > 1) {
    Object* rider = jetski->Child(1);
    rider->SetTag(std::string(tags::SmallEnemy));
    EnableBox(rider, true);
    if (auto* controller = rider->GetComponent<EnemyController>()) controller->SetEnabled(true);
    if (auto* agent = rider->GetComponent<NavMeshAgent>()) agent->SetEnabled(true);
  }
}

void SmallEnemyDetector::JetskiRotationChange() {
  if (!IsTurn) return;
  Object* jetski = StoreColideGO.Get();
  if (!jetski || jetski->ChildCount() == 0) return;
  Object* hull = jetski->Child(0);
  const Quat from = hull->Rotation();
  const Quat to = Quat::Euler(0.0f, 0.0f, 180.0f);
  // A tenth of the way per 1/60 s, whatever the frame rate.
  const float t = 1.0f - std::pow(0.9f, Time::DeltaTime() * 60.0f);
  const Quat mixed{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                   from.z + (to.z - from.z) * t, from.w + (to.w - from.w) * t};
  const float length = std::sqrt(Dot(mixed, mixed));
  hull->SetRotation(
      length < std::numeric_limits<float>::denorm_min()
          ? Quat::Identity()
          : Quat{mixed.x / length, mixed.y / length, mixed.z / length, mixed.w / length});
}

Routine SmallEnemyDetector::RunEatAnimation(Ref<Collider> other, Ref<Object> sunkJetski) {
  EnableBusyModes(animal, false);
  SetAnimInt(PlayerAnimaController, anim_names::Mode, kEatMove);
  co_await Wait(0.1);

  SetAnimInt(PlayerAnimaController, anim_names::ModeStatus, kMoveStatus);
  co_await Wait(1.0);

  if (StoredMode() == ModeToInt(ModeType::QuestMode)) play_host::Of(*this).HidePointCaption();
  co_await Wait(1.0);

  if (CreatureController* croc = animal.Get()) croc->StopMode();
  EnableBusyModes(animal, true);
  if (Collider* collider = other.Get()) {
    Object& prey = collider->GameObject();
    if (auto* sound = prey.GetComponent<AudioSource>()) sound->Stop();
    prey.SetActive(false);
    // Eaten: nothing shows or needs it any more, so it goes (a long Quest must not pile up
    // eaten creatures under the mouth), and with it the jet-ski it was freed from.
    Destroy(&prey);
  }
  if (Object* jetski = sunkJetski.Get()) Destroy(jetski);
  for (const Ref<Object>& prop : ColideObject) SetActive(prop, false);
  play_host::Of(*this).StopSceneSound();
  if (ParticleSystem* blood = BloodParticle.Get()) blood->Stop();
  if (AudioSource* source = audiosource.Get()) source->Stop();
  co_await Wait(2.0);

  PlayHost& host = play_host::Of(*this);
  host.SetCrocodileBusy(false);
  EnableBox(&GameObject(), true);
  host.SetCrocodileDamageable(true);
  host.BlockActions(false);
}

Routine SmallEnemyDetector::RunAttackAnimation(Ref<Collider> /*other*/) {
  EnableBusyModes(animal, false);
  SetAnimInt(PlayerAnimaController, anim_names::Mode, kStrikeMove);
  co_await Wait(0.1);

  SetAnimInt(PlayerAnimaController, anim_names::ModeStatus, kMoveStatus);
  co_await Wait(0.5);

  if (CreatureController* croc = animal.Get()) croc->StopMode();
  EnableBusyModes(animal, true);
  EnableBox(&GameObject(), true);
  if (StoredMode() == ModeToInt(ModeType::QuestMode)) play_host::Of(*this).HidePointCaption();
}

}  // namespace dc
