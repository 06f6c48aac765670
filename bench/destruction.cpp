// Frame cost of the Destruction scene while 40 props (about 300 pieces) break within one second,
// beside the same scene with nothing breaking: worst and median frame, and the settled cost.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Keys.h"
#include "core/Scenes.h"
#include "destruction/DestructionGameMnger.h"
#include "destruction/destruction.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "engine/services/Store.h"
#include "scenes/GameScenes.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kWarmup = 3.0;     // past the loading sequence; the clock runs
constexpr double kMeasured = 20.0;  // the props are removed 15 s after breaking
constexpr int kBreaks = 40;
constexpr int kBreakFrames = 60;  // one second

// This thread's processor time in milliseconds: the frame's own cost, without the time the
// machine gave to other work (the benchmark shares the machine with builds).
double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct Stats {
  double median = 0, p99 = 0, worst = 0, settledMedian = 0, flightMedian = 0;
  int pieces = 0;
  int awakeAtEnd = 0;
  int worstFrame = 0;
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The highest level, so 40 breaks do not win it and end the scene.
void LoadDestruction(dc::World& world) {
  dc::Prefs::Use(std::make_shared<dc::MemoryStore>());
  dc::Prefs::SetInt(dc::keys::CurrentMode, 1);
  dc::Prefs::SetInt(dc::keys::DestructionLevelSelct, dc::keys::DestructionLevelMax);
  dc::Prefs::SetInt(dc::keys::SecondTimeRun, 1);
  dc::RegisterGameScenes(world);
  world.LoadSceneNow(dc::scene_names::DestructionMode);
  for (int i = 0; i < static_cast<int>(kWarmup / kStep); ++i) world.Step(kStep);
}

Stats Run(bool breaking) {
  dc::World world;
  LoadDestruction(world);
  std::vector<dc::destruction*> props;
  if (dc::DestructionGameMnger* gm = dc::DestructionGameMnger::instance.Get())
    if (dc::Object* parent = gm->DestructionObjects.Get())
      props = parent->GetComponentsInChildren<dc::destruction>();
  // The props with the most pieces first, so the 40 throw about 300 of them.
  std::stable_sort(props.begin(), props.end(), [](const dc::destruction* a, const dc::destruction* b) {
    return a->Chunks.size() > b->Chunks.size();
  });
  props.resize(std::min<size_t>(props.size(), kBreaks));
  Stats s;
  for (dc::destruction* p : props) s.pieces += static_cast<int>(p->Chunks.size());

  // Frames are timed on this thread's processor clock; the counters are milliseconds.
  const int frames = static_cast<int>(kMeasured / kStep);
  std::vector<double> costs;
  costs.reserve(static_cast<size_t>(frames));
  size_t next = 0;
  for (int f = 0; f < frames; ++f) {
    const double t0 = ThreadMs();
    if (breaking)
      while (next < props.size() && static_cast<int>(next * kBreakFrames / props.size()) <= f)
        props[next++]->Crushing();
    world.Step(kStep);
    costs.push_back(ThreadMs() - t0);
  }
  s.median = Median(costs);
  s.flightMedian = Median(std::vector<double>(costs.begin(), costs.begin() + 60 * 3));
  s.settledMedian = Median(std::vector<double>(costs.end() - 60 * 3, costs.end()));
  std::vector<double> sorted = costs;
  std::sort(sorted.begin(), sorted.end());
  s.p99 = sorted[sorted.size() * 99 / 100];
  s.worst = sorted.back();
  s.worstFrame = static_cast<int>(std::max_element(costs.begin(), costs.end()) - costs.begin());
  for (dc::Rigidbody* b : world.FindAll<dc::Rigidbody>())
    if (!b->isKinematic && !b->IsSleeping()) ++s.awakeAtEnd;
  return s;
}

void Report(benchmark::State& state, const Stats& s) {
  state.counters["median_ms"] = s.median;
  state.counters["p99_ms"] = s.p99;
  state.counters["worst_ms"] = s.worst;
  state.counters["flight_median_ms"] = s.flightMedian;
  state.counters["settled_median_ms"] = s.settledMedian;
  state.counters["pieces"] = s.pieces;
  state.counters["awake_bodies_at_end"] = s.awakeAtEnd;
  state.counters["worst_frame"] = s.worstFrame;
}

// 40 props broken over one second of frames, then 19 s of the pieces landing, sleeping and
// being removed with their props.
void BM_DestructionBreaking(benchmark::State& state) {
  dc::SetLogSink([](dc::LogLevel, std::string_view) {});
  Stats s;
  for (auto _ : state) s = Run(true);
  Report(state, s);
  dc::SetLogSink({});
}
BENCHMARK(BM_DestructionBreaking)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same scene and frames with nothing breaking.
void BM_DestructionQuiet(benchmark::State& state) {
  dc::SetLogSink([](dc::LogLevel, std::string_view) {});
  Stats s;
  for (auto _ : state) s = Run(false);
  Report(state, s);
  dc::SetLogSink({});
}
BENCHMARK(BM_DestructionQuiet)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
