#include "engine/sdl/DisplayWait.h"

#include <SDL.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <ctime>

#include "engine/sdl/X11Present.h"

namespace engine {
namespace {

// SDL's periodic chores wait no longer than this for a pump.
constexpr Uint32 PUMP_AT_LEAST_EVERY_MS = 1000;

bool Readable(int fd) {
    pollfd one{fd, POLLIN, 0};
    return poll(&one, 1, 0) > 0;
}

bool SdlHasEvents() {
    SDL_Event event;
    return SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

}  // namespace

DisplayWait::DisplayWait(const X11Present& display) : display(display) {
    if (display.GetConnectionFd() < 0)
        return;
    owner = SDL_ThreadID();
    wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd >= 0)
        SDL_AddEventWatch(&DisplayWait::Watch, this);
    lastPump = SDL_GetTicks();
}

DisplayWait::~DisplayWait() {
    if (wakeFd < 0)
        return;
    SDL_DelEventWatch(&DisplayWait::Watch, this);
    close(wakeFd);
}

// Called by SDL_PushEvent on whichever thread pushes, before the event is in SDL's queue. The loop's own
// thread pushes only while it pumps, never while it sleeps.
int DisplayWait::Watch(void* self, SDL_Event*) {
    auto* wait = static_cast<DisplayWait*>(self);
    if (SDL_ThreadID() != wait->owner) {
        wait->crossPushes.fetch_add(1);
        std::uint64_t one = 1;
        [[maybe_unused]] ssize_t written = write(wait->wakeFd, &one, sizeof one);
    }
    return 0;
}

bool DisplayWait::Wait(double seconds) {
    // A push from another thread may still be between its watch and SDL's queue, where no look of ours
    // would find it: SDL's own wait, which takes the queue's lock, sees it land. Such pushes are rare.
    unsigned long pushes = crossPushes.load();
    if (pushes != crossPushesSeen) {
        crossPushesSeen = pushes;
        std::uint64_t count = 0;
        [[maybe_unused]] ssize_t drained = read(wakeFd, &count, sizeof count);
        int ms = std::isfinite(seconds) ? static_cast<int>(std::ceil(std::max(seconds, 0.0) * 1000.0)) : -1;
        return SDL_WaitEventTimeout(nullptr, ms) == 1;
    }
    bool woken = SdlHasEvents() || display.HasQueuedEvents();
    if (!woken) {
        pollfd fds[2] = {{display.GetConnectionFd(), POLLIN, 0}, {wakeFd, POLLIN, 0}};
        timespec limit{};
        timespec* timeout = nullptr;
        if (std::isfinite(seconds)) {
            double whole = std::floor(std::max(seconds, 0.0));
            limit.tv_sec = static_cast<time_t>(whole);
            limit.tv_nsec = static_cast<long>((std::max(seconds, 0.0) - whole) * 1e9);
            timeout = &limit;
        }
        // A signal (the quit of a terminal) or a failure ends it too: the frame after it pumps. A push
        // counted after the look above leaves the count set, so this sleep ends at once and the next
        // wait is SDL's.
        woken = ppoll(fds, 2, timeout, nullptr) != 0;
        if ((fds[1].revents & POLLIN) != 0) {
            std::uint64_t count = 0;
            [[maybe_unused]] ssize_t drained = read(wakeFd, &count, sizeof count);
        }
    }
    return woken;
}

bool DisplayWait::MayHaveEvents() {
    Uint32 now = SDL_GetTicks();
    bool may = SDL_TICKS_PASSED(now, lastPump + PUMP_AT_LEAST_EVERY_MS) || display.HasQueuedEvents() ||
               SdlHasEvents() || Readable(display.GetConnectionFd());
    if (may)
        lastPump = now;
    return may;
}

}  // namespace engine
