// The play core the three managers share: the fire ration's refill, the level bound, and the play
// interface bound to any manager's play buttons.
#include "play/PlayCore.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Keys.h"
#include "destruction/CareerGameMnger.h"
#include "destruction/DestructionGameMnger.h"
#include "engine/creature/CreatureController.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/scene/World.h"
#include "engine/services/Prefs.h"
#include "engine/services/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "play/GameManager.h"
#include "scenes/Crocodile.h"
#include "scenes/PlayInterface.h"
#include "support/GameStateTest.h"

namespace dc {
namespace {

class PlayCoreTest : public test::GameStateTest {};

// BoundLevel holds a stored level within 0 and count - 1: 15 of 15 gives 14, -3 gives 0, and the
// two int limits with 3 levels give 2 and 0. With a count of 0 there is no range to bind to, so
// the value comes back unchanged, as with 4.
TEST(PlayCoreLevels, AStoredLevelIsBoundToTheLevelsThereAre) {
  struct Case {
    int stored, count, played;
  };
  const Case cases[] = {{0, 15, 0},   {14, 15, 14}, {15, 15, 14}, {-3, 15, 0},
                        {INT_MAX, 3, 2}, {INT_MIN, 3, 0}, {4, 0, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " of " + std::to_string(c.count));
    EXPECT_EQ(PlayCore::BoundLevel(c.stored, c.count), c.played);
  }
}

// A jar's refill takes only a spent ration; where the manager stores the ration, the refill is
// stored too, and the lock shows the new ration at once.
TEST_F(PlayCoreTest, ARefillTakesOnlyASpentRationAndStoresItWhereTheManagerStoresTheRation) {
  // One manager type to run through the same checks; stores tells whether its refill also writes
  // the stored fire count.
  struct Case {
    const char* manager;
    // Returns the shared base, so the loop needs no knowledge of which manager was added.
    std::function<PlayCore*(Object*)> add;
    bool stores;
  };
  const Case cases[] = {
      {"Destruction", [](Object* o) { return o->AddComponent<DestructionGameMnger>(); }, true},
      {"stand-alone Career", [](Object* o) { return o->AddComponent<CareerGameMnger>(); }, false},
      {"Career and Quest", [](Object* o) { return o->AddComponent<GameManager>(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.manager);
    Prefs::Use(std::make_shared<MemoryStore>());
    World w;
    PlayCore* core = c.add(w.CreateObject("Manager"));
    // A refused refill must also leave the store alone, so the key may not even exist afterwards.
    EXPECT_FALSE(core->RefillFire()) << "nothing spent: the jar waits";
    EXPECT_FALSE(Prefs::HasKey(keys::fireCount));
    // A count of 1 is a partly used ration and can be refilled too; INT_MAX checks the far end of
    // the range.
    for (int spent : {1, PlayCore::kFreeFireUses, INT_MAX}) {
      core->tempCount = spent;
      // Memory and store start out equal. A manager that stores the ration brings the key to 0,
      // while one that does not leaves the spent value, which shows that it never touched the key.
      Prefs::SetInt(keys::fireCount, spent);
      EXPECT_TRUE(core->RefillFire());
      EXPECT_EQ(core->tempCount, 0);
      EXPECT_FALSE(core->FireSpent());
      EXPECT_EQ(keys::ReadInt(keys::fireCount), c.stores ? 0 : spent);
    }
    core->CountFireUse();
    EXPECT_FALSE(core->FireSpent()) << "one breath of " << PlayCore::kFreeFireUses;
    // Adding one to INT_MAX would overflow a signed int, which is undefined in C++, so the count
    // has to stop there.
    core->tempCount = INT_MAX;
    core->CountFireUse();
    EXPECT_EQ(core->tempCount, INT_MAX) << "the count stops at the int limit";
  }
}

// A manager that notes each button it is asked to serve.
class NotedButtons : public PlayButtons {
 public:
  // Kept in the order of the calls, because the test compares the whole list at once; a missing,
  // doubled or misplaced call fails it.
  std::vector<std::string> calls;
  void Paused() override { calls.push_back("Paused"); }
  void Resume() override { calls.push_back("Resume"); }
  void Replay() override { calls.push_back("Replay"); }
  void GoToMenu() override { calls.push_back("GoToMenu"); }
  void ZoomSystem() override { calls.push_back("ZoomSystem"); }
  void FireBttonOn() override { calls.push_back("FireBttonOn"); }
  void FireBttonoff() override { calls.push_back("FireBttonoff"); }
  void watchVideoFire() override { calls.push_back("watchVideoFire"); }
  void AttackBtton() override { calls.push_back("AttackBtton"); }
  void WatchAdFullHealth() override { calls.push_back("WatchAdFullHealth"); }
  void ObjectiveClose() override { calls.push_back("ObjectiveClose"); }
  void GameObjectiveOn() override { calls.push_back("GameObjectiveOn"); }
  void WatchVideoskinChnged() override { calls.push_back("WatchVideoskinChnged"); }
  // The slot becomes part of the note, so a claim that reaches the manager with the wrong slot is
  // noticed.
  void ClaimQuest(int slot) override { calls.push_back("ClaimQuest " + std::to_string(slot)); }
};

// Gives null for a missing object or one without a Button. The presses follow the result directly,
// so the objects they name must exist and carry one.
Button* ButtonOf(Object* o) { return o ? o->GetComponent<Button>() : nullptr; }

// Every button of the play interface reaches the manager it was built for, whichever manager it
// is; the fire and bite presses pin their move first; with no manager the buttons do nothing.
TEST_F(PlayCoreTest, ThePlayInterfaceCallsTheButtonsOfTheManagerItWasBuiltFor) {
  for (bool withManager : {true, false}) {
    SCOPED_TRACE(withManager ? "a manager" : "no manager");
    World w;
    Object* croc = w.CreateObject("Croc");
    auto* controller = croc->AddComponent<CreatureController>();
    // Without a manager the interface is built with null, and the same presses must then run
    // through without reaching anything.
    NotedButtons* noted =
        withManager ? w.CreateObject("Manager")->AddComponent<NotedButtons>() : nullptr;
    ui::PlayInterface ui = ui::Build(w, noted, croc, Ref<DamageReceiver>());
    // The 2 passed here is the slot that returns as "ClaimQuest 2" in the expected calls.
    Object* entry = ui::BuildQuestEntry(ui, noted, 2, 0, {QuestEnemy::Chicken, 3, 100, "Eat 3"});

    // The replay and menu buttons have no field of their own in the interface, so they are looked
    // up by name beside the resume button.
    Object* pauseBox = ui.resumeButton->Parent();
    // Starts at -1 so that a press that never ran cannot be taken for a pinned mode.
    int pinnedAtFire = -1, pinnedAtBite = -1;
    // The order of this list has to match the expected calls below. The fire entry yields two
    // calls, one for the press and one for the release, so 14 presses make 15 calls.
    const std::vector<std::pair<std::string, std::function<void()>>> presses = {
        {"pause", [&] { ButtonOf(ui.pauseButton)->onClick.Invoke(); }},
        {"resume", [&] { ButtonOf(ui.resumeButton)->onClick.Invoke(); }},
        {"replay", [&] { ButtonOf(pauseBox->Find("Replay"))->onClick.Invoke(); }},
        {"menu", [&] { ButtonOf(pauseBox->Find("Menu"))->onClick.Invoke(); }},
        {"zoom", [&] { ButtonOf(ui.zoomButton)->onClick.Invoke(); }},
        {"fire",
         [&] {
           // Cleared before the press, so the mode read afterwards comes from this button and not
           // from an earlier one.
           controller->SetPinnedMode(0);
           ui.fireButton->onPress.Invoke();
           // Read between press and release, so that what the release does cannot affect the
           // value.
           pinnedAtFire = controller->PinnedMode();
           ui.fireButton->onRelease.Invoke();
         }},
        {"lock", [&] { ButtonOf(ui.fireButton->GameObject().Child(1))->onClick.Invoke(); }},
        {"bite",
         [&] {
           controller->SetPinnedMode(0);
           ui.attackButton->onPress.Invoke();
           pinnedAtBite = controller->PinnedMode();
         }},
        {"refill", [&] { ButtonOf(ui.gameCanvas->Find("HealthRefill"))->onClick.Invoke(); }},
        {"objective",
         [&] {
           // Opened first, so that finding it hidden at the end shows that the close button did
           // it.
           ui.objectivePanel->GameObject().SetActive(true);
           ButtonOf(ui.objectivePanel->GameObject().Find("Close"))->onClick.Invoke();
         }},
        {"task", [&] { ButtonOf(ui.taskButton)->onClick.Invoke(); }},
        {"tutorial", [&] { ButtonOf(ui.tutorial[1]->Find("GotIt"))->onClick.Invoke(); }},
        {"skin", [&] { ButtonOf(ui.rewardButton)->onClick.Invoke(); }},
        {"claim", [&] { ButtonOf(entry->Find("ClaimButton"))->onClick.Invoke(); }},
    };
    for (const auto& [what, press] : presses) {
      SCOPED_TRACE(what);
      ASSERT_NO_FATAL_FAILURE(press());
    }
    // GameObjectiveOn stands here twice because the task button and the tutorial's button lead to
    // the same call.
    const std::vector<std::string> expected = {
        "Paused",         "Resume",      "Replay",       "GoToMenu",
        "ZoomSystem",     "FireBttonOn", "FireBttonoff", "watchVideoFire",
        "AttackBtton",    "WatchAdFullHealth", "ObjectiveClose", "GameObjectiveOn",
        "GameObjectiveOn", "WatchVideoskinChnged", "ClaimQuest 2"};
    if (noted) {
      EXPECT_EQ(noted->calls, expected);
    }
    // These checks run without a manager as well: pinning the move and hiding the panel are done
    // by the interface itself.
    EXPECT_EQ(pinnedAtFire, croc::kFireMode);
    EXPECT_EQ(pinnedAtBite, croc::kBiteMode);
    EXPECT_FALSE(ui.objectivePanel->GameObject().ActiveSelf()) << "the close button hides it";
  }
}

}  // namespace
}  // namespace dc
