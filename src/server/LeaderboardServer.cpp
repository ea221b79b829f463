/*
 * Puts the API behind HTTP. Route ties each path to a lambda that takes what it needs from the
 * request, calls the API and copies the answer into the response. Exceptions from those lambdas
 * and refusals by httplib pass through two further handlers, which give them the same JSON error
 * form. The order of use is construct, Bind, then Run, which blocks its thread until Stop is
 * called from another one or serving fails.
 */
#include "server/LeaderboardServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "protocol/JsonForms.h"

namespace server {

namespace {

constexpr const char* JSON_TYPE = "application/json";
// Enough workers that every client holding a kept-alive connection gets one; httplib gives each open
// connection a thread of its own.
constexpr std::size_t WORKER_THREADS = 64;

// Null means the header is absent, which is not the same as present but empty. The pointer reaches
// into the request and is valid only as long as that lives.
const std::string* Header(const httplib::Request& request, const char* name) {
    auto it = request.headers.find(name);
    return it == request.headers.end() ? nullptr : &it->second;
}

const std::string* Param(const httplib::Request& request, const char* name) {
    auto it = request.params.find(name);
    return it == request.params.end() ? nullptr : &it->second;
}

void Answer(httplib::Response& response, const ApiResponse& answer) {
    response.status = answer.status;
    if (answer.askForCredentials)
        response.set_header("WWW-Authenticate", "Basic realm=\"sorabi-leaderboard\"");
    response.set_content(answer.body, JSON_TYPE);
}

}  // namespace

// Members are built in the order the class declares them: api binds references to the settings and
// store members, so these must come before it. The this-> is needed because the parameters of the
// same names have already been moved from.
LeaderboardServer::LeaderboardServer(ServiceSettings settings, std::unique_ptr<LeaderboardStore> store)
    : settings(std::move(settings)),
      store(std::move(store)),
      api(this->settings, *this->store),
      http(std::make_unique<httplib::Server>()) {
    http->new_task_queue = [] { return new httplib::ThreadPool(WORKER_THREADS); };
    // A body above 16 KiB is refused with 413 before it is read.
    http->set_payload_max_length(LeaderboardApi::MAX_BODY_BYTES);
    http->set_keep_alive_max_count(1000);
    // Timeouts are in seconds: a connection that stays silent this long is given up, which frees
    // its worker.
    http->set_read_timeout(10);
    http->set_write_timeout(10);
    http->set_tcp_nodelay(true);
    Route();
}

LeaderboardServer::~LeaderboardServer() {
    Stop();
}

// The handlers capture this, so the object must stay where it is while they can run.
void LeaderboardServer::Route() {
    http->Get("/status", [this](const httplib::Request& request, httplib::Response& response) {
        Answer(response, api.Status(Header(request, "Authorization")));
    });
    http->Get("/leaderboard", [this](const httplib::Request& request, httplib::Response& response) {
        Answer(response, api.GetBoard(Header(request, "Authorization"), Param(request, "gameModeId"),
                                      Param(request, "stageNumber")));
    });
    http->Post("/leaderboard", [this](const httplib::Request& request, httplib::Response& response) {
        Answer(response, api.Post(Header(request, "Authorization"), request.body));
    });
    http->Get("/config", [this](const httplib::Request&, httplib::Response& response) {
        Answer(response, api.Config());
    });
    http->set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, std::exception_ptr e) {
            std::string message = "internal error";
            try {
                // Rethrown so that the catch clauses can sort it by type. StoreError derives from
                // std::exception and must be caught first, or its own message would never be
                // chosen.
                if (e)
                    std::rethrow_exception(e);
            } catch (const StoreError& error) {
                // The store's own words go to the operator's log, not to the client.
                std::fprintf(stderr, "sorabi-leaderboard: %s\n", error.what());
                message = "the database did not answer";
            } catch (const std::exception& error) {
                std::fprintf(stderr, "sorabi-leaderboard: %s\n", error.what());
            } catch (...) {
            }
            Answer(response, LeaderboardApi::Error(500, message));
        });
    // Refusals made by httplib itself (unknown path, body too large, bad request line) get the same
    // "erros" form as ours.
    httplib::Server::HandlerWithResponse refusal = [](const httplib::Request&, httplib::Response& response) {
        // A body here means the API has already answered, as with a 400 listing bad fields;
        // replacing it would lose those reasons.
        if (!response.body.empty())
            return httplib::Server::HandlerResponse::Unhandled;
        std::string message = response.status == 404   ? "no such endpoint"
                              : response.status == 413 ? "body larger than 16 KiB"
                                                       : "request refused";
        Answer(response, LeaderboardApi::Error(response.status, message));
        return httplib::Server::HandlerResponse::Handled;
    };
    http->set_error_handler(std::move(refusal));
}

bool LeaderboardServer::SplitAddress(const std::string& listen, std::string& host, int& port) {
    // The last colon splits, since an IPv6 host has colons of its own: "[::1]:8765" gives port
    // 8765 and, once the brackets are dropped, host ::1. An address that starts with its only
    // colon, such as ":8765", has no host and is refused.
    auto colon = listen.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    host = listen.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    std::string portText = listen.substr(colon + 1);
    auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // Parsing that stops before the end means trailing characters, as in "80x".
    return ec == std::errc{} && end == portText.data() + portText.size() && !portText.empty() && port >= 0 &&
           port <= 65535;
}

int LeaderboardServer::Bind(const std::string& listen) {
    std::string host;
    int port = 0;
    if (!SplitAddress(listen, host, port))
        throw std::runtime_error("--listen wants HOST:PORT, not \"" + listen + "\"");
    // A colon left in the host marks an IPv6 address; the family has to be set before the socket
    // is bound.
    if (host.find(':') != std::string::npos)
        http->set_address_family(AF_INET6);
    if (port == 0) {
        // The system picks the port, so the return value is how the caller learns it; a negative
        // one means failure.
        port = http->bind_to_any_port(host);
        if (port < 0)
            throw std::runtime_error("cannot listen on " + host);
        return port;
    }
    if (!http->bind_to_port(host, port))
        throw std::runtime_error("cannot listen on " + listen +
                                 " (in use, or not an address of this machine)");
    return port;
}

bool LeaderboardServer::Run() {
    return http->listen_after_bind();
}

void LeaderboardServer::Stop() {
    if (http)
        http->stop();
}

}  // namespace server
