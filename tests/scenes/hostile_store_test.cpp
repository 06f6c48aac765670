// Every stored value the game reads set to hostile values, then the real scenes played on:
// checked reads, no overflow, a playable game and nothing earned lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "core/Keys.h"
#include "core/Scenes.h"
#include "destruction/LvlComp.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/scene/World.h"
#include "engine/services/Platform.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "engine/ui/Text.h"
#include "menu/DailyReward.h"
#include "menu/MenuMngerScpt.h"
#include "menu/Rating.h"
#include "play/GameManager.h"
#include "scenes/GameScenes.h"
#include "support/GameStateTest.h"
#include "support/MenuInstances.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

// Checks that damaged stored values are corrected when read, and that the menu, play and
// level-complete scenes still work on top of them. The StoredValues tests write raw values through
// Prefs into a MemoryStore and read them back through the checked readers in keys. HostileStore
// repeats two longer runs for each parameter: SetUp fills the store, Open builds a fresh World,
// Step advances it and loads_ gathers the scenes loaded after that. Singleton instances are not
// part of a World, so they are reset by hand once the World is destroyed.
constexpr double kFrame = 1.0 / 60;
constexpr std::int64_t kNow = 1773144030;

// What a read of each kind of key must give for a stored value, whatever the value.
struct ReadCase {
  std::string_view key;
  int stored;
  int read;
};

TEST(StoredValues, IntReadsAreCheckedAgainstTheKeyTable) {
  // A bad value gives either the nearest limit or a default, depending on the key: INT_MAX in
  // CareerLevelLocked reads as 14, while 1000 in RewardDay reads as 0 although 7 is accepted.
  const ReadCase cases[] = {
      {keys::CareerLevelLocked, -5, 0},         {keys::CareerLevelLocked, INT_MAX, 14},
      {keys::CareerLevelLocked, 7, 7},          {keys::DestructionLevelLocked, 1000, 9},
      {keys::CareerLevelSelct, INT_MAX, 14},    {keys::CareerLevelSelct, -1, 0},
      {keys::RewardDay, 1000, 0},               {keys::RewardDay, -1, 0},
      {keys::RewardDay, 7, 7},                  {keys::CenterLevelPlay, 5, 0},
      {keys::cash, -40, 0},                     {keys::cash, INT_MAX, INT_MAX},
      {keys::CurrentMode, 3, 0},                {keys::Music, 9, 0},
      {keys::Temp2, 5, 0},                      {keys::firstAchievement, 2, 1},
      {keys::SkinPurchaseKeys[3], 2, 0},        {keys::CurrentLevlTxt, INT_MIN, 0},
      {keys::TargetLevlTxt, INT_MAX, INT_MAX},  {keys::GameToShow, -3, 0},
  };
  Prefs::Use(std::make_shared<MemoryStore>());
  for (const ReadCase& c : cases) {
    Prefs::SetInt(c.key, c.stored);
    EXPECT_EQ(keys::ReadInt(c.key), c.read) << c.key << " = " << c.stored;
  }
  // Keys outside the table (a promoted game's, a tool's) read as stored.
  Prefs::SetInt("com.other.game", -9);
  EXPECT_EQ(keys::ReadInt("com.other.game"), -9);

  // One log line per bad value, however often it is read.
  test::LogCapture log;
  // The table above already read a bad 5 for this key before the capture began, so the one
  // expected warning also shows that a different bad value is reported anew.
  Prefs::SetInt(keys::CenterLevelPlay, 6);
  for (int n = 0; n < 5; ++n) keys::ReadInt(keys::CenterLevelPlay);
  EXPECT_EQ(log.Warnings().size(), 1u);
  Prefs::Use(nullptr);
}

TEST(StoredValues, FloatsAndTheClaimMomentAreChecked) {
  Prefs::Use(std::make_shared<MemoryStore>());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN compares false with everything, so a plain "less than zero" or "greater than the limit"
  // test would let it through.
  for (float bad : {-1.0f, nan, std::numeric_limits<float>::infinity()}) {
    Prefs::SetFloat(keys::fillamountsave, bad);
    EXPECT_EQ(keys::ReadFloat(keys::fillamountsave), 0.0f) << bad;
  }
  Prefs::SetFloat(keys::fillamountsave, 1.25f);
  EXPECT_EQ(keys::ReadFloat(keys::fillamountsave), 1.25f);
  // Unlike fillamountsave, which keeps 1.25, this key is capped at 1.
  Prefs::SetFloat(keys::FillBar, 7.0f);
  EXPECT_EQ(keys::ReadFloat(keys::FillBar), 1.0f);

  EXPECT_EQ(keys::ReadLastClaim(kNow), std::nullopt);
  Prefs::SetString(keys::LastClaim, std::to_string(kNow - 60));
  EXPECT_EQ(keys::ReadLastClaim(kNow), kNow - 60);
  Prefs::SetString(keys::LastClaim, std::to_string(kNow + 3600));  // a clock set back a little
  EXPECT_EQ(keys::ReadLastClaim(kNow), kNow + 3600);
  // An hour ahead is accepted and 400 days ahead counts as no claim, so the tolerated clock error
  // lies between the two.
  Prefs::SetString(keys::LastClaim, std::to_string(kNow + 400 * 86400));
  EXPECT_EQ(keys::ReadLastClaim(kNow), std::nullopt);
  // This number does not fit in 64 bits, so it must read as no claim and not as a wrapped moment.
  Prefs::SetString(keys::LastClaim, "99999999999999999999999");
  EXPECT_EQ(keys::ReadLastClaim(kNow), std::nullopt);
  Prefs::Use(nullptr);
}

TEST(StoredValues, ArithmeticOnStoredValuesSaturates) {
  // The plain sum would pass INT_MAX by 190, and signed overflow is undefined in C++, so the limit
  // has to be applied without first computing that sum.
  EXPECT_EQ(keys::AddSaturated(INT_MAX - 10, 200), INT_MAX);
  EXPECT_EQ(keys::AddSaturated(INT_MIN + 1, -5), INT_MIN);
  EXPECT_EQ(keys::AddSaturated(40, 2), 42);
}

// The real scenes on a store where every key holds one hostile value.
class HostileStore : public test::GameStateTest, public testing::WithParamInterface<int> {
 protected:
  // The fixed seed and clock make runs repeatable. The values go in through Prefs directly,
  // because the raw store has to hold them uncorrected.
  void SetUp() override {
    GameStateTest::SetUp();
    Reset();
    Random::Seed(5);
    Audio::SetMixer(mixer_);
    Platform::SetClock([] { return kNow; });
    const int v = GetParam();
    for (const keys::KeyInfo& key : keys::FixedKeys) {
      if (key.type == keys::KeyType::Int) Prefs::SetInt(key.name, v);
      if (key.type == keys::KeyType::Float) Prefs::SetFloat(key.name, static_cast<float>(v));
    }
    // A claim ten years ahead and an owned-skin list of garbage.
    Prefs::SetString(keys::LastClaim, std::to_string(kNow + 10LL * 365 * 86400));
    Prefs::SetString(keys::CrossPromoShown, std::string(3000, '\n'));
  }
  void TearDown() override {
    world_.reset();
    Reset();
    Platform::SetClock({});
    GameStateTest::TearDown();
  }
  static void Reset() {
    test::ResetMenuInstances();
    GameManager::instance.Reset();
  }
  // Loads are forgotten once the scene is open, so loads_ holds only what the test itself
  // triggers. An ASSERT here returns from this helper alone, which is why callers wrap it in
  // ASSERT_NO_FATAL_FAILURE.
  void Open(std::string_view scene) {
    world_ = std::make_unique<World>();
    RegisterGameScenes(*world_);
    world_->SetSceneLoadObserver([this](const std::string& name) { loads_.push_back(name); });
    ASSERT_TRUE(world_->LoadSceneNow(scene));
    loads_.clear();
  }
  void Step(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) world_->Step(kFrame);
  }
  // Reads past the checks in keys, so a negative amount left in the store would show.
  int StoredCash() const { return Prefs::GetInt(keys::cash); }

  std::shared_ptr<HeadlessMixer> mixer_ = std::make_shared<HeadlessMixer>();
  std::unique_ptr<World> world_;
  std::vector<std::string> loads_;
};

TEST_P(HostileStore, TheMenuOffersTheDailyRewardAndCareerCanBePlayed) {
  ASSERT_NO_FATAL_FAILURE(Open(scene_names::MainMenu));
  Step(3);
  MenuMngerScpt* menu = world_->FindFirst<MenuMngerScpt>();
  ASSERT_NE(menu, nullptr);
  // No cash label shows a debt.
  for (const Ref<Text>& label : menu->CashTxt)
    if (label) {
      // Searching backwards from position 0 can match only the first character, so a dash further
      // along the label is allowed.
      EXPECT_NE(label->text.rfind('-', 0), 0u) << label->text;
    }
  // A day out of range and a claim from the future do not lock the ladder.
  ASSERT_TRUE(DailyReward::i);
  EXPECT_TRUE(DailyReward::i->isRewardAvailable);
  // Taken through the checked read, so a stored -5 counts as 0 and the claim has to leave at least
  // that much.
  const int before = keys::ReadInt(keys::cash);
  DailyReward::i->ClaimReward();
  EXPECT_GE(StoredCash(), before);
  EXPECT_GE(StoredCash(), 0);
  // Career level 0 is always playable.
  menu->CheckLevelLocking();
  Prefs::SetInt(keys::CurrentMode, 2);
  menu->LevelSelected(0);
  Step(4);
  EXPECT_NE(std::find(loads_.begin(), loads_.end(), scene_names::CareerAndQuestMode), loads_.end());
}

TEST_P(HostileStore, PlayAndTheCompleteScreenNeverOverflowOrLosePay) {
  for (int mode : {0, 2}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    Prefs::SetInt(keys::CurrentMode, mode);
    ASSERT_NO_FATAL_FAILURE(Open(scene_names::CareerAndQuestMode));
    Step(3);
    ASSERT_TRUE(GameManager::instance);
    GameManager::instance->AddLevelProgress(200);
    Step(0.5);
    // These are raw reads: with -5 in the store they pass only if play has written corrected
    // figures back.
    EXPECT_GE(Prefs::GetInt(keys::CurrentLevlTxt), 0);
    EXPECT_GE(Prefs::GetInt(keys::TargetLevlTxt), 0);
    world_.reset();
    GameManager::instance.Reset();
  }
  for (int mode : {1, 2}) {
    SCOPED_TRACE("complete, mode " + std::to_string(mode));
    Prefs::SetInt(keys::CurrentMode, mode);
    // Read before the scene opens, because the pay is added while it runs. In mode 1, a balance of
    // INT_MAX - 100 must become INT_MAX, and a stored -5, read as 0, must become 500.
    const int before = keys::ReadInt(keys::cash);
    ASSERT_NO_FATAL_FAILURE(Open(scene_names::LvlCompScene));
    Step(0.1);
    // The base pay arrived, held at the limit rather than wrapped.
    EXPECT_EQ(StoredCash(), keys::AddSaturated(before, mode == 1 ? 500 : 1000));
    LvlComp* screen = world_->FindFirst<LvlComp>();
    ASSERT_NE(screen, nullptr);
    screen->NextLevlLoad();
    Step(0.1);
    ASSERT_FALSE(loads_.empty()) << "NEXT did nothing";
    // Each mode keeps its selected level under its own key, and NEXT must leave that key in range
    // even if it held INT_MAX.
    const int selected =
        Prefs::GetInt(mode == 1 ? keys::DestructionLevelSelct : keys::CareerLevelSelct);
    EXPECT_GE(selected, 0);
    EXPECT_LE(selected, mode == 1 ? keys::DestructionLevelMax : keys::CareerLevelMax);
    world_.reset();
  }
}

// INT_MAX - 100 has room for less than the 200 progress or the 500 pay, so a sum crosses the limit
// midway, while INT_MAX already starts there.
INSTANTIATE_TEST_SUITE_P(Values, HostileStore,
                         testing::Values(-5, 0, INT_MIN, INT_MAX, INT_MAX - 100, 1000),
                         [](const auto& info) {
                           const int v = info.param;
                           // Test names may not contain a minus sign, so -5 becomes Minus5.
                           // INT_MIN is handled first because negating it would overflow.
                           return v == INT_MIN        ? std::string("IntMin")
                                  : v == INT_MAX      ? std::string("IntMax")
                                  : v == INT_MAX - 100 ? std::string("NearIntMax")
                                  : v < 0             ? "Minus" + std::to_string(-v)
                                                      : std::to_string(v);
                         });

}  // namespace
}  // namespace dc
