// The network step of a frame with ten transfers in flight to a server that never answers (the slowest
// case for a game waiting on a leaderboard): what the frame pays for watching them, and its allocations.
// Target: at most 50 µs per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/HttpRequest.h"
#include "harness/AllocationCounter.h"
#include "support/LocalHttpServer.h"

namespace {

constexpr int TRANSFERS = 10;

using Requests = std::vector<std::unique_ptr<engine::HttpRequest>>;

// Sends the transfers and steps until the server holds every connection, so the frames measured after it
// are the waiting ones.
template <class Step>
Requests SendAndConnect(const sorabi::test::SilentServer& silent, Step step) {
    Requests requests;
    for (int i = 0; i < TRANSFERS; ++i) {
        requests.push_back(std::make_unique<engine::HttpRequest>("GET", silent.Url("/leaderboard")));
        requests.back()->Send();
    }
    for (int i = 0; i < 2000 && silent.AcceptedCount() < TRANSFERS; ++i) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return requests;
}

void BM_NetworkStepWithTenTransfersInFlight(benchmark::State& state) {
    sorabi::test::SilentServer silent;
    Requests requests = SendAndConnect(silent, [] { engine::HttpRequest::StepAll(); });
    for (int i = 0; i < 200; ++i)
        engine::HttpRequest::StepAll();
    if (engine::HttpRequest::GetInFlightCount() != TRANSFERS) {
        state.SkipWithError("the transfers did not stay in flight");
        return;
    }
    std::size_t allocationsBefore = sorabi::bench::HeapAllocations();
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine::HttpRequest::StepAll();
        ++frames;
    }
    std::size_t allocations = sorabi::bench::HeapAllocations() - allocationsBefore;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["in_flight"] = engine::HttpRequest::GetInFlightCount();
    requests.clear();
    engine::HttpRequest::AbortAll();
}
BENCHMARK(BM_NetworkStepWithTenTransfersInFlight)->Unit(benchmark::kMicrosecond);

// The same inside a whole (empty-scene) engine frame, for scale.
void BM_EngineFrameWithTenTransfersInFlight(benchmark::State& state) {
    sorabi::test::SilentServer silent;
    Requests requests = SendAndConnect(silent, [] { engine::Engine::Step(1.0f / 60.0f); });
    for (auto _ : state)
        engine::Engine::Step(1.0f / 60.0f);
    state.counters["in_flight"] = engine::HttpRequest::GetInFlightCount();
    requests.clear();
    engine::Engine::Reset();
}
BENCHMARK(BM_EngineFrameWithTenTransfersInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
