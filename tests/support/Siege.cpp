#include "support/Siege.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <unordered_map>

#include "support/RawConnection.h"

namespace sorabi::test {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// Attacker host number n: 127.1.(n / 200).(n % 200 + 1).
std::string Host(int n) {
    return "127.1." + std::to_string(n / 200) + "." + std::to_string(n % 200 + 1);
}

int Open(int port, const std::string& from) {
    int fd = ConnectFrom(port, from);
    if (fd >= 0)
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
    return fd;
}

// The idle and slowloris crowds on one epoll: a closed connection is opened again (at most once a
// second each), and a slowloris one sends one more header byte a second.
class Crowd {
public:
    Crowd(int port, Clock::time_point until, Siege::Size size)
        : port(port), until(until), size(size), poll(::epoll_create1(EPOLL_CLOEXEC)) {}
    ~Crowd() {
        for (auto& [fd, member] : members)
            ::close(fd);
        ::close(poll);
    }

    void Run(std::atomic<int>& openedOut) {
        for (int i = 0; i < size.idle; ++i)
            Add(Member{false, i % 50, {}});
        for (int i = 0; i < size.slowloris; ++i)
            Add(Member{true, 50 + i % 10, {}});
        opened = static_cast<int>(members.size());
        openedOut = opened.load();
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
                    ++openedOut;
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
    std::atomic<int> closedByService{0};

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
    Siege::Size size;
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

}  // namespace

std::size_t Siege::RaiseDescriptorLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    getrlimit(RLIMIT_NOFILE, &limit);
    return limit.rlim_cur;
}

Siege::Siege(int port, Clock::duration length, Size size)
    : port(port), size(size), until(Clock::now() + length) {
    threads.emplace_back([this] { RunCrowd(); });
    for (int f = 0; f < size.flooders; ++f) {
        threads.emplace_back([this, f] {
            // Endless header lines, no credentials: cut off at the header cap, again and again.
            std::string lines;
            while (lines.size() < 64 * 1024)
                lines += "X-Flood: " + std::string(40, 'f') + "\r\n";
            while (Clock::now() < until) {
                RawConnection flood(this->port, Host(60 + f));
                flood.Send("GET /leaderboard HTTP/1.1\r\n");
                flood.Send(lines);
                if (flood.ReadStatus(2s) == 431)
                    ++refusedFloods;
            }
        });
    }
    for (int c = 0; c < size.compressors; ++c) {
        threads.emplace_back([this, c] {
            const std::string packed = CompressedBody();
            while (Clock::now() < until) {
                RawConnection bomb(this->port, Host(70 + c));
                bomb.Send(
                    "POST /leaderboard HTTP/1.1\r\nContent-Type: application/json\r\nContent-Encoding: "
                    "deflate\r\nContent-Length: " +
                    std::to_string(packed.size()) + "\r\n\r\n" + packed);
                if (bomb.ReadStatus(2s) == 415)
                    ++refusedCompressed;
            }
        });
    }
}

Siege::~Siege() {
    Join();
}

void Siege::Join() {
    for (auto& thread : threads) {
        if (thread.joinable())
            thread.join();
    }
}

void Siege::WaitUntilInPlace() {
    while (opened < size.idle + size.slowloris && Clock::now() < until)
        std::this_thread::sleep_for(10ms);
}

void Siege::RunCrowd() {
    Crowd crowd(port, until, size);
    crowd.Run(opened);
    closedByService = crowd.closedByService.load();
}

}  // namespace sorabi::test
