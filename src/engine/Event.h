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

    void Invoke(Args... args) const {
        auto snapshot = handlers;
        for (const auto& entry : snapshot) {
            if (IsLive(entry.id))
                entry.handler(args...);
        }
    }

private:
    struct Entry {
        int id;
        const void* subscriber;
        Handler handler;
    };
    bool IsLive(int id) const {
        return std::any_of(handlers.begin(), handlers.end(), [id](const Entry& e) { return e.id == id; });
    }
    std::vector<Entry> handlers;
    int nextId = 1;
};

}  // namespace engine
