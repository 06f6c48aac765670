// Frame cost of the scene core: every-frame hooks, timed sequences and delayed calls, each
// beside the raw loop it stands on.
#include <benchmark/benchmark.h>

#include <atomic>
#include <coroutine>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/scene/World.h"

// Counts heap allocations so the sequence benchmark can report allocations per resume.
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

struct Ticker : dc::Component {
  int ticks = 0;
  void Update() override { ++ticks; }
};

struct Looper : dc::Component {
  int laps = 0;
  dc::Routine Loop() {
    for (;;) {
      ++laps;
      co_await dc::NextFrame();
    }
  }
};

struct Caller : dc::Component {
  int calls = 0;
  void Fire() { ++calls; }
};

// Every-frame hooks only: the cost per hook is the time divided by the count.
void BM_UpdateHooks(benchmark::State& state) {
  dc::World world;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) world.CreateObject("o")->AddComponent<Ticker>();
  world.Step(1.0 / 60);
  for (auto _ : state) world.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UpdateHooks)->Arg(1000);

// Raw baseline: a virtual call over the same number of heap objects.
void BM_RawVirtualLoop(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<dc::Component>> list;
  for (int i = 0; i < n; ++i) list.push_back(std::make_unique<Ticker>());
  for (auto _ : state) {
    for (auto& c : list) c->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RawVirtualLoop)->Arg(1000);

// Timed sequences resumed every frame.
void BM_SequenceResumes(benchmark::State& state) {
  dc::World world;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* l = world.CreateObject("o")->AddComponent<Looper>();
    l->StartCoroutine(l->Loop());
  }
  world.Step(1.0 / 60);
  long before = g_allocs.load();
  for (auto _ : state) world.Step(1.0 / 60);
  state.counters["allocs_per_resume"] =
      static_cast<double>(g_allocs.load() - before) / static_cast<double>(state.iterations() * n);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SequenceResumes)->Arg(1000);

// Raw baseline: resuming bare coroutines.
struct Bare {
  struct promise_type {
    Bare get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> h;
};
Bare BareLoop(int* laps) {
  for (;;) {
    ++*laps;
    co_await std::suspend_always{};
  }
}
void BM_RawCoroutineResume(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<int> laps(static_cast<size_t>(n));
  std::vector<Bare> list;
  for (int i = 0; i < n; ++i) list.push_back(BareLoop(&laps[static_cast<size_t>(i)]));
  for (auto _ : state) {
    for (auto& b : list) b.h.resume();
    benchmark::ClobberMemory();
  }
  for (auto& b : list) b.h.destroy();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RawCoroutineResume)->Arg(1000);

// The whole frame the issue names: hooks and running sequences together.
void BM_FrameHooksAndSequences(benchmark::State& state) {
  dc::World world;
  for (int i = 0; i < 1000; ++i) {
    dc::Object* o = world.CreateObject("o");
    o->AddComponent<Ticker>();
    auto* l = o->AddComponent<Looper>();
    l->StartCoroutine(l->Loop());
  }
  world.Step(1.0 / 60);
  for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(BM_FrameHooksAndSequences);

// Delayed calls: schedule n, run frames until all fired.
void BM_DelayedCalls(benchmark::State& state) {
  dc::World world;
  const int n = static_cast<int>(state.range(0));
  std::vector<Caller*> callers;
  for (int i = 0; i < n; ++i) callers.push_back(world.CreateObject("o")->AddComponent<Caller>());
  world.Step(1.0 / 60);
  for (auto _ : state) {
    for (int i = 0; i < n; ++i)
      callers[static_cast<size_t>(i)]->Invoke(&Caller::Fire, 0.01f * (i % 5));
    for (int f = 0; f < 5; ++f) world.Step(1.0 / 60);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DelayedCalls)->Arg(1000);

// Raw baseline: the same calls through plain member-function pointers after a sort by time.
void BM_RawDelayedCalls(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<Caller>> callers;
  for (int i = 0; i < n; ++i) callers.push_back(std::make_unique<Caller>());
  struct Due {
    double at;
    Caller* c;
  };
  std::vector<Due> due;
  for (auto _ : state) {
    due.clear();
    for (int i = 0; i < n; ++i)
      due.push_back({0.01 * (i % 5), callers[static_cast<size_t>(i)].get()});
    for (int f = 0; f < 5; ++f) {
      double now = f / 60.0;
      for (auto& d : due)
        if (d.c && d.at <= now) {
          d.c->Fire();
          d.c = nullptr;
        }
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RawDelayedCalls)->Arg(1000);

}  // namespace
