// The menu controller's wallet and the random skin hand-out other scenes call through it.
#include <gtest/gtest.h>

#include "core/Keys.h"
#include "engine/scene/World.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "menu/MenuMngerScpt.h"
#include "support/GameStateTest.h"

namespace dc {
namespace {

class WalletTest : public test::GameStateTest {
 protected:
  MenuMngerScpt* Menu(int skins = 8) {
    auto* m = world.CreateObject("Menu")->AddComponent<MenuMngerScpt>();
    // Fills the lock list by hand: skin 0 is free and owned, the others cost 500. IsUnlock is true
    // for a skin still locked.
    m->CrocChecklock.assign(static_cast<size_t>(skins), MenuMngerScpt::CrocLockCheck{500, true});
    m->CrocChecklock[0] = {0, false};
    return m;
  }
  World world;
};

TEST_F(WalletTest, SubtractingExactlyTheWalletLeavesZeroAndMoreIsRefused) {
  MenuMngerScpt* m = Menu();
  m->AddingCash(300);
  // One more than the wallet holds: the call must return false and leave the 300 untouched.
  EXPECT_FALSE(m->SubtractCash(301));
  EXPECT_EQ(Prefs::GetInt(keys::cash), 300);
  EXPECT_TRUE(m->SubtractCash(300));
  EXPECT_EQ(Prefs::GetInt(keys::cash), 0);
}

TEST_F(WalletTest, RandomUnlockOwnsALockedSkinAndEndsWhenAllAreOwned) {
  MenuMngerScpt* m = Menu();
  Random::Seed(7);
  // Seven rounds for seven locked skins: a round that drew an owned skin and gave up would leave
  // one locked at the end. The fixed seed makes the draws repeatable.
  for (int round = 0; round < 7; ++round) m->RandomSkinUnlock();
  for (int i = 1; i < 8; ++i) {
    EXPECT_FALSE(m->CrocChecklock[static_cast<size_t>(i)].IsUnlock) << i;
    EXPECT_EQ(Prefs::GetInt(keys::SkinPurchase(i)), 1) << i;
  }
  m->RandomSkinUnlock();  // everything owned: returns at once, changes nothing
  EXPECT_EQ(Prefs::GetInt(keys::SkinPurchase(0)), 0);
}

}  // namespace
}  // namespace dc
