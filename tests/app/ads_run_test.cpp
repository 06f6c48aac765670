// Headless runs with the sandbox ads: the --ads setting decides what a rewarded offer pays,
// and the threaded networks still give the same trace for the same run.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "ads/AdsManager.h"
#include "app/runner/Options.h"
#include "app/runner/Runner.h"
#include "core/RewardReceiver.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/Prefs.h"
#include "scenes/AdsSetup.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

// Offers a rewarded ad 2 s in and stores what it was paid.
struct CashOffer : Component, RewardReceiver {
  // Registering on enable and unregistering on disable keeps the offer on the rewards list only
  // while it is enabled.
  void OnEnable() override { rewards::Register(*this, *this); }
  void OnDisable() override { rewards::Unregister(*this); }
  void Start() override { Invoke(&CashOffer::Offer, 2.0f); }
  void Offer() { AdsManager::instance->FetchAndCheckRewardedAd("WatchAd100"); }
  bool PaysReward(RewardKind kind) const override { return kind == RewardKind::WatchAd100; }
  void PayReward(RewardKind) override {
    // A count rather than a flag: the first payment writes 0 + 1 = 1, the "paid=1" the trace is
    // searched for, and a second one would write 2.
    Prefs::SetInt("paid", Prefs::GetInt("paid") + 1);
    Prefs::Save();
  }
};

void AdScenes(World& w) {
  w.RegisterScene("offer", [](World& world) {
    AddAdsManager(world);
    world.CreateObject("offer")->AddComponent<CashOffer>();
  });
}

std::string RunWithAds(const std::string& mode, const std::filesystem::path& dir) {
  std::filesystem::remove_all(dir);
  // The manager instance is static and outlives a run, so it is cleared before and after;
  // otherwise one run could start with the manager of the run before.
  AdsManager::instance.Reset();
  RunOptions o;
  // The offer comes at 2 s, which leaves 10 s for the ad to be fetched, shown and ended.
  o.seconds = 12;
  o.trace = true;
  o.ads = mode;
  o.dataDir = dir.string();
  std::ostringstream trace, messages;
  EXPECT_EQ(RunHeadless(o, trace, messages, AdScenes), 0) << messages.str();
  AdsManager::instance.Reset();
  return trace.str();
}

TEST(AdsRun, TheAdsSettingDecidesWhatARewardedOfferPays) {
  test::TempFolder base;
  const std::string fill = RunWithAds("fill", base / "fill");
  EXPECT_NE(fill.find("ads banner banner-top-1 loaded"), std::string::npos) << fill;
  EXPECT_NE(fill.find("ads showing secondary rewarded Rewarded_Android"), std::string::npos);
  EXPECT_NE(fill.find("ads ended secondary rewarded Rewarded_Android, watched"),
            std::string::npos);
  EXPECT_NE(fill.find("store set paid=1"), std::string::npos);
  // The full-screen view pauses the game and holds its clock; it resumes when the view ends.
  const auto paused = fill.find("application paused for a full-screen ad");
  const auto resumed = fill.find("application resumed");
  ASSERT_NE(paused, std::string::npos) << fill;
  ASSERT_NE(resumed, std::string::npos) << fill;
  EXPECT_LT(fill.find("ads showing secondary rewarded"), resumed);
  // Steps back from a position to the '[' that opens its line and reads the clock after the frame
  // number. In "[000000     0.000]" the nine characters from offset 8 are "    0.000", and stod
  // skips the blanks. A change to the trace prefix has to be followed here.
  auto gameTimeAt = [&](std::size_t at) {
    const auto line = fill.rfind('[', at);
    return std::stod(fill.substr(line + 8, 9));
  };
  EXPECT_EQ(gameTimeAt(paused), gameTimeAt(resumed));
  EXPECT_EQ(fill, RunWithAds("fill", base / "again")) << "threaded answers, one trace";

  const std::string skip = RunWithAds("skip", base / "skip");
  EXPECT_NE(skip.find("ads ended secondary rewarded Rewarded_Android, skipped"),
            std::string::npos);
  // The ad was shown and ended, but a skipped view must leave no payment write at all, so the
  // search omits the value.
  EXPECT_EQ(skip.find("store set paid"), std::string::npos);

  const std::string nofill = RunWithAds("nofill", base / "nofill");
  // The short search text matches a showing line of any ad kind.
  EXPECT_EQ(nofill.find("ads showing"), std::string::npos);
  EXPECT_EQ(nofill.find("store set paid"), std::string::npos);
}

TEST(AdsRun, AnUnknownAdsSettingIsACommandLineError) {
  const char* argv[] = {"deltacroc", "--ads", "always"};
  std::string message;
  int code = 0;
  // The code starts at 0, so the 64 below can only have come from this refused call.
  EXPECT_FALSE(ParseOptions(3, argv, message, code));
  EXPECT_EQ(code, 64);
  const char* ok[] = {"deltacroc", "--ads", "flaky"};
  auto o = ParseOptions(3, ok, message, code);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->ads, "flaky");
}

}  // namespace
}  // namespace dc
