#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "engine/Engine.h"

namespace sorabi::test {

LocalHttpServer::LocalHttpServer() : server(std::make_unique<httplib::Server>()) {}

void LocalHttpServer::Start() {
    // The port is known before the thread exists, so Url can be used as soon as Start returns.
    port = server->bind_to_any_port("127.0.0.1");
    thread = std::thread([this] {
        server->listen_after_bind();
        finished = true;
    });
}

LocalHttpServer::~LocalHttpServer() {
    // Without Start there is no thread to set the finished flag, and the loop below would never
    // end.
    if (!thread.joinable())
        return;
    // A stop asked before serving has begun is lost, so keep asking until it ends.
    while (!finished) {
        server->stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    thread.join();
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

namespace {

int ListenOnLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port; getsockname then reads back the one chosen, in
    // network byte order.
    address.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

SilentServer::SilentServer() {
    listener = ListenOnLoopback(port);
    ::listen(listener, 64);
    thread = std::thread([this] {
        while (!stop) {
            pollfd wait{listener, POLLIN, 0};
            // The 20 ms time-out lets the loop look at the stop flag regularly; a plain blocking
            // accept would keep the destructor waiting for a connection that may never come.
            if (::poll(&wait, 1, 20) != 1)
                continue;
            int connection = ::accept(listener, nullptr, nullptr);
            if (connection >= 0) {
                // The vector needs no lock: only this thread touches it until the destructor has
                // joined the thread. The count is atomic because tests read it meanwhile.
                connections.push_back(connection);
                ++accepted;
            }
        }
    });
}

SilentServer::~SilentServer() {
    stop = true;
    thread.join();
    for (int connection : connections)
        ::close(connection);
    ::close(listener);
}

std::string SilentServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

bool StepUntilNetwork(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition())
            return true;
        engine::Engine::Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One last check after the final frame, so a condition met by that frame still counts.
    return condition();
}

int RefusingPort() {
    int port = 0;
    // The socket is bound but never listens, so all that is wanted from it is the number of a port
    // that was free.
    int fd = ListenOnLoopback(port);
    ::close(fd);
    return port;
}

}  // namespace sorabi::test
