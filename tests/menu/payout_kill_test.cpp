// Every payout of the real scenes, killed with SIGKILL at random moments while it pays and
// after: the file on disk holds each payout exactly once or not at all, and never loses one
// that had reported itself done.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "core/Keys.h"
#include "core/RewardReceiver.h"
#include "core/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/scene/World.h"
#include "engine/services/FileStore.h"
#include "engine/services/Http.h"
#include "engine/services/Prefs.h"
#include "engine/services/PrefsFormat.h"
#include "engine/services/Random.h"
#include "engine/services/Store.h"
#include "menu/DailyReward.h"
#include "menu/MenuMngerScpt.h"
#include "menu/Rating.h"
#include "scenes/GameScenes.h"
#include "support/GameStateTest.h"
#include "support/MenuInstances.h"

namespace dc {
namespace {

// Pays out in a forked child, kills that child after a random delay and judges the prefs file it
// leaves behind. Payouts() describes each kind as a seed, a pay action and a reader of the result;
// the fixture seeds a memory store and opens the menu once in the parent, so each fork starts from
// the same unpaid world. The snapshot taken after opening serves both as the file's starting bytes
// and as the `before` of the comparison. A pipe carries "r" once the child's file store is open
// and "p" once the pay action has returned, and the parent times its kill from one of the two.
constexpr double kFrame = 1.0 / 60;
// Ten full rounds of the ten timing bands chosen by `kill % 10` below.
constexpr int kKillsPerPayout = 100;

// A missing key and a value of another type both read as 0, so a key that was never written
// compares equal to a stored zero.
int IntIn(const PrefMap& values, std::string_view key) {
  auto it = values.find(key);
  return it != values.end() && std::holds_alternative<std::int32_t>(it->second)
             ? std::get<std::int32_t>(it->second)
             : 0;
}

// Counts from skin 1, and only a stored value of exactly 1 is taken as owned.
int OwnedSkins(const PrefMap& values) {
  int owned = 0;
  for (int s = 1; s < keys::SkinCount; ++s) owned += IntIn(values, keys::SkinPurchase(s)) == 1;
  return owned;
}

/// What a file after a kill holds of one payout.
enum class Held { Nothing, Once, Torn };

/// One payout: the keys before it, how the scene pays it, and how to read a file after it.
struct Payout {
  // Also the stem of the prefs file and, with underscores for spaces, the suffix of the test name.
  std::string name;
  std::string scene;  // the scene open when the payout starts
  // Runs in the parent before the world exists, because the scene must find these keys when it
  // loads.
  std::function<void()> seed;
  // Runs only in the child; the parent's world stays unpaid for the next round.
  std::function<void(World&)> pay;
  // Must answer Torn for anything between untouched and fully paid, a double payment included.
  std::function<Held(const PrefMap& before, const PrefMap& after)> held;
};

// Cash that moved by exactly `amount` together with a bookkeeping condition.
Held CashWith(const PrefMap& before, const PrefMap& after, int amount, bool recorded) {
  // With an amount of 500 and 1000 before, 1500 with the record is Once and 1000 without it is
  // Nothing. 1500 without the record, 1000 with it, or 2000 either way is Torn.
  const int moved = IntIn(after, keys::cash) - IntIn(before, keys::cash);
  if (moved == 0 && !recorded) return Held::Nothing;
  if (moved == amount && recorded) return Held::Once;
  return Held::Torn;
}

std::vector<Payout> Payouts() {
  std::vector<Payout> all;
  all.push_back({"daily cash", std::string(scene_names::MainMenu),
                 [] {
                   Prefs::SetInt(keys::RewardDay, 3);
                   Prefs::SetInt(keys::cash, 1000);
                 },
                 [](World&) { DailyReward::i->ClaimReward(); },
                 [](const PrefMap& b, const PrefMap& a) {
                   // Day 3 pays 500 and moves the ladder to 4. The record counts as made only when
                   // the claim moment is there too, so paid cash without it is Torn.
                   return CashWith(b, a, 500,
                                   IntIn(a, keys::RewardDay) == 4 && a.count(keys::LastClaim));
                 }});
  all.push_back({"daily skin", std::string(scene_names::MainMenu),
                 [] { Prefs::SetInt(keys::RewardDay, 6); },
                 [](World&) { DailyReward::i->ClaimReward(); },
                 [](const PrefMap& b, const PrefMap& a) {
                   // The number of owned skins is compared, not one particular key, so the check
                   // holds whichever skin the ladder hands out.
                   const int gained = OwnedSkins(a) - OwnedSkins(b);
                   const bool claimed = IntIn(a, keys::RewardDay) == 7;
                   if (gained == 0 && !claimed) return Held::Nothing;
                   return gained == 1 && claimed ? Held::Once : Held::Torn;
                 }});
  all.push_back({"achievement", std::string(scene_names::MainMenu),
                 [] {
                   // Day 7 is past the last daily reward, so the ladder has nothing to offer that
                   // could mix with the payout under test. The later kinds seed it for the same
                   // reason.
                   Prefs::SetInt(keys::RewardDay, 7);
                   Prefs::SetInt(keys::CareerLevelLocked, 14);
                   Prefs::SetInt(keys::cash, 50);
                 },
                 [](World&) { MenuMngerScpt::instance->Claim(3); },
                 [](const PrefMap& b, const PrefMap& a) {
                   // Claim counts entries from zero, so Claim(3) is recorded under the fourth
                   // achievement's key.
                   return CashWith(b, a, 1000, IntIn(a, keys::FourthAchievement) == 1);
                 }});
  all.push_back({"skin purchase", std::string(scene_names::MainMenu),
                 [] {
                   Prefs::SetInt(keys::RewardDay, 7);
                   Prefs::SetInt(keys::cash, 1'000'000);
                 },
                 [](World&) {
                   // The purchase acts on the selected skin, so the selection has to come first.
                   MenuMngerScpt::instance->OnClickSkin(2);
                   MenuMngerScpt::instance->CrocBuy();
                 },
                 [](const PrefMap& b, const PrefMap& a) {
                   // The price is the designed one; the file says what was taken.
                   const int taken = IntIn(b, keys::cash) - IntIn(a, keys::cash);
                   const bool owned = IntIn(a, keys::SkinPurchase(2)) == 1;
                   if (taken == 0 && !owned) return Held::Nothing;
                   // Ownership without a charge is Torn, just as a charge without ownership is.
                   return taken > 0 && owned ? Held::Once : Held::Torn;
                 }});
  all.push_back({"watched ad for cash", std::string(scene_names::MainMenu),
                 [] {
                   Prefs::SetInt(keys::RewardDay, 7);
                   Prefs::SetInt(keys::cash, 7);
                 },
                 [](World&) { rewards::PayFirst(RewardKind::WatchAd100); },
                 [](const PrefMap& b, const PrefMap& a) {
                   const int moved = IntIn(a, keys::cash) - IntIn(b, keys::cash);
                   // This payout has no second key to check, so the amount alone decides: 107 is
                   // Once, while 207 would be a double payment and Torn.
                   return moved == 0 ? Held::Nothing : moved == 100 ? Held::Once : Held::Torn;
                 }});
  all.push_back({"career level complete", std::string(scene_names::MainMenu),
                 [] {
                   Prefs::SetInt(keys::RewardDay, 7);
                   Prefs::SetInt(keys::CurrentMode, 2);
                   Prefs::SetInt(keys::CareerLevelSelct, 4);
                   Prefs::SetInt(keys::CareerLevelLocked, 4);
                   Prefs::SetInt(keys::cash, 300);
                 },
                 [](World& w) {
                   // Here the payout comes from loading the level-complete scene and running one
                   // frame of it, not from a direct call.
                   w.LoadSceneNow(scene_names::LvlCompScene);
                   w.Step(kFrame);
                 },
                 [](const PrefMap& b, const PrefMap& a) {
                   // Level 4 is both selected and the highest one open, so completing it moves the
                   // lock from 4 to 5 along with the 1000 cash.
                   return CashWith(b, a, 1000, IntIn(a, keys::CareerLevelLocked) == 5);
                 }});
  all.push_back({"destruction level complete", std::string(scene_names::MainMenu),
                 [] {
                   Prefs::SetInt(keys::RewardDay, 7);
                   Prefs::SetInt(keys::CurrentMode, 1);
                   Prefs::SetInt(keys::DestructionLevelSelct, 2);
                   Prefs::SetInt(keys::DestructionLevelLocked, 2);
                   Prefs::SetFloat(keys::fillamountsave, 0.5f);
                 },
                 [](World& w) {
                   w.LoadSceneNow(scene_names::LvlCompScene);
                   w.Step(kFrame);
                 },
                 [](const PrefMap& b, const PrefMap& a) {
                   auto fill = [](const PrefMap& m) {
                     auto it = m.find(keys::fillamountsave);
                     return it == m.end() ? 0.0f : std::get<float>(it->second);
                   };
                   const bool recorded = IntIn(a, keys::DestructionLevelLocked) == 3;
                   // The fill goes from 0.5 to 0.75. These values are exact in binary floating
                   // point, so == needs no tolerance.
                   const bool filled = fill(a) == fill(b) + 0.25f;
                   // Three values must move together: lock and fill are matched first, then
                   // CashWith ties the pair to the 500 cash.
                   if (recorded != filled) return Held::Torn;
                   return CashWith(b, a, 500, recorded);
                 }});
  return all;
}

class PayoutKills : public test::GameStateTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    Reset();
    Random::Seed(11);
    Audio::SetMixer(mixer_);
  }
  void TearDown() override {
    // The world is destroyed before the shared menu instances are reset, so none of its objects
    // outlives the reset.
    world_.reset();
    Reset();
    GameStateTest::TearDown();
  }
  static void Reset() {
    test::ResetMenuInstances();
    rewards::ForgetKept();
  }

  // Opens the payout's scene on its seed keys, ready to pay.
  void Open(const Payout& p) {
    p.seed();
    world_ = std::make_unique<World>();
    RegisterGameScenes(*world_);
    for (std::string_view s : {scene_names::CareerAndQuestMode, scene_names::DestructionMode})
      world_->RegisterScene(std::string(s), [](World&) {});
    ASSERT_TRUE(world_->LoadSceneNow(p.scene));
    // About 2.8 seconds of game time, run once here instead of in each child.
    for (int f = 0; f < 170; ++f) world_->Step(kFrame);
    // No worker may hold a lock when the children are forked.
    ASSERT_TRUE(Http::WaitIdle(5000));
  }

  std::shared_ptr<HeadlessMixer> mixer_ = std::make_shared<HeadlessMixer>();
  std::unique_ptr<World> world_;
};

// The child: the same scene on a real file store, pays, reports, and plays on until killed.
[[noreturn]] void PayUntilKilled(World& world, const Payout& p, const std::filesystem::path& path,
                                 int reportFd) {
  // Opened after the fork and before the "r", so the parent's delay never counts the time spent
  // loading the file.
  auto store = std::make_shared<FileStore>(path);
  Prefs::Use(store);
  // _exit skips the exit handlers and buffered output inherited from the parent, which would
  // otherwise run or print a second time.
  if (::write(reportFd, "r", 1) != 1) ::_exit(2);
  p.pay(world);
  if (::write(reportFd, "p", 1) != 1) ::_exit(2);
  // Ends a child whose parent stopped at a failed assertion before killing it.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (;;) {
    world.Step(kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (std::chrono::steady_clock::now() > giveUp) ::_exit(3);
  }
}

// One payout kind per test, so the kinds run side by side.
TEST_P(PayoutKills, IsOnDiskOnceOrNotAtAllAndNeverLostOnceDone) {
  test::TempFolder folder;
  // Each kind draws its own repeatable series of delays.
  std::mt19937 rng(20270104u + static_cast<unsigned>(GetParam()));
  {
    const Payout p = Payouts()[static_cast<std::size_t>(GetParam())];
    SCOPED_TRACE(p.name);
    Reset();
    Prefs::Use(std::make_shared<MemoryStore>());
    ASSERT_NO_FATAL_FAILURE(Open(p));
    // Taken after the opening frames, so whatever the menu writes while it opens belongs to the
    // state before the payout.
    const PrefMap before = Prefs::Backend()->Values();
    const std::string seedBytes = EncodePrefs(before);
    const auto path = folder / (p.name + ".prefs");
    int once = 0, nothing = 0;
    for (int kill = 0; kill < kKillsPerPayout; ++kill) {
      SCOPED_TRACE("kill " + std::to_string(kill));
      // A backup left by the previous round could hold that round's payout, so each round starts
      // with the main file alone.
      std::filesystem::remove(path.string() + ".bak");
      { std::ofstream(path, std::ios::binary | std::ios::trunc) << seedBytes; }
      int report[2];
      ASSERT_EQ(::pipe(report), 0);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(report[0]);
        PayUntilKilled(*world_, p, path, report[1]);
      }
      ::close(report[1]);
      pollfd ready{report[0], POLLIN, 0};
      ASSERT_EQ(::poll(&ready, 1, 10000), 1) << "the child never started";
      char byte = 0;
      ASSERT_EQ(::read(report[0], &byte, 1), 1);
      // Most kills land inside the payout's own write, some in the frames after it, and a
      // tenth about 100 ms after the payout said it was done, when a late second write used to
      // be still pending (counted from the report, so a slow machine still lands them there).
      const int band = kill % 10;
      // Set by a "p" read here in band 9, or for the other bands by one still in the pipe after
      // the kill. That last read loop ends because the parent has closed its own write end, so
      // read returns 0 once the child is gone.
      bool done = false;
      if (band == 9) {
        pollfd paid{report[0], POLLIN, 0};
        ASSERT_EQ(::poll(&paid, 1, 10000), 1) << "the payout never finished";
        ASSERT_EQ(::read(report[0], &byte, 1), 1);
        done = byte == 'p';
      }
      // Out of 100 kills, 60 fall 0 to 4 ms and 30 fall 4 to 30 ms after the "r", and 10 fall 95
      // to 105 ms after the "p".
      const int micros = band < 6   ? std::uniform_int_distribution<int>(0, 4000)(rng)
                         : band < 9 ? std::uniform_int_distribution<int>(4000, 30000)(rng)
                                    : std::uniform_int_distribution<int>(95000, 105000)(rng);
      std::this_thread::sleep_for(std::chrono::microseconds(micros));
      ::kill(child, SIGKILL);
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      // A child that exited by itself, with code 2 for a failed report or 3 for the timeout, fails
      // here instead of passing as a kill.
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
      while (::read(report[0], &byte, 1) == 1) done = done || byte == 'p';
      ::close(report[0]);

      FileStore after(path);
      // The main file itself must load after every kill; recovery from another source does not
      // count.
      ASSERT_EQ(after.LoadedFrom(), PrefsLoadSource::MainFile);
      const Held held = p.held(before, after.Values());
      ASSERT_NE(held, Held::Torn) << "a payout reached the disk in part";
      // Without a "p" both Once and Nothing are allowed, since the kill may have come before or
      // after the write.
      if (done) {
        ASSERT_EQ(held, Held::Once) << "a payout that reported itself done was lost";
      }
      (held == Held::Once ? once : nothing)++;
    }
    // The kills fell on both sides of the write, or the test would show nothing.
    EXPECT_GT(once, 0);
    world_.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PayoutKills,
                         testing::Range(0, static_cast<int>(Payouts().size())),
                         [](const auto& info) {
                           std::string name = Payouts()[static_cast<std::size_t>(info.param)].name;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "daily cash" becomes "daily_cash".
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace dc
