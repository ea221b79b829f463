#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace sorabi::test {

// A TCP connection to the service on loopback that sends exactly the bytes it is given, as a hostile or
// broken client would; optionally from another loopback address (127.x.y.z), as another client host.
class RawConnection {
public:
    RawConnection(int port, const std::string& from = "127.0.0.1");
    ~RawConnection();
    RawConnection(RawConnection&& other) noexcept;
    RawConnection& operator=(RawConnection&&) = delete;
    RawConnection(const RawConnection&) = delete;

    bool Connected() const { return fd >= 0; }
    int Fd() const { return fd; }
    // False once the service has closed the connection.
    bool Send(const std::string& bytes);
    // The status of the next answer, read until its end (Content-Length); nothing on close or time-out.
    std::optional<int> ReadStatus(std::chrono::milliseconds limit = std::chrono::seconds(5));
    // The whole of the last answer read: status line, headers and body.
    const std::string& LastAnswer() const { return last; }
    // True when the service closes (or resets) the connection within `limit`; what it sends before is
    // dropped.
    bool ClosedWithin(std::chrono::milliseconds limit);

private:
    int fd = -1;
    std::string pending;
    std::string last;
};

// A blocking TCP connection to 127.0.0.1:port from the loopback address `from`; -1 when it fails.
int ConnectFrom(int port, const std::string& from);

// A request with the test credentials.
std::string RawRequest(const std::string& method, const std::string& target, const std::string& body = {},
                       const std::string& extraHeaders = {});

}  // namespace sorabi::test
