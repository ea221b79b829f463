#include "server/BoardCache.h"

namespace server {

void BoardCache::Forget(std::span<const SubmittedResult> results) {
    std::lock_guard lock(mutex);
    for (const SubmittedResult& result : results) {
        Key key{result.gameMode, result.stage};
        boards.erase(key);
        ++changes[key];
    }
    if (changes.size() > MAX_BOARDS) {
        changes.clear();
        ++epoch;
    }
}

void BoardCache::SubmitAll(std::span<const SubmittedResult> results) {
    try {
        inner->SubmitAll(results);
    } catch (...) {
        // Some may have gone in all the same.
        Forget(results);
        throw;
    }
    Forget(results);
}

std::vector<protocol::BoardEntry> BoardCache::Top(int gameMode, int stage, int limit) {
    Key key{gameMode, stage};
    auto now = std::chrono::steady_clock::now();
    std::uint64_t seen = 0;
    std::uint64_t seenEpoch = 0;
    {
        std::lock_guard lock(mutex);
        auto it = boards.find(key);
        if (it != boards.end() && it->second.limit == limit && (!maxAge || now - it->second.read < *maxAge))
            return it->second.entries;
        if (changes.size() > MAX_BOARDS) {
            changes.clear();
            ++epoch;
        }
        seen = changes[key];
        seenEpoch = epoch;
    }
    std::vector<protocol::BoardEntry> entries = inner->Top(gameMode, stage, limit);
    std::lock_guard lock(mutex);
    auto changed = changes.find(key);
    if (epoch == seenEpoch && changed != changes.end() && changed->second == seen) {
        if (boards.size() >= MAX_BOARDS)
            boards.clear();
        boards[key] = Board{entries, limit, now};
    }
    return entries;
}

}  // namespace server
