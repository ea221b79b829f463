#pragma once

#include <httplib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace sorabi::test {

// An HTTP server on an ephemeral port of 127.0.0.1, serving on its own thread: register handlers on
// Http() before Start.
class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    httplib::Server& Http() { return *server; }
    void Start();
    int Port() const { return port; }
    // "http://127.0.0.1:PORT" + path.
    std::string Url(const std::string& path = "/") const;

private:
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    std::atomic<bool> finished{false};
    int port = 0;
};

// Accepts every connection and never answers a byte (the connections stay open until destruction).
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    int Port() const { return port; }
    std::string Url(const std::string& path = "/") const;
    int AcceptedCount() const { return accepted; }

private:
    int listener = -1;
    int port = 0;
    std::atomic<bool> stop{false};
    std::atomic<int> accepted{0};
    std::vector<int> connections;
    std::thread thread;
};

// Frames until the condition holds, each followed by a millisecond of real time for the network to
// move: transfer time-outs run on the engine clock, which unpaced headless frames would race through
// before loopback answers. At most maxFrames (a minute of game time by default); true when it held.
bool StepUntilNetwork(const std::function<bool()>& condition, int maxFrames = 3600);

// A loopback port nothing listens on (bound and closed again), for refused connections.
int RefusingPort();

}  // namespace sorabi::test
