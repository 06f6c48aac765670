/*
 * Builds a ready-wired game scene in memory and gives tests short ways to run it and look inside.
 * A test first puts what it needs in the store, then constructs the scene, runs it past the load
 * sequence and acts on it. The constructor hands the same objects to the manager and to the
 * scene's own members, so a test changes or reads exactly what the manager works on. The helpers
 * at the end step time in fixed frames and turn slot, level and template numbers into the objects
 * behind them.
 */
#pragma once

// A small Career/Quest play scene for the manager's tests: the manager with every designer
// reference it reads, a crocodile with its controller, mouth trigger, damage receiver and stat
// modifier, the interface objects, fifteen level roots, three quest slots of five entries,
// creature templates and the waypoint groups.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Keys.h"
#include "creatures/AttackRadius.h"
#include "creatures/SmallEnemyDetector.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/PathFollower.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/OrbitFollowCamera.h"
#include "engine/creature/CreatureController.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/creature/StatModifier.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/Platform.h"
#include "engine/services/Prefs.h"
#include "engine/services/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "play/GameManager.h"
#include "play/LevelManager.h"
#include "play/PlayerController.h"
#include "play/Quest.h"
#include "support/GameStateTest.h"
#include "support/TestSupport.h"

namespace dc::test {

/// The mode the crocodile's fire and bite buttons pin in the fixture.
inline constexpr int kPinnedMode = 5;
// Taken from the career ladder, so the number of level roots follows the ladder when it changes
// length.
inline constexpr int kLevelCount = ladders::Career.count;
inline constexpr int kEntriesPerSlot = 5;
// Must stay at 22 or more: the build loop gives index 21 a path follower, and with fewer templates
// none would get one.
inline constexpr int kTemplateCount = 22;

/// Fresh store, data folder and manager instance per test.
/// Each manager test starts from a fresh install.
using PlayTest = GameStateTest;

/// The fixture scene. Pointers stay valid until the world loads another scene.
struct PlayScene {
  // Declared first, so it is built before the constructor body creates objects in it and destroyed
  // after the other members, which only point into it.
  World world;
  GameManager* gm = nullptr;
  Object* player = nullptr;
  Object* mouth = nullptr;
  PlayerController* pc = nullptr;
  CreatureController* animal = nullptr;
  DamageReceiver* damage = nullptr;
  OrbitFollowCamera* camera = nullptr;
  Object* fireButton = nullptr;
  Object* lockOverlay = nullptr;
  Object* attackButton = nullptr;
  Object* blocker = nullptr;
  Object* careerPanels = nullptr;
  Object* questPanels = nullptr;
  Object* careerAI = nullptr;
  Object* questAI = nullptr;
  Object* objectivePanel = nullptr;
  Object* pausePanel = nullptr;
  Object* lowHealth = nullptr;
  Object* questSpawn = nullptr;
  Object* danger = nullptr;
  Object* bell = nullptr;
  Object* remaining = nullptr;
  Object* claimCaption = nullptr;
  Object* levelUpPanel = nullptr;
  Object* awesome = nullptr;
  std::vector<Object*> tutorial;
  std::vector<Object*> levels;
  std::vector<std::vector<Object*>> slots;  // [slot 0..2][entry 0..4]
  std::vector<Object*> templates;
  std::vector<Object*> paths;

  /// Builds the scene; the store must already hold what the load sequence should read.
  explicit PlayScene(bool lockOverlayShown = false) {
    // Stays open until the constructor returns, so every object and reference below is made within
    // this one scope.
    World::BuildScope build(world);
    Object* root = world.CreateObject("GameManager");
    gm = root->AddComponent<GameManager>();
    root->AddComponent<AudioSource>();
    // The clip is filled from memory with 4410 equal samples, so no sound file is needed.
    gm->EatSound = std::make_shared<AudioClip>("Eat", 0, std::vector<float>(4410, 0.1f));
    camera = world.CreateObject("PlayerCamera")->AddComponent<OrbitFollowCamera>();
    camera->commonLens = false;
    gm->PlayerVCam = camera;

    player = world.CreateObject("Crocodile");
    animal = player->AddComponent<CreatureController>();
    animal->AddMode(1);
    animal->AddMode(3);
    animal->AddMode(4);
    // The mode has to be added before it is pinned by number two lines down.
    CreatureMode* fire = animal->AddMode(kPinnedMode);
    fire->held = true;
    animal->SetPinnedMode(kPinnedMode);
    pc = player->AddComponent<PlayerController>();
    damage = player->AddComponent<DamageReceiver>();
    damage->SetMaxHealth(100);
    StatModifier* stats = player->AddComponent<StatModifier>();
    stats->changes.push_back({StatTarget::Health, "", StatOperation::Fill, 0});
    player->AddComponent<AttackRadius>();
    mouth = world.CreateObject("Mouth", player);
    mouth->AddComponent<BoxCollider>()->isTrigger = true;
    SmallEnemyDetector* sed = mouth->AddComponent<SmallEnemyDetector>();
    // Detector and controller point at each other: the detector holds the controller component,
    // while the controller holds the mouth object, not its collider or detector.
    sed->PC = pc;
    pc->SmallEnemyDetectorColider = mouth;
    pc->DamegableObject = damage;
    gm->CurrentPlayer = player;

    Object* canvas = world.CreateObject("Canvas");
    fireButton = world.CreateObject("FireButton", canvas);
    gm->FireBttn = fireButton->AddComponent<Button>();
    world.CreateObject("FireIcon", fireButton);
    lockOverlay = world.CreateObject("FireLock", fireButton);
    // The one thing the constructor's argument decides; everything else is built the same for each
    // test.
    lockOverlay->SetActive(lockOverlayShown);
    attackButton = world.CreateObject("AttackButton", canvas);
    gm->AttackBttn = attackButton->AddComponent<Button>();
    blocker = Inactive("Blocker", canvas);
    gm->FirebuttonBlocker = blocker;

    // The panels and AI roots of both modes start active, so one that a test finds switched off
    // was switched off after the build.
    careerPanels = world.CreateObject("CareerPanels", canvas);
    world.CreateObject("TimerAndCounters", careerPanels);
    world.CreateObject("Extra", careerPanels);
    gm->CareerModePanels = careerPanels;
    questPanels = world.CreateObject("QuestPanels", canvas);
    gm->QuestModePanels = questPanels;
    careerAI = world.CreateObject("CareerAI");
    gm->CareerScneAI = careerAI;
    questAI = world.CreateObject("QuestAI");
    gm->QuestScneAI = questAI;

    objectivePanel = Inactive("ObjectivePanel", canvas);
    gm->ObjectivePanel = objectivePanel->AddComponent<Panel>();
    pausePanel = Inactive("PausePanel", canvas);
    gm->PausePanel = pausePanel->AddComponent<Panel>();
    for (int i = 0; i < 2; ++i) {
      tutorial.push_back(Inactive("Tutorial" + std::to_string(i), canvas));
      gm->TutorialStart.push_back(tutorial.back());
    }
    gm->SceneLoading = Inactive("Loading", canvas);

    Object* health = world.CreateObject("HealthBar", canvas);
    Slider* slider = health->AddComponent<Slider>();
    slider->SetValue(1);
    gm->HealthSystem = slider;
    world.CreateObject("Fill", health);
    Object* frame = world.CreateObject("Frame", health);
    // Not assigned to any manager field here: it hangs two levels under the slider's object, so
    // renaming or moving Frame or Warning changes the hierarchy that leads to it.
    lowHealth = Inactive("Warning", frame);

    gm->LvlProgressBar = world.CreateObject("LevelBar", canvas)->AddComponent<Image>();
    // Starts partly filled, so a later reset to empty and a later fill to full both show as a
    // change.
    gm->LvlProgressBar->SetFillAmount(0.7f);
    gm->CrocLevlTxt = Label("CrocLevel", canvas);
    gm->CurrentLevelProgressTxt = Label("Points", canvas);
    gm->TargetLevelProgressTxt = Label("Target", canvas);
    gm->CrocLevlNumberTxt = Label("LevelNumber", canvas);
    gm->CurrentTimeTxt = Label("Clock", canvas);
    gm->CashTxt = Label("Cash", canvas);
    gm->TargetDiscription = Label("PopupSentence", canvas);
    gm->TotalRemainTargetTxt = Label("PopupTotal", canvas);
    gm->CurrentRemainTargetTxt = Label("PopupCount", canvas);
    gm->CurrentRemainTargetBar = world.CreateObject("PopupBar", canvas)->AddComponent<Image>();
    awesome = world.CreateObject("Awesome", canvas);
    awesome->SetActive(false);
    gm->AwesomeTxt = awesome->AddComponent<Text>();
    claimCaption = Inactive("ClaimCaption", canvas);
    gm->QuestObjectClaimTxt = claimCaption->AddComponent<Text>();
    Object* celebration = world.CreateObject("Celebration", canvas);
    ParticleSystem* particles = celebration->AddComponent<ParticleSystem>();
    // Keeps the particles from starting by themselves, so if they play, something asked them to.
    particles->playOnAwake = false;
    gm->LevelupParticle = particles;
    levelUpPanel = Inactive("LevelUpPanel", canvas);
    gm->LevelupContainer = levelUpPanel;
    bell = Inactive("Bell", canvas);
    gm->BellIcon = bell;
    remaining = Inactive("RemainingTarget", canvas);
    gm->RemainingTarget = remaining;

    Object* levelGroup = world.CreateObject("Careerlevels");
    for (int i = 0; i < kLevelCount; ++i) {
      // Levels start inactive and go into both lists in the same order, so Level(i) is the
      // manager's entry i.
      Object* level = Inactive("Level" + std::to_string(i), levelGroup);
      LevelManager* lm = level->AddComponent<LevelManager>();
      lm->CurrentTime = 100;
      // Far out of reach, so the level's own target check never closes it during a test.
      lm->LevelCareerTarget = 99;
      levels.push_back(level);
      gm->Careerlevels.push_back(level);
    }

    Object* questGroup = world.CreateObject("QuestSlots", canvas);
    for (int s = 0; s < 3; ++s) {
      slots.emplace_back();
      for (int e = 0; e < kEntriesPerSlot; ++e) {
        // Names count slots from 1 and entries from 0, as EntryQuest does: s = 0, e = 4 gives
        // Slot1Entry4, reached by EntryQuest(1, 4).
        Object* entry = world.CreateObject(
            "Slot" + std::to_string(s + 1) + "Entry" + std::to_string(e), questGroup);
        Quest* q = entry->AddComponent<Quest>();
        q->TotalTarget = 2;
        // Gives each of the fifteen entries its own reward, so an amount paid tells which one was
        // claimed. Slot 2 (s = 1), entry 3 pays 100 * 2 + 10 * 3 = 230; the slots span 100 to 140,
        // 200 to 240 and 300 to 340 and never overlap.
        q->ClaimCash = 100 * (s + 1) + 10 * e;
        q->Description = "Eat 3 Chicken";
        q->TargetTxt = Label("Count", entry);
        Object* claim = world.CreateObject("Claim", entry);
        // The button starts locked, so a claim is possible only after something makes it
        // interactable. The quest keeps the button's object, not the component.
        claim->AddComponent<Button>()->interactable = false;
        q->ClaimButton = claim;
        slots.back().push_back(entry);
        (s == 0   ? gm->QuestObjective1
         : s == 1 ? gm->QuestObjective2
                  : gm->QuestObjective3)
            .push_back(entry);
      }
    }

    for (int i = 0; i < kTemplateCount; ++i) {
      Object* t = world.CreateTemplate("Creature" + std::to_string(i));
      // Only the last template moves along a path, and its copies are set to start when enabled.
      if (i == 21) t->AddComponent<PathFollower>()->moveOnEnable = true;
      templates.push_back(t);
      gm->Enemies.push_back(t);
    }
    for (int i = 0; i < 9; ++i) {
      // All nine paths lay their thirty points on the same places, one unit apart along x (Point7
      // is at x = 7), so a path is told by its parent object and not by position.
      Object* path = world.CreateObject("Path" + std::to_string(i));
      for (int p = 0; p < 30; ++p)
        world.CreateObject("Point" + std::to_string(p), path)->SetPosition({float(p), 0, 0});
      paths.push_back(path);
      gm->AIWaypointPath.push_back(path);
    }
    danger = world.CreateObject("DangerWaypoints");
    for (int i = 0; i < 5; ++i) {
      Object* point = world.CreateObject("Danger" + std::to_string(i), danger);
      // Position and turn differ for every point, so a creature placed at one can be traced back
      // to it: i = 0 is (10, 0, 0) turned 30 degrees, i = 2 is (30, 0, -10) turned 90.
      point->SetPosition({10.0f * float(i + 1), 0, -5.0f * float(i)});
      point->SetEulerAngles({0, 30.0f * float(i + 1), 0});
    }
    gm->DangerEnemyAIWaypoint = danger;
    gm->AIWayPoints = world.CreateObject("Waypoints");
    questSpawn = world.CreateObject("QuestSpawn");
    // Away from the origin; the crocodile is given no position in this build, so a move to this
    // point is plain to see.
    questSpawn->SetPosition({12, 0, 34});
    gm->playerSpwanposquest = questSpawn;
  }

  // The object is switched off before it is returned, so components the caller adds land on an
  // object that is already inactive.
  Object* Inactive(std::string name, Object* parent) {
    Object* o = world.CreateObject(std::move(name), parent);
    o->SetActive(false);
    return o;
  }
  // Returns the text component, ready to assign to a manager field; the object under it is not
  // kept separately.
  Text* Label(std::string name, Object* parent) {
    return world.CreateObject(std::move(name), parent)->AddComponent<Text>();
  }

  /// Steps `seconds` of real time in 1/60 s frames.
  void Run(double seconds) {
    // Rounds to the nearest frame, since cutting off could lose one when the product falls just
    // under a whole number. Run(2.1) is 126 frames; anything under half a frame, such as
    // Run(0.008) at 0.48, steps nothing.
    const int frames = static_cast<int>(std::lround(seconds * 60.0));
    for (int i = 0; i < frames; ++i) world.Step(1.0 / 60.0);
  }
  /// Past the 2 s load sequence.
  void Load() { Run(2.1); }

  // Slots count from 1 and entries from 0, so EntryQuest(3, 4) reads slots[2][4]. There is no
  // range check: slot 0 would wrap to a huge index.
  Quest* EntryQuest(int slot, int entry) const {
    return slots[size_t(slot - 1)][size_t(entry)]->GetComponent<Quest>();
  }
  // Counts from 0 and must stay below kLevelCount. It uses the stored pointer, so no lookup by
  // name is involved.
  LevelManager* Level(int i) const { return levels[size_t(i)]->GetComponent<LevelManager>(); }
  // Open means that the mouth's box collider is enabled; the mouth object's own active state is
  // not asked.
  bool MouthOpen() const { return mouth->GetComponent<BoxCollider>()->Enabled(); }
  // A reference that was never set, or is gone, reads as a marker instead of being followed, so a
  // failed comparison shows it apart from a label with empty text.
  std::string Str(const Ref<dc::Text>& label) const { return label ? label->text : "<unset>"; }

  /// Live copies of template `i` (copies keep the template's name).
  std::vector<Object*> Copies(int i) const {
    std::vector<Object*> out;
    // Looks at root objects only, so a copy placed under a parent is not counted, nor is one that
    // was renamed. Whole names are compared, so Creature1 does not match Creature12, and the
    // template check keeps the original out.
    for (Object* o : world.Roots())
      if (o->Name() == templates[size_t(i)]->Name() && !o->IsTemplate()) out.push_back(o);
    return out;
  }
};

}  // namespace dc::test
