// Sandbox ad networks that serve the game's own test ads, answering on the main thread's clock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/ads/AdNetwork.h"
#include "engine/ui/Rect.h"

namespace dc::ads {

/// The run-wide behaviour picked with --ads.
enum class SandboxMode { Fill, NoFill, Slow, Flaky, Skip };

/// The mode of a --ads value ("fill", "nofill", "slow", "flaky", "skip"); none for any other.
std::optional<SandboxMode> ParseSandboxMode(std::string_view text);

/// Ad formats, for per-format fill.
enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

/// Everything the sandbox decides: readiness, fill, latency, failures and how views end.
/// Times are seconds of the clock given to Advance.
struct SandboxSettings {
  /// The primary network's adapters as its start-up reports them.
  std::vector<AdapterStatus> adapters = {{"sandbox.direct", AdapterState::Ready},
                                         {"sandbox.mediation", AdapterState::NotReady}};
  bool secondaryInitFails = false;
  double initLatency = 0.2;
  double loadLatency = 0.5;
  double showLatency = 0.1;
  /// Formats that fill; a load of any other fails with "no fill".
  std::set<AdFormat> fills = {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded,
                              AdFormat::AppOpen};
  /// Secondary placements that are rewarded (the others are interstitials).
  std::set<std::string> rewardedPlacements = {"Rewarded_Android", "Rewarded_iOS"};
  /// Unit and placement ids that never fill, whatever their format.
  std::set<std::string> noFillUnits;
  /// Every n-th load (counted over all formats) fails; 0 never.
  int failEveryNthLoad = 0;
  /// Every n-th show fails to present; 0 never.
  int failEveryNthShow = 0;
  /// Rewarded views are watched to the end (false: the viewer skips them).
  bool rewardedCompleted = true;
  /// Seconds a rewarded ad runs before its reward is earned and it can be closed.
  double rewardedCountdown = 5;
  /// Seconds after which a skipping viewer skips.
  double skipAfter = 1;
  /// Seconds an interstitial or app-open ad stays before it closes by itself.
  double autoCloseAfter = 2;
  /// Full-screen ads end by themselves (headless); false: the player closes them (window),
  /// except that a skipping viewer still skips by itself.
  bool autoResolve = true;

  /// The settings of a --ads mode.
  static SandboxSettings ForMode(SandboxMode mode);
};

/// A banner the sandbox has on screen.
struct SandboxBanner {
  std::string unitId;
  AdSize size;
  AdPosition position = AdPosition::Top;
  /// Where it sits on a w x h screen, in pixels (its size, at most the screen's, at its
  /// position); what the window draws and what the play controls keep clear of.
  Rect ScreenRect(float w, float h) const;
};

/// The full-screen ad the sandbox has on screen.
struct SandboxFullScreen {
  enum class Kind { Interstitial, Rewarded, AppOpen };
  Kind kind = Kind::Interstitial;
  bool secondary = false;  ///< served by the secondary network
  std::string unitId;
  double shownAt = 0;    ///< sandbox clock when it went on screen
  double countdown = 0;  ///< rewarded: seconds until the reward is earned
};

/// Both sandbox networks. They keep no thread: a request is decided when it is made and its
/// answer waits on the networks' timeline until Advance brings the clock to it. The networks
/// outlive nothing: destroy the sandbox only after the world's last frame.
class SandboxAds {
 public:
  explicit SandboxAds(SandboxSettings settings);
  ~SandboxAds();
  SandboxAds(const SandboxAds&) = delete;
  SandboxAds& operator=(const SandboxAds&) = delete;

  std::shared_ptr<PrimaryAdNetwork> Primary();
  std::shared_ptr<SecondaryAdNetwork> Secondary();

  /// Main thread, once a frame before the world steps: moves the sandbox clock to `now` and
  /// posts every answer due by then to MainThreadQueue, in the order they fell due, so a run
  /// with the same frames gets its answers in the same frames. Never waits.
  void Advance(double now);
  /// The sandbox clock (the last Advance).
  double Now() const { return now_; }

  /// Banners on screen now, in creation order (main thread).
  std::vector<SandboxBanner> VisibleBanners() const;
  /// The full-screen ad on screen now, if any (main thread).
  const SandboxFullScreen* FullScreen() const;
  /// Seconds left before a rewarded ad on screen may be closed with its reward (0 when done).
  double RewardedSecondsLeft() const;
  /// The player closes the full-screen ad; a rewarded ad closed before its countdown ends
  /// earns nothing.
  void Close();
  /// The player skips a rewarded ad: it closes and earns nothing.
  void Skip();

  /// Hears one line per ad event the player would see (a banner loading, a full-screen ad going
  /// on screen and how it ended), on the main thread; for the run's trace.
  void SetObserver(std::function<void(const std::string&)> observer);

  /// The sandbox of the running game, if one is installed (main thread).
  static SandboxAds* Active();
  /// Sets the running game's sandbox (null clears it).
  static void SetActive(SandboxAds* sandbox);

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
  double now_ = 0;
};

}  // namespace dc::ads
