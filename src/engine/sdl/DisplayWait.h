#pragma once

#include <atomic>

union SDL_Event;

namespace engine {

class X11Present;

// Sleeping on the display's own connection. SDL's wait pumps its events three times around each sleep,
// and every pump reads the socket twice over: a frame of a slow motion spent more on looking for input
// that was not there than on drawing. This wait reads nothing: it sleeps until the connection has
// something to read, an event is pushed from another thread (a timer, the sound device), a signal comes or
// the time is up; the frames after it pump only when there can be something to find.
class DisplayWait {
public:
    // Unusable (the caller waits through SDL) unless the display's connection is known.
    explicit DisplayWait(const X11Present& display);
    ~DisplayWait();
    DisplayWait(const DisplayWait&) = delete;
    DisplayWait& operator=(const DisplayWait&) = delete;

    bool IsUsable() const { return wakeFd >= 0; }
    // Sleeps up to `seconds` (infinity: no limit); true when something other than the time ended it.
    bool Wait(double seconds);
    // Whether pumping SDL's events may find any: queued ones, unread input on the connection, or a pump
    // overdue (SDL does its periodic chores there, such as keeping the screen saver off).
    bool MayHaveEvents();

private:
    static int Watch(void* self, SDL_Event* event);

    const X11Present& display;
    int wakeFd = -1;
    unsigned long owner = 0;  // the loop's thread
    std::atomic<unsigned long> crossPushes{0};
    unsigned long crossPushesSeen = 0;
    unsigned lastPump = 0;
};

}  // namespace engine
