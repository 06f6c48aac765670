#pragma once

// A small Destruction scene for the manager's and the props' tests: the manager with the
// designer references it reads, a crocodile with its controller, mouth box, stat modifier and
// bite search, the play-screen objects, a ground to land on, and props built on demand.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Tags.h"
#include "creatures/AttackRadius.h"
#include "destruction/CareerGameMnger.h"
#include "destruction/DestructionGameMnger.h"
#include "destruction/destruction.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/OrbitFollowCamera.h"
#include "engine/creature/CreatureController.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/creature/StatModifier.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "play/PlayerController.h"
#include "support/GameStateTest.h"

namespace dc::test {

/// The mode the fixture's fire and bite buttons pin.
inline constexpr int kDestructionPinnedMode = 4;

/// Fresh install per test, with no Destruction or Career manager left over.
class DestructionTest : public GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    DestructionGameMnger::instance.Reset();
    CareerGameMnger::instance.Reset();
  }
  void TearDown() override {
    // The managers are let go before the base class tears its state down, the reverse of the order
    // in SetUp.
    DestructionGameMnger::instance.Reset();
    CareerGameMnger::instance.Reset();
    GameStateTest::TearDown();
  }
};

/// The fixture scene. Pointers stay valid until the world loads another scene.
struct DestructionScene {
  World world;
  DestructionGameMnger* gm = nullptr;
  Object* player = nullptr;
  Object* mouth = nullptr;
  PlayerController* pc = nullptr;
  CreatureController* animal = nullptr;
  OrbitFollowCamera* camera = nullptr;
  Object* badge = nullptr;
  Object* lowHealth = nullptr;
  Object* objectivePanel = nullptr;
  Object* pausePanel = nullptr;
  Object* loading = nullptr;
  Object* props = nullptr;
  Object* popup = nullptr;
  Object* awesome = nullptr;
  Object* spawn = nullptr;
  std::vector<Object*> tutorial;
  // The load counts live in this struct and not in the world, so they can still be read after a
  // scene load has ended the life of the pointers above.
  int compLoads = 0;
  int failLoads = 0;

  /// Builds the scene with one level per entry of `limits` (time limit) and `targets`.
  explicit DestructionScene(std::vector<float> limits = {100}, std::vector<int> targets = {300}) {
    // Both callbacks capture this object's address, so the scene must stay where it was built; a
    // copy or move would leave them counting in the old one.
    world.RegisterScene("LvlCompScene", [this](World& w) {
      ++compLoads;
      w.CreateObject("CompScreen");
    });
    world.RegisterScene("LvlFailScene", [this](World& w) {
      ++failLoads;
      w.CreateObject("FailScreen");
    });
    World::BuildScope build(world);
    Object* root = world.CreateObject("DestructionGameMnger");
    gm = root->AddComponent<DestructionGameMnger>();
    root->AddComponent<AudioSource>();
    gm->EatSound = std::make_shared<AudioClip>("Eat", 0, std::vector<float>(4410, 0.1f));
    for (size_t i = 0; i < limits.size(); ++i) {
      DestructionGameMnger::Levels level;
      level.CurrentTime = limits[i];
      // A level without a matching target gets 300, and surplus targets are ignored. Limits {100,
      // 120} with targets {400} give targets 400 and 300.
      level.DestructionTarget = i < targets.size() ? targets[i] : 300;
      gm->levels.push_back(level);
    }
    camera = world.CreateObject("PlayerCamera")->AddComponent<OrbitFollowCamera>();
    // Starts off so that the zoom test can see it turned on.
    camera->commonLens = false;
    gm->PlayerVCam = camera;

    Object* ground = world.CreateObject("Ground");
    // The box is 1 high and centred at -0.5, which puts its top face at height 0, where the
    // crocodile and the spawn point stand.
    ground->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {200, 1, 200};

    player = world.CreateObject("Crocodile");
    player->SetTag(std::string(tags::Animal));
    // Deliberately away from the spawn point set below, so finding the crocodile there after
    // loading proves that the level start moved it.
    player->SetPosition({0, 0, -20});
    auto* body = player->AddComponent<Rigidbody>();
    // Kinematic and without gravity, the body is not moved by physics, so its position can be
    // compared exactly with the spawn point.
    body->isKinematic = true;
    body->useGravity = false;
    player->AddComponent<BoxCollider>()->size = {1.2f, 1, 3};
    animal = player->AddComponent<CreatureController>();
    CreatureMode* fire = animal->AddMode(kDestructionPinnedMode);
    fire->held = true;
    animal->SetPinnedMode(kDestructionPinnedMode);
    pc = player->AddComponent<PlayerController>();
    auto* damage = player->AddComponent<DamageReceiver>();
    damage->SetMaxHealth(100);
    pc->DamegableObject = damage;
    StatModifier* stats = player->AddComponent<StatModifier>();
    stats->changes.push_back({StatTarget::Health, "", StatOperation::Fill, 0});
    player->AddComponent<AttackRadius>();
    mouth = world.CreateObject("Mouth", player);
    // A trigger reports overlaps without pushing other bodies. A bite switches this box off until
    // the attack stops, so the tests read its enabled state.
    mouth->AddComponent<BoxCollider>()->isTrigger = true;
    pc->SmallEnemyDetectorColider = mouth;
    gm->CurrentPlayer = player;
    spawn = world.CreateObject("PlayerSpwanPos");
    spawn->SetPosition({5, 0, -10});
    gm->PlayerSpwanPos = spawn;

    Object* canvas = world.CreateObject("Canvas");
    Object* fireButton = world.CreateObject("FireBttn", canvas);
    gm->FireBttn = fireButton->AddComponent<Button>();
    world.CreateObject("FireIcon", fireButton);
    // The manager is handed the button but no pointer to this badge, yet the tests expect it to
    // show the badge. Treat the names, parents and creation order here as part of the setup; the
    // same goes for the refill offer under the health bar's frame.
    badge = Inactive("FireBadge", fireButton);
    Object* health = world.CreateObject("HealthBar", canvas);
    Slider* slider = health->AddComponent<Slider>();
    // Full health, well above the 0.2 at which the refill offer appears.
    slider->SetValue(1);
    gm->HealthSystem = slider;
    world.CreateObject("Fill", health);
    Object* frame = world.CreateObject("Frame", health);
    world.CreateObject("Heart", frame);
    lowHealth = Inactive("RefillOffer", frame);
    objectivePanel = Inactive("ObjectivePanel", canvas);
    gm->ObjectivePanel = objectivePanel;
    pausePanel = Inactive("PausePanel", canvas);
    gm->PausePanel = pausePanel;
    // Two elements are needed because GameObjectiveOn closes just element 1, and the tutorial test
    // checks that element 0 stays open.
    for (int i = 0; i < 2; ++i) {
      tutorial.push_back(Inactive("Tutorial" + std::to_string(i), canvas));
      gm->TutorialStart.push_back(tutorial.back());
    }
    loading = Inactive("Loading", canvas);
    gm->LoadingImg = loading;
    gm->DestructionTargetTxt = Label("Target", canvas);
    gm->CurrentTargetTxt = Label("Score", canvas);
    gm->CashTxt = Label("Cash", canvas);
    gm->CurrentTimeTxt = Label("Clock", canvas);
    gm->ObjectiveDestructTxt = Label("Objective", canvas);
    gm->HintTxt = Label("Hint", canvas);
    popup = Inactive("PointsPopup", canvas);
    gm->PointsAddText = popup->AddComponent<Text>();
    awesome = Inactive("Awesome", canvas);
    gm->AwesomeTxt = awesome->AddComponent<Text>();
    auto* celebration = world.CreateObject("Celebration")->AddComponent<ParticleSystem>();
    celebration->playOnAwake = false;
    gm->LevelupParticle = celebration;
    // A template rather than a live object: the level start copies it in, and the Barn child gives
    // a test a name by which to recognise the copy.
    Object* env = world.CreateTemplate("Environment");
    world.CreateObject("Barn", env);
    gm->EnivornmentScene = env;
    // Inactive until the load sequence finishes, so props added before that sleep with their
    // parent.
    props = Inactive("DestructionObjects", nullptr);
    gm->DestructionObjects = props;
  }

  Object* Inactive(std::string name, Object* parent) {
    Object* o = world.CreateObject(std::move(name), parent);
    o->SetActive(false);
    return o;
  }
  Text* Label(std::string name, Object* parent) {
    return world.CreateObject(std::move(name), parent)->AddComponent<Text>();
  }

  /// A crate-like prop at `pos` under the props' parent with `chunks` pieces in a ring; it does
  /// not break by itself unless `autoBreak`.
  destruction* Prop(Vec3 pos, bool small, bool large, int chunks = 4, bool autoBreak = false) {
    // Tests call this after the constructor's scope has closed, so the prop opens its own and is
    // wired together with its pieces as one unit.
    World::BuildScope build(world);
    Object* o = world.CreateObject("Prop", props);
    o->SetPosition(pos);
    o->AddComponent<MeshRenderer>();
    o->AddComponent<BoxCollider>()->size = {1, 1, 1};
    o->AddComponent<Rigidbody>()->mass = 20;
    auto* sound = o->AddComponent<AudioSource>();
    sound->clip = std::make_shared<AudioClip>("Crack", 0, std::vector<float>(441, 0.1f));
    auto* d = o->AddComponent<destruction>();
    d->AutoDestroy = autoBreak;
    d->IsSmallProp = small;
    d->IsLargeProp = large;
    d->HidingObjs.push_back(Inactive("Lid", o));
    d->FX = Inactive("Splinters", o);
    for (int i = 0; i < chunks; ++i) {
      // Spreads the pieces evenly round a full turn in radians; four of them sit at 0, 90, 180 and
      // 270 degrees. With no chunks the loop does not run, so there is no division by zero.
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(chunks);
      // Each piece faces the prop's centre, so its backward push throws it outward.
      Object* piece = world.CreateObject("Piece" + std::to_string(i), o);
      // Sine goes to x and cosine to z, so the angle matches a yaw measured from the forward axis.
      // Piece 1 of 4 lies at (0.3, 0.5, 0) and gets a yaw of 90 + 180 = 270 degrees, which points
      // it along negative x, back at the centre. Change the position and the yaw together.
      piece->SetLocalPosition({0.3f * std::sin(a), 0.5f, 0.3f * std::cos(a)});
      piece->SetLocalEulerAngles({0, a * 57.29578f + 180.0f, 0});
      piece->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
      piece->AddComponent<Rigidbody>()->mass = 1;
      // Pieces stay hidden while the prop is whole; an active one would collide inside the prop's
      // own box.
      piece->SetActive(false);
      d->Chunks.push_back(piece);
    }
    return d;
  }

  /// Steps `seconds` of real time in 1/60 s frames.
  void Run(double seconds) {
    // Rounded instead of cut, because 2.05 * 60 comes out just under 123 in binary and truncation
    // would lose a frame.
    const int frames = static_cast<int>(std::lround(seconds * 60.0));
    for (int i = 0; i < frames; ++i) world.Step(1.0 / 60.0);
  }
  /// Past the 2 s load sequence.
  void Load() { Run(2.05); }
  // A reference into the manager's own table, so CurrentTime read here is the running clock and
  // writes change the level. It is good as long as the manager is.
  DestructionGameMnger::Levels& Level() { return gm->CurrentLevel(); }
  // An unset label yields a marker text, so a comparison fails readably instead of following a
  // null reference.
  std::string Str(const Ref<dc::Text>& label) const { return label ? label->text : "<unset>"; }
};

}  // namespace dc::test
