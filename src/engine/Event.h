#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A multicast event. Handlers are added with a subscriber key (usually `this`) or get an id back, and are
// removed by that key or id; a handler may add or remove handlers while the event is raised.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) { return Add(nullptr, std::move(handler)); }
    int Add(const void* subscriber, Handler handler) {
        int id = nextId++;
        handlers.push_back({id, subscriber, std::move(handler)});
        return id;
    }
    void Remove(int id) {
        std::erase_if(handlers, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveSubscriber(const void* subscriber) {
        std::erase_if(handlers, [subscriber](const Entry& e) { return e.subscriber == subscriber; });
    }
    void Clear() { handlers.clear(); }
    std::size_t Count() const { return handlers.size(); }

    // Handlers run from a copy, so they may add or remove handlers; the outermost raise copies into a kept
    // buffer, so an event raised every frame (a scrolling list) allocates nothing once it has run.
    void Invoke(Args... args) const {
        if (raising) {
            auto snapshot = handlers;
            Run(snapshot, args...);
            return;
        }
        raising = true;
        scratch.assign(handlers.begin(), handlers.end());
        Run(scratch, args...);
        scratch.clear();
        raising = false;
    }

private:
    struct Entry {
        int id;
        const void* subscriber;
        Handler handler;
    };
    void Run(const std::vector<Entry>& entries, Args... args) const {
        for (const auto& entry : entries) {
            if (IsLive(entry.id))
                entry.handler(args...);
        }
    }
    bool IsLive(int id) const {
        return std::any_of(handlers.begin(), handlers.end(), [id](const Entry& e) { return e.id == id; });
    }
    std::vector<Entry> handlers;
    mutable std::vector<Entry> scratch;
    mutable bool raising = false;
    int nextId = 1;
};

}  // namespace engine
