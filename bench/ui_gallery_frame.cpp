// One software-rendered 1080 x 1920 frame of the widget gallery (the headless backend, as tests and
// screenshots draw it), after warm-up so every text is cached. Reports the median frame time, the texts
// rasterized per frame (0 when nothing changed) and heap allocations per frame, counting both C++ and SDL.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/UiRenderer.h"

// The gallery belongs to the program, not to a library; compiling it in keeps this bench on the real thing.
#include "app/Gallery.cpp"

namespace {

std::atomic<std::size_t> allocations{0};

void* Allocate(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* SdlMalloc(std::size_t size) {
    ++allocations;
    return std::malloc(size);
}
void* SdlCalloc(std::size_t count, std::size_t size) {
    ++allocations;
    return std::calloc(count, size);
}
void* SdlRealloc(void* p, std::size_t size) {
    ++allocations;
    return std::realloc(p, size);
}
void SdlFree(void* p) {
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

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
    std::size_t allocationsBefore = allocations;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine::Engine::RunFrame();
        auto end = std::chrono::steady_clock::now();
        frameMillis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::size_t frameAllocations = allocations - allocationsBefore;
    auto frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    std::sort(frameMillis.begin(), frameMillis.end());
    state.counters["median_ms"] = frameMillis.empty() ? 0.0 : frameMillis[frameMillis.size() / 2];
    state.counters["allocs_per_frame"] = static_cast<double>(frameAllocations) / frames;
    state.counters["text_rasters_per_frame"] =
        static_cast<double>(backend.GetRenderer().GetTextRasterCount() - rastersBefore) / frames;
    engine::Engine::Reset();
}

BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    SDL_SetMemoryFunctions(SdlMalloc, SdlCalloc, SdlRealloc, SdlFree);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
