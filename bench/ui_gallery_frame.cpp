// One software-rendered 1080 x 1920 frame of the widget gallery (the headless backend, as tests and
// screenshots draw it), after warm-up so every text is cached. Reports the median frame time, the texts
// rasterized per frame (0 when nothing changed) and heap allocations per frame, counting both C++ and SDL.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/UiRenderer.h"
#include "harness/AllocationCounter.h"
#include "harness/Measure.h"

// The gallery belongs to the program, not to a library; compiling it in keeps this bench on the real thing.
#include "app/Gallery.cpp"

namespace {

constexpr int WARM_UP_FRAMES = 30;

void BM_GalleryFrame(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Resources::SetAssetsPath(engine::Resources::ResolveAssetsPath());
    engine::HeadlessBackend backend;
    Gallery::Build();
    backend.RunFrames(WARM_UP_FRAMES);

    std::vector<double> frameMillis;
    frameMillis.reserve(static_cast<std::size_t>(state.max_iterations) + 1);
    int rastersBefore = backend.GetRenderer().GetTextRasterCount();
    std::size_t allocationsBefore = sorabi::bench::HeapAllocations();
    for (auto _ : state) {
        auto start = sorabi::bench::Clock::now();
        engine::Engine::RunFrame();
        frameMillis.push_back(sorabi::bench::MillisSince(start));
    }
    std::size_t frameAllocations = sorabi::bench::HeapAllocations() - allocationsBefore;
    double frames = sorabi::bench::Iterations(state);
    state.counters["median_ms"] = sorabi::bench::Median(frameMillis);
    state.counters["allocs_per_frame"] = static_cast<double>(frameAllocations) / frames;
    state.counters["text_rasters_per_frame"] =
        static_cast<double>(backend.GetRenderer().GetTextRasterCount() - rastersBefore) / frames;
    engine::Engine::Reset();
}

BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    return sorabi::bench::RunBenchmarks(argc, argv);
}
