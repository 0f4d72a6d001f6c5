// What one settings change costs: every change rewrites all four save files (key derivation,
// encryption, write, flush, rename). Also one file sealed in memory, one file written, and a full load.

#include <benchmark/benchmark.h>

#include <string>

#include "core/ConfigurationManager.h"
#include "platform/SaveFile.h"
#include "tests/TempFolder.h"

namespace {

using fw::core::ConfigurationManager;

// Replaces the one shared store with one over the given folder. The folder must outlive the
// store's use, so the benchmarks call Reset() before their TempFolder goes out of scope.
ConfigurationManager& StoreIn(const fw::test::TempFolder& folder) {
    ConfigurationManager::Setup setup;
    setup.dataFolder = folder.path();
    ConfigurationManager::Reset(std::move(setup));
    return ConfigurationManager::Instance();
}

void BM_SettingsChangeSavesFourFiles(benchmark::State& state) {
    fw::test::TempFolder folder;
    auto& store = StoreIn(folder);
    // Flipping the current value makes every pass a real change; setting a constant would change
    // nothing after the first.
    for (auto _ : state) store.SetSound(!store.sound());
    ConfigurationManager::Reset();
}
// Real time, because waiting for the disk during a flush uses hardly any CPU time and would
// otherwise be missed.
BENCHMARK(BM_SettingsChangeSavesFourFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadAllFourFiles(benchmark::State& state) {
    fw::test::TempFolder folder;
    // Makes a change first, so that there are saved files for the timed loads to read.
    StoreIn(folder).SetMusic(false);
    // A new store each pass; asking the same one again would only read a value already in memory.
    for (auto _ : state) benchmark::DoNotOptimize(StoreIn(folder).music());
    ConfigurationManager::Reset();
}
BENCHMARK(BM_LoadAllFourFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

// 28 entries covering four value types: int32, bool, float and int64.
fw::SaveData SettingsLikeData() {
    fw::SaveData data;
    data.Set("version", int32_t(9));
    for (int i = 0; i < 25; ++i) data.Set("hasShownSomething_" + std::to_string(i), i % 2 == 0);
    data.Set("zeroAngleX", -0.724487f);
    data.Set("askForReview_dateOfLastRequest", int64_t(-62135596800));
    return data;
}

void BM_SealOneFileInMemory(benchmark::State& state) {
    // Serialized once outside the loop, so only the sealing is timed.
    const std::string plain = SettingsLikeData().Serialize();
    for (auto _ : state) benchmark::DoNotOptimize(fw::SaveFile::Seal(plain, "benchmark password").ok());
}
BENCHMARK(BM_SealOneFileInMemory)->Unit(benchmark::kMillisecond);

void BM_WriteOneFile(benchmark::State& state) {
    fw::test::TempFolder folder;
    const fw::SaveData data = SettingsLikeData();
    const auto path = folder.path() / "configuration.dat";
    for (auto _ : state) benchmark::DoNotOptimize(fw::SaveFile::Write(path, data, "benchmark password").ok());
}
BENCHMARK(BM_WriteOneFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
