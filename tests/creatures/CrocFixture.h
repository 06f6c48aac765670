/*
 * Builds a complete scene in the constructor and exposes its parts as plain pointers into the
 * world it owns. The manager comes first, because the later build steps write their objects into
 * its fields. Two probes then record which behaviours can be observed, the manager is published
 * through GameManager::instance, and one frame is stepped. Tests add creatures with MakeCreature,
 * trigger the mouth or the flame through Catch and Burn, and move time on with Run. The
 * preferences and the manager instance are shared by the whole process, so only one scene should
 * be alive at a time.
 */
#pragma once

// A small Career/Quest play stage for the catching, burning and biting tests: the manager with
// the fields those components read, one Career level, three quest slots, the crocodile with its
// mouth trigger and flame volume, waypoints, paths and light creature templates.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Keys.h"
#include "core/Tags.h"
#include "creatures/AttackRadius.h"
#include "creatures/EnemyController.h"
#include "creatures/SmallEnemyDetector.h"
#include "creatures/enemyfiredetector.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/PathFollower.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/MinimapMarker.h"
#include "engine/creature/CreatureController.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/creature/StatModifier.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/services/Prefs.h"
#include "engine/services/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "play/GameManager.h"
#include "play/LevelManager.h"
#include "play/PlayerController.h"
#include "play/Quest.h"

namespace dc::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kTemplateCount = 22;
constexpr int kWaypointCount = 23;
constexpr int kPathCount = 9;
constexpr int kPathPoints = 80;

// What a prey or beast is made of.
struct CreatureSpec {
  // Used both as the object's name and as EnemyController::EnemyName.
  std::string name;
  ModeType mode = ModeType::QuestMode;
  std::string tag = std::string(tags::SmallEnemy);
  bool run = false;
  bool swim = false;
  bool runAnimal = false;
  Vec3 position{30, 0, 30};  // away from the mouth until a test moves it in
};

// Owns the world and, through it, the objects its pointer members refer to. Those pointers are
// good only while the scene lives and the object has not been destroyed.
class CrocScene {
 public:
  // `storedMode` goes under "CurrentMode" (0 Quest, 2 Career).
  explicit CrocScene(int storedMode) {
    // A fresh memory store for each scene keeps a mode saved by one test from reaching the next.
    // It is in place before any component is created.
    Prefs::Use(std::make_shared<MemoryStore>());
    Prefs::SetInt(keys::CurrentMode, storedMode);
    {
      World::BuildScope build(world);
      // Must run first: both other builders write through gm, and MakeCreature later needs
      // paths[0].
      BuildManager();
      BuildCrocodile();
      BuildLevelAndQuests();
    }
    // The probes run before this scene's manager is published. ProbeHurt also needs the
    // crocodile's receiver, so it cannot move ahead of the build.
    questCounts = ProbeQuest();
    biteHurts = ProbeHurt();
    // Set before the step, so that Start hooks can already reach the manager.
    GameManager::instance.Set(gm);
    world.Step(kFrame);  // Start hooks (the mouth finds its audio source)
  }
  // The instance outlives the scene, so it is cleared here, before the world that owns the manager
  // is destroyed along with the members.
  ~CrocScene() { GameManager::instance.Reset(); }
  // A copy would hold pointers into the other scene's world.
  CrocScene(const CrocScene&) = delete;
  CrocScene& operator=(const CrocScene&) = delete;

  // Leaves health and isalive alone: only FullHealth is set, so a test that needs a living beast
  // sets those two itself. The world owns the returned object.
  Object* MakeCreature(const CreatureSpec& spec) {
    World::BuildScope build(world);
    Object* o = world.CreateObject(spec.name);
    o->SetTag(spec.tag);
    o->SetPosition(spec.position);
    // Gives six renderers on two levels, a box for each part and a sphere below it, all sharing
    // one skin. Code that swaps materials has to reach the nested ones too.
    for (const char* part : {"Body", "Head", "Wings"}) {
      Object* p = world.CreateObject(part, o);
      p->AddComponent<MeshRenderer>(PrimitiveShape::Box, skin);
      world.CreateObject("Trim", p)->AddComponent<MeshRenderer>(PrimitiveShape::Sphere, skin);
    }
    o->AddComponent<BoxCollider>();
    auto* ec = o->AddComponent<EnemyController>();
    ec->EnemyName = spec.name;
    ec->modetype = spec.mode;
    ec->IsRunCharacter = spec.run;
    ec->IsSwimCharacter = spec.swim;
    ec->IsRunAnimal = spec.runAnimal;
    ec->FullHealth = 1.0f;
    o->AddComponent<NavMeshAgent>();
    o->AddComponent<Animator>();
    o->AddComponent<MinimapMarker>();
    o->AddComponent<AudioSource>();
    auto* walk = o->AddComponent<PathFollower>();
    walk->SetPath(paths[0]);
    auto* stat = o->AddComponent<StatModifier>();
    // Eating feeds the crocodile, not the prey: applying change 0 adds 10 to its hunger stat.
    stat->target = croc;
    stat->changes.push_back({StatTarget::Custom, "Hunger", StatOperation::Add, 10});
    return o;
  }

  // The object must have an EnemyController, as those from MakeCreature do; the result is
  // dereferenced unchecked.
  EnemyController& Controller(Object* o) { return *o->GetComponent<EnemyController>(); }
  Collider& ColliderOf(Object* o) { return *o->GetComponent<Collider>(); }
  // Calls the trigger handler directly, so the prey need not overlap the mouth and no physics step
  // is involved.
  void Catch(Object* prey) { sed->OnTriggerEnter(ColliderOf(prey)); }
  void Burn(Object* creature) { fireDetector->OnTriggerEnter(ColliderOf(creature)); }

  // Steps frames until `seconds` of game time have passed since the call.
  void Run(double seconds) {
    // The small tolerance absorbs rounding in the summed frame times. Without it, a sum that lands
    // just under the end would cost one extra frame. Game time must be advancing, or the loop does
    // not end.
    const double end = world.GetTime().gameTime + seconds;
    while (world.GetTime().gameTime < end - 1e-9) world.Step(kFrame);
  }

  // Live copies of template `index`.
  std::vector<Object*> CopiesOf(int index) const {
    std::vector<Object*> out;
    // Templates and their copies share this name, so IsTemplate tells them apart. The whole name
    // is compared, which keeps "Enemy1" from matching "Enemy10". Only root objects are looked at.
    const std::string name = "Enemy" + std::to_string(index);
    for (Object* root : world.Roots())
      if (root->Name() == name && !root->IsTemplate()) out.push_back(root);
    return out;
  }
  // Every live template copy, in creation order.
  std::vector<Object*> Copies() const {
    // Calling rfind with position 0 can match only at the start of the name, which makes it a
    // prefix test.
    std::vector<Object*> out;
    for (Object* root : world.Roots())
      if (root->Name().rfind("Enemy", 0) == 0 && !root->IsTemplate()) out.push_back(root);
    return out;
  }
  int CopyCount() const {
    int n = 0;
    for (int i = 0; i < kTemplateCount; ++i) n += static_cast<int>(CopiesOf(i).size());
    return n;
  }

  float Hunger() { return animal->FindStat("Hunger")->Value(); }

  World world;
  // EnemyController::OnHurt takes health only once it is built; until then the bite's victim is
  // seen through AttackRadius::currentEnemyIndex alone.
  bool biteHurts = false;
  // Quest entries count credits only once Quest::TotalTargetShow does; until then the quest
  // part of a credit cannot be seen from here.
  bool questCounts = false;
  GameManager* gm = nullptr;
  LevelManager* level = nullptr;
  // slots[i] is the entry stored in the manager's QuestObjectiveStore field numbered i + 1.
  Quest* slots[3] = {};
  std::vector<Object*> templates;
  // Same order as gm->Enemies, so an index means the same template in both.
  std::vector<Object*> paths;
  Object* waypoints = nullptr;

  Object* croc = nullptr;
  CreatureController* animal = nullptr;
  Animator* crocAnim = nullptr;
  PlayerController* pc = nullptr;
  AttackRadius* bite = nullptr;
  DamageReceiver* damage = nullptr;
  Object* mouth = nullptr;
  BoxCollider* mouthBox = nullptr;
  SmallEnemyDetector* sed = nullptr;
  AudioSource* mouthAudio = nullptr;
  ParticleSystem* blood = nullptr;
  Object* mouthHolder = nullptr;
  // Same order as the mouth's ColideObject list.
  std::vector<Object*> props;
  std::vector<std::shared_ptr<const AudioClip>> clips;
  Object* fireVolume = nullptr;
  enemyfiredetector* fireDetector = nullptr;
  std::shared_ptr<Material> skin = std::make_shared<Material>("skin");
  std::shared_ptr<Material> black = std::make_shared<Material>("charred");

  Button* fireButton = nullptr;
  Button* attackButton = nullptr;
  Object* blocker = nullptr;
  Text* points = nullptr;
  AudioSource* managerAudio = nullptr;

 private:
  // Credits a throwaway entry once and sees whether its count went to 1. The total of 3 keeps that
  // single credit from completing it.
  bool ProbeQuest() {
    Object* o = world.CreateObject("QuestProbe");
    auto* q = o->AddComponent<Quest>();
    q->TotalTarget = 3;
    q->TotalTargetShow();
    const bool counts = q->Target == 1;
    world.Destroy(o);
    return counts;
  }

  // Hurts a throwaway beast with health 1 and reports whether it lost any. The hit can change the
  // crocodile's receiver, so that is restored before returning.
  bool ProbeHurt() {
    Object* o = world.CreateObject("HurtProbe");
    auto* ec = o->AddComponent<EnemyController>();
    ec->health = 1.0f;
    ec->isalive = true;
    ec->OnHurt();
    const bool hurts = ec->health < 1.0f;
    world.Destroy(o);
    damage->SetEnabled(true);  // a hurt beast switches the crocodile's receiver off
    return hurts;
  }

  void BuildManager() {
    Object* m = world.CreateObject("GameManager");
    gm = m->AddComponent<GameManager>();
    gm->SetEnabled(false);  // its own load sequence is not under test here
    managerAudio = m->AddComponent<AudioSource>();
    managerAudio->loop = true;
    gm->audioSource = managerAudio;
    fireButton = world.CreateObject("FireBttn")->AddComponent<Button>();
    attackButton = world.CreateObject("AttackBttn")->AddComponent<Button>();
    gm->FireBttn = fireButton;
    gm->AttackBttn = attackButton;
    blocker = world.CreateObject("FirebuttonBlocker");
    blocker->SetActive(false);
    gm->FirebuttonBlocker = blocker;
    Object* caption = world.CreateObject("PointTxt");
    points = caption->AddComponent<Text>();
    caption->SetActive(false);
    gm->PointTxt = points;
    gm->TargetLevelProgress = 1 << 20;  // no level-up while these tests credit points
    gm->SpawnCount = 1;

    for (int i = 0; i < kTemplateCount; ++i) {
      Object* t = world.CreateTemplate("Enemy" + std::to_string(i));
      t->SetTag(std::string(tags::SmallEnemy));
      t->AddComponent<PathFollower>();
      // Templates 8 to 10 trade the small-enemy tag for the jet-ski one. They carry two path
      // followers, one on the root and one on the rider, and the rider is the second child.
      if (i >= 8 && i <= 10) {  // jet-skis: hull and rider
        t->SetTag(std::string(tags::Jetski));
        world.CreateObject("Hull", t);
        world.CreateObject("Rider", t)->AddComponent<PathFollower>();
      }
      templates.push_back(t);
      gm->Enemies.emplace_back(t);
    }
    waypoints = world.CreateObject("AIWayPoints");
    for (int i = 0; i < kWaypointCount; ++i) {
      Object* w = world.CreateObject("Waypoint" + std::to_string(i), waypoints);
      // Position and heading differ at each waypoint, so a test can tell which one was used:
      // waypoint 3 stands at (30, 0, 50) turned by 45 degrees. The last is turned by 330, so no
      // heading repeats.
      w->SetPosition({10.0f * i, 0, 50});
      w->SetRotation(Quat::Euler(0, 15.0f * i, 0));
    }
    gm->AIWayPoints = waypoints;
    for (int p = 0; p < kPathCount; ++p) {
      Object* path = world.CreateObject("Path" + std::to_string(p));
      // Each path has its own place and heading as well: path 2 lies at z -120, turned by 60
      // degrees.
      path->SetPosition({0, 0, -100.0f - 10 * p});
      path->SetRotation(Quat::Euler(0, 30.0f * p, 0));
      // Points are one unit apart along the path's local x axis, so the line turns with its
      // parent. Path 0 is not turned and runs from x 0 to 79 at z -100.
      for (int i = 0; i < kPathPoints; ++i)
        world.CreateObject("P" + std::to_string(i), path)->SetLocalPosition({1.0f * i, 0, 0});
      paths.push_back(path);
      gm->AIWaypointPath.emplace_back(path);
    }
  }

  // Needs gm from BuildManager. Within it the order follows the links: the player controller
  // exists before the mouth refers to it, and the mouth detector before the flame does.
  void BuildCrocodile() {
    croc = world.CreateObject("Crocodile");
    animal = croc->AddComponent<CreatureController>();
    for (int id : {1, 3, 4}) animal->AddMode(id);
    // Starts empty, so one meal of 10 shows up as exactly 10.
    animal->stats["Hunger"] = Stat(0, 100);
    crocAnim = croc->AddComponent<Animator>();
    damage = croc->AddComponent<DamageReceiver>();
    auto* body = croc->AddComponent<Rigidbody>();
    // Kinematic, so that forces do not move it from the origin, from which tests measure their
    // distances.
    body->isKinematic = true;
    croc->AddComponent<BoxCollider>();
    bite = croc->AddComponent<AttackRadius>();
    pc = croc->AddComponent<PlayerController>();
    pc->DamegableObject = damage;

    mouth = world.CreateObject("Mouth", croc);
    mouth->SetLocalPosition({0, 0, 1});
    mouthBox = mouth->AddComponent<BoxCollider>();
    mouthBox->isTrigger = true;
    mouthAudio = mouth->AddComponent<AudioSource>();
    sed = mouth->AddComponent<SmallEnemyDetector>();
    pc->SmallEnemyDetectorColider = mouth;
    sed->PC = pc;
    sed->animal = animal;
    sed->PlayerAnimaController = crocAnim;
    Object* bloodObject = world.CreateObject("Blood", mouth);
    blood = bloodObject->AddComponent<ParticleSystem>();
    // Keeps the blood from starting by itself, so that playing can be put down to a catch.
    blood->playOnAwake = false;
    sed->BloodParticle = blood;
    mouthHolder = world.CreateObject("MouthHolder", mouth);
    sed->MouthHolder = mouthHolder;
    for (int i = 0; i < 9; ++i) {
      Object* prop = world.CreateObject("Prop" + std::to_string(i), mouth);
      prop->SetActive(false);
      props.push_back(prop);
      sed->ColideObject.emplace_back(prop);
    }
    // Only the first prop gets a pose of its own, which lets a test see whether position, rotation
    // and scale are carried over.
    props[0]->SetLocalPosition({0, 0.3f, 0.2f});
    props[0]->SetLocalRotation(Quat::Euler(0, 90, 0));
    props[0]->SetLocalScale({0.5f, 0.5f, 0.5f});
    // The clips hold the same samples and differ by name, so compare names or pointers to see
    // which was chosen.
    for (int i = 0; i < 6; ++i) {
      clips.push_back(std::make_shared<AudioClip>("catch" + std::to_string(i), 0,
                                                  std::vector<float>(441, 0.1f)));
    }
    sed->CatchaudioClips = clips;

    Object* flame = world.CreateObject("Flame", croc);
    fireVolume = world.CreateObject("FireVolume", flame);
    auto* fireBox = fireVolume->AddComponent<BoxCollider>();
    fireBox->isTrigger = true;
    fireDetector = fireVolume->AddComponent<enemyfiredetector>();
    fireDetector->SED = sed;
    fireDetector->BlackMatt = {black};
    fireBox->SetEnabled(false);  // on only while the flame plays

    gm->CurrentPlayer = croc;
    gm->PC = pc;
    gm->SED = sed;
    gm->animal = animal;
  }

  void BuildLevelAndQuests() {
    Object* l = world.CreateObject("Level");
    level = l->AddComponent<LevelManager>();
    level->SetEnabled(false);  // its cut-scenes are not under test here
    level->LevelCareerTarget = 100;
    level->LevelCareerTarget1 = 100;
    gm->CurrentLvlMnger = level;
    // The manager has three separate fields rather than an array; their addresses let one loop
    // fill them.
    Ref<Object>* stores[3] = {&gm->QuestObjectiveStore1, &gm->QuestObjectiveStore2,
                              &gm->QuestObjectiveStore3};
    for (int i = 0; i < 3; ++i) {
      Object* entry = world.CreateObject("Slot" + std::to_string(i + 1));
      slots[i] = entry->AddComponent<Quest>();
      slots[i]->TotalTarget = 10;
      *stores[i] = entry;
    }
  }
};

}  // namespace
}  // namespace dc::test
