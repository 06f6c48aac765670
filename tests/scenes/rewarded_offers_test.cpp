// Each rewarded offer of the game's scenes (play, results, menu and Destruction), pressed through
// its button against the sandbox networks: a watched ad pays, a skipped one or no ad pays nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ads/AdsManager.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/render/Material.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/ads/SandboxAds.h"
#include "core/Tags.h"
#include "creatures/materialChangerscpt.h"
#include "destruction/DestructionGameMnger.h"
#include "destruction/LvlComp.h"
#include "menu/menu_fixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "play/PlayerController.h"
#include "scenes/scene_play_fixture.h"

namespace dc {
namespace {

// Installs sandbox ad networks, brings a scene to the point where it offers a reward, taps the
// button, then reads saved progress or scene objects to see whether the reward came. Four
// parameterized suites do this for the play scene, the results screen, the menu and Destruction.
// Before each frame the networks are given the world's real time, and the frames after the tap are
// watched for the no-ad picture. AdsManager::instance, AdNetworks and the main-thread queue
// outlive a single test, so each fixture resets them, directly or through Sandbox, both before and
// after it runs.
constexpr int kQuest = 0, kCareer = 2;

enum class Offer { Fire, Health, Skin };

struct OfferCase {
  Offer offer;
  ads::SandboxMode mode;
  bool pays;
};

// Runs on the real play scene through ScenePlay, whose Run and RunUntil call BeforeFrame ahead of
// each step. That hook is the one place where the networks' clock moves, so frames stepped any
// other way would leave an ad standing still.
class RewardedOffers : public test::ScenePlay, public testing::WithParamInterface<OfferCase> {
 protected:
  void SetUp() override {
    ScenePlay::SetUp();
    // Queue and manager are cleared before the new networks go in, so that nothing left by an
    // earlier test can act on this one. The networks must be in place before Load builds a scene.
    MainThreadQueue::Drain();
    AdsManager::instance.Reset();
    sandbox_ = std::make_unique<ads::SandboxAds>(ads::SandboxSettings::ForMode(GetParam().mode));
    ads::AdNetworks::Use(sandbox_->Primary(), sandbox_->Secondary());
  }
  void TearDown() override {
    // The base destroys the world first, while the networks still exist. AdNetworks is then
    // cleared before sandbox_ is freed, so that it does not keep networks whose owner is gone, and
    // the last drain empties the queue of anything the ad left behind.
    ScenePlay::TearDown();
    AdsManager::instance.Reset();
    ads::AdNetworks::Use(nullptr, nullptr);
    sandbox_.reset();
    MainThreadQueue::Drain();
  }
  void BeforeFrame() override { sandbox_->Advance(world().GetTime().realTime); }

  // Looks for the manager's no-ad texture among the overlays drawn in the latest frame. It
  // dereferences AdsManager::instance, so the manager must exist before the call.
  bool NoAdPictureShown() {
    const auto& picture = AdsManager::instance->NoAdAvailable;
    for (const OverlayDraw& d : world().GetSystem<UiSystem>().OverlayDraws())
      if (d.texture == picture) return true;
    return false;
  }

  std::unique_ptr<ads::SandboxAds> sandbox_;
};

TEST_P(RewardedOffers, PayOnlyForAWatchedAd) {
  const OfferCase c = GetParam();
  Object* lock = nullptr;
  DamageReceiver* health = nullptr;
  Object* pad = nullptr;
  switch (c.offer) {
    case Offer::Fire:
      Load(kCareer, 0);
      PlayLevel();
      // The count is set by hand and the check run directly, instead of breathing fire until the
      // limit. The lock is the second child of the fire button, and it must be showing before the
      // tap or the final check would prove nothing.
      gm->tempCount = 2;
      gm->fireLimitCheck();
      lock = gm->FireBttn->GameObject().Child(1);
      ASSERT_TRUE(lock->ActiveSelf());
      Tap(*lock);
      break;
    case Offer::Health:
      Load(kCareer, 0);
      PlayLevel();
      health = Croc()->GetComponent<DamageReceiver>();
      // 30% of full health lies far below the 0.99 that counts as paid, so a refill cannot be
      // mistaken for the starting state.
      health->SetHealth(health->Health().Max() * 0.3f);
      Tap(*world().FindByName("HealthRefill"));
      break;
    case Offer::Skin:
      Load(kQuest);
      Run(3);
      pad = world().FindWithTag(tags::skinchanger);
      ASSERT_NE(pad, nullptr);
      // Standing on the pad is what brings up the reward button; it gets 0.5 s, or 30 frames, to
      // appear.
      Croc()->SetPosition(pad->Position());
      ASSERT_TRUE(RunUntil([&] { return gm->RewardBttn->ActiveSelf(); }, 0.5));
      Tap(*gm->RewardBttn);
      break;
  }
  ASSERT_TRUE(AdsManager::instance);
  // Latched over the whole wait, because the picture may be gone again by the last frame.
  bool sawNoAd = false;
  // The predicate serves as a per-frame hook: it returns false each time, so the run lasts the
  // full 7.5 s (450 frames) unless a scene load ends it. The result of RunUntil therefore carries
  // no meaning here.
  RunUntil(
      [&] {
        sawNoAd |= NoAdPictureShown();
        return false;
      },
      7.5);
  bool paid = false;
  switch (c.offer) {
    case Offer::Fire:
      // The lock must be gone and the saved count back at zero; either one alone is not a payment.
      paid = !lock->ActiveSelf() && Prefs::GetInt(keys::fireCount) == 0;
      break;
    case Offer::Health:
      paid = health->Health().Normalized() > 0.99f;
      break;
    case Offer::Skin:
      // The skin counts as given when the body material carries the texture held by the pad the
      // crocodile stood on.
      paid = gm->BodyMatt->mainTexture == pad->GetComponent<materialChangerscpt>()->Bodytexture;
      break;
  }
  EXPECT_EQ(paid, c.pays);
  // Checked in both directions: a skipped or watched ad must not bring up the picture, and a
  // missing ad must.
  EXPECT_EQ(sawNoAd, c.mode == ads::SandboxMode::NoFill);
}

// Builds the test's name suffix from two tables indexed by enum value, so their order must follow
// Offer and SandboxMode. Fire with Skip reads offers[0] and modes[4] and gives "FireSkip". Slow
// and Flaky have no case below but hold their places in the table.
std::string CaseName(const testing::TestParamInfo<OfferCase>& info) {
  const char* offers[] = {"Fire", "Health", "Skin"};
  const char* modes[] = {"Fill", "NoFill", "Slow", "Flaky", "Skip"};
  return std::string(offers[static_cast<int>(info.param.offer)]) +
         modes[static_cast<int>(info.param.mode)];
}

INSTANTIATE_TEST_SUITE_P(
    CareerAndQuest, RewardedOffers,
    testing::Values(OfferCase{Offer::Fire, ads::SandboxMode::Fill, true},
                    OfferCase{Offer::Fire, ads::SandboxMode::Skip, false},
                    OfferCase{Offer::Fire, ads::SandboxMode::NoFill, false},
                    OfferCase{Offer::Health, ads::SandboxMode::Fill, true},
                    OfferCase{Offer::Health, ads::SandboxMode::Skip, false},
                    OfferCase{Offer::Health, ads::SandboxMode::NoFill, false},
                    OfferCase{Offer::Skin, ads::SandboxMode::Fill, true},
                    OfferCase{Offer::Skin, ads::SandboxMode::Skip, false},
                    OfferCase{Offer::Skin, ads::SandboxMode::NoFill, false}),
    CaseName);

}  // namespace
}  // namespace dc

namespace dc {
namespace {

// The level-complete screen's bonus offer (Career cash by the meter, Destruction skin) pressed
// through its button against the sandbox networks.
struct BonusCase {
  int mode;  // "CurrentMode": 2 Career, 1 Destruction
  ads::SandboxMode ads;
  bool pays;
};

// Builds its own World, since ScenePlay::Load goes straight to the play scene and this suite needs
// the results screen.
class LevelCompleteOffer : public test::GameStateTest,
                           public testing::WithParamInterface<BonusCase> {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    MainThreadQueue::Drain();
    AdsManager::instance.Reset();
    sandbox_ = std::make_unique<ads::SandboxAds>(ads::SandboxSettings::ForMode(GetParam().ads));
    ads::AdNetworks::Use(sandbox_->Primary(), sandbox_->Secondary());
    world_ = std::make_unique<World>();
    RegisterGameScenes(*world_);
    // The menu and the two play scenes get empty builders, so leaving the results screen does not
    // build a full level.
    for (std::string_view s :
         {scene_names::MainMenu, scene_names::CareerAndQuestMode, scene_names::DestructionMode})
      world_->RegisterScene(std::string(s), [](World&) {});
  }
  void TearDown() override {
    // The world goes before the manager and networks its objects may use, and the networks are
    // unhooked before their owner is freed.
    world_.reset();
    AdsManager::instance.Reset();
    ads::AdNetworks::Use(nullptr, nullptr);
    sandbox_.reset();
    MainThreadQueue::Drain();
    GameStateTest::TearDown();
  }
  void Run(double seconds) {
    // The 1e-9 margin absorbs rounding in the summed frame times, so that Run(5) makes 300 steps
    // and not 301.
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
      sandbox_->Advance(world_->GetTime().realTime);
      world_->Step(1.0 / 60);
      for (const OverlayDraw& d : world_->GetSystem<UiSystem>().OverlayDraws())
        sawNoAd |= d.texture == AdsManager::instance->NoAdAvailable;
    }
  }

  std::unique_ptr<ads::SandboxAds> sandbox_;
  std::unique_ptr<World> world_;
  bool sawNoAd = false;
};

TEST_P(LevelCompleteOffer, PaysItsBonusOnlyForAWatchedAd) {
  const BonusCase c = GetParam();
  // Both values are saved before the load, because the screen picks its offer on entry.
  Prefs::SetInt(keys::CurrentMode, c.mode);
  // A Destruction skin is offered once the bar was full on entry.
  Prefs::SetFloat(keys::fillamountsave, 1.0f);
  ASSERT_TRUE(world_->LoadSceneNow(scene_names::LvlCompScene));
  Run(5);  // past the screen's interstitial
  LvlComp* comp = world_->FindFirst<LvlComp>();
  ASSERT_NE(comp, nullptr);
  ASSERT_TRUE(AdsManager::instance);
  world_->GetSystem<UiSystem>().TapCentre(*comp->RewardedButtn);
  Run(7.5);
  const std::string expected =
      c.mode == 1 ? "YOU'VE UNLOCKED A NEW CROCODILE." : "YOU'VE EARNED";
  // rfind with position 0 can match only at the very start, so this is a prefix test: whatever
  // follows "YOU'VE EARNED" does not matter.
  const bool paid = comp->MsgTxt->text.rfind(expected, 0) == 0;
  EXPECT_EQ(paid, c.pays) << comp->MsgTxt->text;
  EXPECT_EQ(sawNoAd, c.ads == ads::SandboxMode::NoFill);
}

std::string BonusName(const testing::TestParamInfo<BonusCase>& info) {
  const char* modes[] = {"Fill", "NoFill", "Slow", "Flaky", "Skip"};
  return std::string(info.param.mode == 1 ? "Destruction" : "Career") +
         modes[static_cast<int>(info.param.ads)];
}

INSTANTIATE_TEST_SUITE_P(
    Results, LevelCompleteOffer,
    testing::Values(BonusCase{2, ads::SandboxMode::Fill, true},
                    BonusCase{2, ads::SandboxMode::Skip, false},
                    BonusCase{2, ads::SandboxMode::NoFill, false},
                    BonusCase{1, ads::SandboxMode::Fill, true},
                    BonusCase{1, ads::SandboxMode::Skip, false},
                    BonusCase{1, ads::SandboxMode::NoFill, false}),
    BonusName);

}  // namespace
}  // namespace dc

namespace dc {
namespace {

// The sandbox networks in place for one test, and the no-ad picture watched frame by frame.
class Sandbox {
 public:
  // Does the same set-up as the fixtures above, tied to an object's lifetime. Create it before the
  // scene loads and destroy it after the world.
  explicit Sandbox(ads::SandboxMode mode) {
    MainThreadQueue::Drain();
    AdsManager::instance.Reset();
    net_ = std::make_unique<ads::SandboxAds>(ads::SandboxSettings::ForMode(mode));
    ads::AdNetworks::Use(net_->Primary(), net_->Secondary());
  }
  ~Sandbox() {
    AdsManager::instance.Reset();
    ads::AdNetworks::Use(nullptr, nullptr);
    net_.reset();
    MainThreadQueue::Drain();
  }
  /// One frame of `world`, the networks' clock advanced first.
  void Step(World& world) {
    net_->Advance(world.GetTime().realTime);
    world.Step(1.0 / 60);
    // The manager may not exist in the first frames, so they are stepped without looking for the
    // picture.
    if (AdsManager::instance)
      for (const OverlayDraw& d : world.GetSystem<UiSystem>().OverlayDraws())
        sawNoAd |= d.texture == AdsManager::instance->NoAdAvailable;
  }
  // Never cleared, so it covers each frame stepped through this object, including those before the
  // offer is tapped.
  bool sawNoAd = false;

 private:
  std::unique_ptr<ads::SandboxAds> net_;
};

// The table must keep SandboxMode's order, and a mode added to the enum needs an entry here, as
// the index is not checked.
const char* ModeName(ads::SandboxMode m) {
  const char* modes[] = {"Fill", "NoFill", "Slow", "Flaky", "Skip"};
  return modes[static_cast<int>(m)];
}

// The menu's offers: 100 free cash on the skin screen, the next locked level on the Career map
// (level 5 over a lock of 4) and a farther locked level played once (level 8).
enum class MenuOffer { Cash100, Unlock, PlayOnce };

struct MenuCase {
  MenuOffer offer;
  ads::SandboxMode ads;
  bool pays;
};

class MenuOffers : public test::MenuScene, public testing::WithParamInterface<MenuCase> {
 protected:
  void SetUp() override {
    MenuScene::SetUp();
    sandbox_ = std::make_unique<Sandbox>(GetParam().ads);
  }
  void TearDown() override {
    // The base is torn down first, so the networks are still in place while it cleans up.
    MenuScene::TearDown();
    sandbox_.reset();
  }
  /// Steps `seconds`; `each` is asked after every frame.
  void Run(double seconds, const std::function<void()>& each = {}) {
    // A recorded scene load ends the run early, and later calls then return at once. The frame
    // that caused the load still gets its call to `each`.
    for (double t = 0; t < seconds - 1e-9 && loads_.empty(); t += kFrame) {
      sandbox_->Step(world());
      if (each) each();
    }
  }
  std::unique_ptr<Sandbox> sandbox_;
};

TEST_P(MenuOffers, PayOnlyForAWatchedAd) {
  const MenuCase c = GetParam();
  // Saved before Open so that the menu starts from them. The lock of 4 makes level 5 the next one
  // and level 8 a far one.
  Prefs::SetInt(keys::CurrentMode, 2);
  Prefs::SetInt(keys::CareerLevelLocked, 4);
  Prefs::SetInt(keys::DestructionLevelLocked, 4);
  Prefs::SetInt(keys::cash, 50);
  Open();
  Run(2.7);
  ASSERT_TRUE(AdsManager::instance);
  // Main screen to skins, then to modes and the Career map, as a player walks it.
  Tap("PlayBttn");
  Run(3.7);
  if (c.offer == MenuOffer::Cash100) {
    Tap("FreeCashBttn");  // the free-cash panel, then its watch button
    Run(0.2);
    ASSERT_TRUE(Shown(menu->RewardedPanel));
    Tap("Watch");
  } else {
    Tap("SkinselctBttn");
    Run(3.7);
    Tap("CareerMode");
    Run(3.7);
    ASSERT_TRUE(Shown(menu->CareerLevelsGO));
    Object* level = Named(c.offer == MenuOffer::Unlock ? "Level5" : "Level8");
    ASSERT_NE(level, nullptr);
    if (c.offer == MenuOffer::Unlock) {
      Tap("Level5");
    } else {
      // The badge is looked up under Level8 itself, so a badge of the same name on another level
      // cannot be tapped by mistake.
      Object* badge = level->Find("PlayByAd");
      ASSERT_TRUE(badge && badge->ActiveInHierarchy()) << "a far level offers one play by ad";
      world().GetSystem<UiSystem>().TapCentre(*badge);
    }
  }
  // Game time of the first frame in which a level is selected, or -1 until then. It relies on the
  // saved selection starting at 0.
  double paidAt = -1;
  const std::string_view selectKey = keys::CareerLevelSelct;
  Run(15, [&] {
    if (paidAt < 0 && Prefs::GetInt(selectKey) != 0) paidAt = Now();
  });
  bool paid = false;
  switch (c.offer) {
    case MenuOffer::Cash100:
      // 50 saved plus 100 paid; a reward paid twice would give 250 and fail.
      paid = Prefs::GetInt(keys::cash) == 150;
      break;
    case MenuOffer::Unlock:
      paid = Prefs::GetInt(keys::CareerLevelLocked) == 5 && Prefs::GetInt(keys::CareerLevelSelct) == 5;
      break;
    case MenuOffer::PlayOnce:
      // Level 8 is selected for a single play while the lock stays at 4, which sets this offer
      // apart from Unlock.
      paid = Prefs::GetInt(keys::CareerLevelSelct) == 8 && Prefs::GetInt(keys::CenterLevelPlay) == 1 &&
             Prefs::GetInt(keys::CareerLevelLocked) == 4;
      break;
  }
  EXPECT_EQ(paid, c.pays) << "cash " << Prefs::GetInt(keys::cash) << ", level "
                          << Prefs::GetInt(keys::CareerLevelSelct);
  EXPECT_EQ(sandbox_->sawNoAd, c.ads == ads::SandboxMode::NoFill);
  if (c.offer == MenuOffer::Cash100) {
    EXPECT_TRUE(loads_.empty());
  } else if (c.pays) {
    // The menu's launch sequence: the level loads 3.5 s after the reward.
    Run(4);
    ASSERT_EQ(loads_.size(), 1u);
    EXPECT_EQ(loads_[0].name, "CareerAndQuestMode");
    // Both times are game time, and 0.05 s allows three frames of slack.
    EXPECT_NEAR(loads_[0].at - paidAt, 3.5, 0.05);
  } else {
    EXPECT_TRUE(loads_.empty()) << "no level launched without the reward";
    EXPECT_EQ(Prefs::GetInt(keys::CareerLevelLocked), 4);
  }
}

std::string MenuName(const testing::TestParamInfo<MenuCase>& info) {
  const char* offers[] = {"Cash100", "Unlock", "PlayOnce"};
  return std::string(offers[static_cast<int>(info.param.offer)]) + ModeName(info.param.ads);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, MenuOffers,
    testing::Values(MenuCase{MenuOffer::Cash100, ads::SandboxMode::Fill, true},
                    MenuCase{MenuOffer::Cash100, ads::SandboxMode::Skip, false},
                    MenuCase{MenuOffer::Cash100, ads::SandboxMode::NoFill, false},
                    MenuCase{MenuOffer::Unlock, ads::SandboxMode::Fill, true},
                    MenuCase{MenuOffer::Unlock, ads::SandboxMode::Skip, false},
                    MenuCase{MenuOffer::Unlock, ads::SandboxMode::NoFill, false},
                    MenuCase{MenuOffer::PlayOnce, ads::SandboxMode::Fill, true},
                    MenuCase{MenuOffer::PlayOnce, ads::SandboxMode::Skip, false},
                    MenuCase{MenuOffer::PlayOnce, ads::SandboxMode::NoFill, false}),
    MenuName);

// Destruction's fire refill and low-health offer, in the real "DestructionMode" scene.
struct DestructionCase {
  Offer offer;  // Fire or Health
  ads::SandboxMode ads;
  bool pays;
};

class DestructionOffers : public test::GameStateTest,
                          public testing::WithParamInterface<DestructionCase> {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    sandbox_ = std::make_unique<Sandbox>(GetParam().ads);
    world_ = std::make_unique<World>();
  }
  void TearDown() override {
    // The world is destroyed before the Sandbox, whose destructor resets the manager and unhooks
    // the networks.
    world_.reset();
    sandbox_.reset();
    GameStateTest::TearDown();
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) sandbox_->Step(*world_);
  }
  std::unique_ptr<Sandbox> sandbox_;
  std::unique_ptr<World> world_;
};

TEST_P(DestructionOffers, PayOnlyForAWatchedAd) {
  const DestructionCase c = GetParam();
  // Saved before the load: Destruction mode, its first level, and a player who has been here
  // before.
  Prefs::SetInt(keys::CurrentMode, 1);
  Prefs::SetInt(keys::DestructionLevelSelct, 0);
  Prefs::SetInt(keys::SecondTimeRun, 1);
  RegisterGameScenes(*world_);
  // Result scenes and menu are empty here, while DestructionMode is left out of the list so that
  // the real scene is built.
  for (std::string_view s : {scene_names::LvlCompScene, scene_names::LvlFailScene,
                             scene_names::MainMenu})
    world_->RegisterScene(std::string(s), [](World&) {});
  ASSERT_TRUE(world_->LoadSceneNow(scene_names::DestructionMode));
  Run(2.2);
  DestructionGameMnger* gm = DestructionGameMnger::instance.Get();
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(AdsManager::instance);
  UiSystem& ui = world_->GetSystem<UiSystem>();
  Object* lock = nullptr;
  DamageReceiver* health = nullptr;
  if (c.offer == Offer::Fire) {
    gm->tempCount = 2;
    gm->fireLimitCheck();
    lock = gm->FireBttn->GameObject().Child(1);
    ASSERT_TRUE(lock->ActiveSelf());
    ui.TapCentre(*lock);
  } else {
    health = gm->CurrentPlayer->GetComponent<DamageReceiver>();
    health->SetHealth(health->Health().Max() * 0.3f);
    // Twelve frames let the game notice the low health and bring up its offer before it is looked
    // up.
    Run(0.2);
    Object* offer = world_->FindByName("HealthRefill");
    ASSERT_NE(offer, nullptr);
    ui.TapCentre(*offer);
  }
  Run(7.5);
  // Each branch reads only the pointer its own offer has set; the other one is still null.
  const bool paid = c.offer == Offer::Fire
                        ? !lock->ActiveSelf() && Prefs::GetInt(keys::fireCount) == 0
                        : health->Health().Normalized() > 0.99f;
  EXPECT_EQ(paid, c.pays);
  EXPECT_EQ(sandbox_->sawNoAd, c.ads == ads::SandboxMode::NoFill);
}

std::string DestructionName(const testing::TestParamInfo<DestructionCase>& info) {
  return std::string(info.param.offer == Offer::Fire ? "Fire" : "Health") +
         ModeName(info.param.ads);
}

INSTANTIATE_TEST_SUITE_P(
    Destruction, DestructionOffers,
    testing::Values(DestructionCase{Offer::Fire, ads::SandboxMode::Fill, true},
                    DestructionCase{Offer::Fire, ads::SandboxMode::Skip, false},
                    DestructionCase{Offer::Fire, ads::SandboxMode::NoFill, false},
                    DestructionCase{Offer::Health, ads::SandboxMode::Fill, true},
                    DestructionCase{Offer::Health, ads::SandboxMode::Skip, false},
                    DestructionCase{Offer::Health, ads::SandboxMode::NoFill, false}),
    DestructionName);

}  // namespace
}  // namespace dc
