#include "server/LeaderboardServer.h"

#include "server/ServiceLog.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

#include "protocol/PercentEncoding.h"

namespace server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* JSON_TYPE = "application/json";
constexpr const char* METRICS_TYPE = "text/plain; version=0.0.4";
constexpr const char* METRICS_PATH = "/metrics";
constexpr const char* POST_ENDPOINT = "POST /leaderboard";
constexpr const char* BOARD_ENDPOINT = "GET /leaderboard";
constexpr std::string_view BOARD_PATH = "/leaderboard";
// What a browser may send from an allowed origin, and how long it may remember that.
constexpr const char* CORS_METHODS = "GET, POST, OPTIONS";
constexpr const char* CORS_HEADERS = "Authorization, Content-Type";
constexpr const char* CORS_MAX_AGE = "600";
// After Stop, the requests in work get this long to be answered before the loop gives up on them.
constexpr auto STOP_GRACE = std::chrono::milliseconds(1500);
// A refused request's unread body is read and dropped for a moment after the answer, so closing does
// not reset the connection before the client has read why.
constexpr auto LINGER_TIME = std::chrono::seconds(2);
constexpr std::size_t LINGER_BYTES = 1 << 20;
// The first read of a request; the buffer grows from here only as the request needs.
constexpr std::size_t FIRST_READ_BYTES = 512;
// An accept that failed for want of descriptors is tried again after this.
constexpr auto ACCEPT_RETRY = std::chrono::milliseconds(50);
// A request that found every worker busy this long is answered 503 rather than run late: with a stalled
// database the workers' waits are bounded, and so is the queue in front of them.
constexpr auto QUEUE_PATIENCE = std::chrono::seconds(1);

Clock::duration Seconds(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// What an endpoint sees of a request.
struct Incoming {
    std::optional<std::string> authorization;
    std::map<std::string, std::string, std::less<>> params;
    std::string body;

    const std::string* Authorization() const { return authorization ? &*authorization : nullptr; }
    const std::string* Param(std::string_view name) const {
        auto it = params.find(name);
        return it == params.end() ? nullptr : &it->second;
    }
};

struct Route {
    http::verb method;
    std::string_view path;
    ApiResponse (*answer)(const LeaderboardApi& api, const Incoming& request);
    // How the metrics name it.
    const char* endpoint;
};

const std::array ROUTES = {
    Route{http::verb::get, "/status",
          [](const LeaderboardApi& api, const Incoming& in) { return api.Status(in.Authorization()); },
          "GET /status"},
    Route{http::verb::get, BOARD_PATH,
          [](const LeaderboardApi& api, const Incoming& in) {
              return api.GetBoard(in.Authorization(), in.Param("gameModeId"), in.Param("stageNumber"));
          },
          BOARD_ENDPOINT},
    Route{http::verb::post, BOARD_PATH,
          [](const LeaderboardApi& api, const Incoming& in) { return api.Post(in.Authorization(), in.body); },
          POST_ENDPOINT},
    Route{http::verb::get, "/config", [](const LeaderboardApi& api, const Incoming&) { return api.Config(); },
          "GET /config"},
};

// An answer and what the log and the metrics say of it.
struct Reply {
    ApiResponse answer;
    const char* endpoint = "refused";
    const char* type = JSON_TYPE;
    // A preflight's permission for a browser.
    bool preflight = false;
};

Incoming Parse(http::request<http::string_body>& request, std::string_view& path) {
    Incoming in;
    if (auto it = request.find(http::field::authorization); it != request.end())
        in.authorization = std::string(it->value());
    std::string_view target = request.target();
    auto question = target.find('?');
    path = target.substr(0, question);
    if (question != std::string_view::npos) {
        std::string_view query = target.substr(question + 1);
        while (!query.empty()) {
            auto amp = query.find('&');
            std::string_view pair = query.substr(0, amp);
            auto eq = pair.find('=');
            // Query text as a form sends it: "+" is a space.
            constexpr auto plus = protocol::PercentEncoding::Plus::Space;
            std::string name = protocol::PercentEncoding::Decode(pair.substr(0, eq), plus);
            std::string value = eq == std::string_view::npos
                                    ? std::string()
                                    : protocol::PercentEncoding::Decode(pair.substr(eq + 1), plus);
            // The first of a repeated name counts.
            in.params.emplace(std::move(name), std::move(value));
            query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        }
    }
    in.body = std::move(request.body());
    return in;
}

}  // namespace

class Connection;

class LeaderboardServer::Impl {
public:
    Impl(const ServiceSettings& settings, const LeaderboardApi& api)
        : settings(settings),
          limits(settings.limits),
          api(api),
          log(OpenAccessLog(settings.accessLog), stderr),
          workers(settings.workers),
          acceptor(io),
          metricsAcceptor(io),
          retry(io),
          stopTimer(io) {}
    ~Impl() {
        // Workers post back into the loop: they finish before it goes. Whatever is still open then
        // closes, and the loop runs once more to let go of the handlers that held it.
        workers.join();
        ending = true;
        std::vector<Connection*> left(open.begin(), open.end());
        CloseAll(left);
        io.restart();
        io.poll();
    }
    void CloseAll(const std::vector<Connection*>& connections);

    static std::FILE* OpenAccessLog(const std::string& where);
    int Bind(const std::string& listen);
    void Open(tcp::acceptor& on, const std::string& listen, bool metricsOnly, int& port);
    void Accept(tcp::acceptor& on, bool metricsOnly);
    void Admit(tcp::socket socket, bool metricsOnly);
    void Stop();
    Reply Answer(http::request<http::string_body>& request, bool metricsOnly);
    std::optional<Reply> AnswerAtHand(const http::request<http::string_body>& request,
                                      bool metricsOnly) const;
    Reply Preflight(const http::request<http::string_body>& request) const;
    bool AllowsOrigin(std::string_view origin) const {
        return !origin.empty() && std::find(settings.allowedOrigins.begin(), settings.allowedOrigins.end(),
                                            origin) != settings.allowedOrigins.end();
    }

    // Book-keeping of open connections, on the loop's thread only.
    void Forget(Connection* connection, const asio::ip::address& address);
    void BecomeIdle(Connection* connection);
    void LeaveIdle(Connection* connection);

    void WorkBegun() { ++inWork; }
    void WorkDone() {
        std::lock_guard lock(drainMutex);
        --inWork;
        drained.notify_all();
    }
    bool Drain(Clock::time_point until) {
        std::unique_lock lock(drainMutex);
        return drained.wait_until(lock, until, [this] { return inWork.load() == 0; });
    }

    const ServiceSettings& settings;
    const ConnectionLimits& limits;
    const LeaderboardApi& api;
    ServiceLog log;
    ServiceMetrics metrics;
    std::atomic<std::size_t> openCount{0};
    std::atomic<std::size_t> idleCount{0};
    int metricsPort = 0;
    bool stopping = false;
    bool ending = false;
    std::array<char, 4096> scratch{};

    std::unordered_set<Connection*> open;
    std::list<Connection*> idle;  // oldest first
    std::map<asio::ip::address, std::size_t> perAddress;

    std::atomic<int> inWork{0};
    std::mutex drainMutex;
    std::condition_variable drained;

    asio::thread_pool workers;
    // Declared last of the loop's things so that it goes first, with the handlers it still holds.
    asio::io_context io{1};
    tcp::acceptor acceptor;
    tcp::acceptor metricsAcceptor;
    asio::steady_timer retry;
    asio::steady_timer stopTimer;
};

// One client connection, driven by the loop: wait (idle) for a request to begin, read its headers and
// its body under their deadlines, hand it to a worker, write the answer, and wait again.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(LeaderboardServer::Impl& hub, tcp::socket socket, asio::ip::address address, bool metricsOnly)
        : hub(hub),
          metricsOnly(metricsOnly),
          stream(std::move(socket)),
          address(std::move(address)),
          buffer(hub.limits.maxHeaderBytes + LeaderboardApi::MAX_BODY_BYTES + FIRST_READ_BYTES) {
        hub.open.insert(this);
        hub.openCount = hub.open.size();
        ++hub.perAddress[this->address];
    }
    ~Connection() { Close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Start() { WaitForRequest(); }
    bool InWork() const { return inWork; }

    void Close() {
        if (closed)
            return;
        closed = true;
        hub.LeaveIdle(this);
        hub.Forget(this, address);
        beast::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream.socket().close(ignored);
    }

    std::optional<std::list<Connection*>::iterator> idleAt;

private:
    void WaitForRequest() {
        if (hub.stopping)
            return Close();
        if (buffer.size() > 0)
            return ReadHeader();
        // A connection at rest keeps no more than it needs.
        buffer.shrink_to_fit();
        hub.BecomeIdle(this);
        stream.expires_after(Seconds(hub.limits.idleSeconds));
        stream.async_read_some(buffer.prepare(FIRST_READ_BYTES),
                               [self = shared_from_this()](beast::error_code ec, std::size_t read) {
                                   self->hub.LeaveIdle(self.get());
                                   if (ec)
                                       return self->Close();
                                   self->buffer.commit(read);
                                   self->ReadHeader();
                               });
    }

    void ReadHeader() {
        started = Clock::now();
        method = "-";
        target = "-";
        origin.clear();
        parser.emplace();
        parser->header_limit(static_cast<std::uint32_t>(hub.limits.maxHeaderBytes));
        parser->body_limit(LeaderboardApi::MAX_BODY_BYTES);
        stream.expires_after(Seconds(hub.limits.headerSeconds));
        http::async_read_header(
            stream, buffer, *parser,
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnHeader(ec); });
    }

    void OnHeader(beast::error_code ec) {
        if (ec == http::error::header_limit || ec == http::error::buffer_overflow)
            return Refuse(431, "headers larger than " + std::to_string(hub.limits.maxHeaderBytes) + " bytes");
        if (ec == http::error::body_limit)
            return Refuse(413, "body larger than 16 KiB");
        if (IsDisconnect(ec))
            return Close();
        if (ec)
            return Refuse(400, "malformed request");
        const auto& request = parser->get();
        method = std::string(request.method_string());
        target = std::string(request.target());
        origin = std::string(request[http::field::origin]);
        if (static_cast<std::size_t>(std::distance(request.begin(), request.end())) > hub.limits.maxHeaders)
            return Refuse(431, "more than " + std::to_string(hub.limits.maxHeaders) + " headers");
        if (request.find(http::field::content_encoding) != request.end())
            return Refuse(415, "compressed or encoded bodies are not accepted");
        if (auto length = parser->content_length(); length && *length > LeaderboardApi::MAX_BODY_BYTES)
            return Refuse(413, "body larger than 16 KiB");
        if (parser->is_done())
            return Dispatch();
        if (beast::iequals(request[http::field::expect], "100-continue"))
            return Continue();
        ReadBody();
    }

    // A client that waits for leave to send its body gets it.
    void Continue() {
        auto interim = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
        stream.expires_after(Seconds(hub.limits.writeSeconds));
        http::async_write(stream, *interim,
                          [self = shared_from_this(), interim](beast::error_code ec, std::size_t) {
                              if (ec)
                                  return self->Close();
                              self->ReadBody();
                          });
    }

    void ReadBody() {
        stream.expires_after(Seconds(hub.limits.bodySeconds));
        http::async_read(stream, buffer, *parser,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) {
                             if (ec == http::error::body_limit)
                                 return self->Refuse(413, "body larger than 16 KiB");
                             if (IsDisconnect(ec))
                                 return self->Close();
                             if (ec)
                                 return self->Refuse(400, "malformed request");
                             self->Dispatch();
                         });
    }

    void Dispatch() {
        stream.expires_never();
        keepAlive = parser->get().keep_alive();
        // A board already at hand is answered here: the trip to a worker and back costs more than it.
        if (auto quick = hub.AnswerAtHand(parser->get(), metricsOnly)) {
            parser.reset();
            return Write(*quick, keepAlive && !hub.stopping);
        }
        inWork = true;
        hub.WorkBegun();
        auto request = std::make_shared<http::request<http::string_body>>(parser->release());
        parser.reset();
        auto queued = Clock::now();
        asio::post(hub.workers, [self = shared_from_this(), request, queued]() mutable {
            Reply answer =
                Clock::now() - queued > QUEUE_PATIENCE
                    ? Reply{LeaderboardApi::Error(503, "the service is busy; try again shortly"), "busy"}
                    : self->hub.Answer(*request, self->metricsOnly);
            self->hub.WorkDone();
            auto loop = self->hub.io.get_executor();
            // The loop gets the only reference, so the connection ends on the loop's thread.
            asio::post(loop, [self = std::move(self), answer = std::move(answer)]() mutable {
                self->inWork = false;
                self->Write(answer, self->keepAlive && !self->hub.stopping);
            });
        });
    }

    void Write(const Reply& reply, bool keep) {
        if (closed)
            return;
        const ApiResponse& answer = reply.answer;
        response.emplace(static_cast<http::status>(answer.status), 11);
        if (!answer.body.empty())
            response->set(http::field::content_type, reply.type);
        if (answer.askForCredentials)
            response->set(http::field::www_authenticate, "Basic realm=\"sorabi-leaderboard\"");
        // A browser page of an allowed origin may read every answer, refusals included.
        if (hub.AllowsOrigin(origin)) {
            response->set(http::field::access_control_allow_origin, origin);
            if (reply.preflight) {
                response->set(http::field::access_control_allow_methods, CORS_METHODS);
                response->set(http::field::access_control_allow_headers, CORS_HEADERS);
                response->set(http::field::access_control_max_age, CORS_MAX_AGE);
            }
        }
        if (!hub.settings.allowedOrigins.empty())
            response->set(http::field::vary, "Origin");
        response->body() = answer.body;
        response->keep_alive(keep);
        response->prepare_payload();
        stream.expires_after(Seconds(hub.limits.writeSeconds));
        endpoint = reply.endpoint;
        http::async_write(stream, *response, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            bool keep = self->response->keep_alive();
            int status = self->response->result_int();
            self->response.reset();
            auto took = Clock::now() - self->started;
            self->hub.log.Access(self->addressText, self->method, self->target, status, took);
            self->hub.metrics.Request(self->endpoint, status, took);
            if (ec)
                return self->Close();
            if (!keep)
                return self->Linger();
            self->WaitForRequest();
        });
    }

    // Refused before its endpoint ran: the answer says why and the connection ends.
    void Refuse(int status, const std::string& message) {
        parser.reset();
        buffer.clear();
        Write(Reply{LeaderboardApi::Error(status, message)}, false);
    }

    // Our side is done; what the client still sends is read and dropped until it hangs up, for a
    // bounded time and size.
    void Linger() {
        beast::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        lingered = 0;
        stream.expires_after(LINGER_TIME);
        DropMore();
    }
    void DropMore() {
        stream.async_read_some(asio::buffer(hub.scratch),
                               [self = shared_from_this()](beast::error_code ec, std::size_t read) {
                                   self->lingered += read;
                                   if (ec || self->lingered > LINGER_BYTES || self->hub.stopping)
                                       return self->Close();
                                   self->DropMore();
                               });
    }

    static bool IsDisconnect(beast::error_code ec) {
        return ec &&
               (ec == http::error::end_of_stream || ec == beast::error::timeout ||
                ec == asio::error::operation_aborted || ec.category() == asio::error::get_system_category() ||
                ec.category() == asio::error::get_misc_category());
    }

    LeaderboardServer::Impl& hub;
    // Accepted on the metrics address: only the metrics, and without credentials.
    const bool metricsOnly;
    beast::tcp_stream stream;
    asio::ip::address address;
    std::string addressText = address.to_string();
    // Of the request in hand, for its answer and its log line.
    std::string method = "-";
    std::string target = "-";
    std::string origin;
    const char* endpoint = "refused";
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    std::optional<http::response<http::string_body>> response;
    Clock::time_point started;
    std::size_t lingered = 0;
    bool keepAlive = false;
    bool inWork = false;
    bool closed = false;
};

void LeaderboardServer::Impl::Forget(Connection* connection, const asio::ip::address& address) {
    open.erase(connection);
    openCount = open.size();
    if (auto it = perAddress.find(address); it != perAddress.end() && --it->second == 0)
        perAddress.erase(it);
    if (stopping && open.empty() && !ending)
        stopTimer.cancel();
}

void LeaderboardServer::Impl::CloseAll(const std::vector<Connection*>& connections) {
    for (Connection* connection : connections)
        connection->Close();
}

void LeaderboardServer::Impl::BecomeIdle(Connection* connection) {
    if (!connection->idleAt)
        connection->idleAt = idle.insert(idle.end(), connection);
    idleCount = idle.size();
}

void LeaderboardServer::Impl::LeaveIdle(Connection* connection) {
    if (connection->idleAt) {
        idle.erase(*connection->idleAt);
        connection->idleAt.reset();
        idleCount = idle.size();
    }
}

std::FILE* LeaderboardServer::Impl::OpenAccessLog(const std::string& where) {
    if (where.empty() || where == "off")
        return nullptr;
    if (where == "-")
        return stdout;
    int fd = ::open(where.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "a") : nullptr;
    if (file == nullptr)
        throw std::runtime_error("cannot write the access log " + where + ": " + std::strerror(errno));
    return file;
}

void LeaderboardServer::Impl::Open(tcp::acceptor& on, const std::string& listen, bool metricsOnly,
                                   int& port) {
    std::string host;
    if (!LeaderboardServer::SplitAddress(listen, host, port))
        throw std::runtime_error("--listen wants HOST:PORT, not \"" + listen + "\"");
    beast::error_code ec;
    auto address = asio::ip::make_address(host, ec);
    if (ec) {
        // A name, such as localhost: its first address.
        tcp::resolver resolver(io);
        auto found = resolver.resolve(host, std::to_string(port), ec);
        if (ec || found.empty())
            throw std::runtime_error("cannot listen on " + listen + ": " + host + " is not an address");
        address = found.begin()->endpoint().address();
    }
    tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    on.open(endpoint.protocol());
    // Only so that a restart need not wait out the last run's closing connections; without
    // SO_REUSEPORT the kernel still refuses a second listener on the same port.
    on.set_option(asio::socket_base::reuse_address(true));
    on.bind(endpoint, ec);
    if (ec) {
        on.close();
        throw std::runtime_error(
            "cannot listen on " + listen + ": " +
            (ec == asio::error::address_in_use ? std::string("the port is in use") : ec.message()));
    }
    on.listen(asio::socket_base::max_listen_connections);
    Accept(on, metricsOnly);
    port = on.local_endpoint().port();
}

int LeaderboardServer::Impl::Bind(const std::string& listen) {
    int port = 0;
    Open(acceptor, listen, false, port);
    if (!settings.metricsListen.empty())
        Open(metricsAcceptor, settings.metricsListen, true, metricsPort);
    return port;
}

void LeaderboardServer::Impl::Accept(tcp::acceptor& on, bool metricsOnly) {
    on.async_accept(io, [this, &on, metricsOnly](beast::error_code ec, tcp::socket socket) {
        if (!on.is_open() || stopping)
            return;
        if (ec) {
            // Out of descriptors or a client that left before it was taken: try again shortly, so a
            // full table does not spin the loop.
            log.Error("cannot accept a connection: " + ec.message());
            retry.expires_after(ACCEPT_RETRY);
            retry.async_wait([this, &on, metricsOnly](beast::error_code waited) {
                if (!waited)
                    Accept(on, metricsOnly);
            });
            return;
        }
        Admit(std::move(socket), metricsOnly);
        Accept(on, metricsOnly);
    });
}

void LeaderboardServer::Impl::Admit(tcp::socket socket, bool metricsOnly) {
    beast::error_code ec;
    auto remote = socket.remote_endpoint(ec);
    if (ec)
        return;
    auto address = remote.address();
    if (auto it = perAddress.find(address);
        it != perAddress.end() && it->second >= limits.maxConnectionsPerAddress)
        return;
    if (open.size() >= limits.maxConnections) {
        // The oldest idle connection gives way to the newcomer; with none idle the newcomer goes.
        if (idle.empty())
            return;
        idle.front()->Close();
    }
    socket.set_option(tcp::no_delay(true), ec);
    std::make_shared<Connection>(*this, std::move(socket), address, metricsOnly)->Start();
}

void LeaderboardServer::Impl::Stop() {
    asio::post(io, [this] {
        if (stopping)
            return;
        stopping = true;
        beast::error_code ignored;
        acceptor.close(ignored);
        metricsAcceptor.close(ignored);
        retry.cancel();
        log.Flush();
        // Closing removes from the set: take a copy first.
        std::vector<Connection*> waiting;
        for (Connection* connection : open) {
            if (!connection->InWork())
                waiting.push_back(connection);
        }
        CloseAll(waiting);
        if (open.empty())
            return;
        stopTimer.expires_after(STOP_GRACE);
        stopTimer.async_wait([this](beast::error_code ec) {
            if (!ec)
                io.stop();
        });
    });
}

Reply LeaderboardServer::Impl::Preflight(const http::request<http::string_body>& request) const {
    // Asked before the real request, without credentials: the answer only says what is allowed.
    if (!AllowsOrigin(request[http::field::origin]))
        return Reply{LeaderboardApi::Error(403, "requests from this origin are not allowed"), "OPTIONS"};
    return Reply{ApiResponse{204, {}, false}, "OPTIONS", JSON_TYPE, true};
}

Reply LeaderboardServer::Impl::Answer(http::request<http::string_body>& request, bool metricsOnly) {
    std::string_view path;
    Incoming in = Parse(request, path);
    if (path == METRICS_PATH && request.method() == http::verb::get) {
        if (!metricsOnly && !api.IsAuthorized(in.Authorization()))
            return Reply{api.Status(in.Authorization()), "GET /metrics"};
        return Reply{ApiResponse{200, metrics.Text(openCount, idleCount), false}, "GET /metrics",
                     METRICS_TYPE};
    }
    if (metricsOnly)
        return Reply{LeaderboardApi::Error(404, "only /metrics is served here"), "unknown"};
    bool known = false;
    for (const Route& route : ROUTES) {
        if (route.path != path)
            continue;
        known = true;
        if (request.method() == http::verb::options)
            return Preflight(request);
        if (route.method != request.method())
            continue;
        try {
            Reply reply{route.answer(api, in), route.endpoint};
            if (reply.answer.status == 200 && reply.endpoint == POST_ENDPOINT)
                metrics.PostStored();
            return reply;
        } catch (const StoreError& error) {
            // The store's own words go to the operator's log, not to the client.
            metrics.DatabaseError();
            log.Error(error.what());
            return Reply{LeaderboardApi::Error(500, "the database did not answer"), route.endpoint};
        } catch (const std::exception& error) {
            log.Error(error.what());
            return Reply{LeaderboardApi::Error(500, "internal error"), route.endpoint};
        }
    }
    if (known)
        return Reply{LeaderboardApi::Error(405, "method not allowed here"), "unknown"};
    return Reply{LeaderboardApi::Error(404, "no such endpoint"), "unknown"};
}

std::optional<Reply> LeaderboardServer::Impl::AnswerAtHand(const http::request<http::string_body>& request,
                                                           bool metricsOnly) const {
    if (metricsOnly || request.method() != http::verb::get)
        return std::nullopt;
    std::string_view target = request.target();
    if (target.substr(0, target.find('?')) != BOARD_PATH)
        return std::nullopt;
    // The body is not the board's: a copy of the head is all the query needs.
    http::request<http::string_body> head(request.base());
    std::string_view path;
    Incoming in = Parse(head, path);
    try {
        auto answer = api.GetBoardAtHand(in.Authorization(), in.Param("gameModeId"), in.Param("stageNumber"));
        if (answer)
            return Reply{std::move(*answer), BOARD_ENDPOINT};
    } catch (const std::exception&) {
        // The worker's way gives the answer and logs it.
    }
    return std::nullopt;
}

LeaderboardServer::LeaderboardServer(ServiceSettings settings, std::unique_ptr<LeaderboardStore> store)
    : settings(std::move(settings)),
      store(std::move(store)),
      api(this->settings, *this->store),
      impl(std::make_unique<Impl>(this->settings, api)) {}

LeaderboardServer::~LeaderboardServer() = default;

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
    return impl->Bind(listen);
}

bool LeaderboardServer::Run() {
    try {
        impl->io.run();
        // Whatever happens after, every request answered is in the log.
        impl->log.WaitForLines();
        return true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sorabi-leaderboard: serving failed: %s\n", error.what());
        return false;
    }
}

void LeaderboardServer::Stop() {
    impl->Stop();
}

int LeaderboardServer::MetricsPort() const {
    return impl->metricsPort;
}

bool LeaderboardServer::Drain(std::chrono::steady_clock::time_point until) {
    return impl->Drain(until);
}

}  // namespace server
