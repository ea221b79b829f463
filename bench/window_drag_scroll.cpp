// Dragging the gallery's list in a real window, as a player would, with the star pulsing beside it: every
// frame of the drag is timed from input to present. Needs an X display (bench/window/compare-with-kanatest
// runs it under Xvfb); without one it reports the reason and skips. Reports the median and the longest
// frame, how many frames missed a 60 Hz display, the share of the window each present updated, and heap
// allocations per frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Canvas.h"
#include "harness/AllocationCounter.h"
#include "harness/Measure.h"

// The gallery belongs to the program, not to a library; compiling it in keeps this bench on the real thing.
#include "app/Gallery.cpp"

namespace {

constexpr int WARM_UP_FRAMES = 30;
// One drag: press, this many frames of movement, release.
constexpr int DRAG_FRAMES = 40;
constexpr double DISPLAY_FRAME_MS = 1000.0 / 60.0;

void Mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

void BM_WindowDragScroll(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        state.SkipWithError("no X display: run it under Xvfb (bench/window/compare-with-kanatest does)");
        return;
    }
    engine::Engine::Reset();
    engine::Resources::SetAssetsPath(engine::Resources::ResolveAssetsPath());
    engine::SdlBackend backend;
    std::string error;
    if (!backend.Open(error)) {
        state.SkipWithError(("cannot open the window: " + error).c_str());
        return;
    }
    Gallery::Build();
    for (int i = 0; i < WARM_UP_FRAMES; ++i)
        engine::Engine::RunFrame();

    // The list fills the lowest card; in window points (half the canvas at the default size).
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(backend.GetWindow(), &width, &height);
    const int x = width / 2;
    const int low = height * 93 / 100;
    const int high = height * 73 / 100;

    std::vector<double> frameMillis;
    frameMillis.reserve(static_cast<std::size_t>(state.max_iterations) + 1);
    double damagedShare = 0.0;
    int presentsBefore = backend.GetPresentCount();
    std::size_t allocationsBefore = sorabi::bench::HeapAllocations();
    int frame = 0;
    for (auto _ : state) {
        int step = frame++ % (DRAG_FRAMES + 2);
        // Up the list, then down again on the next drag.
        bool upward = (frame / (DRAG_FRAMES + 2)) % 2 == 0;
        int from = upward ? low : high;
        int to = upward ? high : low;
        int y = from + (to - from) * std::min(step, DRAG_FRAMES) / DRAG_FRAMES;
        auto start = sorabi::bench::Clock::now();
        if (step == 0)
            Mouse(SDL_MOUSEBUTTONDOWN, x, from);
        else if (step <= DRAG_FRAMES)
            Mouse(SDL_MOUSEMOTION, x, y);
        else
            Mouse(SDL_MOUSEBUTTONUP, x, to);
        engine::Engine::RunFrame();
        frameMillis.push_back(sorabi::bench::MillisSince(start));
        long long area = 0;
        for (const SDL_Rect& rect : backend.GetLastDamage())
            area += static_cast<long long>(rect.w) * rect.h;
        damagedShare += static_cast<double>(area) / (static_cast<double>(engine::Canvas::GetScreenWidth()) *
                                                     engine::Canvas::GetScreenHeight());
    }
    std::size_t frameAllocations = sorabi::bench::HeapAllocations() - allocationsBefore;
    double frames = sorabi::bench::Iterations(state);
    state.counters["median_ms"] = sorabi::bench::Median(frameMillis);
    state.counters["max_ms"] = frameMillis.empty() ? 0.0 : frameMillis.back();
    state.counters["frames_over_16_7ms"] = static_cast<double>(std::count_if(
        frameMillis.begin(), frameMillis.end(), [](double ms) { return ms > DISPLAY_FRAME_MS; }));
    state.counters["presents_per_frame"] =
        static_cast<double>(backend.GetPresentCount() - presentsBefore) / frames;
    state.counters["window_share_per_present"] = damagedShare / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(frameAllocations) / frames;
    engine::Engine::Reset();
}
BENCHMARK(BM_WindowDragScroll)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
