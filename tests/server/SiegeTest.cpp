// The service as an open-internet host sees it: thousands of connections that hold on and say nothing,
// slowloris clients, header floods and compressed bodies, all at once, while honest clients fetch and
// post. Loopback only, bounded in connections and in time; the attackers come from other loopback
// addresses (127.1.x.y), as other hosts would.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cerrno>
#include <thread>
#include <unordered_map>
#include <vector>

#include "RawConnection.h"
#include "ServiceFixture.h"
#include "ServiceProcess.h"

namespace sorabi::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int IDLE_CONNECTIONS = 10'000;
constexpr int SLOWLORIS_CONNECTIONS = 1'000;
constexpr int FLOODERS = 8;
constexpr int COMPRESSORS = 4;
constexpr int HONEST_CLIENTS = 16;
constexpr auto SIEGE = 12s;
#ifdef __SANITIZE_ADDRESS__
// Shadow memory, red zones and the quarantine more than double what the service holds; the plain build
// checks the real bound.
constexpr std::size_t MEMORY_LIMIT = 600u << 20;
#else
constexpr std::size_t MEMORY_LIMIT = 200u << 20;
#endif

// As the service does for itself: every socket is a descriptor.
void RaiseDescriptorLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

std::size_t DescriptorLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    return limit.rlim_cur;
}

// Attacker host number n: 127.1.(n / 200).(n % 200 + 1).
std::string Host(int n) {
    return "127.1." + std::to_string(n / 200) + "." + std::to_string(n % 200 + 1);
}

int Open(int port, const std::string& from) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, O_NONBLOCK);
    return fd;
}

// The idle and slowloris crowds on one epoll: a closed connection is opened again (at most once a
// second each), and a slowloris one sends one more header byte a second.
class Crowd {
public:
    Crowd(int port, Clock::time_point until)
        : port(port), until(until), poll(::epoll_create1(EPOLL_CLOEXEC)) {}
    ~Crowd() {
        for (auto& [fd, member] : members)
            ::close(fd);
        ::close(poll);
    }

    void Run() {
        for (int i = 0; i < IDLE_CONNECTIONS; ++i)
            Add(Member{false, i % 50, {}});
        for (int i = 0; i < SLOWLORIS_CONNECTIONS; ++i)
            Add(Member{true, 50 + i % 10, {}});
        opened = static_cast<int>(members.size());
        auto nextTrickle = Clock::now();
        std::vector<epoll_event> events(1024);
        while (Clock::now() < until) {
            int n = ::epoll_wait(poll, events.data(), static_cast<int>(events.size()), 50);
            for (int i = 0; i < n; ++i) {
                int fd = events[static_cast<std::size_t>(i)].data.fd;
                char buffer[512];
                if (::recv(fd, buffer, sizeof buffer, 0) > 0)
                    continue;
                auto it = members.find(fd);
                if (it == members.end())
                    continue;
                Member gone = it->second;
                gone.again = Clock::now() + 1s;
                ::close(fd);
                members.erase(it);
                ++closedByService;
                waiting.push_back(gone);
            }
            auto now = Clock::now();
            for (std::size_t i = 0; i < waiting.size();) {
                if (waiting[i].again <= now && Add(waiting[i])) {
                    waiting[i] = waiting.back();
                    waiting.pop_back();
                } else {
                    ++i;
                }
            }
            if (now >= nextTrickle) {
                nextTrickle = now + 1s;
                for (auto& [fd, member] : members) {
                    if (member.slow)
                        ::send(fd, "a", 1, MSG_NOSIGNAL);
                }
            }
        }
    }

    std::atomic<int> opened{0};
    int closedByService = 0;

private:
    struct Member {
        bool slow;
        int host;
        Clock::time_point again;
    };
    bool Add(const Member& member) {
        int fd = Open(port, Host(member.host));
        if (fd < 0)
            return false;
        if (member.slow)
            ::send(fd, "GET /status HTTP/1.1\r\nX-Slow: ", 30, MSG_NOSIGNAL);
        epoll_event event{};
        event.events = EPOLLIN | EPOLLRDHUP;
        event.data.fd = fd;
        ::epoll_ctl(poll, EPOLL_CTL_ADD, fd, &event);
        members[fd] = member;
        return true;
    }

    int port;
    Clock::time_point until;
    int poll;
    std::unordered_map<int, Member> members;
    std::vector<Member> waiting;
};

// A real compressed body: 4 MiB of JSON-looking text in a few kilobytes.
std::string CompressedBody() {
    std::string plain(4u << 20, ' ');
    plain.front() = '{';
    plain.back() = '}';
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(plain.data()),
              static_cast<uLong>(plain.size()), 9);
    packed.resize(size);
    return packed;
}

TEST(ServiceSiegeTest, HonestClientsAreAllAnsweredUnderSiegeInBoundedMemory) {
    RaiseDescriptorLimit();
    const std::size_t needed = IDLE_CONNECTIONS + SLOWLORIS_CONNECTIONS + 500;
    if (DescriptorLimit() < needed)
        GTEST_SKIP() << "the descriptor limit (" << DescriptorLimit() << ") is below " << needed;
    TempDir dir;
    ServiceProcess service(WriteServiceConfig(dir.Path()),
                           "sqlite:" + (dir.Path() / "siege.sqlite3").string());
    ASSERT_GT(service.Port(), 0);
    const int port = service.Port();
    auto until = Clock::now() + SIEGE;

    Crowd crowd(port, until);
    std::thread crowdThread([&] { crowd.Run(); });
    std::atomic<int> refusedFloods{0};
    std::atomic<int> refusedCompressed{0};
    std::vector<std::thread> attackers;
    for (int f = 0; f < FLOODERS; ++f) {
        attackers.emplace_back([&, f] {
            // Endless header lines, no credentials: cut off at the header cap, again and again.
            const std::string lines = [] {
                std::string s;
                while (s.size() < 64 * 1024)
                    s += "X-Flood: " + std::string(40, 'f') + "\r\n";
                return s;
            }();
            while (Clock::now() < until) {
                RawConnection flood(port, Host(60 + f));
                flood.Send("GET /leaderboard HTTP/1.1\r\n");
                flood.Send(lines);
                if (flood.ReadStatus(2s) == 431)
                    ++refusedFloods;
            }
        });
    }
    const std::string packed = CompressedBody();
    for (int c = 0; c < COMPRESSORS; ++c) {
        attackers.emplace_back([&, c] {
            while (Clock::now() < until) {
                RawConnection bomb(port, Host(70 + c));
                bomb.Send(
                    "POST /leaderboard HTTP/1.1\r\nContent-Type: application/json\r\nContent-Encoding: "
                    "deflate\r\nContent-Length: " +
                    std::to_string(packed.size()) + "\r\n\r\n" + packed);
                if (bomb.ReadStatus(2s) == 415)
                    ++refusedCompressed;
            }
        });
    }

    // The siege first, then the honest clients into it.
    while (crowd.opened < IDLE_CONNECTIONS && Clock::now() < until)
        std::this_thread::sleep_for(10ms);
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
            for (int i = 0; Clock::now() + 1s < until; ++i) {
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
    for (auto& attacker : attackers)
        attacker.join();
    crowdThread.join();

    EXPECT_EQ(failed, 0) << "the first failure: " << (failures.empty() ? "" : failures.front());
    EXPECT_GT(answered, HONEST_CLIENTS * 10);
    EXPECT_GE(crowd.opened, IDLE_CONNECTIONS + SLOWLORIS_CONNECTIONS);
    EXPECT_GT(refusedFloods, 0);
    EXPECT_GT(refusedCompressed, 0);
    EXPECT_GT(memory, 0u);
    EXPECT_LE(memory, MEMORY_LIMIT) << memory / (1 << 20) << " MiB";
    std::printf(
        "siege: %d honest answers, %d connections closed by the service, %d header floods and %d "
        "compressed bodies refused, peak memory %zu MiB\n",
        answered.load(), crowd.closedByService, refusedFloods.load(), refusedCompressed.load(), memory >> 20);
}

}  // namespace
}  // namespace sorabi::test
