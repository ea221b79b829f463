/*
 * Speaks HTTP to the service over a bare socket, leaving tests in control of the bytes sent.
 * RawRequest builds the text, Send writes it, and ReadStatus takes one answer at a time out of
 * pending, keeping any surplus for the next call. ClosedWithin discards what it receives, so
 * answers that matter must be read before it is called.
 */
#include "support/RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "support/LeaderboardService.h"

namespace sorabi::test {

using Clock = std::chrono::steady_clock;

int ConnectFrom(int port, const std::string& from) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    // The local port stays 0, so when this address is bound the system chooses a free port.
    inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    // Without TCP_NODELAY the system could hold back small pieces and merge them, and the service
    // would not see them as the test sent them.
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if ((from != "127.0.0.1" && ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

RawConnection::RawConnection(int port, const std::string& from) : fd(ConnectFrom(port, from)) {}

RawConnection::~RawConnection() {
    if (fd >= 0)
        ::close(fd);
}

RawConnection::RawConnection(RawConnection&& other) noexcept
    : fd(other.fd), pending(std::move(other.pending)), last(std::move(other.last)) {
    // Marks the old object as empty, so that only one of the two closes the descriptor.
    other.fd = -1;
}

bool RawConnection::Send(const std::string& bytes) {
    std::size_t sent = 0;
    while (fd >= 0 && sent < bytes.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed connection into an error; the signal would end the test program.
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return fd >= 0;
}

std::optional<int> RawConnection::ReadStatus(std::chrono::milliseconds limit) {
    auto until = Clock::now() + limit;
    for (;;) {
        // The buffer is checked before the socket, so an answer that arrived together with the
        // previous one is returned without waiting.
        auto end = pending.find("\r\n\r\n");
        if (end != std::string::npos) {
            std::size_t length = 0;
            auto at = pending.find("Content-Length: ");
            // A match beyond the header end belongs to the body or a later answer and is ignored.
            // Without the header, the body counts as empty.
            if (at != std::string::npos && at < end)
                length = std::strtoul(pending.c_str() + at + 16, nullptr, 10);
            // With the blank line at 60 and a length of 5, the answer is complete at 69 bytes.
            if (pending.size() >= end + 4 + length) {
                last = pending.substr(0, end + 4 + length);
                pending.erase(0, last.size());
                if (!last.starts_with("HTTP/1.1 "))
                    return std::nullopt;
                return std::atoi(last.c_str() + 9);
            }
        }
        // Recomputed on each pass, so an answer trickling in cannot stretch the total wait beyond
        // the limit.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        pollfd wait{fd, POLLIN, 0};
        if (fd < 0 || left <= 0 || ::poll(&wait, 1, static_cast<int>(left)) != 1)
            return std::nullopt;
        char buffer[4096];
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return std::nullopt;
        pending.append(buffer, static_cast<std::size_t>(n));
    }
}

bool RawConnection::ClosedWithin(std::chrono::milliseconds limit) {
    auto until = Clock::now() + limit;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        pollfd wait{fd, POLLIN, 0};
        if (fd < 0 || left <= 0 || ::poll(&wait, 1, static_cast<int>(left)) != 1)
            return false;
        char buffer[4096];
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        // A reset counts as closed too. Received data goes round the loop again until the time is
        // up.
        if (n == 0 || (n < 0 && errno == ECONNRESET))
            return true;
    }
}

std::string RawRequest(const std::string& method, const std::string& target, const std::string& body,
                       const std::string& extraHeaders) {
    std::string request = method + " " + target +
                          " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: " + GoodAuthorization() + "\r\n" +
                          extraHeaders;
    // For other methods a body is still appended, but no header announces its length unless
    // extraHeaders does.
    if (method == "POST")
        request +=
            "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    return request + "\r\n" + body;
}

}  // namespace sorabi::test
