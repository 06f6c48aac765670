// Frame budget of the real scenes: mean, p99 and worst frame cost and heap allocations per
// frame, beside a bare world holding the same number of objects and no game components.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <execinfo.h>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "core/Keys.h"
#include "core/Scenes.h"
#include "engine/audio/Synth.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "engine/services/Store.h"
#include "scenes/GameScenes.h"

// Counts heap allocations made while a frame is measured.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long> g_allocs{0};
// With DC_ALLOC_BACKTRACE set, every allocation made in a measured steady frame writes its
// call stack to stderr (symbolise the binary offsets with addr2line).
static bool g_backtrace = false;
void* operator new(std::size_t n) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (g_backtrace) {
    g_backtrace = false;  // backtrace() itself may allocate
    void* stack[24];
    const int depth = backtrace(stack, 24);
    std::fprintf(stderr, "allocation of %zu bytes\n", n);
    backtrace_symbols_fd(stack, depth, 2);
    g_backtrace = true;
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

const bool kBacktrace = std::getenv("DC_ALLOC_BACKTRACE") != nullptr;

// This thread's CPU time, ms: a frame's cost without the time the system gave the core to
// someone else (on a busy machine a frame now and then loses a whole scheduler tick).
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}
constexpr double kStep = 1.0 / 60.0;
constexpr double kWarmup = 8.0;     // past the loading sequence and the opening cut-scene
constexpr double kMeasured = 20.0;  // game seconds of frames measured

struct FrameStats {
  double mean = 0, p99 = 0, worst = 0, worstAt = 0, worstCpu = 0, allocsPerFrame = 0;
};

// Steps `world` for `seconds` and measures every frame; stops before a frame that would load
// another scene (a level's end), so only the scene itself is measured.
FrameStats Measure(dc::World& world, double seconds) {
  std::vector<double> costs;
  const int frames = static_cast<int>(seconds / kStep);
  costs.reserve(static_cast<size_t>(frames));
  const std::string scene = world.ActiveSceneName();
  FrameStats s;
  const long allocsBefore = g_allocs.load();
  long allocsKept = allocsBefore;
  for (int i = 0; i < frames; ++i) {
    g_backtrace = kBacktrace;
    const double c0 = ThreadCpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    world.Step(kStep);
    const auto t1 = std::chrono::steady_clock::now();
    const double c1 = ThreadCpuMs();
    g_backtrace = false;
    if (world.ActiveSceneName() != scene) break;
    allocsKept = g_allocs.load();
    s.worstCpu = std::max(s.worstCpu, c1 - c0);
    costs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    if (costs.back() > s.worst) {
      s.worst = costs.back();
      s.worstAt = world.GetTime().gameTime;
    }
  }
  if (costs.empty()) return s;
  s.allocsPerFrame = static_cast<double>(allocsKept - allocsBefore) /
                     static_cast<double>(costs.size());
  for (double c : costs) s.mean += c;
  s.mean /= static_cast<double>(costs.size());
  std::sort(costs.begin(), costs.end());
  s.p99 = costs[costs.size() * 99 / 100];
  return s;
}

void Report(benchmark::State& state, const FrameStats& s) {
  state.counters["mean_ms"] = s.mean;
  state.counters["p99_ms"] = s.p99;
  state.counters["worst_ms"] = s.worst;
  state.counters["worst_at_s"] = s.worstAt;
  state.counters["worst_cpu_ms"] = s.worstCpu;
  state.counters["allocs_per_frame"] = s.allocsPerFrame;
}

// Loads the Career/Quest scene as a returning player in `mode` (Career `level`).
void LoadPlayScene(dc::World& world, int mode, int level) {
  dc::Prefs::Use(std::make_shared<dc::MemoryStore>());
  dc::Prefs::SetInt(dc::keys::CurrentMode, mode);
  dc::Prefs::SetInt(dc::keys::CareerLevelSelct, level);
  dc::Prefs::SetInt(dc::keys::SecondTimeRun, 1);
  dc::Prefs::SetInt(dc::keys::FirstTimeRun, 1);
  dc::RegisterGameScenes(world);
  world.LoadSceneNow(dc::scene_names::CareerAndQuestMode);
}

// The game runs in real time: by the time the creatures wake, two seconds in, the work the load
// left to worker threads (the navigation bake, the sounds) is long done. The benchmark steps
// faster than that, so it waits for the workers before measuring frames.
void FinishLoadWork(dc::World& world) {
  world.GetSystem<dc::NavMeshSystem>().HasMesh();
  dc::FinishSynthesis();
}

void BM_PlaySceneFrame(benchmark::State& state) {
  dc::SetLogSink([](dc::LogLevel, std::string_view) {});
  const int mode = static_cast<int>(state.range(0));
  const int level = static_cast<int>(state.range(1));
  FrameStats stats;
  size_t objects = 0;
  for (auto _ : state) {
    dc::World world;
    LoadPlayScene(world, mode, level);
    FinishLoadWork(world);
    for (int i = 0; i < static_cast<int>(kWarmup / kStep); ++i) world.Step(kStep);
    objects = world.ObjectCount();
    stats = Measure(world, kMeasured);
  }
  Report(state, stats);
  state.counters["objects"] = static_cast<double>(objects);
  dc::SetLogSink({});
}
// Quest, then Career levels 0, 3 and 14.
BENCHMARK(BM_PlaySceneFrame)
    ->Args({0, 0})
    ->Args({2, 0})
    ->Args({2, 3})
    ->Args({2, 14})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The engine's own frame with as many objects as the Quest scene and nothing on them.
void BM_BareFrame(benchmark::State& state) {
  FrameStats stats;
  for (auto _ : state) {
    dc::World world;
    for (int i = 0; i < state.range(0); ++i) world.CreateObject("Object");
    for (int i = 0; i < 10; ++i) world.Step(kStep);
    stats = Measure(world, kMeasured);
  }
  Report(state, stats);
}
BENCHMARK(BM_BareFrame)->Arg(4000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Time from asking for the Career/Quest scene to the end of its first frame: the first load of
// a run, then a later load of the same scene in the same world (what a Replay costs).
void BM_SceneLoad(benchmark::State& state) {
  dc::SetLogSink([](dc::LogLevel, std::string_view) {});
  double first = 0, again = 0;
  for (auto _ : state) {
    dc::World world;
    const auto timeLoad = [&] {
      const auto t0 = std::chrono::steady_clock::now();
      LoadPlayScene(world, 2, 3);
      world.Step(kStep);
      return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
          .count();
    };
    first = timeLoad();
    FinishLoadWork(world);  // a replay comes after a level's play, long after the first load
    again = timeLoad();
  }
  state.counters["first_load_ms"] = first;
  state.counters["reload_ms"] = again;
  dc::SetLogSink({});
}
BENCHMARK(BM_SceneLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

#include "creatures/EnemyController.h"

namespace {

// Every object's world position and rotation to the last bit (hex floats), tree by tree, so
// two builds' walkers can be compared after the measured frames (DC_POSES_DUMP=prefix).
void DumpPoses(dc::World& world, const char* prefix, int extra) {
  const std::string path = std::string(prefix) + "_quest" + std::to_string(extra) + ".txt";
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return;
  const auto write = [f](const auto& self, const dc::Object& o) -> void {
    const dc::Vec3 p = o.Position();
    const dc::Quat q = o.Rotation();
    std::fprintf(f, "%s %a %a %a %a %a %a %a\n", o.Name().c_str(), p.x, p.y, p.z, q.x, q.y, q.z,
                 q.w);
    for (const dc::Object* child : o.Children()) self(self, *child);
  };
  for (const dc::Object* root : world.Roots()) write(write, *root);
  std::fclose(f);
}

// The Quest scene with N extra copies of its own free-roaming creatures (prey and villagers,
// round-robin, each a little apart from its original): the cost each extra creature adds.
void BM_QuestCreatureScaling(benchmark::State& state) {
  dc::SetLogSink([](dc::LogLevel, std::string_view) {});
  const int extra = static_cast<int>(state.range(0));
  FrameStats stats;
  for (auto _ : state) {
    dc::World world;
    LoadPlayScene(world, 0, 0);
    FinishLoadWork(world);
    for (int i = 0; i < static_cast<int>(kWarmup / kStep); ++i) world.Step(kStep);
    std::vector<dc::Object*> originals;
    for (dc::EnemyController* e : world.FindAll<dc::EnemyController>())
      originals.push_back(&e->GameObject());
    for (int i = 0; i < extra && !originals.empty(); ++i) {
      dc::Object* o = originals[static_cast<size_t>(i) % originals.size()];
      const float ring = 1.5f + 0.5f * static_cast<float>(i / static_cast<int>(originals.size()));
      const float a = 2.399963f * static_cast<float>(i);  // golden angle: no two in one spot
      world.Instantiate(*o, o->Position() + dc::Vec3(ring * std::cos(a), 0, ring * std::sin(a)),
                        o->Rotation(), o->Parent());
    }
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
    for (int i = 0; i < 120; ++i) world.Step(kStep);
    stats = Measure(world, kMeasured / 2);
    if (const char* dump = std::getenv("DC_POSES_DUMP")) DumpPoses(world, dump, extra);
  }
  Report(state, stats);
  state.counters["extra_creatures"] = extra;
  dc::SetLogSink({});
}
BENCHMARK(BM_QuestCreatureScaling)
    ->Arg(0)
    ->Arg(100)
    ->Arg(400)
    ->Arg(1600)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

#include "app/runner/Autoplayer.h"
#include "play/GameManager.h"
#include "play/LevelManager.h"

namespace {

// One frame of a played level, with what the game was doing when it came.
struct PlayedFrame {
  double cost = 0;  // ms
  double cpu = 0;   // ms of this thread's CPU time
  double at = 0;    // game seconds since the load
  long allocs = 0;
};

// A Career level played by the bot from its load to the frame that asks for the result scene,
// every frame measured: the worst frame and when it came; the wake (the loading panel gives way
// to the level, whose root and creatures come up at once); the hand-over (the opening cut-scene
// ends and the crocodile is shown); the win (the level's count is reached and the clock stops); the
// steady mean and allocations from a second after the hand-over to the win. The frame that
// leaves for the result scene is a scene load and is reported apart.
void BM_CareerLevelPlayed(benchmark::State& state) {
  dc::SetLogSink([](dc::LogLevel, std::string_view) {});
  const int level = static_cast<int>(state.range(0));
  std::vector<PlayedFrame> frames;
  int wake = -1, handover = -1, win = -1;
  double leaveMs = 0;
  bool won = false;
  for (auto _ : state) {
    frames.clear();
    frames.reserve(60 * 200);
    wake = handover = win = -1;
    dc::World world;
    dc::GameManager::instance.Reset();
    dc::Random::Seed(7);
    LoadPlayScene(world, 2, level);
    FinishLoadWork(world);
    dc::Autoplayer bot;
    bot.Attach(world);
    const std::string scene = world.ActiveSceneName();
    bool running = false;  // the level's clock has run
    for (int i = 0; i < 60 * 200 && !bot.Finished(); ++i) {
      const int index = static_cast<int>(frames.size());
      g_backtrace = kBacktrace && handover >= 0 && index > handover + 60 && win < 0;
      const long a0 = g_allocs.load();
      const double c0 = ThreadCpuMs();
      const auto t0 = std::chrono::steady_clock::now();
      world.Step(kStep);
      const auto t1 = std::chrono::steady_clock::now();
      const double c1 = ThreadCpuMs();
      g_backtrace = false;
      const long a1 = g_allocs.load();
      const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
      if (world.ActiveSceneName() != scene) {
        leaveMs = ms;
        won = world.ActiveSceneName() == dc::scene_names::LvlCompScene;
        break;
      }
      frames.push_back({ms, c1 - c0, world.GetTime().gameTime, a1 - a0});
      dc::GameManager& gm = *dc::GameManager::instance.operator->();
      if (wake < 0 && gm.CurrentLvlMnger) wake = index;
      // The level hides the crocodile through its opening cut-scene and shows it at the end.
      const bool crocUp = gm.CurrentPlayer && gm.CurrentPlayer->ActiveInHierarchy();
      if (wake >= 0 && handover < 0 && index > wake + 1 && crocUp) handover = index;
      if (gm.IsTimeRun) running = true;
      if (running && win < 0 && !gm.IsTimeRun) win = index;
      bot.AfterFrame();
    }
  }
  if (frames.size() < 2) {
    state.SkipWithError("the level did not play");
    return;
  }
  double steady = 0;
  int steadyFrames = 0;
  long steadyAllocs = 0;
  const size_t from = handover >= 0 ? static_cast<size_t>(handover) + 60 : 1;
  const size_t to = win >= 0 ? static_cast<size_t>(win) : frames.size();
  for (size_t i = from; i < to; ++i) {
    steady += frames[i].cost;
    steadyAllocs += frames[i].allocs;
    ++steadyFrames;
  }
  size_t worst = 0, worstCpu = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].cost > frames[worst].cost) worst = i;
    if (frames[i].cpu > frames[worstCpu].cpu) worstCpu = i;
  }
  const auto at = [&](int i, const char* cost, const char* when) {
    state.counters[cost] = i >= 0 ? frames[static_cast<size_t>(i)].cost : -1;
    state.counters[when] = i >= 0 ? frames[static_cast<size_t>(i)].at : -1;
  };
  state.counters["worst_cpu_ms"] = frames[worstCpu].cpu;
  state.counters["worst_cpu_at_s"] = frames[worstCpu].at;
  state.counters["steady_mean_ms"] = steadyFrames ? steady / steadyFrames : 0;
  state.counters["steady_allocs_per_frame"] =
      steadyFrames ? static_cast<double>(steadyAllocs) / steadyFrames : 0;
  at(static_cast<int>(worst), "worst_ms", "worst_at_s");
  at(wake, "wake_ms", "wake_at_s");
  at(handover, "handover_ms", "handover_at_s");
  at(win, "win_ms", "win_at_s");
  state.counters["leave_ms"] = leaveMs;
  state.counters["won"] = won ? 1 : 0;
  if (const char* dump = std::getenv("DC_FRAMES_DUMP")) {
    // One line per frame (game seconds, ms, CPU ms, allocations): the costly frames by eye.
    const std::string path = std::string(dump) + "_" + std::to_string(level) + ".txt";
    if (FILE* f = std::fopen(path.c_str(), "w")) {
      for (const PlayedFrame& p : frames)
        std::fprintf(f, "%.4f %.4f %.4f %ld\n", p.at, p.cost, p.cpu, p.allocs);
      std::fclose(f);
    }
  }
  dc::SetLogSink({});
}
// Career levels 0, 3 and 14, each played to its win.
BENCHMARK(BM_CareerLevelPlayed)->Arg(0)->Arg(3)->Arg(14)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
