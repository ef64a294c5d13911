// Times the resource usage analysis against its floor: reading and inflating every entry of
// the same archive once with the same ZIP library. Run:
//   build/bench/bench/tarnwick_analysis_bench --benchmark_filter='MB:64'
// Each row reports the median of several alternating rounds, the ratio analysis/floor and the
// peak memory of the analysis (the archive, held once, plus the most heap it had in use).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "analysis/local_time_zone.h"
#include "analysis/resource_usage.h"
#include "flow_generator.h"
#include "inflate_floor.h"

namespace {

// Heap bytes in use and the most seen, kept by the global operator new and delete below; the
// benchmark resets the peak before each analysis.
std::atomic<std::size_t> g_live_bytes{0};
std::atomic<std::size_t> g_peak_bytes{0};

// Counts malloc_usable_size rather than the requested size, so tracked_free subtracts exactly what
// was added. A zero-byte request asks malloc for 1 byte so that a distinct non-null pointer is
// returned.
void* tracked_allocate(std::size_t size) {
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    const std::size_t live = g_live_bytes += malloc_usable_size(memory);
    std::size_t peak = g_peak_bytes.load();
    // Raises the peak only while live exceeds it. A failed compare_exchange_weak reloads peak, so
    // a larger value written by another thread ends the loop.
    while (live > peak && !g_peak_bytes.compare_exchange_weak(peak, live)) {
    }
    return memory;
}

void tracked_free(void* memory) noexcept {
    if (memory != nullptr) {
        g_live_bytes -= malloc_usable_size(memory);
        std::free(memory);
    }
}

}  // namespace

// Replacing the global operators routes every new and delete in the process through the tracker,
// the analysis's library allocations included.
void* operator new(std::size_t size) {
    return tracked_allocate(size);
}
void* operator new[](std::size_t size) {
    return tracked_allocate(size);
}
void operator delete(void* memory) noexcept {
    tracked_free(memory);
}
void operator delete[](void* memory) noexcept {
    tracked_free(memory);
}
// The sized forms ignore the size passed in; the block's usable size is read again instead.
void operator delete(void* memory, std::size_t) noexcept {
    tracked_free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    tracked_free(memory);
}

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 5;

// Takes a copy, since it sorts. For an even count it returns the upper middle value.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_AnalysisAgainstFloor(benchmark::State& state) {
    const auto resources = static_cast<std::size_t>(state.range(0));
    const auto megabytes = static_cast<std::size_t>(state.range(1));
    const auto flow = std::make_unique<tarnwick::bench::GeneratedFlow>(
        tarnwick::bench::generate_flow(resources, megabytes << 20));

    std::vector<double> analysis_seconds, floor_seconds;
    std::size_t peak_heap = 0;
    std::size_t used = 0;
    for (auto _ : state) {
        // The floor and the analysis alternate within each round, so a change in machine load
        // touches both.
        for (int round = 0; round < kRounds; ++round) {
            auto start = Clock::now();
            benchmark::DoNotOptimize(tarnwick::bench::inflate_every_entry(flow->archive));
            floor_seconds.push_back(seconds_since(start));

            const std::size_t before = g_live_bytes.load();
            // Resetting the peak to the current live bytes makes peak minus before count only what
            // the analysis added.
            g_peak_bytes = before;
            start = Clock::now();
            const tarnwick::ResourceUsage usage =
                tarnwick::analyze_resource_usage(flow->archive, flow->resource_names);
            analysis_seconds.push_back(seconds_since(start));
            peak_heap = std::max(peak_heap, g_peak_bytes.load() - before);
            used = usage.used_resources.size();
        }
        // With one iteration and manual time, the reported time is the median of the analysis
        // rounds, not the wall time of the loop.
        state.SetIterationTime(median(analysis_seconds));
    }
    const double analysis_ms = median(analysis_seconds) * 1000;
    const double floor_ms = median(floor_seconds) * 1000;
    constexpr double kMiB = 1024.0 * 1024.0;
    state.counters["resources"] = static_cast<double>(resources);
    state.counters["text_MB"] = static_cast<double>(flow->text_bytes) / kMiB;
    state.counters["zip_MB"] = static_cast<double>(flow->archive.size()) / kMiB;
    state.counters["analysis_ms"] = analysis_ms;
    state.counters["floor_ms"] = floor_ms;
    state.counters["ratio"] = analysis_ms / floor_ms;
    // The archive was allocated before `before` was read, so it is added back to give the
    // analysis's total footprint.
    state.counters["peak_MB"] = static_cast<double>(flow->archive.size() + peak_heap) / kMiB;
    state.counters["used"] = static_cast<double>(used);
}

// Five resource counts times three sizes give 15 rows.
BENCHMARK(BM_AnalysisAgainstFloor)
    ->ArgNames({"resources", "MB"})
    ->ArgsProduct({{10, 100, 1000, 2000, 5000}, {8, 64, 128}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Opens archives the way the programs do: with the local time zone named at start.
int main(int argc, char** argv) {
    tarnwick::name_local_time_zone();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
