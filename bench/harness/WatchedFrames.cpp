/*
 * Times one engine frame at a time and files its allocations under quiet or changed, depending on
 * whether the watched text's version moved during the frame. The averages are then worked out on
 * demand from those running totals.
 */
#include "harness/WatchedFrames.h"

#include "engine/Engine.h"
#include "harness/AllocationCounter.h"
#include "harness/Measure.h"

namespace sorabi::bench {

namespace {

double PerFrame(std::size_t allocations, std::size_t frames) {
    // With no frames of a kind the average is 0 rather than a division by zero.
    return frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}

}  // namespace

WatchedFrames::WatchedFrames(const engine::Text& watched, std::size_t expectedFrames) : watched(watched) {
    // Reserved up front, so recording a frame never allocates in the frames counted.
    millis.reserve(expectedFrames + 1);
}

void WatchedFrames::RunFrame() {
    unsigned version = watched.GetVersion();
    std::size_t before = HeapAllocations();
    auto start = Clock::now();
    engine::Engine::RunFrame();
    double frameMillis = MillisSince(start);
    // Taken before the time is stored, so only what the frame itself allocated is counted.
    std::size_t made = HeapAllocations() - before;
    millis.push_back(frameMillis);
    if (watched.GetVersion() == version) {
        ++quietFrames;
        quietAllocations += made;
    } else {
        ++changedFrames;
        changedAllocations += made;
    }
}

double WatchedFrames::QuietAllocationsPerFrame() const {
    return PerFrame(quietAllocations, quietFrames);
}

double WatchedFrames::ChangedAllocationsPerFrame() const {
    return PerFrame(changedAllocations, changedFrames);
}

}  // namespace sorabi::bench
