/*
 * Answers board reads from memory when it can and otherwise asks the inner store, keeping each
 * board both as entries and as finished JSON. The inner store is called without the lock, so a
 * slow query holds up no other caller. Change counts per stage, together with an epoch, show
 * whether a post came in during a read; such a result is returned but not kept.
 */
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
        // Counts start again from 0 after this, so without the new epoch a read that saw 0 before
        // the clear could match a fresh 0.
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
    // Boards are dropped after the write, not before: a read in between would put the old rows
    // back and keep them.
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
        if (it != boards.end() && Fresh(it->second, limit, now))
            return it->second.entries;
        if (changes.size() > MAX_BOARDS) {
            changes.clear();
            ++epoch;
        }
        // Indexing adds a count of 0 for a stage not seen yet, so the lookup after the query finds
        // an entry to compare with.
        seen = changes[key];
        seenEpoch = epoch;
    }
    std::vector<protocol::BoardEntry> entries = inner->Top(gameMode, stage, limit);
    protocol::Board board{stage, entries};
    auto json = std::make_shared<const std::string>(protocol::JsonForms::WriteBoard(board));
    std::lock_guard lock(mutex);
    auto changed = changes.find(key);
    if (epoch == seenEpoch && changed != changes.end() && changed->second == seen) {
        if (boards.size() >= MAX_BOARDS)
            boards.clear();
        boards[key] = Board{entries, limit, now, std::move(json)};
    }
    return entries;
}

std::shared_ptr<const std::string> BoardCache::BoardJsonAtHand(int gameMode, int stage, int limit) {
    // A worker holding the lock means a miss, not a wait: the caller is the event loop.
    std::unique_lock lock(mutex, std::try_to_lock);
    if (!lock.owns_lock())
        return nullptr;
    auto it = boards.find(Key{gameMode, stage});
    if (it == boards.end() || !Fresh(it->second, limit, std::chrono::steady_clock::now()))
        return nullptr;
    return it->second.json;
}

}  // namespace server
