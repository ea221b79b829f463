#pragma once

#include <cstddef>
#include <vector>

#include "engine/ui/Text.h"

namespace sorabi::bench {

// Runs engine frames while watching one text, and splits their heap allocations into quiet frames (the
// text stayed as it was) and frames where it changed: a changing text may allocate, a quiet frame must not.
class WatchedFrames {
public:
    WatchedFrames(const engine::Text& watched, std::size_t expectedFrames);

    // One engine frame, timed and counted.
    void RunFrame();

    double QuietAllocationsPerFrame() const;
    double ChangedAllocationsPerFrame() const;
    std::size_t GetChangedFrames() const { return changedFrames; }
    // The frame times in milliseconds, in the order run until a percentile sorts them.
    std::vector<double>& GetMillis() { return millis; }

private:
    const engine::Text& watched;
    std::vector<double> millis;
    std::size_t quietFrames = 0;
    std::size_t quietAllocations = 0;
    std::size_t changedFrames = 0;
    std::size_t changedAllocations = 0;
};

}  // namespace sorabi::bench
