#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "server/LeaderboardStore.h"

namespace server {

// Boards as the store last gave them, so the many fetches of a popular stage cost one query until a post
// for that stage comes in. A database that other instances write to as well (PostgreSQL) gets `maxAge`,
// so their posts show within it; a SQLite file has one writer, this one, and needs none.
class BoardCache final : public LeaderboardStore {
public:
    BoardCache(std::unique_ptr<LeaderboardStore> inner,
               std::optional<std::chrono::steady_clock::duration> maxAge)
        : inner(std::move(inner)), maxAge(maxAge) {}

    void SubmitAll(std::span<const SubmittedResult> results) override;
    std::vector<protocol::BoardEntry> Top(int gameMode, int stage, int limit) override;
    std::shared_ptr<const std::string> BoardJsonAtHand(int gameMode, int stage, int limit) override;

    // Boards kept at most; past it the cache starts over, so asking for many stages costs no memory.
    static constexpr std::size_t MAX_BOARDS = 4096;

private:
    using Key = std::pair<int, int>;
    struct Board {
        std::vector<protocol::BoardEntry> entries;
        int limit = 0;
        std::chrono::steady_clock::time_point read;
        // Written once, on the worker that read it, so that the loop only copies it out.
        std::shared_ptr<const std::string> json;
    };
    bool Fresh(const Board& board, int limit, std::chrono::steady_clock::time_point now) const {
        return board.limit == limit && (!maxAge || now - board.read < *maxAge);
    }
    void Forget(std::span<const SubmittedResult> results);

    std::unique_ptr<LeaderboardStore> inner;
    const std::optional<std::chrono::steady_clock::duration> maxAge;
    std::mutex mutex;
    std::map<Key, Board> boards;
    // Counts the posts that changed each stage, so a read that raced a post is not kept.
    std::map<Key, std::uint64_t> changes;
    // Counts the times `changes` started over.
    std::uint64_t epoch = 0;
};

}  // namespace server
