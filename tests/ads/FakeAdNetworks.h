// Scripted stand-ins for the two ad networks: they record what the manager asks and let a test
// answer each request by hand, as the network would on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/ads/AdNetwork.h"

namespace dc::test {

/// What the fake knows of one ad the manager created; outlives the ad itself.
template <class Ad>
struct AdRecord {
  std::string unit;
  Ad* ad = nullptr;  ///< null once the manager's object is gone
  // Stays true once set; nothing here clears it, so it tells that a load was asked at some time,
  // not that one is pending.
  bool loadAsked = false;
  bool loaded = false;
  // Set by Destroy(), which leaves the object itself alive; `ad` becomes null only when the owner
  // deletes it.
  bool destroyed = false;
  bool hidden = false;
  int shows = 0;
  ads::AdSize size;
  ads::AdPosition position = ads::AdPosition::Top;
};

// The manager owns the ad and the test keeps the record. Both sides share the record, so a test
// can still read the outcome after the manager has dropped the ad.
template <class Base>
class FakeAd : public Base {
 public:
  // Goes through rec_ because rec is empty after the move.
  explicit FakeAd(std::shared_ptr<AdRecord<Base>> rec) : rec_(std::move(rec)) { rec_->ad = this; }
  ~FakeAd() override { rec_->ad = nullptr; }
  void LoadAd(const ads::AdRequest&) override { rec_->loadAsked = true; }
  // A destroyed ad reports not loaded even though the record's own `loaded` flag is left as it
  // was.
  bool IsLoaded() const override { return rec_->loaded && !rec_->destroyed; }
  void Show() override {
    ++rec_->shows;
    // A load is good for one showing: after this IsLoaded() is false until the test finishes
    // another load.
    rec_->loaded = false;
  }
  void Destroy() override { rec_->destroyed = true; }

 private:
  std::shared_ptr<AdRecord<Base>> rec_;
};

// Separate from FakeAd because a banner is shown and hidden repeatedly instead of being used up,
// so `shows` stays 0 and `hidden` carries its state.
class FakeBanner : public ads::BannerView {
 public:
  explicit FakeBanner(std::shared_ptr<AdRecord<ads::BannerView>> rec) : rec_(std::move(rec)) {
    rec_->ad = this;
  }
  ~FakeBanner() override { rec_->ad = nullptr; }
  void LoadAd(const ads::AdRequest&) override { rec_->loadAsked = true; }
  void Show() override { rec_->hidden = false; }
  void Hide() override { rec_->hidden = true; }
  void Destroy() override { rec_->destroyed = true; }

 private:
  std::shared_ptr<AdRecord<ads::BannerView>> rec_;
};

// Has no LoadAd: an app-open ad is created only when its load succeeds, in AnswerAppOpen.
class FakeAppOpen : public ads::AppOpenAd {
 public:
  explicit FakeAppOpen(std::shared_ptr<AdRecord<ads::AppOpenAd>> rec) : rec_(std::move(rec)) {
    rec_->ad = this;
  }
  ~FakeAppOpen() override { rec_->ad = nullptr; }
  void Show() override { ++rec_->shows; }
  void Destroy() override { rec_->destroyed = true; }

 private:
  std::shared_ptr<AdRecord<ads::AppOpenAd>> rec_;
};

using InterstitialRec = AdRecord<ads::InterstitialAd>;
using RewardedRec = AdRecord<ads::RewardedAd>;
using BannerRec = AdRecord<ads::BannerView>;
using AppOpenRec = AdRecord<ads::AppOpenAd>;

/// The primary network, answered by the test.
class FakePrimary : public ads::PrimaryAdNetwork {
 public:
  // Kept and not called, so the network counts as unstarted until the test calls it with adapter
  // states of its choice.
  std::function<void(const ads::InitializationStatus&)> initDone;
  // In order of creation and never trimmed, so an index stays valid and the size counts every
  // request so far.
  std::vector<std::shared_ptr<InterstitialRec>> interstitials;
  std::vector<std::shared_ptr<RewardedRec>> rewardeds;
  std::vector<std::shared_ptr<BannerRec>> banners;
  struct AppOpenLoad {
    std::string unit;
    ads::AppOpenLoadCallback callback;
  };
  // Answered entries stay here too, which lets a test count all the loads asked for.
  std::vector<AppOpenLoad> appOpenLoads;
  std::vector<std::shared_ptr<AppOpenRec>> appOpens;

  void Initialize(std::function<void(const ads::InitializationStatus&)> onComplete) override {
    initDone = std::move(onComplete);
  }
  ads::AdRequest BuildEmptyRequest() const override { return {}; }
  std::unique_ptr<ads::BannerView> CreateBannerView(std::string unitId, ads::AdSize size,
                                                    ads::AdPosition position) override {
    // The record goes into the list before the view is returned, so the test can find it as soon
    // as the manager has asked.
    auto rec = std::make_shared<BannerRec>();
    rec->unit = unitId;
    rec->size = size;
    rec->position = position;
    banners.push_back(rec);
    return std::make_unique<FakeBanner>(rec);
  }
  // The two sizes differ in width, 320 against 1280, so a test can tell which one the manager
  // chose.
  ads::AdSize StandardBannerSize() const override { return {320, 50, false}; }
  ads::AdSize AdaptiveBannerSizeFullWidth(ScreenOrientation) const override {
    return {1280, 60, true};
  }
  std::unique_ptr<ads::InterstitialAd> CreateInterstitial(std::string unitId) override {
    auto rec = std::make_shared<InterstitialRec>();
    rec->unit = unitId;
    interstitials.push_back(rec);
    return std::make_unique<FakeAd<ads::InterstitialAd>>(rec);
  }
  std::unique_ptr<ads::RewardedAd> CreateRewarded(std::string unitId) override {
    auto rec = std::make_shared<RewardedRec>();
    rec->unit = unitId;
    rewardeds.push_back(rec);
    return std::make_unique<FakeAd<ads::RewardedAd>>(rec);
  }
  void LoadAppOpenAd(std::string unitId, ScreenOrientation, const ads::AdRequest&,
                     ads::AppOpenLoadCallback callback) override {
    appOpenLoads.push_back({std::move(unitId), std::move(callback)});
  }

  /// Answers app-open load `i` with an ad (ok) or an error.
  void AnswerAppOpen(size_t i, bool ok) {
    // Copied, because the callback may ask for another load at once. That push_back can reallocate
    // the vector and would destroy the function while it runs.
    auto cb = appOpenLoads.at(i).callback;
    if (ok) {
      auto rec = std::make_shared<AppOpenRec>();
      rec->unit = appOpenLoads[i].unit;
      // Listed before the callback runs, so the record is already reachable if the manager acts on
      // the ad inside it.
      appOpens.push_back(rec);
      cb(std::make_unique<FakeAppOpen>(rec), nullptr);
    } else {
      // A local, so the pointer handed over is good only during the callback.
      const ads::AdError error{3, "no fill"};
      cb(nullptr, &error);
    }
  }
  /// Number of interstitials created for `unit`.
  int InterstitialsFor(const std::string& unit) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (auto& r : interstitials) n += r->unit == unit;
    return n;
  }
  int BannersFor(const std::string& unit) const {
    int n = 0;
    for (auto& r : banners) n += r->unit == unit;
    return n;
  }
};

/// Finishes a load the manager asked for, as the network's answer.
template <class Rec>
void FinishLoad(Rec& rec, bool ok) {
  // Set before the callback, so a manager that asks IsLoaded() inside onLoaded already gets the
  // new answer.
  rec.loaded = ok;
  // With the ad gone there is nobody to tell; only the record changes.
  if (!rec.ad) return;
  if (ok) {
    if (rec.ad->onLoaded) rec.ad->onLoaded();
  } else if (rec.ad->onFailedToLoad) {
    rec.ad->onFailedToLoad({3, "no fill"});
  }
}

/// The secondary network, answered by the test.
class FakeSecondary : public ads::SecondaryAdNetwork {
 public:
  // Weak, so the fake does not keep the manager's listener alive. The latest call to Initialize,
  // Load or Show replaces it.
  std::weak_ptr<ads::SecondaryAdListener> listener;
  std::string gameId;
  // Starts true so that a test can see the manager pass false.
  bool testMode = true;
  std::vector<std::string> loads;
  std::vector<std::string> shows;

  void Initialize(std::string id, bool test,
                  std::weak_ptr<ads::SecondaryAdListener> l) override {
    gameId = std::move(id);
    testMode = test;
    listener = std::move(l);
  }
  void Load(std::string placementId, std::weak_ptr<ads::SecondaryAdListener> l) override {
    loads.push_back(std::move(placementId));
    listener = std::move(l);
  }
  void Show(std::string placementId, std::weak_ptr<ads::SecondaryAdListener> l) override {
    shows.push_back(std::move(placementId));
    listener = std::move(l);
  }
  // Needs an earlier Initialize, Load or Show whose listener still exists; the returned reference
  // does not keep it alive.
  ads::SecondaryAdListener& L() { return *listener.lock(); }
};

}  // namespace dc::test
