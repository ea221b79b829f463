#pragma once

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "protocol/JsonForms.h"

namespace server {

// One accepted result, with the player it belongs to.
struct SubmittedResult {
    int platform = 0;
    std::string platformUserId;
    std::string playerName;
    int gameMode = 0;
    int stage = 0;
    int stars = 0;
    int score = 0;
    double time = 0.0;
};

// The database could not do what was asked; the request fails with 500 and nothing half-done stays.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where results live. Every call is safe from many threads at once, and Submit is durable when it
// returns, so an answered post survives a killed service. Only parameterized statements reach the
// database.
class LeaderboardStore {
public:
    virtual ~LeaderboardStore() = default;

    // Keeps the player's best result for the mode and stage: more stars, then a higher score, then a
    // shorter time. The player's name follows their latest post.
    void Submit(const SubmittedResult& result) { SubmitAll({&result, 1}); }
    // The same for several results in one transaction: all are kept, or none.
    virtual void SubmitAll(std::span<const SubmittedResult> results) = 0;
    // The best results of a stage in rank order (ties: the older player first), ranks from 1.
    virtual std::vector<protocol::BoardEntry> Top(int gameMode, int stage, int limit) = 0;
    // The same board, written as the answer's JSON, when it is at hand without waiting on the database
    // or on a lock; null otherwise. The event loop may call it.
    virtual std::shared_ptr<const std::string> BoardJsonAtHand(int /*gameMode*/, int /*stage*/,
                                                               int /*limit*/) {
        return nullptr;
    }

    // "sqlite:FILE" or a PostgreSQL address ("postgresql://..." or "postgres://..."); throws StoreError.
    // Posts arriving together are committed together (see GroupCommitStore).
    static std::unique_ptr<LeaderboardStore> Open(const std::string& database);
};

}  // namespace server
