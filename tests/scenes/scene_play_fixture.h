#pragma once

// Plays the real "CareerAndQuestMode" scene headless: loads it by name in a mode and level,
// steps frames, moves creatures into the crocodile's mouth, taps the interface like a finger and
// records the result scenes it asks for (registered here as empty scenes).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Keys.h"
#include "core/Scenes.h"
#include "creatures/EnemyController.h"
#include "creatures/SmallEnemyDetector.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/Platform.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "engine/services/Store.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "play/GameManager.h"
#include "play/LevelManager.h"
#include "play/PlayerController.h"
#include "scenes/GameScenes.h"
#include "support/GameStateTest.h"
#include "support/TestSupport.h"

namespace dc::test {

class ScenePlay : public GameStateTest {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    GameStateTest::SetUp();
    Random::Seed(7);
  }
  void TearDown() override {
    world_.reset();
    GameStateTest::TearDown();
  }

  /// A new, empty progress store (a fresh install).
  static void FreshStore() { Prefs::Use(std::make_shared<MemoryStore>()); }

  /// Loads the scene in `mode` (Career `level`), as a returning player unless `firstPlay`.
  void Load(int mode, int level = 0, bool firstPlay = false) {
    Prefs::SetInt(keys::CurrentMode, mode);
    Prefs::SetInt(keys::CareerLevelSelct, level);
    if (!firstPlay) {
      Prefs::SetInt(keys::SecondTimeRun, 1);
      Prefs::SetInt(keys::FirstTimeRun, 1);
      Prefs::SetInt(keys::CrocLvlStore, 1);
      Prefs::SetInt(keys::TargetLevlTxt, 300);
    }
    world_.reset();
    GameManager::instance.Reset();
    loads_.clear();
    world_ = std::make_unique<World>();
    World& w = *world_;
    RegisterGameScenes(w);
    for (std::string_view s :
         {scene_names::LvlCompScene, scene_names::LvlFailScene, scene_names::MainMenu})
      w.RegisterScene(std::string(s), [](World&) {});
    ASSERT_TRUE(w.LoadSceneNow(scene_names::CareerAndQuestMode));
    w.SetSceneLoadObserver([this](const std::string& name) {
      loads_.push_back({name, world_->GetTime().gameTime});
    });
    gm = w.FindFirst<GameManager>();
    ASSERT_NE(gm, nullptr);
  }

  World& world() { return *world_; }
  /// Called before every frame the helpers step (a test's networks advance their clock here).
  virtual void BeforeFrame() {}
  double Now() const { return world_->GetTime().gameTime; }

  void Run(double seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames && loads_.empty(); ++i) {
      BeforeFrame();
      world_->Step(kFrame);
    }
  }
  /// Steps until `done` holds (true) or `seconds` pass (false); stops (false) at a scene load,
  /// after which the scene's objects are gone and `done` is not asked again.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i <= frames; ++i) {
      if (!loads_.empty()) return false;
      if (done()) return true;
      if (i < frames) {
        BeforeFrame();
        world_->Step(kFrame);
      }
    }
    return false;
  }
  /// Steps until the scene asks for another scene (true) or `seconds` pass (false).
  bool RunUntilLoad(double seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames && loads_.empty(); ++i) {
      BeforeFrame();
      world_->Step(kFrame);
    }
    return !loads_.empty();
  }

  /// The first result scene asked for, or "" while none.
  std::string Loaded() const { return loads_.empty() ? std::string() : loads_.front().first; }
  /// Game time at which the first result scene loaded.
  double LoadedAt() const { return loads_.empty() ? -1 : loads_.front().second; }

  LevelManager* Level() { return gm->CurrentLvlMnger.Get(); }
  Object* Croc() { return gm->CurrentPlayer.Get(); }
  PlayerController* Player() { return gm->CurrentPlayer->GetComponent<PlayerController>(); }
  Object* Mouth() { return Player()->SmallEnemyDetectorColider.Get(); }
  bool MouthOpen() { return Mouth()->GetComponent<BoxCollider>()->Enabled(); }

  /// Runs until the Career level hands over to the player (after its opening cut-scene).
  void PlayLevel() {
    ASSERT_TRUE(RunUntil([&] { return Croc()->ActiveInHierarchy() && gm->IsTimeRun; }, 12));
  }

  /// The living creatures named `name` under `root` (the whole scene when null).
  std::vector<EnemyController*> Creatures(std::string_view name, Object* root = nullptr) {
    std::vector<EnemyController*> out;
    std::vector<EnemyController*> all = root ? root->GetComponentsInChildren<EnemyController>()
                                             : world_->FindAll<EnemyController>();
    for (EnemyController* ec : all)
      if (ec->EnemyName == name && ec->isalive && ec->Enabled()) out.push_back(ec);
    return out;
  }

  /// Puts the creature in the crocodile's mouth; the next physics step reports it.
  void IntoMouth(Object& creature) { creature.SetPosition(Mouth()->Position() - Vec3{0, 0.3f, 0}); }
  /// Waits for the mouth to open, moves the creature in and waits for the catch.
  bool Feed(Object& creature) {
    if (!RunUntil([&] { return MouthOpen(); }, 6)) return false;
    IntoMouth(creature);
    return RunUntil([&] { return !MouthOpen(); }, 0.5);
  }

  /// A quick tap on the interface object's centre, as a finger would.
  void Tap(Object& o) { world_->GetSystem<UiSystem>().TapCentre(o); }
  Vec2 CentreOf(Object& o) { return o.GetComponent<RectTransform>()->ScreenRect().Center(); }

  GameManager* gm = nullptr;

 private:
  std::unique_ptr<World> world_;
  std::vector<std::pair<std::string, double>> loads_;
};

}  // namespace dc::test
