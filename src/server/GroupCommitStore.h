#pragma once

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "server/LeaderboardStore.h"

namespace server {

// Posts that arrive while another commit is running wait for it and then go in together, in one
// transaction: every post is still durable before it is answered, but a disk that syncs a few hundred
// times a second carries thousands of posts. A batch that fails is retried one post at a time, so one
// bad row cannot fail the posts that came with it.
class GroupCommitStore final : public LeaderboardStore {
public:
    explicit GroupCommitStore(std::unique_ptr<LeaderboardStore> inner) : inner(std::move(inner)) {}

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

    std::unique_ptr<LeaderboardStore> inner;
    std::mutex mutex;
    std::condition_variable committed;
    std::vector<Pending> queue;
    bool committing = false;
};

}  // namespace server
