/*
 * Checks when the board cache answers from memory and when it goes back to its store. A counting
 * wrapper around a real SQLite store sits under the cache, so each test can compare the boards it
 * gets with the number of reads they cost. One test relies on posts made through the cache to
 * refresh a board, the other on a maximum age.
 */
#include <gtest/gtest.h>

#include <thread>

#include "server/BoardCache.h"
#include "server/SqliteStore.h"
#include "support/TestEnvironment.h"

namespace sorabi::test {
namespace {

// A real SQLite store that counts the boards it is asked for.
class CountingStore final : public server::LeaderboardStore {
public:
    explicit CountingStore(const std::filesystem::path& file) : store(file) {}
    void SubmitAll(std::span<const server::SubmittedResult> results) override { store.SubmitAll(results); }
    std::vector<protocol::BoardEntry> Top(int gameMode, int stage, int limit) override {
        // Only reads are counted; posts are passed on without a trace here.
        ++reads;
        return store.Top(gameMode, stage, limit);
    }
    server::SqliteStore store;
    int reads = 0;
};

// The tests vary the user, stage and score; everything else is fixed, and the user's id doubles as
// the player's name.
server::SubmittedResult Result(const std::string& user, int stage, int score) {
    server::SubmittedResult result;
    result.platform = 3;
    result.platformUserId = user;
    result.playerName = user;
    result.gameMode = 1;
    result.stage = stage;
    result.stars = 2;
    result.score = score;
    result.time = 10.0;
    return result;
}

TEST(BoardCacheTest, ABoardIsReadOnceUntilAPostChangesItsStage) {
    TempDir dir;
    auto inner = std::make_unique<CountingStore>(dir.Path() / "db.sqlite3");
    // The reference is taken before the pointer is moved. The cache then owns the store, so the
    // reference is valid for as long as the cache lives.
    CountingStore& counting = *inner;
    server::BoardCache cache(std::move(inner), std::nullopt);
    cache.Submit(Result("a", 1, 10));
    EXPECT_EQ(cache.Top(1, 1, 100).size(), 1u);
    EXPECT_EQ(cache.Top(1, 1, 100).size(), 1u);
    EXPECT_EQ(counting.reads, 1);
    // Another stage's post leaves this board alone; its own stage's post shows at once.
    cache.Submit(Result("b", 2, 10));
    EXPECT_EQ(cache.Top(1, 1, 100).size(), 1u);
    EXPECT_EQ(counting.reads, 1);
    cache.Submit(Result("c", 1, 20));
    auto board = cache.Top(1, 1, 100);
    ASSERT_EQ(board.size(), 2u);
    // The higher score leads: c with 20 stands above a with 10.
    EXPECT_EQ(board[0].playerName, "c");
    EXPECT_EQ(counting.reads, 2);
    // Another mode or size is another board.
    EXPECT_TRUE(cache.Top(2, 1, 100).empty());
    EXPECT_EQ(cache.Top(1, 1, 1).size(), 1u);
    // Two reads from before, one for mode 2 and one for the limit of 1, although that shorter
    // board is part of one already held.
    EXPECT_EQ(counting.reads, 4);
}

TEST(BoardCacheTest, WithAMaximumAgeOtherWritersShowWithinIt) {
    TempDir dir;
    auto inner = std::make_unique<CountingStore>(dir.Path() / "db.sqlite3");
    CountingStore& counting = *inner;
    server::BoardCache cache(std::move(inner), std::chrono::milliseconds(100));
    EXPECT_TRUE(cache.Top(1, 1, 100).empty());
    // Written past the cache, as another instance on the same database would.
    counting.store.Submit(Result("elsewhere", 1, 5));
    // Still empty, because the first, empty answer is kept like any other and is younger than 100
    // ms.
    EXPECT_TRUE(cache.Top(1, 1, 100).empty());
    // Sleeping 150 ms takes the stored answer past its 100 ms, so the next call is the second
    // read.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(cache.Top(1, 1, 100).size(), 1u);
    EXPECT_EQ(counting.reads, 2);
}

}  // namespace
}  // namespace sorabi::test
