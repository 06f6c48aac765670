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

#include "ads/CrossPromo.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/FileStore.h"
#include "engine/services/Http.h"
#include "engine/services/Platform.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"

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

int RunGame(const RunOptions& o, std::ostream& trace, std::ostream& messages,
            const std::function<void(World&)>& registerScenes, const FrameDriver& driver) {
  if (!o.dataDir.empty()) Platform::SetDataDir(o.dataDir);
  Random::Seed(o.seed);
  // A promotion server given on the command line may be a plain-http one on this machine.
  CrossPromo::promoServer = o.promoServer;
  HttpSettings http = Http::Settings();
  http.allowLoopbackHttp = o.promoServer.rfind("http://", 0) == 0;
  Http::Configure(http);

  World world;
  if (registerScenes) registerScenes(world);
  if (world.SceneNames().empty()) {
    messages << "deltacroc: no game scene is registered yet; nothing to run\n";
    return 2;
  }
  std::string first = o.scene.empty() ? world.SceneNames().front() : o.scene;
  if (!world.HasScene(first)) {
    messages << "deltacroc: no scene named \"" << first << "\"; the scenes are:";
    for (const auto& n : world.SceneNames()) messages << " \"" << n << '"';
    messages << '\n';
    return 2;
  }

  Tracer tracer(trace, o.trace);
  auto store = std::make_shared<FileStore>(Platform::DataDir() / "prefs.dat");
  Prefs::Use(store);
  Prefs::SetWriteObserver([&](std::string_view key, const PrefValue& v) {
    tracer.Line("store set " + EscapedPrefText(key) + "=" + PrefValueText(v));
  });
  Prefs::SetSaveObserver(
      [&](std::size_t keys) { tracer.Line("store save (" + std::to_string(keys) + " keys)"); });
  // The event's wall-clock second would make two runs differ; the trace shows the game second
  // instead (the analytics file keeps the wall clock).
  Analytics::SetEventObserver([&](const AnalyticsEvent& e) {
    AnalyticsEvent shown = e;
    shown.time = static_cast<std::int64_t>(Time::GameTime());
    tracer.Line("analytics " + Analytics::EventLine(shown));
  });
  // Without a window no browser is started; the run only says what it would open.
  if (!driver.opensAddresses)
    Platform::SetUrlOpener([&](std::string_view url) {
      tracer.Line("open " + std::string(url));
      return true;
    });
  world.SetSceneLoadObserver([&](const std::string& name) { tracer.Line("scene " + name); });

  ApplyPresets(o);
  Analytics::CheckDependenciesAsync();
  world.LoadSceneNow(first);

  if (driver.started) driver.started(world);

  long long ran = 0;
  TapScript taps(o.taps);
  while (driver.frame && !Platform::QuitRequested()) {
    taps.Due(world, [&](const std::string& line) { tracer.Line(line); });
    if (!driver.frame(world)) break;
    ++ran;
  }

  if (driver.stopping) driver.stopping(world);
  world.SendApplicationQuit();
  Prefs::Flush();
  // A full disk warns once while the game runs; at exit the final save is tried once more and
  // a failure is said again, so the player's latest progress is never lost silently.
  if (store->WriteFailing() && !store->Flush())
    messages << "deltacroc: the latest progress could not be saved (" << store->LastWriteError()
             << ")\n";
  tracer.Line("stopped after " + std::to_string(ran) + " frames in scene " +
              world.ActiveSceneName());
  Prefs::SetWriteObserver({});
  Prefs::SetSaveObserver({});
  Analytics::SetEventObserver({});
  Platform::SetUrlOpener({});
  Prefs::Use(nullptr);
  Platform::ClearQuitRequest();
  return 0;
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
