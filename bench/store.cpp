// Main-thread cost of saving the preferences store, beside the copy a naive snapshot would pay.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/FileStore.h"
#include "engine/services/Prefs.h"

namespace {

constexpr int kKeys = 200;

std::string KeyName(int i) { return "ProgressKey" + std::to_string(i); }

// A FileStore with 200 keys in a scratch folder, installed as the Prefs backend.
class StoreFixture {
 public:
  StoreFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dc-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    auto store = std::make_shared<dc::FileStore>(folder_ / "prefs.bin");
    dc::Prefs::Use(store);
    for (int i = 0; i < kKeys; ++i) {
      if (i % 3 == 2) {
        dc::Prefs::SetString(KeyName(i), "value " + std::to_string(i));
      } else {
        dc::Prefs::SetInt(KeyName(i), i);
      }
    }
    dc::Prefs::Flush();
  }
  ~StoreFixture() {
    dc::Prefs::Use(nullptr);
    std::filesystem::remove_all(folder_);
  }
  StoreFixture(const StoreFixture&) = delete;
  StoreFixture& operator=(const StoreFixture&) = delete;

 private:
  std::filesystem::path folder_;
};

// One write then a save, the way game code saves after changing a key.
void BM_Prefs_SetIntThenSave(benchmark::State& state) {
  StoreFixture fixture;
  int value = 0;
  for (auto _ : state) {
    dc::Prefs::SetInt("cash", ++value);
    dc::Prefs::Save();
  }
}
BENCHMARK(BM_Prefs_SetIntThenSave);

// The write alone: subtract from the line above to get the cost of Save.
void BM_Prefs_SetIntOnly(benchmark::State& state) {
  StoreFixture fixture;
  int value = 0;
  for (auto _ : state) dc::Prefs::SetInt("cash", ++value);
}
BENCHMARK(BM_Prefs_SetIntOnly);

// A save every frame with nothing changed.
void BM_Prefs_SaveUnchanged(benchmark::State& state) {
  StoreFixture fixture;
  for (auto _ : state) dc::Prefs::Save();
}
BENCHMARK(BM_Prefs_SaveUnchanged);

// Raw baseline: copying 200 name/value pairs, the least a snapshot on the main thread costs.
void BM_Raw_Copy200Pairs(benchmark::State& state) {
  std::vector<std::pair<std::string, int>> source;
  for (int i = 0; i < kKeys; ++i) source.emplace_back(KeyName(i), i);
  for (auto _ : state) {
    auto copy = source;
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_Raw_Copy200Pairs);

// Raw baseline: copying the store's own map of 200 values, what a copy-on-save design pays.
void BM_Raw_Copy200PrefMap(benchmark::State& state) {
  dc::PrefMap source;
  for (int i = 0; i < kKeys; ++i) source.emplace(KeyName(i), std::int32_t{i});
  for (auto _ : state) {
    auto copy = source;
    benchmark::DoNotOptimize(&copy);
  }
}
BENCHMARK(BM_Raw_Copy200PrefMap);

}  // namespace
