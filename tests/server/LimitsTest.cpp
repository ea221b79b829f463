/*
 * Holds the service to its limits on request size, on time, on connections in total and per
 * address, and checks how it behaves when its port is taken or it is told to stop. Raw connections
 * let a test send half a request, trickle bytes or watch for the close, which an ordinary HTTP
 * client hides. The limit tests mostly follow one pattern: bring the service to the edge, go one
 * step past it, then show that other clients are still served. The last two tests run the service
 * as a separate process, because they look at its exit status.
 */
#include <signal.h>
#include <sys/wait.h>

#include <set>
#include <thread>
#include <vector>

#include "ServiceFixture.h"
#include "support/RawConnection.h"
#include "support/ServiceProcess.h"

namespace sorabi::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string Sqlite(const TempDir& dir) {
    return "sqlite:" + (dir.Path() / "leaderboard.sqlite3").string();
}

// Returns whole header lines, each with its own CRLF, ready to be placed among a request's
// headers. The number keeps the names distinct, and a count of zero gives an empty string.
std::string Headers(int count) {
    std::string headers;
    for (int i = 0; i < count; ++i)
        headers += "X-Filler-" + std::to_string(i) + ": x\r\n";
    return headers;
}

// Fractional seconds on the steady clock, so a change of the system time cannot bend a
// measurement.
double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(ServiceLimitsTest, OversizedEncodedOrBrokenRequestsAreRefusedAtOnceWithTheirReason) {
    TempDir dir;
    // The default deadlines (10 s) are far beyond the second each refusal is given here.
    RunningService service(Sqlite(dir));
    const std::string body = "{\"playerName\":\"x\"}";
    // Chunk sizes are hexadecimal, so 400 announces 1024 bytes. Twenty chunks make 20480, past the
    // 16384 allowed, and no closing zero chunk follows: the service has to refuse on the running
    // total, not at the end of the body.
    std::string bigChunks = "POST /leaderboard HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (int i = 0; i < 20; ++i)
        bigChunks += "400\r\n" + std::string(1024, 'x') + "\r\n";
    struct Case {
        const char* why;
        std::string request;
        int status;
        // Text that must appear somewhere in the answer, so a right status given for the wrong
        // reason still fails.
        const char* named;
    };
    // The sizes sit just past their limits: 16385 is one more than 16 * 1024, and a value of 8200
    // bytes exceeds 8192 before its name is counted.
    const Case cases[] = {
        // Host and Authorization make 100 with 98 more.
        {"100 headers", RawRequest("GET", "/status", {}, Headers(98)), 200, "ok"},
        {"101 headers", RawRequest("GET", "/status", {}, Headers(99)), 431, "100 headers"},
        {"a header line past 8 KiB",
         RawRequest("GET", "/status", {}, "X-Long: " + std::string(8200, 'a') + "\r\n"), 431, "8192 bytes"},
        {"headers past 8 KiB, never ending", "GET /status HTTP/1.1\r\n" + std::string(9000, 'a') + "\r\n",
         431, "8192 bytes"},
        {"Content-Length above 16 KiB, body never sent",
         "POST /leaderboard HTTP/1.1\r\nHost: x\r\nContent-Length: 16385\r\n\r\n", 413, "16 KiB"},
        {"Content-Length of a gigabyte",
         "POST /leaderboard HTTP/1.1\r\nHost: x\r\nContent-Length: 1000000000\r\n\r\n", 413, "16 KiB"},
        {"a chunked body past 16 KiB", bigChunks, 413, "16 KiB"},
        {"gzip", RawRequest("POST", "/leaderboard", body, "Content-Encoding: gzip\r\n"), 415, "compressed"},
        {"deflate without credentials",
         "POST /leaderboard HTTP/1.1\r\nContent-Encoding: deflate\r\nContent-Length: 3\r\n\r\nabc", 415,
         "compressed"},
        {"identity is an encoding too",
         RawRequest("POST", "/leaderboard", body, "Content-Encoding: identity\r\n"), 415, "compressed"},
        {"not HTTP", "HELLO\r\n\r\n", 400, "malformed"},
        {"a method on the wrong endpoint", RawRequest("DELETE", "/leaderboard"), 405, "method"},
    };
    for (const Case& c : cases) {
        // A connection for each case, since a refusal closes the one it came on.
        RawConnection connection(service.Port());
        ASSERT_TRUE(connection.Connected()) << c.why;
        auto start = Clock::now();
        connection.Send(c.request);
        auto status = connection.ReadStatus(1s);
        ASSERT_TRUE(status) << c.why << ": no answer within a second";
        EXPECT_EQ(*status, c.status) << c.why << ": " << connection.LastAnswer();
        EXPECT_NE(connection.LastAnswer().find(c.named), std::string::npos)
            << c.why << ": " << connection.LastAnswer();
        EXPECT_LT(SecondsSince(start), 1.0) << c.why;
        // Refused before the endpoint: the connection ends; an endpoint's own refusal keeps it.
        if (c.status != 200 && c.status != 405) {
            EXPECT_TRUE(connection.ClosedWithin(3s)) << c.why << ": a refused connection stays open";
        }
    }
    // After all the refusals a new connection still gets an ordinary answer.
    RawConnection after(service.Port());
    after.Send(RawRequest("GET", "/leaderboard?gameModeId=1&stageNumber=1"));
    EXPECT_EQ(after.ReadStatus(), 200);
}

// libcurl asks before it sends a larger body ("Expect: 100-continue") and waits a second for leave: the
// service gives it at once, also to a client that sends its body without waiting; a body too large is
// refused before it is asked for.
TEST(ServiceLimitsTest, APostThatAsksBeforeSendingItsBodyIsToldToGoOn) {
    TempDir dir;
    RunningService service(Sqlite(dir));
    const std::string expect = "Expect: 100-continue\r\n";
    auto post = [&](const std::string& name) {
        return RawRequest("POST", "/leaderboard",
                          protocol::JsonForms::WritePost(MakePost(name, name, 3, 10, 5.0)), expect);
    };
    const std::string waiting = post("waits");
    // find gives the start of the blank line that ends the headers; four more bytes, CRLF twice,
    // lead to the first byte of the body.
    const std::size_t head = waiting.find("\r\n\r\n") + 4;
    RawConnection asks(service.Port());
    ASSERT_TRUE(asks.Send(waiting.substr(0, head)));
    ASSERT_EQ(asks.ReadStatus(1s), 100) << "leave to send the body, well within libcurl's second";
    ASSERT_TRUE(asks.Send(waiting.substr(head)));
    EXPECT_EQ(asks.ReadStatus(), 200) << asks.LastAnswer();

    // Headers and body go out together here, yet both answers must come in order: the 100 first,
    // then the 200.
    RawConnection sendsAnyway(service.Port());
    ASSERT_TRUE(sendsAnyway.Send(post("sends")));
    EXPECT_EQ(sendsAnyway.ReadStatus(), 100);
    EXPECT_EQ(sendsAnyway.ReadStatus(), 200) << sendsAnyway.LastAnswer();

    RawConnection tooLarge(service.Port());
    ASSERT_TRUE(tooLarge.Send("POST /leaderboard HTTP/1.1\r\nHost: x\r\n" + expect +
                              "Content-Length: 16385\r\n\r\n"));
    // The first status read must already be the 413; a 100 before it would have invited the body.
    EXPECT_EQ(tooLarge.ReadStatus(), 413) << tooLarge.LastAnswer();

    RawConnection reader(service.Port());
    ASSERT_TRUE(reader.Send(RawRequest("GET", "/leaderboard?gameModeId=1&stageNumber=12")));
    ASSERT_EQ(reader.ReadStatus(), 200);
    const std::string& answer = reader.LastAnswer();
    auto board = protocol::JsonForms::ReadBoard(answer.substr(answer.find("\r\n\r\n") + 4));
    ASSERT_EQ(board.items.size(), 2u) << answer;
    // A set, because the two posts have equal results and the test makes no claim about which of
    // them ranks first.
    std::set<std::string> names{board.items[0].playerName, board.items[1].playerName};
    EXPECT_EQ(names, (std::set<std::string>{"waits", "sends"}));
}

// Four clients run side by side, each on its own thread, and each measures how long the service
// lets its connection live. The trickled headers are 230 bytes, which at 100 ms a byte would take
// 23 seconds, and the trickled body would take ten; only a deadline over the whole part can end
// them after about one.
TEST(ServiceLimitsTest, DeadlinesCoverTheWholeHeaderTheWholeBodyAndIdleTime) {
    TempDir dir;
    auto settings = TestSettings();
    settings.limits.headerSeconds = 1.0;
    settings.limits.bodySeconds = 1.0;
    settings.limits.idleSeconds = 0.5;
    RunningService service(Sqlite(dir), settings);
    struct Case {
        const char* why;
        std::string before;   // sent at once
        std::string trickle;  // then a byte each 100 ms, from the moment the deadline starts
        bool answerFirst;     // a whole request is answered before the connection falls idle
        double deadline;
    };
    const Case cases[] = {
        {"headers a byte at a time", "", "GET /status HTTP/1.1\r\nX-Slow: " + std::string(200, 'z'), false,
         1.0},
        {"a body a byte at a time", "POST /leaderboard HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n",
         std::string(100, 'z'), false, 1.0},
        {"a new connection that says nothing", "", "", false, 0.5},
        {"kept alive after an answer", RawRequest("GET", "/status"), "", true, 0.5},
    };
    std::vector<std::thread> clients;
    // Stays at -1 when a connection is never closed or its first answer is not 200, and so fails
    // the lower bound below.
    std::vector<double> lasted(std::size(cases), -1.0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        clients.emplace_back([&, i] {
            const Case& c = cases[i];
            RawConnection connection(service.Port());
            connection.Send(c.before);
            if (c.answerFirst && connection.ReadStatus() != 200)
                return;
            // Taken after the first answer has been read, because for the kept-alive case the idle
            // time begins there.
            auto start = Clock::now();
            for (char byte : c.trickle) {
                // A deadline per read would never fire: each byte comes well within any of them.
                if (!connection.Send(std::string(1, byte)) || connection.ClosedWithin(100ms))
                    break;
            }
            // Returns once the close is seen; for the two cases with nothing to trickle, this is
            // the whole wait.
            if (connection.ClosedWithin(5s))
                lasted[i] = SecondsSince(start);
        });
    }
    // Meanwhile an honest client is served at once.
    std::this_thread::sleep_for(300ms);
    RawConnection honest(service.Port());
    auto asked = Clock::now();
    honest.Send(RawRequest("GET", "/leaderboard?gameModeId=1&stageNumber=1"));
    EXPECT_EQ(honest.ReadStatus(1s), 200);
    EXPECT_LT(SecondsSince(asked), 0.5);
    for (auto& client : clients)
        client.join();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The slack allows for clocks that start at slightly different moments and for a busy
        // machine: a deadline of 1.0 accepts 0.8 up to 2.5 seconds, one of 0.5 accepts 0.4 up to
        // 2.0.
        EXPECT_GE(lasted[i], cases[i].deadline * 0.8) << cases[i].why << " (-1: never closed)";
        EXPECT_LT(lasted[i], cases[i].deadline + 1.5) << cases[i].why;
    }
}

TEST(ServiceLimitsTest, OldestIdleConnectionGivesWayAndBusyOnesAreNeverDropped) {
    TempDir dir;
    auto settings = TestSettings();
    settings.limits.maxConnections = 4;
    RunningService service(Sqlite(dir), settings);
    // Sends a whole request and waits for its 200. When it returns true, the service has surely
    // taken the connection, which is then idle.
    auto answered = [&](RawConnection& connection) {
        connection.Send(RawRequest("GET", "/status"));
        return connection.ReadStatus(2s) == 200;
    };
    std::vector<RawConnection> idle;
    for (int i = 0; i < 4; ++i) {
        idle.emplace_back(service.Port());
        // Taken in this order, so the first is the oldest.
        ASSERT_TRUE(answered(idle.back()));
    }
    // The fifth connection with room for four, so one idle connection has to go.
    RawConnection newcomer(service.Port());
    EXPECT_TRUE(answered(newcomer));
    EXPECT_TRUE(idle[0].ClosedWithin(1s)) << "the oldest idle connection stayed";
    EXPECT_FALSE(idle[1].ClosedWithin(100ms)) << "a younger idle connection went first";

    // Three in the middle of a request and the newcomer idle: the next one takes the newcomer's place.
    for (int i = 1; i < 4; ++i)
        idle[static_cast<std::size_t>(i)].Send("GET /status HTTP/1.1\r\n");
    // Gives the service time to read the partial requests; until it has, the three still count as
    // idle.
    std::this_thread::sleep_for(50ms);
    RawConnection next(service.Port());
    // Only half a request, so this connection is busy too and nothing idle is left to give way.
    next.Send("GET /status HTTP/1.1\r\n");
    EXPECT_TRUE(newcomer.ClosedWithin(1s));
    // None idle now: a fifth is turned away and the four keep their requests.
    RawConnection turnedAway(service.Port());
    EXPECT_TRUE(turnedAway.ClosedWithin(1s));
    // Completes the request begun above. A 200 shows that the half sent earlier was kept while
    // others came and went.
    idle[1].Send("Authorization: " + GoodAuthorization() + "\r\n\r\n");
    EXPECT_EQ(idle[1].ReadStatus(2s), 200);
}

// On Linux the whole 127 block is loopback, so one machine can play several client addresses.
TEST(ServiceLimitsTest, OneAddressGetsNoMoreThanItsShare) {
    TempDir dir;
    auto settings = TestSettings();
    settings.limits.maxConnectionsPerAddress = 3;
    RunningService service(Sqlite(dir), settings);
    std::vector<RawConnection> greedy;
    for (int i = 0; i < 3; ++i)
        greedy.emplace_back(service.Port(), "127.0.0.2");
    // Lets the service take and count the three before the fourth arrives.
    std::this_thread::sleep_for(50ms);
    RawConnection fourth(service.Port(), "127.0.0.2");
    // The kernel completes the handshake before the service sees the connection, so being turned
    // away shows as a close, not as a failed connect.
    ASSERT_TRUE(fourth.Connected());
    EXPECT_TRUE(fourth.ClosedWithin(1s));
    RawConnection other(service.Port(), "127.0.0.3");
    other.Send(RawRequest("GET", "/status"));
    EXPECT_EQ(other.ReadStatus(), 200);
    // Going over the share costs only the extra connection; those taken earlier go on working.
    greedy[2].Send(RawRequest("GET", "/status"));
    EXPECT_EQ(greedy[2].ReadStatus(), 200);
    // A place given back can be taken again.
    greedy.pop_back();
    // The place is free only after the service has noticed the close.
    std::this_thread::sleep_for(100ms);
    RawConnection again(service.Port(), "127.0.0.2");
    again.Send(RawRequest("GET", "/status"));
    EXPECT_EQ(again.ReadStatus(), 200);
}

TEST(ServiceLimitsTest, PortInUseIsOneLineAndExitOne) {
    TempDir dir;
    auto config = WriteServiceConfig(dir.Path());
    ServiceProcess first(config, Sqlite(dir));
    ASSERT_GT(first.Port(), 0);
    TempDir other;
    // Same config but a database of its own, so the port is the only thing the two instances
    // compete for.
    ServiceProcess second(config, Sqlite(other), "127.0.0.1:" + std::to_string(first.Port()));
    auto status = second.WaitExit(5s);
    ASSERT_TRUE(status) << "the second instance kept running";
    // The value is a raw wait status, and WEXITSTATUS means something only if the process exited
    // by itself and was not ended by a signal.
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    std::string errors = second.Errors();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("in use"), std::string::npos) << errors;
    // Every client still reaches the first.
    for (int i = 0; i < 20; ++i) {
        RawConnection client(first.Port());
        client.Send(RawRequest("GET", "/status"));
        ASSERT_EQ(client.ReadStatus(), 200);
    }
}

TEST(ServiceLimitsTest, SigtermStopsAcceptingAtOnceAndExitsWithinTwoSeconds) {
    TempDir dir;
    ServiceProcess process(WriteServiceConfig(dir.Path()), Sqlite(dir));
    ASSERT_GT(process.Port(), 0);
    // Slow clients in the middle of their headers, and idle ones.
    std::vector<RawConnection> slow;
    // Of the fifty, 25 stop in the middle of a header and 25 say nothing. None of them ever
    // finishes, so a service that waited for its clients would miss the two seconds.
    for (int i = 0; i < 50; ++i) {
        slow.emplace_back(process.Port());
        if (i % 2 == 0)
            slow.back().Send("GET /status HTTP/1.1\r\nX-Slow: ");
    }
    RawConnection kept(process.Port());
    kept.Send(RawRequest("GET", "/status"));
    ASSERT_EQ(kept.ReadStatus(), 200);

    auto signalled = Clock::now();
    process.Signal(SIGTERM);
    std::this_thread::sleep_for(100ms);
    RawConnection late(process.Port());
    // Both a refused connect and a connection closed soon after pass; only one that stays open for
    // 500 ms fails. The close is checked only if the connect succeeded.
    EXPECT_FALSE(late.Connected() && !late.ClosedWithin(500ms)) << "still accepting after SIGTERM";
    // Waits longer than the two seconds allowed, so a somewhat late exit is reported as a measured
    // time and not as a process still running.
    auto status = process.WaitExit(3s);
    ASSERT_TRUE(status) << "still running 3 s after SIGTERM";
    EXPECT_LT(SecondsSince(signalled), 2.0);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    EXPECT_TRUE(kept.ClosedWithin(100ms));
}

}  // namespace
}  // namespace sorabi::test
