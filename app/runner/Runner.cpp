// The game run every frontend shares (store, presets, analytics, trace) and the headless loop.
#include "app/runner/Runner.h"

#include "app/runner/Autoplayer.h"
#include "app/runner/MenuPilot.h"
#include "app/runner/TapScript.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "ads/CrossPromo.h"
#include "core/RewardReceiver.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/FileStore.h"
#include "engine/services/Http.h"
#include "engine/services/Platform.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "engine/services/ads/SandboxAds.h"

namespace dc {
namespace {

// Trace lines carry the frame number and the simulated game time, so two runs with the same
// seed and frame step print the same bytes.
std::string Stamp() {
  char stamp[48];
  std::snprintf(stamp, sizeof stamp, "[%06llu %9.3f] ",
                static_cast<unsigned long long>(Time::FrameCount()), Time::GameTime());
  return stamp;
}

class Tracer {
 public:
  Tracer(std::ostream& out, bool on) : out_(out), on_(on) {}
  void Line(const std::string& what) {
    if (on_) out_ << Stamp() << what << '\n';
  }

 private:
  std::ostream& out_;
  bool on_;
};

void ApplyPresets(const RunOptions& o) {
  for (const auto& [key, text] : o.sets) {
    PrefValue value = PresetValue(text);
    if (const auto* i = std::get_if<std::int32_t>(&value))
      Prefs::SetInt(key, *i);
    else if (const auto* f = std::get_if<float>(&value))
      Prefs::SetFloat(key, *f);
    else
      Prefs::SetString(key, std::get<std::string>(std::move(value)));
  }
  if (!o.sets.empty()) Prefs::Save();
}

}  // namespace

// Everything one run holds. The members are declared in the order the old single-function run
// made them, so they are torn down in the same order.
struct GameSession::Run {
  Run(const RunOptions& options, std::ostream& traceOut, std::ostream& messageOut,
      std::function<void(World&)> registration, FrameDriver frameDriver)
      : o(options),
        trace(traceOut),
        messages(messageOut),
        registerScenes(std::move(registration)),
        driver(std::move(frameDriver)),
        tracer(traceOut, options.trace),
        taps(options.taps) {}

  enum class State { New, Running, Over, Ended };

  RunOptions o;
  std::ostream& trace;
  std::ostream& messages;
  std::function<void(World&)> registerScenes;
  FrameDriver driver;
  State state = State::New;
  int status = 0;
  long long ran = 0;

  std::unique_ptr<World> world;  // made in Start, after the seed and the data folder
  Tracer tracer;
  std::shared_ptr<FileStore> store;
  std::unique_ptr<ads::SandboxAds> sandbox;
  TapScript taps;

  // A full-screen ad is up and the game was given the application pause for it.
  bool adPause = false;

  bool Start();
  bool Frame();
  int End();
  void FollowFullScreenAd();
};

bool GameSession::Run::Start() {
  if (state != State::New) return state == State::Running;
  state = State::Over;
  if (!o.dataDir.empty()) Platform::SetDataDir(o.dataDir);
  Random::Seed(o.seed);
  // A promotion server given on the command line may be a plain-http one on this machine.
  CrossPromo::promoServer = o.promoServer;
  HttpSettings http = Http::Settings();
  http.allowLoopbackHttp = o.promoServer.rfind("http://", 0) == 0;
  Http::Configure(http);

  world = std::make_unique<World>();
  if (registerScenes) registerScenes(*world);
  if (world->SceneNames().empty()) {
    messages << "deltacroc: no game scene is registered yet; nothing to run\n";
    status = 2;
    return false;
  }
  std::string first = o.scene.empty() ? world->SceneNames().front() : o.scene;
  if (!world->HasScene(first)) {
    messages << "deltacroc: no scene named \"" << first << "\"; the scenes are:";
    for (const auto& n : world->SceneNames()) messages << " \"" << n << '"';
    messages << '\n';
    status = 2;
    return false;
  }

  store = std::make_shared<FileStore>(Platform::DataDir() / "prefs.dat");
  Prefs::Use(store);
  Prefs::SetWriteObserver([this](std::string_view key, const PrefValue& v) {
    tracer.Line("store set " + EscapedPrefText(key) + "=" + PrefValueText(v));
  });
  Prefs::SetSaveObserver(
      [this](std::size_t keys) { tracer.Line("store save (" + std::to_string(keys) + " keys)"); });
  // The event's wall-clock second would make two runs differ; the trace shows the game second
  // instead (the analytics file keeps the wall clock).
  Analytics::SetEventObserver([this](const AnalyticsEvent& e) {
    AnalyticsEvent shown = e;
    shown.time = static_cast<std::int64_t>(Time::GameTime());
    tracer.Line("analytics " + Analytics::EventLine(shown));
  });
  // Without a window no browser is started; the run only says what it would open.
  if (!driver.opensAddresses)
    Platform::SetUrlOpener([this](std::string_view url) {
      tracer.Line("open " + std::string(url));
      return true;
    });
  world->SetSceneLoadObserver([this](const std::string& name) { tracer.Line("scene " + name); });

  // The sandbox ad networks serve our own test ads, as --ads says.
  ads::SandboxSettings adSettings =
      ads::SandboxSettings::ForMode(ads::ParseSandboxMode(o.ads).value_or(ads::SandboxMode::Fill));
  adSettings.autoResolve = !driver.playerClosesAds;
  sandbox = std::make_unique<ads::SandboxAds>(adSettings);
  ads::SandboxAds::SetActive(sandbox.get());
  sandbox->SetObserver([this](const std::string& line) { tracer.Line(line); });
  ads::AdNetworks::Use(sandbox->Primary(), sandbox->Secondary());

  ApplyPresets(o);
  Analytics::CheckDependenciesAsync();
  world->LoadSceneNow(first);

  if (driver.started) driver.started(*world);
  state = State::Running;
  return true;
}

bool GameSession::Run::Frame() {
  if (state != State::Running) return false;
  if (!driver.frame || Platform::QuitRequested()) {
    state = State::Over;
    return false;
  }
  sandbox->Advance(world->GetTime().realTime);
  FollowFullScreenAd();
  taps.Due(*world, [this](const std::string& line) { tracer.Line(line); });
  if (!driver.frame(*world)) {
    state = State::Over;
    return false;
  }
  ++ran;
  return true;
}

void GameSession::Run::FollowFullScreenAd() {
  // On a phone a full-screen ad takes the screen and the game gets the application pause
  // until it closes; the level and its clock hold meanwhile, so nothing ends under a view.
  const bool up = sandbox->FullScreen() != nullptr;
  if (up == adPause) return;
  adPause = up;
  tracer.Line(up ? "application paused for a full-screen ad" : "application resumed");
  world->HoldClock(up);
  world->SendApplicationPause(up);
}

int GameSession::Run::End() {
  if (state == State::Ended) return status;
  const bool started = store != nullptr;
  state = State::Ended;
  if (!started) return status;

  if (o.listTaps) {
    trace << "tap targets in scene " << world->ActiveSceneName() << ":\n";
    for (const std::string& line : TapTargets(*world)) trace << line << '\n';
  }
  if (driver.stopping) driver.stopping(*world);
  world->SendApplicationQuit();
  Prefs::Flush();
  // A full disk warns once while the game runs; at exit the final save is tried once more and
  // a failure is said again, so the player's latest progress is never lost silently.
  if (store->WriteFailing() && !store->Flush()) {
    messages << "deltacroc: the latest progress could not be saved (" << store->LastWriteError()
             << ")\n";
    status = kExitSaveFailed;
  }
  tracer.Line("stopped after " + std::to_string(ran) + " frames in scene " +
              world->ActiveSceneName());
  Prefs::SetWriteObserver({});
  Prefs::SetSaveObserver({});
  Analytics::SetEventObserver({});
  Platform::SetUrlOpener({});
  ads::AdNetworks::Use(nullptr, nullptr);
  ads::SandboxAds::SetActive(nullptr);
  Prefs::Use(nullptr);
  // A reward kept for a receiver belongs to this run's player session.
  rewards::ForgetKept();
  Platform::ClearQuitRequest();
  return status;
}

GameSession::GameSession(const RunOptions& options, std::ostream& trace, std::ostream& messages,
                         std::function<void(World&)> registerScenes, FrameDriver driver)
    : run_(std::make_unique<Run>(options, trace, messages, std::move(registerScenes),
                                 std::move(driver))) {}

GameSession::~GameSession() { run_->End(); }

bool GameSession::Start() { return run_->Start(); }
bool GameSession::Frame() { return run_->Frame(); }
int GameSession::End() { return run_->End(); }
long long GameSession::Frames() const { return run_->ran; }

int RunGame(const RunOptions& o, std::ostream& trace, std::ostream& messages,
            const std::function<void(World&)>& registerScenes, const FrameDriver& driver) {
  GameSession session(o, trace, messages, registerScenes, driver);
  if (session.Start())
    while (session.Frame()) {
    }
  return session.End();
}

int RunHeadless(const RunOptions& o, std::ostream& trace, std::ostream& messages,
                const std::function<void(World&)>& registerScenes, AutoplayReport* autoplayReport) {
  const long long frames = std::llround(o.seconds / o.frameStep);
  long long ran = 0;
  std::unique_ptr<Autoplayer> bot;
  // From the splash or the menu, the pilot walks to the level and the bot then plays it.
  std::unique_ptr<MenuPilot> pilot;
  FrameDriver driver;
  if (o.autoplay)
    driver.started = [&](World& world) {
      bot = std::make_unique<Autoplayer>();
      bot->Attach(world);
      pilot = std::make_unique<MenuPilot>(o.autoplayCareer);
    };
  bool stuck = false;
  driver.frame = [&](World& world) {
    if (ran >= frames || (bot && bot->Finished())) return false;
    if (pilot && !pilot->Problem().empty()) {
      messages << "deltacroc: autoplay stopped in the menu: " << pilot->Problem() << '\n';
      stuck = true;
      return false;
    }
    ++ran;
    world.Step(o.frameStep);
    if (pilot) pilot->AfterFrame(world);
    if (bot) bot->AfterFrame();
    return true;
  };
  // The outcome is the point of an autoplayed run, so its line is printed even untraced.
  std::optional<AutoplayReport> outcome;
  driver.stopping = [&](World&) {
    if (!bot) return;
    outcome = bot->Report();
    bot.reset();  // it reads the world, which ends with the run
    trace << Stamp() << outcome->Line() << '\n';
    if (autoplayReport) *autoplayReport = *outcome;
  };
  const int status = RunGame(o, trace, messages, registerScenes, driver);
  if (status == 0 && (stuck || (outcome && outcome->outcome != AutoplayReport::Outcome::Won)))
    return 1;
  return status;
}

}  // namespace dc
