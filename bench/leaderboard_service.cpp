// The leaderboard service under 16 concurrent clients on loopback, each on its own kept-alive connection:
// fetches of a full 100-entry board, and posts of new results. Reports p50 and p99 latency and requests
// per second, for SQLite and for PostgreSQL (a throwaway cluster with fsync on, as in production).
// Targets: fetch p99 at most 5 ms; at least 1,000 posts/s on SQLite.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "protocol/JsonForms.h"
#include "support/LeaderboardService.h"
#include "support/PostgresCluster.h"
#include "support/TestEnvironment.h"

namespace {

using sorabi::test::GoodAuthorization;
using sorabi::test::MakePost;
using sorabi::test::RunningService;

constexpr int CLIENTS = 16;
constexpr int FETCHES_PER_CLIENT = 400;
// With 16 clients and three rounds, a benchmark gathers 19,200 fetch samples or 9,600 post
// samples.
constexpr int POSTS_PER_CLIENT = 200;

enum class Load { Fetch, Post };

// One service and one database serve all rounds of a benchmark, so later rounds of posts write
// into tables that earlier ones have filled. Starting and seeding happen before the timed loop.
void Run(benchmark::State& state, const std::string& database, Load load) {
    RunningService service(database);
    const std::string authorization = GoodAuthorization();
    sorabi::test::SeedFullBoard(service.Port());
    // Static, so the number goes on rising across every call of Run in the process, and no two
    // rounds use the same names for their posts.
    static std::atomic<int> round{0};
    // Every request of every round, the first (cold) one included.
    std::vector<double> everything;
    double totalSeconds = 0.0;
    int totalFailures = 0;
    for (auto _ : state) {
        int thisRound = round++;
        // One vector per client, so the threads store latencies without a lock; they are merged
        // only after the joins.
        std::vector<std::vector<double>> latencies(CLIENTS);
        std::atomic<int> failures{0};
        auto started = std::chrono::steady_clock::now();
        std::vector<std::thread> clients;
        for (int c = 0; c < CLIENTS; ++c) {
            clients.emplace_back([&, c] {
                httplib::Client client("127.0.0.1", service.Port());
                client.set_keep_alive(true);
                // As libcurl does for the game: no Nagle wait between the headers and the body.
                client.set_tcp_nodelay(true);
                httplib::Headers headers{{"Authorization", authorization}};
                int count = load == Load::Fetch ? FETCHES_PER_CLIENT : POSTS_PER_CLIENT;
                // Reserved ahead so that growing the vector does not disturb the client between
                // its requests.
                latencies[static_cast<std::size_t>(c)].reserve(static_cast<std::size_t>(count));
                for (int i = 0; i < count; ++i) {
                    std::string body;
                    if (load == Load::Post) {
                        // Gives names such as "r0-c3-17", a new one for each post. The stage
                        // cycles from 2 to 51, so a client's 200 posts pass over the 50 stages
                        // four times.
                        auto post = MakePost("r" + std::to_string(thisRound) + "-c" + std::to_string(c) +
                                                 "-" + std::to_string(i),
                                             "Poster", 2, i, 20.0 + i, 1, 2 + i % 50);
                        body = protocol::JsonForms::WritePost(post);
                    }
                    // The body is ready by now, so the latency covers the request and its
                    // response, not the JSON writing.
                    auto begin = std::chrono::steady_clock::now();
                    auto result = load == Load::Fetch
                                      ? client.Get("/leaderboard?gameModeId=1&stageNumber=1", headers)
                                      : client.Post("/leaderboard", headers, body, "application/json");
                    auto end = std::chrono::steady_clock::now();
                    // A failed request is counted here but its latency is still recorded, so the
                    // percentiles and the rate have to be read together with the failures counter.
                    if (!result || result->status != 200)
                        ++failures;
                    latencies[static_cast<std::size_t>(c)].push_back(
                        std::chrono::duration<double, std::milli>(end - begin).count());
                }
            });
        }
        for (auto& client : clients)
            client.join();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        for (auto& one : latencies)
            everything.insert(everything.end(), one.begin(), one.end());
        // The round's wall time, from before the first thread to the last join, stands in for the
        // library's own timing.
        state.SetIterationTime(seconds);
        totalSeconds += seconds;
        totalFailures += failures.load();
    }
    std::sort(everything.begin(), everything.end());
    state.counters["p50_ms"] = everything[everything.size() / 2];
    // Multiplying before dividing keeps the integer index exact: 19,200 samples give 19,008. The
    // index stays below the size for any size but zero, and the fixed rounds always leave samples.
    state.counters["p99_ms"] = everything[everything.size() * 99 / 100];
    // All requests of all rounds over the summed round times, so a slow round weighs by how long
    // it took.
    state.counters["per_s"] = static_cast<double>(everything.size()) / totalSeconds;
    state.counters["failures"] = totalFailures;
    // What a fetch carried: the full board.
    httplib::Client check("127.0.0.1", service.Port());
    auto board = check.Get("/leaderboard?gameModeId=1&stageNumber=1",
                           httplib::Headers{{"Authorization", authorization}});
    // Fetched after the load, outside any timing; 0 means that this last request got no response.
    state.counters["board_entries"] =
        board ? static_cast<double>(protocol::JsonForms::ReadBoard(board->body).items.size()) : 0.0;
}

// The directory is declared here so that it outlives the service, which Run stops before it
// returns.
void BM_Sqlite(benchmark::State& state, Load load) {
    sorabi::test::TempDir dir;
    Run(state, "sqlite:" + (dir.Path() / "bench.sqlite3").string(), load);
}

// Without a usable cluster the benchmark is reported as skipped with the reason, so the SQLite
// figures can still be had. Each call gets its own database, which keeps fetch and post runs
// apart.
void BM_Postgres(benchmark::State& state, Load load) {
    std::string whyNot;
    sorabi::test::PostgresCluster* cluster = sorabi::test::PostgresCluster::SharedDurable(whyNot);
    if (cluster == nullptr) {
        state.SkipWithError(("PostgreSQL: " + whyNot).c_str());
        return;
    }
    Run(state, cluster->CreateDatabase(), load);
}

// The captured name becomes part of the benchmark's name, as in BM_Sqlite/FetchFullBoard, which is
// what a filter on the command line matches.
BENCHMARK_CAPTURE(BM_Sqlite, FetchFullBoard, Load::Fetch)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Sqlite, Post, Load::Post)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Postgres, FetchFullBoard, Load::Fetch)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Postgres, Post, Load::Post)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
