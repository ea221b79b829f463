// One engine frame under a busy scene: 1,000 updating components and 500 running tweens. Reports the median
// frame time and the heap allocations per frame once warmed up (bench/harness counts them).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "harness/AllocationCounter.h"
#include "harness/Measure.h"

namespace {

namespace tween = engine::tween;
using engine::GameObject;

constexpr int COMPONENTS = 1000;
constexpr int TWEENS = 500;
constexpr int WARM_UP_FRAMES = 120;
constexpr float FRAME = 1.0f / 60.0f;

// Does the kind of small per-frame work a game script does: reads the clock, moves its rectangle.
class Drifter : public engine::Component {
protected:
    void Update() override {
        // Adding the frame's delta and subtracting 1 once on overflow keeps phase at or below 1
        // while a delta is at most one second: 0.99 plus 1/60 becomes about 0.007, and the height
        // falls from near 10 back to 0.07.
        phase += engine::Time::GetDeltaTime();
        if (phase > 1.0f)
            phase -= 1.0f;
        GetRectTransform().SetAnchoredPositionY(phase * 10.0f);
    }

private:
    float phase = 0.0f;
};

// Never returns, and writes through a reference, so the int must outlive the routine. Each
// resumption adds one and then suspends until the next frame.
engine::Routine Ticker(int& counter) {
    while (true) {
        ++counter;
        co_await engine::NextFrame{};
    }
}

// Ten screens of a hundred objects each, half of them animated in the ways the game animates.
void BuildScene(int routines, int& routineCounter, float& valueSink) {
    engine::Engine::Reset();
    tween::Init(TWEENS + 100);
    int made = 0;
    for (int screen = 0; screen < 10; ++screen) {
        auto& root = GameObject::Create("Screen" + std::to_string(screen));
        for (int i = 0; i < COMPONENTS / 10; ++i) {
            auto& item = root.CreateChild("Item" + std::to_string(i));
            item.AddComponent<Drifter>();
            // The count runs across screens, not within one, so the 500 tweens all land on Screen0
            // to Screen4, 125 of each kind; the objects of the last five screens only drift.
            if (made >= TWEENS)
                continue;
            switch (made++ % 4) {
                case 0:
                    tween::MoveX(item, 1360.0f, 0.5f)
                        .SetEase(engine::Ease::OutQuart)
                        .SetPingPong(tween::PingPong::Forever);
                    break;
                case 1:
                    tween::Scale(item, 1.05f, 0.35f)
                        .SetEase(engine::Ease::InOutQuad)
                        .SetPingPong(tween::PingPong::Forever);
                    break;
                case 2:
                    tween::Width(item, 90.0f, 0.25f)
                        .SetEase(engine::Ease::OutBack)
                        .SetPingPong(tween::PingPong::Forever);
                    break;
                default:
                    // The callback keeps a reference to the caller's float, which therefore has to
                    // stay alive as long as the tween can update.
                    tween::Value(item, 0.0f, 20.0f, 0.85f)
                        .SetEase(engine::Ease::OutQuad)
                        .SetPingPong(tween::PingPong::Forever)
                        .OnUpdate([&valueSink](float v) { valueSink += v; });
                    break;
            }
        }
    }
    for (int i = 0; i < routines; ++i) {
        engine::RoutineRunner::Start(Ticker(routineCounter), GameObject::FindByPath("Screen0"));
    }
}

void RunFrames(benchmark::State& state, int routines) {
    int routineCounter = 0;
    float valueSink = 0.0f;
    BuildScene(routines, routineCounter, valueSink);
    // 120 frames of 1/60 s are two simulated seconds, enough for even the 0.85 s tweens to run
    // through twice before anything is counted.
    for (int i = 0; i < WARM_UP_FRAMES; ++i)
        engine::Engine::Step(FRAME);

    std::vector<double> frameMicros;
    // Reserved before the first counter reading; otherwise the vector growing inside the loop
    // would be counted as the engine's own allocations.
    frameMicros.reserve(static_cast<std::size_t>(state.max_iterations) + 1);
    std::size_t allocationsBefore = sorabi::bench::HeapAllocations();
    for (auto _ : state) {
        auto start = sorabi::bench::Clock::now();
        engine::Engine::Step(FRAME);
        frameMicros.push_back(sorabi::bench::MicrosSince(start));
    }
    // Read straight after the loop, because filling the named counters below allocates too.
    std::size_t frameAllocations = sorabi::bench::HeapAllocations() - allocationsBefore;

    benchmark::DoNotOptimize(valueSink);
    benchmark::DoNotOptimize(routineCounter);
    state.counters["median_us"] = sorabi::bench::Median(frameMicros);
    state.counters["allocs_per_frame"] =
        static_cast<double>(frameAllocations) / sorabi::bench::Iterations(state);
    state.counters["tweens"] = tween::GetRunningCount();
    // Comes while valueSink and routineCounter are still in scope, since the scene's callbacks and
    // routines hold references to them.
    engine::Engine::Reset();
}

void BM_EngineFrame(benchmark::State& state) {
    RunFrames(state, 0);
}
void BM_EngineFrameWithRoutines(benchmark::State& state) {
    RunFrames(state, 200);
}

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrameWithRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
