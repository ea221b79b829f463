// The service as an open-internet host sees it, while honest clients fetch and post: every one of them
// is answered, in bounded memory. Against the real binary, loopback only, bounded in time.
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "ServiceFixture.h"
#include "support/ServiceProcess.h"
#include "support/Siege.h"

namespace sorabi::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int HONEST_CLIENTS = 16;
constexpr auto SIEGE = 12s;
#ifdef __SANITIZE_ADDRESS__
// Shadow memory, red zones and the quarantine more than double what the service holds; the plain build
// checks the real bound.
constexpr std::size_t MEMORY_LIMIT = 600u << 20;
#else
constexpr std::size_t MEMORY_LIMIT = 200u << 20;
#endif

TEST(ServiceSiegeTest, HonestClientsAreAllAnsweredUnderSiegeInBoundedMemory) {
    Siege::Size size;
    // As the service does for itself: every socket is a descriptor.
    if (Siege::RaiseDescriptorLimit() < Siege::DescriptorsNeeded(size))
        GTEST_SKIP() << "the descriptor limit is below " << Siege::DescriptorsNeeded(size);
    TempDir dir;
    ServiceProcess service(WriteServiceConfig(dir.Path()),
                           "sqlite:" + (dir.Path() / "siege.sqlite3").string());
    ASSERT_GT(service.Port(), 0);
    const int port = service.Port();

    // The siege first, then the honest clients into it.
    Siege siege(port, SIEGE, size);
    siege.WaitUntilInPlace();
    std::this_thread::sleep_for(500ms);
    std::atomic<int> answered{0};
    std::atomic<int> failed{0};
    std::vector<std::string> failures;
    std::mutex failuresMutex;
    std::vector<std::thread> honest;
    for (int h = 0; h < HONEST_CLIENTS; ++h) {
        honest.emplace_back([&, h] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_connection_timeout(5);
            client.set_read_timeout(5);
            httplib::Headers headers{{"Authorization", GoodAuthorization()}};
            for (int i = 0; Clock::now() + 1s < siege.Until(); ++i) {
                httplib::Result result =
                    i % 2 == 0 ? client.Get("/leaderboard?gameModeId=1&stageNumber=1", headers)
                               : client.Post("/leaderboard", headers,
                                             protocol::JsonForms::WritePost(MakePost(
                                                 "honest-" + std::to_string(h), "Honest", 2, i, 20.0, 1, 1)),
                                             "application/json");
                if (result && result->status == 200) {
                    ++answered;
                    continue;
                }
                ++failed;
                std::lock_guard lock(failuresMutex);
                failures.push_back(result ? std::to_string(result->status)
                                          : httplib::to_string(result.error()));
            }
        });
    }
    for (auto& client : honest)
        client.join();
    std::size_t memory = service.PeakMemory();
    siege.Join();

    EXPECT_EQ(failed, 0) << "the first failure: " << (failures.empty() ? "" : failures.front());
    EXPECT_GT(answered, HONEST_CLIENTS * 10);
    EXPECT_GE(siege.Opened(), size.idle + size.slowloris);
    EXPECT_GT(siege.RefusedFloods(), 0);
    EXPECT_GT(siege.RefusedCompressed(), 0);
    EXPECT_GT(memory, 0u);
    EXPECT_LE(memory, MEMORY_LIMIT) << memory / (1 << 20) << " MiB";
    std::printf(
        "siege: %d honest answers, %d connections closed by the service, %d header floods and %d "
        "compressed bodies refused, peak memory %zu MiB\n",
        answered.load(), siege.ClosedByService(), siege.RefusedFloods(), siege.RefusedCompressed(),
        memory >> 20);
}

}  // namespace
}  // namespace sorabi::test
