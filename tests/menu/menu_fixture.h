#pragma once

// Opens the real "MainMenu" scene headless on a fresh install, steps frames, taps its buttons by
// name as a finger would, and records the scenes it asks for (play and quit scenes are empty
// stand-ins here).

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Keys.h"
#include "core/RewardReceiver.h"
#include "core/Scenes.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "engine/services/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "menu/DailyReward.h"
#include "menu/MenuMngerScpt.h"
#include "menu/Rating.h"
#include "scenes/MainMenu.h"
#include "support/GameStateTest.h"

namespace dc::test {

/// A store that keeps what was last saved apart from what was written, so a test can tell
/// whether a change would survive a kill.
class SnapshotStore final : public Store {
 public:
  const PrefMap& Values() const override { return values_; }
  void Set(std::string_view key, PrefValue value) override { AssignPref(values_, key, value); }
  void Save() override { saved_ = values_; }
  bool Flush() override {
    saved_ = values_;
    return true;
  }
  /// The saved int under `key`, or nullopt when no save holds it.
  std::optional<int> SavedInt(std::string_view key) const {
    auto it = saved_.find(key);
    if (it == saved_.end() || !std::holds_alternative<std::int32_t>(it->second)) return {};
    return std::get<std::int32_t>(it->second);
  }
  /// The saved string under `key`, or nullopt.
  std::optional<std::string> SavedString(std::string_view key) const {
    auto it = saved_.find(key);
    if (it == saved_.end() || !std::holds_alternative<std::string>(it->second)) return {};
    return std::get<std::string>(it->second);
  }

 private:
  PrefMap values_, saved_;
};

class MenuScene : public GameStateTest {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    GameStateTest::SetUp();
    store = std::make_shared<SnapshotStore>();
    Prefs::Use(store);
    Random::Seed(3);
    MenuMngerScpt::instance.Reset();
    DailyReward::i.Reset();
    Rating::instance.Reset();
  }
  void TearDown() override {
    world_.reset();
    MenuMngerScpt::instance.Reset();
    DailyReward::i.Reset();
    Rating::instance.Reset();
    GameStateTest::TearDown();
  }

  /// Opens the menu; with `dailyDone` the daily ladder is finished so its panel stays shut.
  void Open(bool dailyDone = true) {
    if (dailyDone) Prefs::SetInt(keys::RewardDay, 7);
    world_ = std::make_unique<World>();
    World& w = *world_;
    w.RegisterScene(std::string(scene_names::MainMenu), BuildMainMenu);
    for (std::string_view s : {scene_names::CareerAndQuestMode, scene_names::DestructionMode,
                               scene_names::QuitScene})
      w.RegisterScene(std::string(s), [](World&) {});
    ASSERT_TRUE(w.LoadSceneNow(scene_names::MainMenu));
    w.SetSceneLoadObserver(
        [this](const std::string& name) { loads_.push_back({name, world_->GetTime().gameTime}); });
    menu = w.FindFirst<MenuMngerScpt>();
    ASSERT_NE(menu, nullptr);
  }

  World& world() { return *world_; }
  double Now() const { return world_->GetTime().gameTime; }
  void Step(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) world_->Step(kFrame);
  }
  /// Steps past the 2.6 s loading sequence.
  void Loaded() { Step(2.7); }

  /// The first active object of that name, or null.
  Object* Named(std::string_view name) { return world_->FindByName(name); }
  bool Shown(const Ref<Object>& o) { return o && o->ActiveInHierarchy(); }
  /// Taps the centre of the active object `name` through the interface, as a finger would.
  void Tap(std::string_view name, Object* under = nullptr) {
    Object* o = under ? under->Find(name) : Named(name);
    ASSERT_NE(o, nullptr) << "no active " << name;
    world_->GetSystem<UiSystem>().TapCentre(*o);
  }
  /// Taps a child of `parent` found by its path.
  void TapIn(const Ref<Object>& parent, std::string_view path) {
    ASSERT_TRUE(parent);
    Tap(path, parent.Get());
  }

  struct Load {
    std::string name;
    double at;
  };
  std::vector<Load> loads_;
  MenuMngerScpt* menu = nullptr;
  std::shared_ptr<SnapshotStore> store;

 private:
  std::unique_ptr<World> world_;
};

}  // namespace dc::test
