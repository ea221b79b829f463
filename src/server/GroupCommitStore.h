#pragma once

#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "server/LeaderboardStore.h"

namespace server {

// Posts that arrive while another commit is running wait for it and then go in together, in one
// transaction: every post is still durable before it is answered, but a disk that syncs a few hundred
// times a second carries thousands of posts. A batch that fails is retried one post at a time, so one
// bad row cannot fail the posts that came with it.
// A database that takes several writers at once (PostgreSQL) gets several batches at once; a post that
// waited its `patience` without a batch taking it up fails (the database is not keeping up), so a
// stalled database cannot pile up waiting posts.
class GroupCommitStore final : public LeaderboardStore {
public:
    explicit GroupCommitStore(std::unique_ptr<LeaderboardStore> inner, std::size_t committers = 1,
                              std::optional<std::chrono::steady_clock::duration> patience = std::nullopt)
        : inner(std::move(inner)), committers(committers), patience(patience) {}

    void SubmitAll(std::span<const SubmittedResult> results) override;
    std::vector<protocol::BoardEntry> Top(int gameMode, int stage, int limit) override {
        return inner->Top(gameMode, stage, limit);
    }
    // Posts waiting for the next commit.
    std::size_t GetQueuedCount();

private:
    struct Ticket {
        bool done = false;
        std::exception_ptr error;
    };
    struct Pending {
        SubmittedResult result;
        std::shared_ptr<Ticket> ticket;
    };
    void Commit(std::vector<Pending>& batch);

    // True when every one of `tickets` not yet done was still queued, and has now left the queue.
    bool Withdraw(const std::vector<std::shared_ptr<Ticket>>& tickets);

    std::unique_ptr<LeaderboardStore> inner;
    const std::size_t committers;
    const std::optional<std::chrono::steady_clock::duration> patience;
    std::mutex mutex;
    std::condition_variable committed;
    std::vector<Pending> queue;
    std::size_t committing = 0;
};

}  // namespace server
