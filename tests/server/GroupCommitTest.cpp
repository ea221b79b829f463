#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "server/GroupCommitStore.h"

namespace sorabi::test {
namespace {

// Records each transaction it is handed; the first one waits until the test lets it go, and a
// transaction holding the "poison" result fails as a whole, as a database would.
class RecordingStore final : public server::LeaderboardStore {
public:
    void SubmitAll(std::span<const server::SubmittedResult> results) override {
        {
            std::unique_lock lock(mutex);
            batches.push_back(results.size());
            if (batches.size() == 1) {
                firstStarted = true;
                changed.notify_all();
                changed.wait(lock, [&] { return released; });
            }
        }
        for (const auto& result : results) {
            if (result.platformUserId == "poison")
                throw server::StoreError("constraint failed");
        }
        std::lock_guard lock(mutex);
        for (const auto& result : results)
            kept.push_back(result.platformUserId);
    }
    std::vector<protocol::BoardEntry> Top(int, int, int) override { return {}; }

    std::mutex mutex;
    std::condition_variable changed;
    bool firstStarted = false;
    bool released = false;
    std::vector<std::size_t> batches;
    std::vector<std::string> kept;
};

server::SubmittedResult Result(std::string user) {
    server::SubmittedResult result;
    result.platformUserId = std::move(user);
    return result;
}

TEST(GroupCommitTest, PostsThatWaitShareOneCommitAndOnePoisonedPostFailsAlone) {
    auto inner = std::make_unique<RecordingStore>();
    RecordingStore& recorder = *inner;
    server::GroupCommitStore store(std::move(inner));

    std::atomic<int> failures{0};
    auto submit = [&](std::string user) {
        try {
            store.Submit(Result(std::move(user)));
        } catch (const server::StoreError&) {
            ++failures;
        }
    };
    std::vector<std::thread> threads;
    threads.emplace_back(submit, "first");
    {
        std::unique_lock lock(recorder.mutex);
        recorder.changed.wait(lock, [&] { return recorder.firstStarted; });
    }
    // While the first commit runs, six more posts queue up behind it, one of them poisoned.
    for (const char* user : {"a", "b", "poison", "c", "d", "e"})
        threads.emplace_back(submit, user);
    while (store.GetQueuedCount() < 6)
        std::this_thread::yield();
    {
        std::lock_guard lock(recorder.mutex);
        recorder.released = true;
    }
    recorder.changed.notify_all();
    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ(failures, 1);
    std::sort(recorder.kept.begin(), recorder.kept.end());
    EXPECT_EQ(recorder.kept, (std::vector<std::string>{"a", "b", "c", "d", "e", "first"}));
    // The first alone, the six together (refused for the poison), then each of the six on its own.
    EXPECT_EQ(recorder.batches, (std::vector<std::size_t>{1, 6, 1, 1, 1, 1, 1, 1}));
}

TEST(GroupCommitTest, APostNoCommitTakesUpWithinItsPatienceFailsAndIsNotStored) {
    auto inner = std::make_unique<RecordingStore>();
    RecordingStore& recorder = *inner;
    server::GroupCommitStore store(std::move(inner), 1, std::chrono::milliseconds(300));
    std::thread first([&] { store.Submit(Result("first")); });
    {
        std::unique_lock lock(recorder.mutex);
        recorder.changed.wait(lock, [&] { return recorder.firstStarted; });
    }
    // The only commit slot stays taken: the second post gives up after its patience, not before.
    auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(store.Submit(Result("late")), server::StoreError);
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(waited, 0.25);
    EXPECT_LT(waited, 2.0);
    {
        std::lock_guard lock(recorder.mutex);
        recorder.released = true;
    }
    recorder.changed.notify_all();
    first.join();
    EXPECT_EQ(store.GetQueuedCount(), 0u);
    EXPECT_EQ(recorder.kept, (std::vector<std::string>{"first"}));
}

}  // namespace
}  // namespace sorabi::test
