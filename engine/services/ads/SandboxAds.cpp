// Sandbox networks: decisions and timing on the network's own clock, every answer handed to the
// main thread through MainThreadQueue, and what is on screen kept for the window to draw.
#include "engine/services/ads/SandboxAds.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/input/Screen.h"
#include "engine/services/MainThreadQueue.h"

namespace dc::ads {

// Matching is exact and case-sensitive: "slow" gives Slow, while "Slow" or "slow " gives nullopt,
// which leaves the handling of an unknown value to the caller.
std::optional<SandboxMode> ParseSandboxMode(std::string_view text) {
  if (text == "fill") return SandboxMode::Fill;
  if (text == "nofill") return SandboxMode::NoFill;
  if (text == "slow") return SandboxMode::Slow;
  if (text == "flaky") return SandboxMode::Flaky;
  if (text == "skip") return SandboxMode::Skip;
  return std::nullopt;
}

// Each mode starts from the member defaults and changes only the fields it is about, so a new
// field keeps its default in every mode until a case sets it here.
SandboxSettings SandboxSettings::ForMode(SandboxMode mode) {
  SandboxSettings s;
  switch (mode) {
    case SandboxMode::Fill:
      break;
    case SandboxMode::NoFill:
      // With no format left in the set, LoadFills refuses every load, whatever its unit.
      s.fills.clear();
      break;
    case SandboxMode::Slow:
      // Slower than the game's 5 s rewarded wait, so a first offer finds nothing.
      s.initLatency = 3;
      s.loadLatency = 8;
      s.showLatency = 1;
      break;
    case SandboxMode::Flaky:
      // Loads 2, 4, 6 and shows 3, 6, 9 fail. The two are counted separately, so a load that fills
      // can still be followed by a show that fails.
      s.failEveryNthLoad = 2;
      s.failEveryNthShow = 3;
      break;
    case SandboxMode::Skip:
      // autoResolve stays on, so interstitial and app-open ads still close by themselves; only
      // rewarded views change, ending unearned after skipAfter.
      s.rewardedCompleted = false;
      break;
  }
  return s;
}

namespace {

using MainTask = std::function<void()>;

// The networks' decisions and their timeline of answers. Requests are decided when they are made,
// at the clock of the last Advance, exactly as a network thread that is caught up each frame
// would decide them; answers leave the timeline only in Advance.
struct Net {
  // A second copy of Impl::settings, equal to it from the constructor on. Jobs given to Send read
  // this one, while Present, Close and IsRewarded read Impl's; code that changes a setting during
  // a run has to change both.
  SandboxSettings settings;
  double now = 0;
  uint64_t loads = 0;
  uint64_t shows = 0;
  uint64_t seq = 0;
  // Keyed by due time, then by request number. The number keeps keys unique and lets answers due
  // at the same instant leave in the order they were asked for.
  std::map<std::pair<double, uint64_t>, MainTask> timeline;

  // Counts the load before looking at format or unit, so loads that could not fill anyway also
  // move the every-n-th count. With n = 2, a load of a no-fill unit followed by a banner load
  // makes the banner the second load, and it fails.
  bool LoadFills(AdFormat format, const std::string& unit) {
    ++loads;
    if (settings.failEveryNthLoad > 0 && loads % settings.failEveryNthLoad == 0) return false;
    return settings.fills.count(format) && !settings.noFillUnits.count(unit);
  }
  bool ShowWorks() {
    ++shows;
    return !(settings.failEveryNthShow > 0 && shows % settings.failEveryNthShow == 0);
  }
  // Puts `task` on the timeline `delay` seconds after the last Advance; a negative delay counts as
  // 0. Even a delay of 0 waits for the next RunDue, so no request is answered from inside its own
  // call. A load made at 10.0 with latency 0.5 is still held at 10.4 and posted by the Advance
  // that reaches 10.5.
  void At(double delay, MainTask task) {
    timeline.emplace(std::make_pair(now + (delay > 0 ? delay : 0), seq++), std::move(task));
  }
  // The map is sorted by due time, so only its first entry needs checking. After a long frame
  // several answers may be due, and they are posted in due order.
  void RunDue() {
    while (!timeline.empty() && timeline.begin()->first.first <= now) {
      MainThreadQueue::Post(std::move(timeline.begin()->second));
      timeline.erase(timeline.begin());
    }
  }
};

}  // namespace

// Main-thread state shared by the sandbox and its ad handles.
struct SandboxAds::Impl {
  // Owned jointly by SandboxAds, its networks and their ad handles. Timeline tasks hold it weakly
  // instead: the timeline lives inside Impl, so a strong reference there would form a cycle and
  // keep it alive.
  SandboxSettings settings;
  Net net;
  bool open = true;  // false once the sandbox is gone: requests are dropped
  double now = 0;

  // A banner is on screen only when loaded and not hidden. The flags are independent, so a banner
  // hidden before its load finishes stays off screen until Show.
  struct BannerEntry {
    SandboxBanner banner;
    bool loaded = false;
    bool hidden = false;
  };
  // Ids only grow and are not reused, so walking the map gives creation order, which
  // VisibleBanners relies on.
  std::map<uint64_t, BannerEntry> banners;
  uint64_t nextId = 1;
  std::set<std::string> secondaryLoaded;

  std::optional<SandboxFullScreen> fullScreen;
  // Identifies the ad now on screen. A scheduled end or a player's close carries the serial it was
  // meant for, and Resolve ignores it once another ad has taken over.
  uint64_t fullScreenSerial = 0;
  // Set by Present together with fullScreen and taken out by Resolve, so it runs at most once per
  // ad.
  std::function<void(bool earned)> closer;
  std::function<void(const std::string&)> observer;

  void Tell(const std::string& line) const {
    if (observer) observer(line);
  }
  static std::string Describe(const SandboxFullScreen& ad) {
    const char* kind = ad.kind == SandboxFullScreen::Kind::Interstitial ? "interstitial"
                       : ad.kind == SandboxFullScreen::Kind::Rewarded   ? "rewarded"
                                                                        : "app-open";
    return std::string(ad.secondary ? "secondary " : "primary ") + kind + " " + ad.unitId;
  }

  // Runs the job at once in the caller's stack, so requests are decided in the order they are
  // made. Once the sandbox is gone the job is dropped and the requester hears nothing.
  void Send(const std::function<void(Net&)>& job) {
    if (open) job(net);
  }

  // Ends the full-screen ad `serial` if it is still on screen.
  void Resolve(uint64_t serial, bool earned) {
    // An ad can have several ends queued, such as its automatic one and a player's close. The
    // first to arrive wins; later ones find no ad or a newer serial and do nothing.
    if (!fullScreen || fullScreenSerial != serial) return;
    const bool rewarded = fullScreen->kind == SandboxFullScreen::Kind::Rewarded;
    // Reported before the reset below, because Describe still needs the ad.
    Tell("ads ended " + Describe(*fullScreen) +
         (rewarded ? (earned ? ", watched" : ", skipped") : ""));
    fullScreen.reset();
    // The screen state is cleared and the callback moved out before it runs, so game code called
    // from it already sees no full-screen ad, and no closer is left behind to run twice.
    auto close = std::move(closer);
    closer = {};
    if (close) close(earned);
  }

  // Puts an ad on screen; `close` runs once when it ends. Schedules its own end when the
  // settings say views end by themselves.
  void Present(SandboxFullScreen ad, std::function<void(bool)> close,
               const std::weak_ptr<Impl>& self) {
    // A new ad replaces one still up (the replaced one ends unearned).
    if (fullScreen) Resolve(fullScreenSerial, false);
    // Impl::now is moved by the same Advance as the networks' clock, so the countdown shown to the
    // player and the end scheduled below agree: a rewarded ad shown at 20 with a countdown of 5 is
    // earned at 25.
    ad.shownAt = now;
    const bool rewarded = ad.kind == SandboxFullScreen::Kind::Rewarded;
    ad.countdown = rewarded ? settings.rewardedCountdown : 0;
    fullScreen = ad;
    Tell("ads showing " + Describe(ad));
    closer = std::move(close);
    const uint64_t serial = ++fullScreenSerial;
    // Stays negative when nothing ends the view by itself; the ad then waits for Close, Skip or a
    // replacement.
    double after = -1;
    bool earned = false;
    // Tested before autoResolve, so a skipping viewer leaves after skipAfter even when the player
    // is otherwise the one who closes ads.
    if (rewarded && !settings.rewardedCompleted) {
      after = settings.skipAfter;
    } else if (settings.autoResolve) {
      after = rewarded ? settings.rewardedCountdown : settings.autoCloseAfter;
      earned = rewarded;
    }
    if (after < 0) return;
    Send([self, serial, after, earned](Net& n) {
      n.At(after, [self, serial, earned] {
        if (auto impl = self.lock()) impl->Resolve(serial, earned);
      });
    });
  }
};

namespace {

using ImplPtr = std::shared_ptr<SandboxAds::Impl>;
using ImplWeak = std::weak_ptr<SandboxAds::Impl>;
using Token = std::shared_ptr<char>;
using TokenWeak = std::weak_ptr<char>;

AdError NoFill() { return {3, "sandbox: no fill"}; }
AdError ShowFailed() { return {4, "sandbox: the ad failed to show"}; }

class SandboxBannerView : public BannerView {
 public:
  // Registers the entry at once, though it stays invisible until a load succeeds. impl_ is
  // declared before id_ and so is initialised first, which the id lookup needs.
  SandboxBannerView(ImplPtr impl, std::string unit, AdSize size, AdPosition position)
      : impl_(std::move(impl)), id_(impl_->nextId++) {
    SandboxAds::Impl::BannerEntry e;
    e.banner = {std::move(unit), size, position};
    impl_->banners.emplace(id_, std::move(e));
  }
  ~SandboxBannerView() override { Destroy(); }
  void LoadAd(const AdRequest&) override {
    if (!token_) return;
    // A live token means the entry exists, since Destroy is the only place that erases it and it
    // resets the token first. The result is therefore used without a check.
    auto it = impl_->banners.find(id_);
    const std::string unit = it->second.banner.unitId;
    TokenWeak t = token_;
    ImplWeak w = impl_;
    // The raw pointer is used only after the token check in the answer. Destroy and the destructor
    // reset the token, so an answer to a banner that is gone stops before touching `self`.
    SandboxBannerView* self = this;
    const uint64_t id = id_;
    impl_->Send([t, w, self, id, unit](Net& n) {
      const bool ok = n.LoadFills(AdFormat::Banner, unit);
      n.At(n.settings.loadLatency, [t, w, self, id, ok] {
        auto impl = w.lock();
        if (t.expired() || !impl) return;
        auto entry = impl->banners.find(id);
        if (entry == impl->banners.end()) return;
        // A failed reload also clears the flag, so a banner that was showing goes off screen.
        entry->second.loaded = ok;
        impl->Tell("ads banner " + entry->second.banner.unitId + (ok ? " loaded" : " no fill"));
        if (ok) {
          if (self->onLoaded) self->onLoaded();
        } else if (self->onFailedToLoad) {
          self->onFailedToLoad(NoFill());
        }
      });
    });
  }
  void Show() override { Set(false); }
  void Hide() override { Set(true); }
  // The reset token also makes a second call do nothing, as when the owner calls Destroy and the
  // destructor follows.
  void Destroy() override {
    if (!token_) return;
    token_.reset();
    impl_->banners.erase(id_);
  }

 private:
  void Set(bool hidden) {
    auto it = impl_->banners.find(id_);
    if (token_ && it != impl_->banners.end()) it->second.hidden = hidden;
  }
  ImplPtr impl_;
  uint64_t id_;
  Token token_ = std::make_shared<char>();
};

// Shared load-and-show steps of the interstitial and the rewarded ad.
template <class Base, AdFormat kFormat>
class SandboxFullScreenAd : public Base {
 public:
  SandboxFullScreenAd(ImplPtr impl, std::string unit) : impl_(std::move(impl)), unit_(std::move(unit)) {}
  ~SandboxFullScreenAd() override { Destroy(); }
  void LoadAd(const AdRequest&) override {
    if (!token_) return;
    TokenWeak t = token_;
    // The event members come from the dependent base class, so they must be reached through a
    // pointer such as this one; a bare `onLoaded` would not be found in the template.
    auto* self = this;
    impl_->Send([t, self, unit = unit_](Net& n) {
      const bool ok = n.LoadFills(kFormat, unit);
      n.At(n.settings.loadLatency, [t, self, ok] {
        if (t.expired()) return;
        // Set before the event so that a handler can call Show straight from onLoaded.
        self->loaded_ = ok;
        if (ok) {
          if (self->onLoaded) self->onLoaded();
        } else if (self->onFailedToLoad) {
          self->onFailedToLoad(NoFill());
        }
      });
    });
  }
  bool IsLoaded() const override { return token_ && loaded_; }
  void Show() override {
    if (!IsLoaded()) return;
    // One load pays for one show. The flag drops at the request, so a second Show before the
    // answer does nothing, and a failed show needs a new load too.
    loaded_ = false;
    TokenWeak t = token_;
    ImplWeak w = impl_;
    auto* self = this;
    impl_->Send([t, w, self, unit = unit_](Net& n) {
      const bool ok = n.ShowWorks();
      n.At(n.settings.showLatency, [t, w, self, ok, unit] {
        auto impl = w.lock();
        if (t.expired() || !impl) return;
        // These formats report a failed show as an ad closed at once, unearned.
        if (!ok) {
          if (self->onClosed) self->onClosed();
          return;
        }
        SandboxFullScreen ad;
        ad.kind = kFormat == AdFormat::Rewarded ? SandboxFullScreen::Kind::Rewarded
                                                : SandboxFullScreen::Kind::Interstitial;
        ad.unitId = unit;
        impl->Present(
            ad,
            [t, self](bool earned) {
              if (t.expired()) return;
              self->Ended(earned);
            },
            w);
      });
    });
  }
  // Only silences the ad: pending answers and the close callback find the token expired. If it is
  // already on screen, it stays there until it is resolved.
  void Destroy() override { token_.reset(); }

 protected:
  virtual void Ended(bool earned) = 0;
  ImplPtr impl_;
  std::string unit_;
  Token token_ = std::make_shared<char>();
  bool loaded_ = false;
};

class SandboxInterstitial : public SandboxFullScreenAd<InterstitialAd, AdFormat::Interstitial> {
 public:
  using SandboxFullScreenAd::SandboxFullScreenAd;

 protected:
  void Ended(bool) override {
    if (onClosed) onClosed();
  }
};

class SandboxRewarded : public SandboxFullScreenAd<RewardedAd, AdFormat::Rewarded> {
 public:
  using SandboxFullScreenAd::SandboxFullScreenAd;

 protected:
  // Called from Resolve with the outcome of the view. A watched ad reports its reward first and
  // its closing second; a skipped or replaced one reports only the closing.
  void Ended(bool earned) override {
    // The earned event may drop this ad; only a live ad closes.
    TokenWeak alive = token_;
    if (earned && onUserEarnedReward) onUserEarnedReward({"sandbox reward", 1});
    if (!alive.expired() && onClosed) onClosed();
  }
};

class SandboxAppOpen : public AppOpenAd {
 public:
  SandboxAppOpen(ImplPtr impl, std::string unit) : impl_(std::move(impl)), unit_(std::move(unit)) {}
  ~SandboxAppOpen() override { Destroy(); }
  void Show() override {
    // The handle is created already loaded and works for a single show. shown_ is not reset when
    // presenting fails, so another try needs a new LoadAppOpenAd.
    if (!token_ || shown_) return;
    shown_ = true;
    TokenWeak t = token_;
    ImplWeak w = impl_;
    auto* self = this;
    impl_->Send([t, w, self, unit = unit_](Net& n) {
      const bool ok = n.ShowWorks();
      n.At(n.settings.showLatency, [t, w, self, ok, unit] {
        auto impl = w.lock();
        if (t.expired() || !impl) return;
        if (!ok) {
          if (self->onFailedToPresent) self->onFailedToPresent(ShowFailed());
          return;
        }
        SandboxFullScreen ad;
        ad.kind = SandboxFullScreen::Kind::AppOpen;
        ad.unitId = unit;
        impl->Present(
            ad,
            [t, self](bool) {
              if (t.expired()) return;
              if (self->onPaid) self->onPaid({1000, "USD"});
              // The token is checked again because the onPaid handler may have destroyed this ad.
              if (!t.expired() && self->onDismissed) self->onDismissed();
            },
            w);
        // Present may first end another ad, whose close handler can destroy this one, hence the
        // repeated check.
        if (!t.expired() && self->onPresented) self->onPresented();
      });
    });
  }
  void Destroy() override { token_.reset(); }

 private:
  ImplPtr impl_;
  std::string unit_;
  Token token_ = std::make_shared<char>();
  bool shown_ = false;
};

class SandboxPrimary : public PrimaryAdNetwork {
 public:
  explicit SandboxPrimary(ImplPtr impl) : impl_(std::move(impl)) {}
  void Initialize(std::function<void(const InitializationStatus&)> onComplete) override {
    // `mutable` lets the job move the callback on into the timeline task; a const capture would be
    // copied instead. The adapter list is copied when the request is made.
    impl_->Send([cb = std::move(onComplete)](Net& n) mutable {
      InitializationStatus status{n.settings.adapters};
      n.At(n.settings.initLatency, [cb = std::move(cb), status] {
        if (cb) cb(status);
      });
    });
  }
  AdRequest BuildEmptyRequest() const override { return {}; }
  std::unique_ptr<BannerView> CreateBannerView(std::string unitId, AdSize size,
                                               AdPosition position) override {
    return std::make_unique<SandboxBannerView>(impl_, std::move(unitId), size, position);
  }
  AdSize StandardBannerSize() const override { return {320, 50, false}; }
  AdSize AdaptiveBannerSizeFullWidth(ScreenOrientation orientation) const override {
    // The full screen width; a little taller when the screen stands upright.
    const int width = Screen::Width() > 0 ? Screen::Width() : 1280;
    return {width, orientation == ScreenOrientation::Portrait ? 60 : 50, true};
  }
  std::unique_ptr<InterstitialAd> CreateInterstitial(std::string unitId) override {
    return std::make_unique<SandboxInterstitial>(impl_, std::move(unitId));
  }
  std::unique_ptr<RewardedAd> CreateRewarded(std::string unitId) override {
    return std::make_unique<SandboxRewarded>(impl_, std::move(unitId));
  }
  void LoadAppOpenAd(std::string unitId, ScreenOrientation, const AdRequest&,
                     AppOpenLoadCallback callback) override {
    ImplWeak w = impl_;
    impl_->Send([w, unitId, cb = std::move(callback)](Net& n) mutable {
      const bool ok = n.LoadFills(AdFormat::AppOpen, unitId);
      n.At(n.settings.loadLatency, [w, unitId, ok, cb = std::move(cb)] {
        // The app-open handle needs a live Impl, so a load that filled but finds it gone is
        // answered with the no-fill error.
        auto impl = w.lock();
        if (!cb) return;
        if (ok && impl) {
          cb(std::make_unique<SandboxAppOpen>(impl, unitId), nullptr);
        } else {
          const AdError error = NoFill();
          cb(nullptr, &error);
        }
      });
    });
  }

 private:
  ImplPtr impl_;
};

class SandboxSecondary : public SecondaryAdNetwork {
 public:
  explicit SandboxSecondary(ImplPtr impl) : impl_(std::move(impl)) {}
  void Initialize(std::string, bool, std::weak_ptr<SecondaryAdListener> listener) override {
    impl_->Send([listener](Net& n) {
      const bool fails = n.settings.secondaryInitFails;
      n.At(n.settings.initLatency, [listener, fails] {
        auto l = listener.lock();
        if (!l) return;
        if (fails)
          l->OnInitializationFailed(1, "sandbox: the secondary network refused to start");
        else
          l->OnInitializationComplete();
      });
    });
  }
  void Load(std::string placementId, std::weak_ptr<SecondaryAdListener> listener) override {
    ImplWeak w = impl_;
    const AdFormat format = IsRewarded(placementId) ? AdFormat::Rewarded : AdFormat::Interstitial;
    impl_->Send([w, listener, placementId, format](Net& n) {
      const bool ok = n.LoadFills(format, placementId);
      n.At(n.settings.loadLatency, [w, listener, placementId, ok] {
        auto impl = w.lock();
        auto l = listener.lock();
        if (!impl || !l) return;
        if (ok) {
          // Recorded before the listener is told, so it can show the placement from inside the
          // event. Being a set, it holds a placement once: two loads in a row still allow one
          // show.
          impl->secondaryLoaded.insert(placementId);
          l->OnSecondaryAdLoaded(placementId);
        } else {
          const AdError e = NoFill();
          l->OnSecondaryFailedToLoad(placementId, e.code, e.message);
        }
      });
    });
  }
  void Show(std::string placementId, std::weak_ptr<SecondaryAdListener> listener) override {
    // Erasing both tests and uses up the load, at the moment of the request. A show without a load
    // is answered with a show failure after showLatency.
    const bool ready = impl_->secondaryLoaded.erase(placementId) > 0;
    const bool rewarded = IsRewarded(placementId);
    ImplWeak w = impl_;
    impl_->Send([w, listener, placementId, ready, rewarded](Net& n) {
      // The short circuit keeps shows of unloaded placements out of the every-n-th show count.
      const bool ok = ready && n.ShowWorks();
      n.At(n.settings.showLatency, [w, listener, placementId, ok, rewarded] {
        auto impl = w.lock();
        auto l = listener.lock();
        if (!impl || !l) return;
        if (!ok) {
          const AdError e = ShowFailed();
          l->OnSecondaryShowFailure(placementId, e.code, e.message);
          return;
        }
        SandboxFullScreen ad;
        ad.kind = rewarded ? SandboxFullScreen::Kind::Rewarded
                           : SandboxFullScreen::Kind::Interstitial;
        ad.secondary = true;
        ad.unitId = placementId;
        impl->Present(
            ad,
            [listener, placementId, rewarded](bool earned) {
              auto l2 = listener.lock();
              if (!l2) return;
              // `||` binds tighter than `?:`, so an interstitial reports Completed however it
              // ended, and a rewarded placement does so only when earned.
              l2->OnSecondaryShowComplete(placementId, !rewarded || earned
                                                           ? ShowCompletionState::Completed
                                                           : ShowCompletionState::Skipped);
            },
            w);
        l->OnSecondaryShowStart(placementId);
      });
    });
  }

 private:
  bool IsRewarded(const std::string& placement) const {
    return impl_->settings.rewardedPlacements.count(placement) > 0;
  }
  ImplPtr impl_;
};

// Not an owner; the sandbox clears it in its destructor if it is still the active one.
SandboxAds* g_active = nullptr;

}  // namespace

SandboxAds::SandboxAds(SandboxSettings settings) : impl_(std::make_shared<Impl>()) {
  // Copied here first, because the next line moves from the parameter.
  impl_->settings = settings;
  impl_->net.settings = std::move(settings);
}

SandboxAds::~SandboxAds() {
  if (g_active == this) g_active = nullptr;
  // Ad handles may outlive the sandbox: what they ask from now on, and every answer still
  // pending, is dropped.
  impl_->open = false;
  impl_->net.timeline.clear();
  impl_->fullScreen.reset();
  // Dropped without being called: an ad still on screen ends here with no close event.
  impl_->closer = {};
}

std::shared_ptr<PrimaryAdNetwork> SandboxAds::Primary() {
  // Every call makes a new network object over the same Impl, so load counts, banners and the
  // screen are shared between them.
  return std::make_shared<SandboxPrimary>(impl_);
}

std::shared_ptr<SecondaryAdNetwork> SandboxAds::Secondary() {
  return std::make_shared<SandboxSecondary>(impl_);
}

void SandboxAds::Advance(double now) {
  // The clock never runs backwards: after 15, a call with 12 leaves it at 15. Answers that are
  // already due are still posted.
  if (now > now_) now_ = now;
  impl_->now = now_;
  if (!impl_->open) return;
  impl_->net.now = now_;
  impl_->net.RunDue();
}

std::vector<SandboxBanner> SandboxAds::VisibleBanners() const {
  std::vector<SandboxBanner> out;
  for (const auto& [id, e] : impl_->banners)
    if (e.loaded && !e.hidden) out.push_back(e.banner);
  return out;
}

const SandboxFullScreen* SandboxAds::FullScreen() const {
  // Points into Impl and is valid only until the ad ends or is replaced, so fetch it again rather
  // than keeping it.
  return impl_->fullScreen ? &*impl_->fullScreen : nullptr;
}

double SandboxAds::RewardedSecondsLeft() const {
  const SandboxFullScreen* ad = FullScreen();
  if (!ad || ad->kind != SandboxFullScreen::Kind::Rewarded) return 0;
  // Shown at 20 with a countdown of 5, the ad has 2 seconds left at 23; at 26 the result would be
  // -1 and is reported as 0.
  const double left = ad->shownAt + ad->countdown - now_;
  return left > 0 ? left : 0;
}

void SandboxAds::Close() {
  if (!impl_->fullScreen) return;
  // Decided at the moment of closing, not when the answer runs: a close at 24.9 of an ad earned at
  // 25 stays unearned even if the next frame is past 25. The kind is tested because
  // RewardedSecondsLeft is also 0 for other ads.
  const bool earned = impl_->fullScreen->kind == SandboxFullScreen::Kind::Rewarded &&
                      RewardedSecondsLeft() <= 0 && impl_->settings.rewardedCompleted;
  const uint64_t serial = impl_->fullScreenSerial;
  ImplWeak w = impl_;
  impl_->Send([w, serial, earned](Net& n) {
    // Due at once but delivered by the next Advance, so the ad remains on screen until then and
    // the close event arrives in order with the networks' other answers.
    n.At(0, [w, serial, earned] {
      if (auto impl = w.lock()) impl->Resolve(serial, earned);
    });
  });
}

// Acts on whichever full-screen ad is up. For an interstitial or app-open ad the result matches
// Close, as their callbacks do not depend on `earned`.
void SandboxAds::Skip() {
  if (!impl_->fullScreen) return;
  const uint64_t serial = impl_->fullScreenSerial;
  ImplWeak w = impl_;
  impl_->Send([w, serial](Net& n) {
    n.At(0, [w, serial] {
      if (auto impl = w.lock()) impl->Resolve(serial, false);
    });
  });
}

void SandboxAds::SetObserver(std::function<void(const std::string&)> observer) {
  impl_->observer = std::move(observer);
}

SandboxAds* SandboxAds::Active() { return g_active; }
void SandboxAds::SetActive(SandboxAds* sandbox) { g_active = sandbox; }

Rect SandboxBanner::ScreenRect(float w, float h) const {
  const float bw = std::min(static_cast<float>(size.width), w);
  const float bh = std::min(static_cast<float>(size.height), h);
  // Centred at the top by default, so the cases change only the axis that differs. A 320 x 50
  // banner on a 1280 x 720 screen gets x = 480; Bottom puts it at y = 670 and Center at y = 335.
  float x = (w - bw) / 2, y = 0;
  switch (position) {
    case AdPosition::Top:
      break;
    case AdPosition::Bottom:
      y = h - bh;
      break;
    case AdPosition::TopLeft:
      x = 0;
      break;
    case AdPosition::TopRight:
      x = w - bw;
      break;
    case AdPosition::BottomLeft:
      x = 0;
      y = h - bh;
      break;
    case AdPosition::BottomRight:
      x = w - bw;
      y = h - bh;
      break;
    case AdPosition::Center:
      y = (h - bh) / 2;
      break;
  }
  return {x, y, bw, bh};
}

}  // namespace dc::ads
