// What the operator sees of the service: the access log, the error log, the metrics.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <regex>
#include <thread>

#include "ServiceFixture.h"
#include "server/ServiceLog.h"
#include "support/RawConnection.h"
#include "support/ServiceProcess.h"

namespace sorabi::test {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(ServiceOperatorTest, EveryRequestGetsOneAccessLineAndNoCredentialEverReachesIt) {
    TempDir dir;
    auto log = dir.Path() / "access.log";
    auto config = WriteServiceConfig(dir.Path(), nlohmann::json{{"accessLog", log.string()}}.dump());
    ServiceProcess process(config, "sqlite:" + (dir.Path() / "db.sqlite3").string());
    ASSERT_GT(process.Port(), 0);
    auto settings = TestSettings();
    struct Case {
        std::string request;
        int status;
        const char* logged;  // method and target as the line shows them
    };
    const Case cases[] = {
        {RawRequest("GET", "/leaderboard?gameModeId=1&stageNumber=3"), 200,
         "GET /leaderboard?gameModeId=1&stageNumber=3"},
        {RawRequest("POST", "/leaderboard", protocol::JsonForms::WritePost(MakePost("u", "n", 1, 1, 1.0))),
         200, "POST /leaderboard"},
        {"GET /status HTTP/1.1\r\nAuthorization: " + Authorization(settings.apiKey, std::string(40, '0')) +
             "\r\n\r\n",
         401, "GET /status"},
        {"GET /status HTTP/1.1\r\nX-Long: " + std::string(9000, 'a') + "\r\n\r\n", 431, "- -"},
        // Bytes that are not printable are escaped, so a request cannot forge lines of the log.
        {RawRequest("GET", "/x\xff\xfe"), 404, "GET /x%FF%FE"},
    };
    for (const Case& c : cases) {
        RawConnection client(process.Port());
        client.Send(c.request);
        ASSERT_EQ(client.ReadStatus(), c.status) << c.logged;
    }
    process.Signal(SIGTERM);
    ASSERT_TRUE(process.WaitExit(3s));

    auto lines = Lines(log);
    ASSERT_EQ(lines.size(), std::size(cases));
    const std::regex shape(
        R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z 127\.0\.0\.1 (\S+ \S+) (\d{3}) \d+\.\d{3}ms)");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(lines[i], parts, shape)) << lines[i];
        EXPECT_EQ(parts[1], cases[i].logged) << lines[i];
        EXPECT_EQ(parts[2], std::to_string(cases[i].status)) << lines[i];
        for (const std::string& secret : {settings.apiKey, settings.apiSecret, GoodAuthorization().substr(6)})
            EXPECT_EQ(lines[i].find(secret), std::string::npos) << lines[i];
    }
    struct stat info {};
    ASSERT_EQ(::stat(log.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Everything that comes out of a pipe until its writers close it.
std::string ReadToEnd(int fd) {
    std::string read;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            read.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR && errno != EAGAIN)
            break;
        else if (errno == EAGAIN)
            std::this_thread::sleep_for(1ms);
    }
    return read;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The access log on a pipe that nobody reads stands for a disk that stopped taking writes: requests are
// answered all the same, and once the disk takes writes again every line is there, the last ones written
// on the way out.
TEST(ServiceOperatorTest, AnAccessLogThatStopsTakingWritesHoldsUpNoRequestAndLosesNoLine) {
    TempDir dir;
    auto fifo = dir.Path() / "access.log";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    // The smallest pipe: a few dozen lines fill it.
    ASSERT_GT(::fcntl(reader, F_SETPIPE_SZ, 4096), 0);
    auto config = WriteServiceConfig(dir.Path(), nlohmann::json{{"accessLog", fifo.string()}}.dump());
    ServiceProcess process(config, "sqlite:" + (dir.Path() / "db.sqlite3").string());
    ASSERT_GT(process.Port(), 0);
    constexpr int Requests = 300;
    RawConnection client(process.Port());
    for (int i = 0; i < Requests; ++i) {
        ASSERT_TRUE(client.Send(RawRequest("GET", "/status?n=" + std::to_string(i))));
        ASSERT_EQ(client.ReadStatus(), 200) << "request " << i;
    }
    process.Signal(SIGTERM);
    std::string log = ReadToEnd(reader);
    ::close(reader);
    ASSERT_TRUE(process.WaitExit(3s));
    EXPECT_EQ(Count(log, " GET /status?n="), static_cast<std::size_t>(Requests));
    EXPECT_NE(log.find(" GET /status?n=" + std::to_string(Requests - 1) + " 200 "), std::string::npos);
}

// Line i of those given to a writer: its text before and after the number.
struct Numbered {
    std::string before;
    std::string after;
};
// The lines kept are the first ones, in order; the rest are one count, which names them.
void ExpectTheFirstKeptAndTheRestCounted(const std::string& log, const Numbered& line, std::size_t given,
                                         const std::string& what) {
    std::size_t kept = Count(log, line.before);
    EXPECT_GE(kept, server::LineWriter::MAX_QUEUED_LINES);
    EXPECT_NE(log.find(line.before + std::to_string(kept - 1) + line.after), std::string::npos);
    EXPECT_EQ(log.find(line.before + std::to_string(kept) + line.after), std::string::npos);
    EXPECT_NE(log.find(" sorabi-leaderboard: " + std::to_string(given - kept) + " " + what +
                       " left out: the log could not keep up\n"),
              std::string::npos)
        << log.substr(log.size() > 300 ? log.size() - 300 : 0);
}

// Lines wait for the disk up to a bound; past it they are counted, and the count is written in their place.
TEST(ServiceOperatorTest, PastItsBoundTheAccessLogCountsTheLinesItCouldNotKeep) {
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    ASSERT_GT(::fcntl(ends[0], F_SETPIPE_SZ, 4096), 0);
    std::FILE* file = ::fdopen(ends[1], "w");
    ASSERT_NE(file, nullptr);
    std::atomic<bool> given{false};
    std::atomic<bool> gaveUp{false};
    std::string log;
    // Reads once every line has been given, so none is taken meanwhile; a log that made its caller wait
    // would never get there, and after 30 s the reader starts anyway and the test fails.
    std::thread reader([&] {
        for (int i = 0; i < 3000 && !given; ++i)
            std::this_thread::sleep_for(10ms);
        gaveUp = !given;
        log = ReadToEnd(ends[0]);
    });
    // The writer may hold a whole queue's worth it took before the pipe filled, besides the queue itself and
    // what the pipe and the file's buffer took: past twice the bound lines are always left out.
    const std::size_t lines = 2 * server::ServiceLog::MAX_QUEUED_LINES + 1000;
    {
        server::ServiceLog access(file, stderr);
        for (std::size_t i = 0; i < lines; ++i)
            access.Access("127.0.0.1", "GET", "/n/" + std::to_string(i), 200, 1ms);
        given = true;
    }
    std::fclose(file);
    reader.join();
    ::close(ends[0]);
    ASSERT_FALSE(gaveUp) << "the log made its caller wait for the disk";
    ExpectTheFirstKeptAndTheRestCounted(log, {" GET /n/", " 200 "}, lines, "access lines");
}

// A pipe of the smallest size, already full, that nobody reads until `given` is set: a log sink that
// stopped taking writes. A writer that made its caller wait would never get there; after 30 s the reader
// starts anyway and `gaveUp` says so.
class StalledSink {
public:
    StalledSink() {
        EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        EXPECT_GT(::fcntl(ends[0], F_SETPIPE_SZ, 4096), 0);
        ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
        const std::string fill(4096, '.');
        for (ssize_t n; (n = ::write(ends[1], fill.data(), fill.size())) > 0;)
            stuffed += static_cast<std::size_t>(n);
        ::fcntl(ends[1], F_SETFL, 0);
        file = ::fdopen(ends[1], "w");
        reader = std::thread([this] {
            for (int i = 0; i < 3000 && !given; ++i)
                std::this_thread::sleep_for(10ms);
            gaveUp = !given;
            read = ReadToEnd(ends[0]);
        });
    }
    // What came through once the writer closed, without the stuffing.
    std::string Close() {
        std::fclose(file);
        reader.join();
        ::close(ends[0]);
        return read.substr(std::min(stuffed, read.size()));
    }

    int ends[2] = {-1, -1};
    std::size_t stuffed = 0;
    std::FILE* file = nullptr;
    std::atomic<bool> given{false};
    std::atomic<bool> gaveUp{false};
    std::thread reader;
    std::string read;
};

// As access lines, error lines wait for a stalled sink on a thread of their own: the loop that reports a
// failing database goes on answering, and once the sink takes writes again every line is there, in order.
TEST(ServiceOperatorTest, AnErrorLogThatStopsTakingWritesHoldsUpNoCallerAndLosesNoLine) {
    StalledSink sink;
    ASSERT_NE(sink.file, nullptr);
    ASSERT_GT(sink.stuffed, 0u);
    {
        server::ServiceLog log(nullptr, sink.file);
        log.Error("postgresql: cannot connect: refused");
        for (int i = 0; i < 1000; ++i)
            log.Error("postgresql: cannot connect: refused");
        log.Flush();
        sink.given = true;
    }
    std::string log = sink.Close();
    ASSERT_FALSE(sink.gaveUp) << "an error line made its caller wait for the disk";
    EXPECT_EQ(Count(log, "\n"), 2u) << log;
    std::size_t first = log.find(" sorabi-leaderboard: postgresql: cannot connect: refused\n");
    std::size_t count = log.find(" sorabi-leaderboard: 1000 more error lines left out\n");
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_NE(count, std::string::npos) << log;
    EXPECT_LT(first, count) << log;
}

// Past the bound, error lines are counted as access lines are, and the count names them.
TEST(ServiceOperatorTest, PastItsBoundTheErrorWriterCountsTheLinesItCouldNotKeep) {
    StalledSink sink;
    ASSERT_NE(sink.file, nullptr);
    // As for access lines: past twice the bound, lines are always left out.
    const std::size_t lines = 2 * server::LineWriter::MAX_QUEUED_LINES + 1000;
    const Numbered line{"postgresql: refused ", "\n"};
    {
        server::LineWriter errors(sink.file, "error lines");
        for (std::size_t i = 0; i < lines; ++i)
            errors.Write(line.before + std::to_string(i) + line.after);
        sink.given = true;
    }
    std::string log = sink.Close();
    ASSERT_FALSE(sink.gaveUp) << "the writer made its caller wait for the disk";
    ExpectTheFirstKeptAndTheRestCounted(log, line, lines, "error lines");
}

TEST(ServiceOperatorTest, ErrorsComeAtMostOneLineASecondAndCountWhatWasLeftOut) {
    TempDir dir;
    auto file = dir.Path() / "errors.log";
    std::FILE* errors = std::fopen(file.c_str(), "w");
    ASSERT_NE(errors, nullptr);
    {
        server::ServiceLog log(nullptr, errors);
        for (int i = 0; i < 1000; ++i)
            log.Error("postgresql: cannot connect: refused\nforged line");
        log.WaitForLines();
        EXPECT_EQ(Lines(file).size(), 1u);
        std::this_thread::sleep_for(1100ms);
        log.Error("postgresql: cannot connect: refused");
        log.Error("one more");
        log.Flush();
    }
    std::fclose(errors);
    auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("refused%0Aforged line"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("(999 more error lines left out"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("1 more error lines left out"), std::string::npos) << lines[2];
}

TEST(ServiceOperatorTest, MetricsCountRequestsByEndpointAndStatusBehindTheCredentials) {
    TempDir dir;
    RunningService service("sqlite:" + (dir.Path() / "db.sqlite3").string());
    // One kept-alive connection: each answer is counted before the next request is read.
    httplib::Client client("127.0.0.1", service.Port());
    client.set_keep_alive(true);
    httplib::Headers good{{"Authorization", GoodAuthorization()}};
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(client.Get("/leaderboard?gameModeId=1&stageNumber=1", good)->status, 200);
    ASSERT_EQ(client
                  .Post("/leaderboard", good, protocol::JsonForms::WritePost(MakePost("u", "n", 1, 1, 1.0)),
                        "application/json")
                  ->status,
              200);
    ASSERT_EQ(client.Post("/leaderboard", good, "{}", "application/json")->status, 400);
    ASSERT_EQ(client.Get("/status")->status, 401);
    auto anonymous = client.Get("/metrics");
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->status, 401);

    auto metrics = client.Get("/metrics", good);
    ASSERT_TRUE(metrics);
    EXPECT_EQ(metrics->status, 200);
    EXPECT_EQ(metrics->get_header_value("Content-Type"), "text/plain; version=0.0.4");
    for (const char* line : {
             "sorabi_requests_total{endpoint=\"GET /leaderboard\",status=\"200\"} 2\n",
             "sorabi_requests_total{endpoint=\"POST /leaderboard\",status=\"200\"} 1\n",
             "sorabi_requests_total{endpoint=\"POST /leaderboard\",status=\"400\"} 1\n",
             "sorabi_requests_total{endpoint=\"GET /status\",status=\"401\"} 1\n",
             "sorabi_requests_total{endpoint=\"GET /metrics\",status=\"401\"} 1\n",
             "sorabi_request_duration_seconds_bucket{le=\"+Inf\"} 6\n",
             "sorabi_request_duration_seconds_count 6\n",
             "# TYPE sorabi_request_duration_seconds histogram\n",
             "sorabi_posts_stored_total 1\n",
             "sorabi_database_errors_total 0\n",
             "sorabi_connections 1\n",
         })
        EXPECT_NE(metrics->body.find(line), std::string::npos) << line << "in:\n" << metrics->body;
}

TEST(ServiceOperatorTest, MetricsOnTheirOwnAddressNeedNoCredentialsAndServeNothingElse) {
    TempDir dir;
    auto settings = TestSettings();
    settings.metricsListen = "127.0.0.1:0";
    RunningService service("sqlite:" + (dir.Path() / "db.sqlite3").string(), settings);
    ASSERT_GT(service.Server().MetricsPort(), 0);
    ASSERT_NE(service.Server().MetricsPort(), service.Port());
    httplib::Client scraper("127.0.0.1", service.Server().MetricsPort());
    auto metrics = scraper.Get("/metrics");
    ASSERT_TRUE(metrics);
    EXPECT_EQ(metrics->status, 200);
    EXPECT_NE(metrics->body.find("sorabi_posts_stored_total 0"), std::string::npos);
    auto board =
        scraper.Get("/leaderboard?gameModeId=1&stageNumber=1", {{"Authorization", GoodAuthorization()}});
    ASSERT_TRUE(board);
    EXPECT_EQ(board->status, 404);
    httplib::Client client("127.0.0.1", service.Port());
    EXPECT_EQ(client.Get("/metrics")->status, 401);
}

}  // namespace
}  // namespace sorabi::test
