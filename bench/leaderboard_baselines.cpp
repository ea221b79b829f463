// The leaderboard service against its baselines, each pair measured side by side in one run and
// printed as a ratio (16 concurrent clients on loopback, each on its own kept-alive connection):
//   FetchVsBareServer   full-board fetches per second, against a bare server of the same stack (Asio and
//                       Beast, one loop thread) answering a fixed 100-entry body; goal ratio >= 0.5
//   PostsVsRawSqlite    posts per second, against the same statements run straight on SQLite (WAL,
//                       synchronous=FULL, a transaction per post)
//   PostsVsPgbench      posts per second on PostgreSQL (fsync on), against pgbench running the same
//                       statements with 16 clients; goal ratio >= 0.5
//   HonestUnderSiege    the honest clients' p99 latency with 10,000 idle, 1,000 slowloris, header floods
//                       and compressed bodies at the real binary, against the same clients without the
//                       siege; goal p99 <= 10 ms
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sqlite3.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "protocol/JsonForms.h"
#include "server/PostgresStore.h"
#include "server/SqliteStore.h"
#include "server/StoreSql.h"
#include "support/LeaderboardService.h"
#include "support/PostgresCluster.h"
#include "support/ServiceProcess.h"
#include "support/Siege.h"
#include "support/TestEnvironment.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using sorabi::test::GoodAuthorization;
using sorabi::test::MakePost;

// The pgbench command line repeats this number as -c 16 -j 16, so the two must change together for
// that comparison to stay even.
constexpr int CLIENTS = 16;
// Posts in this program go to stages 2 to 51, so the board fetched here keeps its size while they
// run.
constexpr const char* BOARD_TARGET = "/leaderboard?gameModeId=1&stageNumber=1";

// What one Load saw: a latency for each request, failed ones included, and the wall time of the
// whole run. A fast failure therefore raises the rate, which is why the benchmarks report the
// failures beside it.
struct Measured {
    std::vector<double> millis;
    double seconds = 0.0;
    int failures = 0;

    // Divides by the wall time the clients share, not by the sum of their latencies: 32,000
    // requests in 4 s are 8,000 per second.
    double PerSecond() const { return static_cast<double>(millis.size()) / seconds; }
    // Takes a fraction from 0 to 1, where the harness's function of the same name takes a percent.
    // It sorts the samples in place, which PerSecond does not notice because it needs only their
    // number.
    double Percentile(double p) {
        if (millis.empty())
            return 0.0;
        std::sort(millis.begin(), millis.end());
        // The position is rounded down: with 200 samples and p = 0.99, 199 * 0.99 = 197.01 picks
        // index 197. A p above 1 would read past the end.
        return millis[static_cast<std::size_t>(static_cast<double>(millis.size() - 1) * p)];
    }
};

// CLIENTS threads, each on one kept-alive connection, each asking `count` requests or until `until`.
// `post` turns (client, request number) into a post body; without it every request is a board fetch.
Measured Load(int port, int count, std::function<std::string(int, int)> post = {},
              std::optional<Clock::time_point> until = std::nullopt) {
    // Each thread appends to its own vector, so the latencies need no lock; the failure count is
    // the one result they share, hence the atomic. The vectors are merged after the joins.
    std::vector<std::vector<double>> latencies(CLIENTS);
    std::atomic<int> failures{0};
    auto started = Clock::now();
    std::vector<std::thread> clients;
    for (int c = 0; c < CLIENTS; ++c) {
        // The client number is captured by value because the loop changes it while threads are
        // starting. The rest can be captured by reference, since every thread is joined before
        // Load returns.
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            // In seconds: a server that stops answering costs a client a failed request instead of
            // blocking its thread, and the join, for good.
            client.set_read_timeout(10);
            httplib::Headers headers{{"Authorization", GoodAuthorization()}};
            auto& mine = latencies[static_cast<std::size_t>(c)];
            // With a deadline the count is ignored, so callers pass 0. The deadline is looked at
            // only between requests: one begun just before it still runs to its end and is
            // counted, and the measured seconds stretch with it.
            for (int i = 0; until ? Clock::now() < *until : i < count; ++i) {
                // With a plain count and a post function every request is a post. With a deadline
                // only odd numbers post: 0 fetches, 1 posts, 2 fetches, so half the load is reads.
                bool posting = post && (!until || i % 2 == 1);
                // Built before the clock is read, so writing the JSON does not count as latency.
                std::string body = posting ? post(c, i) : std::string();
                auto begin = Clock::now();
                auto result = posting ? client.Post("/leaderboard", headers, body, "application/json")
                                      : client.Get(BOARD_TARGET, headers);
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
                // The result is empty when no response arrived at all, so it has to be tested
                // before its status is read.
                if (!result || result->status != 200)
                    ++failures;
            }
        });
    }
    for (auto& client : clients)
        client.join();
    Measured measured;
    // Taken after the joins, so the span runs from before the first thread started to the end of
    // the slowest client, connecting included.
    measured.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    for (auto& one : latencies)
        measured.millis.insert(measured.millis.end(), one.begin(), one.end());
    measured.failures = failures;
    return measured;
}

// Round, client and number together make a name such as "s-3-17", so loads with different round
// names do not overwrite each other's posts. The last value cycles through the stages: i = 49
// gives 51 and i = 50 starts again at 2.
std::string PostBody(const std::string& round, int client, int i) {
    return protocol::JsonForms::WritePost(
        MakePost(round + "-" + std::to_string(client) + "-" + std::to_string(i), "Poster", 2, i, 20.0 + i, 1,
                 2 + i % 50));
}

// The floor of the stack: Asio and Beast on one loop thread, every request answered with the same
// 100-entry board, no parsing of anything but HTTP, no credentials, no database.
class BareServer {
public:
    // Port 0 lets the system choose a free port, which Port() then reads back from the acceptor.
    explicit BareServer(std::string body)
        : body(std::move(body)), acceptor(io, {asio::ip::make_address("127.0.0.1"), 0}) {
        // Has to come before the thread starts: run() returns as soon as the context has no work,
        // so the first accept must already be pending.
        Accept();
        thread = std::thread([this] { io.run(); });
    }
    ~BareServer() {
        // An accept is normally still pending, so run() would not return by itself; stop() makes
        // it, and the join then ensures no handler is running when the members are destroyed.
        io.stop();
        thread.join();
    }
    int Port() const { return acceptor.local_endpoint().port(); }

private:
    // One connection, kept alive only by the shared pointer its pending handler holds. When a read
    // or write fails, no new operation is started, the last pointer goes and the socket closes.
    struct Session : std::enable_shared_from_this<Session> {
        Session(asio::ip::tcp::socket socket, const std::string& body)
            : stream(std::move(socket)), body(body) {}
        void Read() {
            // The parser fills the message it is given, so the previous request is cleared first.
            // The buffer is kept, because it may already hold bytes of the next request.
            request = {};
            http::async_read(stream, buffer, request,
                             [self = shared_from_this()](beast::error_code ec, std::size_t) {
                                 if (ec)
                                     return;
                                 // The response is a member, not a local, because async_write
                                 // needs the message to live until its handler runs.
                                 self->response = {http::status::ok, 11};
                                 self->response.set(http::field::content_type, "application/json");
                                 self->response.body() = self->body;
                                 self->response.keep_alive(self->request.keep_alive());
                                 // Sets Content-Length from the body, so it must follow the body's
                                 // assignment; without a length a client on a kept-alive
                                 // connection could not tell where the response ends.
                                 self->response.prepare_payload();
                                 http::async_write(self->stream, self->response,
                                                   [self](beast::error_code ec2, std::size_t) {
                                                       if (!ec2)
                                                           self->Read();
                                                   });
                             });
        }
        beast::tcp_stream stream;
        beast::flat_buffer buffer;
        http::request<http::string_body> request;
        http::response<http::string_body> response;
        // Refers to the server's string, so the sessions share one board, though each response
        // takes its own copy.
        const std::string& body;
    };
    // Each accepted connection queues the next accept, so one is pending at a time; an error ends
    // the chain and the server takes no further clients.
    void Accept() {
        acceptor.async_accept([this](beast::error_code ec, asio::ip::tcp::socket socket) {
            if (ec)
                return;
            socket.set_option(asio::ip::tcp::no_delay(true));
            std::make_shared<Session>(std::move(socket), body)->Read();
            Accept();
        });
    }
    // Declared before the context on purpose: members are destroyed in reverse order, so sessions
    // still held by the context's handlers go before the string they refer to.
    std::string body;
    asio::io_context io{1};
    asio::ip::tcp::acceptor acceptor;
    std::thread thread;
};

// The ratio is the service over the baseline, whatever the unit. For rates a higher one is better;
// for the siege's latencies a lower one is, as 6 ms against 3 ms gives 2.0. A baseline of zero
// gives 0 instead of a division by zero.
void Report(benchmark::State& state, const char* what, const char* ours, double service, const char* theirs,
            double baseline) {
    state.counters[ours] = service;
    state.counters[theirs] = baseline;
    state.counters["ratio"] = baseline > 0 ? service / baseline : 0.0;
    std::printf("%s: %s %.0f, %s %.0f, ratio %.2f\n", what, ours, service, theirs, baseline,
                baseline > 0 ? service / baseline : 0.0);
}

void BM_FetchVsBareServer(benchmark::State& state) {
    for (auto _ : state) {
        sorabi::test::TempDir dir;
        sorabi::test::RunningService service("sqlite:" + (dir.Path() / "bench.sqlite3").string());
        sorabi::test::SeedFullBoard(service.Port());
        // The bare server answers exactly the board the service does.
        httplib::Client client("127.0.0.1", service.Port());
        std::string board = client.Get(BOARD_TARGET, {{"Authorization", GoodAuthorization()}})->body;
        BareServer bare(board);
        // A warm-up whose result is dropped, the same for both sides. The loads run one after the
        // other, so the two servers are not loaded at the same time.
        Load(bare.Port(), 200);
        Measured baseline = Load(bare.Port(), 2000);
        Load(service.Port(), 200);
        Measured ours = Load(service.Port(), 2000);
        state.SetIterationTime(ours.seconds + baseline.seconds);
        state.counters["board_bytes"] = static_cast<double>(board.size());
        state.counters["failures"] = ours.failures + baseline.failures;
        Report(state, "fetches", "service_per_s", ours.PerSecond(), "bare_per_s", baseline.PerSecond());
    }
}

void BM_PostsVsRawSqlite(benchmark::State& state) {
    // Per client, so each side writes 16 * 200 = 3,200 posts.
    constexpr int POSTS = 200;
    for (auto _ : state) {
        sorabi::test::TempDir dir;
        // The raw side: the service's schema, then its two statements in a transaction per post, each
        // client on its own connection, as durable as the service (WAL, synchronous=FULL).
        auto rawFile = dir.Path() / "raw.sqlite3";
        { server::SqliteStore schema(rawFile); }
        std::atomic<int> rawFailures{0};
        auto rawStarted = Clock::now();
        std::vector<std::thread> writers;
        for (int c = 0; c < CLIENTS; ++c) {
            writers.emplace_back([&, c] {
                sqlite3* db = nullptr;
                sqlite3_open(rawFile.c_str(), &db);
                // SQLite allows one writer at a time, so the 16 connections queue for the lock;
                // without a timeout a busy lock would fail at once instead of waiting up to 10 s.
                sqlite3_busy_timeout(db, 10000);
                // This setting belongs to the connection and is not stored in the file, so each
                // writer has to make it.
                sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
                // SQLite reads $1 as a named parameter but ?1 as parameter number 1. The swap
                // makes the bind indexes below match the numbers in the statements.
                auto sql = [](std::string text) {
                    for (char& ch : text)
                        ch = ch == '$' ? '?' : ch;
                    return text;
                };
                sqlite3_stmt* player = nullptr;
                sqlite3_stmt* result = nullptr;
                sqlite3_prepare_v2(db, sql(server::StoreSql::UPSERT_PLAYER).c_str(), -1, &player, nullptr);
                sqlite3_prepare_v2(db, sql(server::StoreSql::UPSERT_RESULT).c_str(), -1, &result, nullptr);
                for (int i = 0; i < POSTS; ++i) {
                    std::string user = "raw-" + std::to_string(c) + "-" + std::to_string(i);
                    // Takes the write lock at the start, so the waiting happens here under the
                    // busy timeout and not at the first write inside the transaction.
                    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
                    sqlite3_bind_int(player, 1, 3);
                    sqlite3_bind_text(player, 2, user.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(player, 3, "Poster", -1, SQLITE_STATIC);
                    ok = ok && sqlite3_step(player) == SQLITE_ROW;
                    // The player statement returns the id that the result row needs; it must be
                    // read before the reset, which discards the row.
                    sqlite3_int64 id = sqlite3_column_int64(player, 0);
                    sqlite3_reset(player);
                    sqlite3_bind_int64(result, 1, id);
                    sqlite3_bind_int(result, 2, 1);
                    sqlite3_bind_int(result, 3, 2 + i % 50);
                    sqlite3_bind_int(result, 4, 2);
                    sqlite3_bind_int(result, 5, i);
                    sqlite3_bind_double(result, 6, 20.0 + i);
                    ok = ok && sqlite3_step(result) == SQLITE_DONE;
                    sqlite3_reset(result);
                    // The commit stands left of the && so that it runs even after a failed step;
                    // otherwise the transaction would stay open and the next BEGIN would fail too.
                    ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
                    if (!ok)
                        ++rawFailures;
                }
                sqlite3_finalize(player);
                sqlite3_finalize(result);
                sqlite3_close(db);
            });
        }
        for (auto& writer : writers)
            writer.join();
        double rawPerSecond =
            CLIENTS * POSTS / std::chrono::duration<double>(Clock::now() - rawStarted).count();

        sorabi::test::RunningService service("sqlite:" + (dir.Path() / "service.sqlite3").string());
        Measured ours = Load(service.Port(), POSTS, [](int c, int i) { return PostBody("s", c, i); });
        state.SetIterationTime(ours.seconds);
        state.counters["failures"] = ours.failures + rawFailures;
        state.counters["service_p99_ms"] = ours.Percentile(0.99);
        Report(state, "posts on SQLite", "service_per_s", ours.PerSecond(), "raw_sqlite_per_s", rawPerSecond);
    }
}

// pgbench's script of the service's own two statements, in a transaction per post.
std::string PgbenchScript() {
    // Puts the values in as text, from the highest number down, so that $1 cannot match the start
    // of a $10. A value must not contain its own placeholder, or the inner loop would never end.
    auto with = [](std::string sql, const std::vector<std::string>& values) {
        for (std::size_t i = values.size(); i >= 1; --i) {
            std::string placeholder = "$" + std::to_string(i);
            for (auto at = sql.find(placeholder); at != std::string::npos; at = sql.find(placeholder))
                sql.replace(at, placeholder.size(), values[i - 1]);
        }
        return sql;
    };
    // \gset ends the player query in place of a semicolon and stores its returned columns as
    // variables, which is where :id in the second statement comes from.
    return "\\set uid random(1, 1000000000)\n\\set stage random(2, 51)\n\\set score random(0, 100000)\n"
           "BEGIN;\n" +
           with(server::StoreSql::UPSERT_PLAYER, {"3", "'pgbench-' || :uid", "'Poster'"}) + " \\gset\n" +
           with(server::StoreSql::UPSERT_RESULT, {":id", "1", ":stage", "2", ":score", "20.5"}) +
           ";\nCOMMIT;\n";
}

void BM_PostsVsPgbench(benchmark::State& state) {
    std::string whyNot;
    sorabi::test::PostgresCluster* cluster = sorabi::test::PostgresCluster::SharedDurable(whyNot);
    if (cluster == nullptr) {
        state.SkipWithError(("PostgreSQL: " + whyNot).c_str());
        return;
    }
    for (auto _ : state) {
        sorabi::test::TempDir dir;
        std::string raw = cluster->CreateDatabase();
        { server::PostgresStore schema(raw); }
        auto script = dir.Path() / "posts.sql";
        std::ofstream(script) << PgbenchScript();
        auto output = dir.Path() / "pgbench.txt";
        // -n skips vacuuming pgbench's standard tables, which this database does not have. Errors
        // go to the same file as the report, so a failure can be shown with its text.
        std::string command = (cluster->BinDir() / "pgbench").string() +
                              " -n -M extended -c 16 -j 16 -T 5 -f " + script.string() + " '" + raw + "' > " +
                              output.string() + " 2>&1";
        int rc = std::system(command.c_str());
        std::ifstream in(output);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        std::smatch tps;
        if (rc != 0 || !std::regex_search(text, tps, std::regex(R"(tps = ([0-9.]+))"))) {
            state.SkipWithError(("pgbench failed: " + text).c_str());
            return;
        }
        // The script is one transaction per post, so pgbench's transactions per second are posts
        // per second.
        double pgbench = std::stod(tps[1]);

        // A second new database, so the rows pgbench wrote do not weigh on the service.
        sorabi::test::RunningService service(cluster->CreateDatabase());
        Load(service.Port(), 50, [](int c, int i) { return PostBody("warm", c, i); });
        // Five seconds, as long as pgbench's -T 5.
        Measured ours = Load(
            service.Port(), 0, [](int c, int i) { return PostBody("pg", c, i); }, Clock::now() + 5s);
        state.SetIterationTime(ours.seconds);
        state.counters["failures"] = ours.failures;
        state.counters["service_p99_ms"] = ours.Percentile(0.99);
        // Load with a deadline alternates fetches and posts: count the posts only.
        Report(state, "posts on PostgreSQL", "service_posts_per_s", ours.PerSecond() / 2, "pgbench_tps",
               pgbench);
    }
}

void BM_HonestUnderSiege(benchmark::State& state) {
    sorabi::test::Siege::Size size;
    // Checked before anything is started, since the siege's connections each take a descriptor.
    if (sorabi::test::Siege::RaiseDescriptorLimit() < sorabi::test::Siege::DescriptorsNeeded(size)) {
        state.SkipWithError("the descriptor limit is too low for the siege");
        return;
    }
    for (auto _ : state) {
        sorabi::test::TempDir dir;
        sorabi::test::ServiceProcess process(
            sorabi::test::WriteServiceConfig(dir.Path(), R"({"accessLog":"off"})"),
            "sqlite:" + (dir.Path() / "siege.sqlite3").string());
        sorabi::test::SeedFullBoard(process.Port());
        auto post = [](int c, int i) { return PostBody("h", c, i); };
        // The calm run uses the same process and database as the siege run, so the siege is the
        // main difference between them.
        Measured calm = Load(process.Port(), 0, post, Clock::now() + 4s);
        Measured besieged;
        std::size_t memory = 0;
        {
            sorabi::test::Siege siege(process.Port(), 14s, size);
            siege.WaitUntilInPlace();
            // Starts once the siege stands and stops sending a second before it ends, so the
            // clients are not measured against a siege that is already being lifted.
            besieged = Load(process.Port(), 0, post, siege.Until() - 1s);
            memory = process.PeakMemory();
        }
        state.SetIterationTime(besieged.seconds);
        state.counters["failures"] = calm.failures + besieged.failures;
        state.counters["calm_p99_ms"] = calm.Percentile(0.99);
        state.counters["siege_p50_ms"] = besieged.Percentile(0.5);
        // Shifting by 20 turns bytes into whole MiB, rounded down: 200,000,000 bytes show as 190.
        state.counters["peak_MiB"] = static_cast<double>(memory >> 20);
        Report(state, "honest p99 under siege", "siege_p99_ms", besieged.Percentile(0.99), "calm_p99_ms",
               calm.Percentile(0.99));
    }
}

// UseManualTime makes the library take the time each body passes to SetIterationTime, which leaves
// out starting servers and seeding boards. One iteration is enough, as each already holds
// thousands of requests.
BENCHMARK(BM_FetchVsBareServer)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostsVsRawSqlite)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostsVsPgbench)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HonestUnderSiege)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
