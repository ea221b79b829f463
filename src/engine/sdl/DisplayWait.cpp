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

// Called by SDL_PushEvent on whichever thread pushes; only a sleeping wait needs telling.
int DisplayWait::Watch(void* self, SDL_Event*) {
    auto* wait = static_cast<DisplayWait*>(self);
    if (wait->waiting.load()) {
        std::uint64_t one = 1;
        [[maybe_unused]] ssize_t written = write(wait->wakeFd, &one, sizeof one);
    }
    return 0;
}

bool DisplayWait::Wait(double seconds) {
    // Flagged before the queues are looked at: an event pushed after the look finds the flag and wakes
    // the sleep below at once.
    waiting.store(true);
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
        // A signal (the quit of a terminal) or a failure ends it too: the frame after it pumps.
        woken = ppoll(fds, 2, timeout, nullptr) != 0;
        if ((fds[1].revents & POLLIN) != 0) {
            std::uint64_t count = 0;
            [[maybe_unused]] ssize_t drained = read(wakeFd, &count, sizeof count);
        }
    }
    // A push that came after the sleep ended leaves the count set: the next wait ends at once, and drains it.
    waiting.store(false);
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
