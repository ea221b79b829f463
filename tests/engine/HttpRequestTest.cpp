/*
 * Runs HttpRequest against real servers on the local machine and checks what each transfer
 * reports. The fixture registers its routes and then starts the server; a test makes a request,
 * sends it and steps engine frames until it is done, and only then reads result, status, body and
 * error. Transfers move along with the frames, so a test that stopped stepping would never see one
 * end. Silent, refusing and TLS servers stand in for the ways a transfer can fail.
 */
#include "engine/HttpRequest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "engine/CurlLibrary.h"
#include "protocol/Digest.h"
#include "support/LocalHttpServer.h"
#include "support/TestEnvironment.h"

namespace sorabi::test {
namespace {

using engine::HttpRequest;

class HttpRequestTest : public EngineTest {
protected:
    // The routes are registered before Start, so the serving thread never sees the table change
    // under it.
    void SetUp() override {
        EngineTest::SetUp();
        server.Http().Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("héllo", "text/plain");
        });
        server.Http().Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            // Puts what arrived into one string, type|key|body, so a single comparison covers both
            // headers and the body.
            std::string seen = request.get_header_value("Content-Type") + "|" +
                               request.get_header_value("X-Key") + "|" + request.body;
            response.set_content(seen, "text/plain");
        });
        server.Http().Get("/who", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_header_value("Authorization"), "text/plain");
        });
        server.Http().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("{\"erros\":[\"no\"]}", "application/json");
        });
        server.Http().Get("/moved", [this](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(server.Url("/hello"));
        });
        server.Http().Get("/huge", [](const httplib::Request&, httplib::Response& response) {
            // One byte over the limit, the smallest body that must be refused.
            response.set_content(std::string(HttpRequest::MAX_BODY_BYTES + 1, 'x'), "text/plain");
        });
        server.Start();
    }

    // Frames until the transfer ends; the network is real, so allow it a few real seconds of frames.
    static bool Finish(HttpRequest& request) {
        return StepUntilNetwork([&] { return request.IsDone(); });
    }

    LocalHttpServer server;
};

// Asks the system rather than the engine: on Linux this file lists what is mapped into the
// process, with the path of each library. It therefore also notices a libcurl that came in by
// another way than CurlLibrary.
bool LibcurlIsMapped() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find("libcurl") != std::string::npos)
            return true;
    }
    return false;
}

// A game played offline never loads libcurl and its TLS stack: the first transfer does.
TEST_F(HttpRequestTest, TheFirstTransferLoadsLibcurlAndNothingBefore) {
    // Once loaded, the library counts as loaded for the rest of the process, so the check means
    // something only before the first transfer.
    if (engine::CurlLibrary::IsLoaded())
        GTEST_SKIP() << "an earlier test in this process loaded it";
    ASSERT_FALSE(LibcurlIsMapped());
    HttpRequest request("GET", server.Url("/hello"));
    EXPECT_EQ(HttpRequest::GetInFlightCount(), 0);
    EXPECT_FALSE(LibcurlIsMapped()) << "made, not sent";
    request.Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request.GetResult(), HttpRequest::Result::Success);
    EXPECT_TRUE(LibcurlIsMapped());
    EXPECT_TRUE(engine::CurlLibrary::IsLoaded());
}

TEST_F(HttpRequestTest, GetKeepsTheBodyAndStatus) {
    HttpRequest request("GET", server.Url("/hello"));
    request.Send();
    // Send just starts the transfer. The answer can be taken in only by the frames that Finish
    // steps.
    EXPECT_FALSE(request.IsDone());
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request.GetResult(), HttpRequest::Result::Success);
    EXPECT_EQ(request.GetResponseCode(), 200);
    EXPECT_EQ(request.GetBody(), "héllo");
    EXPECT_FALSE(request.GetError());
    EXPECT_EQ(HttpRequest::GetInFlightCount(), 0);
}

TEST_F(HttpRequestTest, PostSendsBodyAndHeadersWithLaterNamesReplacingEarlier) {
    HttpRequest request("POST", server.Url("/echo"));
    request.SetBody("{\"a\":\"ä\"}");
    request.SetHeader("Content-Type", "application/json");
    request.SetHeader("X-Key", "first");
    // Header names are compared without regard to case, so this replaces "first" instead of adding
    // a second header.
    request.SetHeader("x-key", "second");
    request.Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request.GetBody(), "application/json|second|{\"a\":\"ä\"}");
}

// A user and password in the address are sent as Basic authorization with their escapes decoded (an "@",
// ":" or "/" in them must be escaped to be part of them), and never stay in the address.
TEST_F(HttpRequestTest, AUserAndPasswordInTheAddressAreDecodedAndSentAsAuthorization) {
    struct Case {
        const char* userPart;
        const char* credentials;  // as the service reads them
    };
    // An escaped ":" or "/" becomes part of the password, and escapes above ASCII give their UTF-8
    // bytes. A plus stays a plus, not a space, and a second plain ":" belongs to the password.
    // "%zz" and "%4" are not valid escapes and pass through as written. A user without a password
    // still gets the colon that Basic authorization needs.
    const Case cases[] = {
        {"operator:s3cret", "operator:s3cret"},
        {"op%40example.test:p%3Ass%2Fw%25rd", "op@example.test:p:ss/w%rd"},
        {"h%C3%A9l%C3%A8ne:caf%C3%A9", "hélène:café"},
        {"plus+sign:a:b", "plus+sign:a:b"},
        {"broken%zz:%4", "broken%zz:%4"},
        {"alone", "alone:"},
    };
    const std::string address = server.Url("/who");
    // Cuts off the scheme so that the user part and its "@" can be put between it and the host.
    const std::string host = address.substr(std::string("http://").size());
    for (const Case& c : cases) {
        HttpRequest request("GET", "http://" + std::string(c.userPart) + "@" + host);
        // The address is already stripped when the request is made, before anything is sent.
        EXPECT_EQ(request.GetUrl(), address);
        request.Send();
        ASSERT_TRUE(Finish(request)) << c.userPart;
        EXPECT_EQ(request.GetBody(), "Basic " + protocol::Digest::Base64Encode(c.credentials)) << c.userPart;
    }
    // A request's own authorization wins over the address's.
    HttpRequest own("GET", "http://operator:s3cret@" + host);
    own.SetHeader("Authorization", "Basic b3duOmtleQ==");
    own.Send();
    ASSERT_TRUE(Finish(own));
    EXPECT_EQ(own.GetBody(), "Basic b3duOmtleQ==");
}

TEST_F(HttpRequestTest, OutcomesOfTheWaysATransferEnds) {
    // The status is 0 where no HTTP answer came at all. It is kept when the transfer fails later:
    // "/huge" has already answered 200 by the time its body passes the limit, so it ends as a
    // connection error with status 200.
    struct Case {
        std::string url;
        HttpRequest::Result result;
        long status;
    };
    const Case cases[] = {
        {server.Url("/missing"), HttpRequest::Result::ProtocolError, 404},
        // Redirects are not followed: the 302 is the answer.
        {server.Url("/moved"), HttpRequest::Result::Success, 302},
        {server.Url("/huge"), HttpRequest::Result::ConnectionError, 200},
        {"http://127.0.0.1:" + std::to_string(RefusingPort()) + "/", HttpRequest::Result::ConnectionError, 0},
        {"ftp://127.0.0.1/file", HttpRequest::Result::ConnectionError, 0},
        {"not a url", HttpRequest::Result::ConnectionError, 0},
    };
    for (const Case& c : cases) {
        HttpRequest request("GET", c.url);
        request.Send();
        ASSERT_TRUE(Finish(request)) << c.url;
        EXPECT_EQ(request.GetResult(), c.result) << c.url;
        EXPECT_EQ(request.GetResponseCode(), c.status) << c.url;
        // Each kind of failure must come with an error text, including addresses that could never
        // be sent.
        if (c.result != HttpRequest::Result::Success) {
            EXPECT_TRUE(request.GetError()) << c.url;
        }
    }
}

TEST_F(HttpRequestTest, TimeOutRunsOnTheEngineClockAndFramesNeverWait) {
    // Declared before the requests, so it is destroyed after them and still holds their
    // connections while they are torn down.
    SilentServer silent;
    HttpRequest unlimited("GET", silent.Url("/"));
    unlimited.Send();
    HttpRequest limited("GET", silent.Url("/"));
    limited.SetTimeout(2);
    limited.Send();
    // Two seconds of frames: the silent server holds both, and every frame came back to us.
    StepFrames(119);
    // At 60 frames to the second, 119 frames are about 1.98 seconds, just short of the limit; the
    // next one reaches 2 exactly. Real time plays no part in it.
    EXPECT_FALSE(limited.IsDone());
    StepFrames(1);
    ASSERT_TRUE(limited.IsDone());
    EXPECT_EQ(limited.GetResult(), HttpRequest::Result::ConnectionError);
    EXPECT_EQ(*limited.GetError(), "Request timeout");
    // No time-out: still waiting after many more frames, and none of them blocked on it.
    StepFrames(600);
    EXPECT_FALSE(unlimited.IsDone());
    // The timed-out request has left the count though its object still exists; the one without a
    // limit remains.
    EXPECT_EQ(HttpRequest::GetInFlightCount(), 1);
}

TEST_F(HttpRequestTest, DestroyingOrResettingAbortsWhatIsInFlight) {
    SilentServer silent;
    {
        HttpRequest dropped("GET", silent.Url("/"));
        // The frames after this let the transfer get under way, so leaving the scope drops a live
        // one and not one that was merely queued.
        dropped.Send();
        StepFrames(2);
    }
    EXPECT_EQ(HttpRequest::GetInFlightCount(), 0);
    HttpRequest kept("GET", silent.Url("/"));
    kept.Send();
    HttpRequest::AbortAll();
    // Aborting ends the request at once, with no frame in between, and its object can still be
    // asked for the result.
    EXPECT_TRUE(kept.IsDone());
    EXPECT_EQ(kept.GetResult(), HttpRequest::Result::ConnectionError);
}

}  // namespace
}  // namespace sorabi::test

namespace sorabi::test {
namespace {

// A certificate nobody vouches for: the transfer must refuse it, as it would a forged leaderboard.
TEST_F(HttpRequestTest, TlsRefusesACertificateTheSystemDoesNotTrust) {
    TempDir keys;
    std::string key = (keys.Path() / "key.pem").string();
    std::string cert = (keys.Path() / "cert.pem").string();
    // Makes a self-signed certificate valid for one day; -nodes leaves the key without a
    // passphrase, so the server can read it unattended.
    std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout " +
                          key + " -out " + cert + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "the openssl program is needed to make a test certificate";
    httplib::SSLServer tls(cert.c_str(), key.c_str());
    tls.Get("/status", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{}", "application/json");
    });
    // Bound here and not on the thread, so the port is known before the request's address is put
    // together.
    int port = tls.bind_to_any_port("127.0.0.1");
    std::atomic<bool> finished{false};
    std::thread serving([&] {
        tls.listen_after_bind();
        finished = true;
    });

    HttpRequest request("GET", "https://127.0.0.1:" + std::to_string(port) + "/status");
    request.Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request.GetResult(), HttpRequest::Result::ConnectionError);
    // The handshake fails before any HTTP is exchanged. A transfer that accepted the certificate
    // would show 200 from the route above.
    EXPECT_EQ(request.GetResponseCode(), 0);
    ASSERT_TRUE(request.GetError());
    EXPECT_NE(request.GetError()->find("certificate"), std::string::npos) << *request.GetError();

    HttpRequest::AbortAll();
    // Stop is repeated until the thread reports its end. A single call could come before
    // listen_after_bind has begun serving and have no effect, and the join below would then wait
    // forever.
    while (!finished) {
        tls.stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    serving.join();
}

}  // namespace
}  // namespace sorabi::test
