// Frame budget of the real scenes: mean, p99 and worst frame cost and heap allocations per
// frame, beside a bare world holding the same number of objects and no game components.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "core/Keys.h"
#include "core/Scenes.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "engine/services/Store.h"
#include "scenes/GameScenes.h"

// Counts heap allocations made while a frame is measured.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long> g_allocs{0};
void* operator new(std::size_t n) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kWarmup = 8.0;     // past the loading sequence and the opening cut-scene
constexpr double kMeasured = 20.0;  // game seconds of frames measured

struct FrameStats {
  double mean = 0, p99 = 0, worst = 0, worstAt = 0, allocsPerFrame = 0;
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
    const auto t0 = std::chrono::steady_clock::now();
    world.Step(kStep);
    const auto t1 = std::chrono::steady_clock::now();
    if (world.ActiveSceneName() != scene) break;
    allocsKept = g_allocs.load();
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

void BM_PlaySceneFrame(benchmark::State& state) {
  dc::SetLogSink([](dc::LogLevel, std::string_view) {});
  const int mode = static_cast<int>(state.range(0));
  const int level = static_cast<int>(state.range(1));
  FrameStats stats;
  size_t objects = 0;
  for (auto _ : state) {
    dc::World world;
    LoadPlayScene(world, mode, level);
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

// The Quest scene with N extra copies of its own free-roaming creatures (prey and villagers,
// round-robin, each a little apart from its original): the cost each extra creature adds.
void BM_QuestCreatureScaling(benchmark::State& state) {
  dc::SetLogSink([](dc::LogLevel, std::string_view) {});
  const int extra = static_cast<int>(state.range(0));
  FrameStats stats;
  for (auto _ : state) {
    dc::World world;
    LoadPlayScene(world, 0, 0);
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
