/*
 * Sends real requests to a local server and checks which callback runs, when it runs and what the
 * returned request object keeps. Callbacks arrive while frames are stepped, so each test starts a
 * request, steps until an outcome or a response shows up, and then inspects the result. The server
 * answers on its own thread, and the last request it recorded is shared with the test under a
 * mutex. The closing test needs no network and parses leaderboard JSON directly.
 */
#include "networking/HTTPRequester.h"

#include <gtest/gtest.h>

#include <mutex>

#include "networking/LeaderboardResponse.h"
#include "support/LocalHttpServer.h"
#include "support/TestEnvironment.h"

namespace sorabi::test {
namespace {

using Com::BriskoGameStudio::Networking::HTTPRequester;
using Com::BriskoGameStudio::Networking::WebForm;
using Com::BriskoGameStudio::Networking::Response::HTTPResponse;

// What one callback pair saw.
struct Outcome {
    // Counters rather than flags, so a callback that runs twice, or both callbacks running, shows
    // up in the checks.
    int completes = 0;
    int fails = 0;
    std::optional<HTTPResponse> response;

    // The callbacks hold a pointer to this Outcome, so it has to outlive its request; the tests
    // wait for the result before it goes out of scope. The response is copied, so it can be read
    // after the callback has returned.
    HTTPRequester::CompleteCallback Complete() {
        return [this](const HTTPResponse& r) {
            ++completes;
            response = r;
        };
    }
    HTTPRequester::FailCallback Fail() {
        return [this] { ++fails; };
    }
    bool Done() const { return completes + fails > 0; }
};

class HTTPRequesterTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto reply = [](int status, std::string body) {
            // Status and body are captured by value because the handler runs long after this call
            // has returned.
            return [status, body](const httplib::Request&, httplib::Response& response) {
                response.status = status;
                if (!body.empty())
                    response.set_content(body, "application/json");
            };
        };
        server.Http().Get("/empty", reply(200, ""));
        server.Http().Get("/nocontent", reply(204, ""));
        server.Http().Get("/listed", reply(200, "{\"erros\":[\"a\",\"b\"]}"));
        server.Http().Get("/notfound", reply(404, "{\"erros\":[\"a\"]}"));
        server.Http().Get("/broken", reply(500, "{\"erros\":[\"a\"]}"));
        // The target answers 200, yet the table below expects a failure, so the redirect is not
        // followed and counts as unsuccessful.
        server.Http().Get("/moved", [this](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(server.Url("/empty"));
        });
        server.Http().Get("/garbage", reply(200, "<html>not json"));
        server.Http().Get("/oddlist", reply(200, "{\"erros\":\"not a list\"}"));
        server.Http().Post("/record", [this](const httplib::Request& request, httplib::Response& response) {
            // The handler runs on a server thread while the test reads the same field, so both
            // sides take this mutex.
            std::lock_guard lock(mutex);
            seen = request;
            response.set_content("{}", "application/json");
        });
        server.Start();
    }

    bool Settle(const Outcome& outcome) {
        return StepUntilNetwork([&] { return outcome.Done(); });
    }

    LocalHttpServer server;
    std::mutex mutex;
    httplib::Request seen;
};

TEST_F(HTTPRequesterTest, SuccessRuleAndErrorListForEachKindOfAnswer) {
    struct Case {
        const char* path;
        bool completes;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"/empty", true, {}},
        {"/nocontent", true, {}},
        {"/listed", true, {"a", "b"}},
        {"/garbage", true, {}},
        {"/oddlist", true, {}},
        // Failures never read the body, listed errors or not.
        {"/notfound", false, {}},
        {"/broken", false, {}},
        {"/moved", false, {}},
    };
    for (const Case& c : cases) {
        Outcome outcome;
        auto request = HTTPRequester::DoGet(server.Url(c.path), outcome.Complete(), outcome.Fail(), 5);
        ASSERT_TRUE(Settle(outcome)) << c.path;
        // Two more frames after the outcome give a wrongly repeated callback the chance to run
        // before the exact counts are checked.
        StepFrames(2);
        EXPECT_EQ(outcome.completes, c.completes ? 1 : 0)
            << c.path << " " << request->GetHTTPStatus() << " " << request->GetError().value_or("");
        EXPECT_EQ(outcome.fails, c.completes ? 0 : 1) << c.path;
        if (c.completes) {
            ASSERT_TRUE(outcome.response) << c.path;
            EXPECT_EQ(outcome.response->GetErrors(), c.errors) << c.path;
            // An answer that lists errors still completes: /listed calls the success callback with
            // HasErrors true, so callers have to check the list themselves.
            EXPECT_EQ(outcome.response->HasErrors(), !c.errors.empty()) << c.path;
            EXPECT_NE(request->GetResponse(), nullptr);
        } else {
            EXPECT_EQ(request->GetResponse(), nullptr) << c.path;
        }
    }
}

TEST_F(HTTPRequesterTest, OutcomeArrivesOnALaterFrameNeverInsideTheCall) {
    Outcome outcome;
    // A refused connection can be known almost at once, which makes it the hardest case for this
    // rule. The callback still waits for a frame, so the caller has the returned request in hand
    // before it runs.
    HTTPRequester::DoGet("http://127.0.0.1:" + std::to_string(RefusingPort()) + "/", outcome.Complete(),
                         outcome.Fail());
    EXPECT_FALSE(outcome.Done());
    ASSERT_TRUE(Settle(outcome));
    EXPECT_EQ(outcome.fails, 1);
}

TEST_F(HTTPRequesterTest, ReasonIsReadableFromTheReturnedRequest) {
    Outcome outcome;
    // The fail callback takes no arguments, so the status and the reason have to be read from this
    // object.
    auto request = HTTPRequester::DoGet(server.Url("/notfound"), outcome.Complete(), outcome.Fail());
    ASSERT_TRUE(Settle(outcome));
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->HasErrors());
    EXPECT_EQ(request->GetHTTPStatus(), 404);
    EXPECT_TRUE(request->GetError());

    SilentServer silent;
    Outcome timedOut;
    // The last argument is the time limit. Running out of time calls the fail callback like other
    // failures, and the error text tells it apart.
    auto slow = HTTPRequester::DoGet(silent.Url("/"), timedOut.Complete(), timedOut.Fail(), 1);
    ASSERT_TRUE(Settle(timedOut));
    EXPECT_EQ(timedOut.fails, 1);
    EXPECT_EQ(*slow->GetError(), "Request timeout");
}

TEST_F(HTTPRequesterTest, JsonPostSendsOnlyItsContentTypeUnlessTheCallerReplacesIt) {
    Outcome plain;
    HTTPRequester::DoPost(server.Url("/record"), std::string("{\"名\":1}"), nullptr, plain.Complete(),
                          plain.Fail());
    ASSERT_TRUE(Settle(plain));
    {
        // The lock sits in its own block because the handler needs the same mutex for the next
        // request; holding it while waiting would keep that request from finishing.
        std::lock_guard lock(mutex);
        EXPECT_EQ(seen.get_header_value("Content-Type"), "application/json");
        EXPECT_EQ(seen.body, "{\"名\":1}");
        EXPECT_FALSE(seen.has_header("Authorization"));
    }
    Outcome replaced;
    // The caller's Content-Type takes the place of the JSON default instead of being sent next to
    // it.
    HTTPRequester::Headers headers{{"Content-Type", "text/plain"}, {"Authorization", "Basic eDp5"}};
    HTTPRequester::DoPost(server.Url("/record"), std::string("x"), &headers, replaced.Complete(),
                          replaced.Fail());
    ASSERT_TRUE(Settle(replaced));
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen.get_header_value("Content-Type"), "text/plain");
    EXPECT_EQ(seen.get_header_value("Authorization"), "Basic eDp5");
}

TEST_F(HTTPRequesterTest, RequestWithoutCallbacksStillKeepsItsResponse) {
    auto request = HTTPRequester::DoPost(server.Url("/record"), std::string("{}"));
    // With no callback to wait for, the response itself is the signal. It stays null after a
    // failure, so a failed request ends this wait unsuccessfully.
    ASSERT_TRUE(StepUntilNetwork([&] { return request->GetResponse() != nullptr; }));
    EXPECT_EQ(request->GetResponse()->GetRawData(), "{}");

    WebForm form;
    form.AddField("name", "さくら & co");
    auto posted = HTTPRequester::DoPost(server.Url("/record"), form);
    ASSERT_TRUE(StepUntilNetwork([&] { return posted->GetResponse() != nullptr; }));
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen.get_header_value("Content-Type"), "application/x-www-form-urlencoded");
    // Form encoding turns a space into a plus sign and escapes the ampersand, which would
    // otherwise start a new field. Other text is escaped by UTF-8 byte: さ becomes %E3%81%95.
    EXPECT_EQ(seen.body, "name=%E3%81%95%E3%81%8F%E3%82%89+%26+co");
}

TEST_F(HTTPRequesterTest, LeaderboardResponseRenumbersRanksInListOrder) {
    // The positions sent, 5, 9 and 2, are ignored: the items become 1, 2 and 3 in list order,
    // without sorting. The last two also lack a player, which does not drop them.
    HTTPResponse raw(
        "{\"stageNumber\":12,\"leaderboardItems\":[{\"rankingPosition\":5,\"player\":{\"id\":1,"
        "\"name\":\"a\"}},{\"rankingPosition\":9},{\"rankingPosition\":2}],\"erros\":[\"x\"]}");
    LeaderboardResponse response(raw);
    ASSERT_EQ(response.GetLeaderboardsItems().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(response.GetLeaderboardsItems()[static_cast<std::size_t>(i)].GetRankPosition(), i + 1);
    EXPECT_EQ(response.GetStageNumber(), 12);
    EXPECT_EQ(response.GetLeaderboardsItems()[0].GetPlayerName(), "a");
    EXPECT_TRUE(response.HasErrors());

    // An empty list, a missing list, text that is not JSON and an empty body all give an empty
    // leaderboard.
    for (const char* empty : {"{\"stageNumber\":3,\"leaderboardItems\":[]}", "{}", "junk", ""})
        EXPECT_TRUE(LeaderboardResponse(HTTPResponse(empty)).GetLeaderboardsItems().empty()) << empty;
}

}  // namespace
}  // namespace sorabi::test
