#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace sorabi::test {

// What an open-internet host sees, aimed at a service on 127.0.0.1: thousands of connections that hold
// on and say nothing, slowloris clients sending a header byte a second, header floods and compressed
// bodies, all without credentials. Loopback only: the attackers come from other loopback addresses
// (127.1.x.y), as other hosts would. Bounded in connections and in time: it stops by itself.
class Siege {
public:
    struct Size {
        int idle = 10'000;
        int slowloris = 1'000;
        int flooders = 8;
        int compressors = 4;
    };
    Siege(int port, std::chrono::steady_clock::duration length, Size size);
    Siege(int port, std::chrono::steady_clock::duration length) : Siege(port, length, Size{}) {}
    ~Siege();
    Siege(const Siege&) = delete;
    Siege& operator=(const Siege&) = delete;

    // Until every idle and slowloris connection has been opened once (or the siege is over).
    void WaitUntilInPlace();
    void Join();

    std::chrono::steady_clock::time_point Until() const { return until; }
    int Opened() const { return opened; }
    int ClosedByService() const { return closedByService; }
    int RefusedFloods() const { return refusedFloods; }
    int RefusedCompressed() const { return refusedCompressed; }

    // The descriptors a process needs for this siege (and a few hundred more).
    static std::size_t DescriptorsNeeded(Size size) {
        return static_cast<std::size_t>(size.idle + size.slowloris) + 500;
    }
    // Raises the soft descriptor limit to the hard one, as the service does; returns the limit.
    static std::size_t RaiseDescriptorLimit();

private:
    void RunCrowd();

    int port;
    Size size;
    std::chrono::steady_clock::time_point until;
    std::atomic<int> opened{0};
    std::atomic<int> closedByService{0};
    std::atomic<int> refusedFloods{0};
    std::atomic<int> refusedCompressed{0};
    std::vector<std::thread> threads;
};

}  // namespace sorabi::test
