// The wallet's one rule as every writer meets it, and the level ladders' unlock rules.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "core/Keys.h"
#include "core/Ladder.h"
#include "core/Wallet.h"
#include "engine/scene/World.h"
#include "engine/services/Prefs.h"
#include "menu/MenuMngerScpt.h"
#include "play/Quest.h"
#include "support/GameStateTest.h"

namespace dc {
namespace {

class Wallet : public test::GameStateTest {};

// Each writer of a purse, from a stored balance, adding an amount.
struct WriterCase {
  // Picks both the purse and the call: "quest" goes through Quest::CashAdd on keys::Questcash,
  // while "menu" and "result" share keys::cash.
  const char* writer;
  int stored;
  int amount;
  int expected;
};

TEST_F(Wallet, EveryWriterStaysWithinZeroAndTheIntLimit) {
  World world;
  auto* menu = world.CreateObject("Menu")->AddComponent<MenuMngerScpt>();
  auto* quest = world.CreateObject("Quest")->AddComponent<Quest>();
  const WriterCase cases[] = {
      {"menu", INT_MAX - 10, 200, INT_MAX},
      {"menu", 50, -80, 0},
      {"menu", -40, 30, 30},  // a damaged negative balance reads as 0
      {"result", INT_MAX - 1, 1000, INT_MAX},
      {"quest", INT_MAX - 5, 100, INT_MAX},
      {"quest", 10, INT_MIN, 0},
  };
  // Sums are pinned at the ends instead of wrapping: INT_MAX - 10 plus 200 stays at INT_MAX, and
  // 10 plus INT_MIN stops at 0. A stored -40 plus 30 gives 30, not -10, because the balance is
  // repaired before the amount is added.
  for (const WriterCase& c : cases) {
    const std::string_view purse =
        std::string_view(c.writer) == "quest" ? keys::Questcash : keys::cash;
    // Written past the wallet so that a case can start from a balance the wallet itself would not
    // store, such as -40.
    Prefs::SetInt(purse, c.stored);
    if (std::string_view(c.writer) == "menu") menu->AddingCash(c.amount);
    if (std::string_view(c.writer) == "result") wallet::Add(c.amount);
    if (std::string_view(c.writer) == "quest") quest->CashAdd(c.amount);
    EXPECT_EQ(Prefs::GetInt(purse), c.expected) << c.writer << " " << c.stored << " + " << c.amount;
  }
}

TEST_F(Wallet, SpendingRefusesMoreThanTheBalanceAndNegativeAmounts) {
  Prefs::SetInt(keys::cash, 300);
  EXPECT_FALSE(wallet::Spend(301));
  // Subtracting -5 would raise the balance, so a negative price is refused like one that is too
  // high.
  EXPECT_FALSE(wallet::Spend(-5));
  EXPECT_EQ(wallet::Balance(), 300);
  EXPECT_TRUE(wallet::Spend(300));
  EXPECT_EQ(wallet::Balance(), 0);
}

// The rules both ladders share, at their ends.
TEST(LevelLadder, WinsRaiseTheLockOnlyFromTheTopAndNextWrapsAfterTheLast) {
  for (const LevelLadder* l : {&ladders::Career, &ladders::Destruction}) {
    SCOPED_TRACE(std::string(l->scene));
    // The arguments are the highest open level, then the level just won. Only a win on the highest
    // open level gives a new value; nullopt means there is nothing to store.
    EXPECT_EQ(l->LockedAfterWin(0, 0), 1);
    EXPECT_EQ(l->LockedAfterWin(3, 1), std::nullopt);  // an earlier level
    EXPECT_EQ(l->LockedAfterWin(3, 5), std::nullopt);  // a locked level played once
    // At the top the answer is the last level itself, not nullopt and not an index past the end.
    EXPECT_EQ(l->LockedAfterWin(l->Last(), l->Last()), l->Last());
    EXPECT_EQ(l->NextAfter(0), 1);
    EXPECT_EQ(l->NextAfter(l->Last()), 0);
    // The order here is the level asked for, then the highest open level, the reverse of
    // LockedAfterWin. With 2 open, level 3 can be unlocked and level 4 only played once.
    EXPECT_EQ(l->Access(2, 2), LevelAccess::Play);
    EXPECT_EQ(l->Access(3, 2), LevelAccess::UnlockByAd);
    EXPECT_EQ(l->Access(4, 2), LevelAccess::PlayOnceByAd);
    EXPECT_FALSE(l->OpensNextMode(2));
    EXPECT_TRUE(l->OpensNextMode(3));
  }
}

TEST(LevelLadder, QuestHasNoLadderAndTheResultScreensSettleAnyOtherModeAsCareer) {
  EXPECT_EQ(ladders::ForMode(ModeToInt(ModeType::Career)), &ladders::Career);
  EXPECT_EQ(ladders::ForMode(ModeToInt(ModeType::Destruction)), &ladders::Destruction);
  EXPECT_EQ(ladders::ForMode(ModeToInt(ModeType::QuestMode)), nullptr);
  EXPECT_EQ(ladders::ForMode(7), nullptr);
  // ForResult returns a reference, so a result screen has a ladder even where ForMode gives null.
  EXPECT_EQ(&ladders::ForResult(ModeToInt(ModeType::QuestMode)), &ladders::Career);
  EXPECT_EQ(&ladders::ForResult(7), &ladders::Career);
}

}  // namespace
}  // namespace dc
