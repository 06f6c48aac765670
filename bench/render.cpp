// Cost of drawing the real scenes with the bot playing, in a hidden window: per pass the draws,
// triangles, instances, state calls and bytes sent, and the frame's draw time (GL finished).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <streambuf>
#include <string_view>
#include <utility>
#include <vector>

#include "app/platform/Window.h"
#include "app/render/OffscreenTarget.h"
#include "app/render/SceneRenderer.h"
#include "app/render/TextureCache.h"
#include "app/render/WorldPainter.h"
#include "app/runner/Autoplayer.h"
#include "app/runner/Options.h"
#include "app/runner/Runner.h"
#include "app/ui/AdPainter.h"
#include "app/ui/ImGuiLayer.h"
#include "app/ui/UiPainter.h"
#include "engine/input/Screen.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "engine/services/ads/SandboxAds.h"
#include "scenes/GameScenes.h"

namespace {

// Game time advances by this fixed amount per frame and never by the clock, so a slow draw does
// not change how far the game gets. It also turns a warm-up in seconds into a frame count.
constexpr double kStep = 1.0 / 60;

// A stream that drops everything (the run's trace and messages).
class NullBuffer : public std::streambuf {
 protected:
  // The base buffer has no put area, so each character written ends up here. Returning it instead
  // of EOF reports success, which keeps the stream from entering a failed state.
  int overflow(int c) override { return c; }
};

struct SceneSpec {
  const char* label;
  std::vector<std::pair<std::string, std::string>> sets;
  std::string scene;
  bool bot;
  double warmup;  // game seconds before the measured frames: past the opening, the bot at work
};

// The list is built on the first call and kept. Args registers positions in it and BM_RenderScene
// looks them up again, so both must see the same order.
const std::vector<SceneSpec>& Scenes() {
  static const std::vector<SceneSpec> scenes = [] {
    const std::vector<std::pair<std::string, std::string>> played = {{"FirstTimeRun", "1"},
                                                                     {"SecondTimeRun", "1"}};
    // Copies the shared settings and appends the extra ones after them. Career0 thus gets
    // FirstTimeRun=1, SecondTimeRun=1, CurrentMode=2, CareerLevelSelct=0, in that order. MainMenu
    // bypasses this helper and gets only its own RewardDay.
    auto with = [&](std::vector<std::pair<std::string, std::string>> extra) {
      auto s = played;
      s.insert(s.end(), extra.begin(), extra.end());
      return s;
    };
    return std::vector<SceneSpec>{
        {"MainMenu", {{"RewardDay", "7"}}, "MainMenu", false, 3.5},
        {"Career0", with({{"CurrentMode", "2"}, {"CareerLevelSelct", "0"}}), "CareerAndQuestMode",
         true, 9},
        {"Career3", with({{"CurrentMode", "2"}, {"CareerLevelSelct", "3"}}), "CareerAndQuestMode",
         true, 9},
        {"Career14", with({{"CurrentMode", "2"}, {"CareerLevelSelct", "14"}}),
         "CareerAndQuestMode", true, 9},
        {"Quest", with({{"CurrentMode", "0"}}), "CareerAndQuestMode", true, 4},
        {"Destruction5", with({{"CurrentMode", "1"}, {"DestructionLevelSelct", "5"}}),
         "DestructionMode", true, 5},
    };
  }();
  return scenes;
}

// Everything that draws a frame, for one window size.
struct Drawing {
  dc::Window window;
  std::unique_ptr<dc::ImGuiLayer> imgui;
  std::unique_ptr<dc::TextureCache> textures;
  std::unique_ptr<dc::SceneRenderer> renderer;
  std::unique_ptr<dc::WorldPainter> painter;
  std::unique_ptr<dc::UiPainter> ui;
  std::unique_ptr<dc::AdPainter> ads;
  std::unique_ptr<dc::OffscreenTarget> target;

  ~Drawing() {
    // GL objects go while the context still exists.
    target.reset();
    // The painters were built from the ImGui layer and the texture cache, so they go before either
    // of those.
    ads.reset();
    ui.reset();
    painter.reset();
    renderer.reset();
    textures.reset();
    imgui.reset();
  }

  bool Open(int w, int h, std::string& why) {
    // DC_BENCH_GL=es draws on an OpenGL ES 3.0 context, the phones' flavour.
    const char* gl = std::getenv("DC_BENCH_GL");
    const dc::GlProfile profile =
        gl && std::string_view(gl) == "es" ? dc::GlProfile::Es30 : dc::GlProfile::Core33;
    if (!window.Open("bench_render", w, h, true, profile, why)) return false;
    imgui = std::make_unique<dc::ImGuiLayer>();
    textures = std::make_unique<dc::TextureCache>();
    renderer = std::make_unique<dc::SceneRenderer>();
    // Must come before the renderer's Init below, which is handed the cache's sampler.
    textures->Init();
    if (!imgui->Init(window.Handle(), window.Context()) ||
        !renderer->Init(textures->RepeatSampler())) {
      why = "the driver refused the renderer";
      return false;
    }
    painter = std::make_unique<dc::WorldPainter>(*textures);
    ui = std::make_unique<dc::UiPainter>(*imgui, *textures);
    ads = std::make_unique<dc::AdPainter>(*imgui);
    target = std::make_unique<dc::OffscreenTarget>();
    if (!target->Create(w, h)) {
      why = "no offscreen framebuffer";
      return false;
    }
    return true;
  }

  // The window's frame as DesktopApp draws it (no inspector), into the offscreen target; the
  // world's part of the time (collected, drawn and finished) goes to `sceneMs`.
  dc::RenderStats Draw(dc::World& world, int w, int h, double& sceneMs) {
    const auto t0 = std::chrono::steady_clock::now();
    glBindFramebuffer(GL_FRAMEBUFFER, target->Framebuffer());
    painter->Collect(world, *renderer);
    dc::SceneView view = painter->View(world, w, h);
    renderer->Render(view, w, h, target->Framebuffer());
    // GL may return before the commands have run, so without this wait the clock would mostly
    // measure their submission.
    glFinish();
    sceneMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                  .count();
    imgui->NewFrame();
    ui->Draw(world, 1.0f);
    if (const dc::ads::SandboxAds* sandbox = dc::ads::SandboxAds::Active())
      ads->Draw(*sandbox, static_cast<float>(w), static_cast<float>(h), 1.0f);
    imgui->Render();
    // The caller stops its own clock after this returns, so the wait charges the interface's
    // drawing to the frame time as well.
    glFinish();
    dc::RenderStats stats = renderer->Stats();
    stats.hud = imgui->Stats();
    return stats;
  }
};

// An unset or empty variable gives the fallback. Text that is not a number gives 0 through atoi,
// which the frame count below raises to 1.
int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// The session runs the game through the callbacks set up here. Each drawn frame leaves its results
// in `last`, `drawMs` and `sceneMs`, and the measuring loop adds them up after every
// session.Frame().
void BM_RenderScene(benchmark::State& state) {
  dc::SetLogSink([](dc::LogLevel, std::string_view) {});
  const SceneSpec& spec = Scenes()[static_cast<size_t>(state.range(0))];
  const int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
  // Frames measured per run (a smoke run asks for a few).
  const int frames = std::max(1, EnvInt("DC_BENCH_RENDER_FRAMES", 120));
  state.SetLabel(spec.label);

  auto drawing = std::make_unique<Drawing>();
  std::string why;
  if (!drawing->Open(w, h, why)) {
    state.SkipWithError(("no window: " + why).c_str());
    return;
  }
  // The process id keeps parallel runs apart. Both window sizes of a scene share this path within
  // one process, so it is cleared before the start to keep saved data from leaking between them.
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() /
      ("bench_render-" + std::to_string(::getpid()) + "-" + spec.label);
  std::filesystem::remove_all(data);

  dc::RunOptions options;
  options.dataDir = data.string();
  options.scene = spec.scene;
  options.sets = spec.sets;
  options.ads = "nofill";
  options.autoplay = spec.bot;
  options.windowWidth = w;
  options.windowHeight = h;

  NullBuffer nothing;
  std::ostream quiet(&nothing);
  std::unique_ptr<dc::Autoplayer> bot;
  bool draw = false;
  dc::RenderStats last;
  double drawMs = 0, sceneMs = 0;
  // The callbacks capture locals by reference and are moved into the session. Those locals are
  // declared before the session, so they outlive it on every return path.
  dc::FrameDriver driver;
  driver.started = [&](dc::World& world) {
    if (!spec.bot) return;
    bot = std::make_unique<dc::Autoplayer>();
    bot->Attach(world);
  };
  driver.stopping = [&](dc::World&) { bot.reset(); };
  driver.frame = [&](dc::World& world) {
    // Events are drained and dropped, so real input never steers the run.
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    dc::Screen::Set(w, h, dc::ScreenOrientation::LandscapeLeft);
    world.Step(kStep);
    if (bot) bot->AfterFrame();
    // Stepping and the bot stay outside the timed part. On undrawn frames the results keep their
    // earlier values.
    if (draw) {
      const auto t0 = std::chrono::steady_clock::now();
      last = drawing->Draw(world, w, h, sceneMs);
      drawMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                   .count();
    }
    return true;
  };
  dc::GameSession session(options, quiet, quiet, dc::RegisterGameScenes, std::move(driver));
  if (!session.Start()) {
    state.SkipWithError("the scene did not start");
    return;
  }
  // The opening runs undrawn except its last second, so the shadow map, textures and meshes
  // are warm when the measured frames start.
  const int warm = static_cast<int>(spec.warmup / kStep);
  for (int i = 0; i < warm; ++i) {
    // A 9 second warm-up is about 540 frames: roughly 480 undrawn, then 60 drawn.
    draw = i >= warm - 60;
    if (!session.Frame()) {
      state.SkipWithError("the run ended during the warm-up");
      return;
    }
  }
  draw = true;
  dc::RenderStats sum;
  double ms = 0, worst = 0, scene = 0;
  int measured = 0, items = 0, culled = 0;
  for (auto _ : state) {
    for (int i = 0; i < frames; ++i) {
      // Leaves only the inner loop. The averages divide by the frames really measured, so a run
      // that ends early still gives correct means.
      if (!session.Frame()) break;
      sum.shadow += last.shadow;
      sum.main += last.main;
      sum.hud += last.hud;
      items += last.items;
      culled += last.culled;
      ms += drawMs;
      scene += sceneMs;
      worst = std::max(worst, drawMs);
      ++measured;
    }
  }
  // The session ends first because its frame callback uses `drawing`, and the data folder goes
  // after the session that was given it.
  session.End();
  drawing.reset();
  std::filesystem::remove_all(data);
  // Also guards the divisions below against a zero count.
  if (!measured) {
    state.SkipWithError("no frame measured");
    return;
  }
  // A double, so integer totals keep their fractions: 7 draws over 2 frames report 3.5.
  const double n = measured;
  const dc::PassStats total = sum.Total();
  auto& c = state.counters;
  c["frame_ms"] = ms / n;
  c["worst_ms"] = worst;
  c["scene_ms"] = scene / n;
  c["draws"] = total.draws / n;
  c["triangles"] = static_cast<double>(total.triangles) / n;
  c["instances"] = total.instances / n;
  c["state_changes"] = total.stateChanges / n;
  c["bytes"] = static_cast<double>(total.bytes) / n;
  for (const auto& [name, p] : {std::pair{"shadow", &sum.shadow}, std::pair{"main", &sum.main},
                                std::pair{"hud", &sum.hud}}) {
    // Adding a suffix needs a std::string, as two C strings cannot be joined with +. The keys come
    // out as shadow_draws, main_bytes and so on.
    const std::string k = name;
    c[k + "_draws"] = p->draws / n;
    c[k + "_triangles"] = static_cast<double>(p->triangles) / n;
    c[k + "_state"] = p->stateChanges / n;
    c[k + "_bytes"] = static_cast<double>(p->bytes) / n;
  }
  c["items"] = items / n;
  c["culled"] = culled / n;
}

// Registers each scene at 1280x720, then each again at 2340x1080: 12 runs for the six scenes. The
// three numbers are read back as state.range(0) to state.range(2).
void Args(benchmark::internal::Benchmark* b) {
  for (int size = 0; size < 2; ++size)
    for (int s = 0; s < static_cast<int>(Scenes().size()); ++s)
      b->Args({s, size ? 2340 : 1280, size ? 1080 : 720});
}

}  // namespace

// One iteration, because the body already loops over many frames and the warmed-up session cannot
// be replayed. The benchmark's own time therefore covers the whole batch, stepping included, while
// frame_ms is the drawing cost per frame.
BENCHMARK(BM_RenderScene)->Apply(Args)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
